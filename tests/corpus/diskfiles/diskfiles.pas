{ append, rename and erase of text files: appending twice to a file, renaming
  it (the file then has the new name), renaming onto an existing file (5),
  erasing twice (2 the second time), appending to a missing file (2), and
  a file appended to that is left for the comparison. }
program diskfiles(output);
var f: text; s: STRING255; n: integer;
begin
  assignFile(f, 'LOG.TXT');
  rewrite(f); writeln(f, 'one'); close(f);
  append(f); writeln(f, 'two'); close(f);
  append(f); writeln(f, 'three'); close(f);
  reset(f);
  while not eof(f) do begin readln(f, s); writeln('[', s, ']') end;
  close(f);
  rename(f, 'LOG2.TXT');
  writeln(ioResult, ' ', fileExists('LOG.TXT'), ' ', fileExists('LOG2.TXT'));
  reset(f); readln(f, s); writeln(s); close(f);
  assignFile(f, 'OTHER.TXT'); rewrite(f); close(f);
  rename(f, 'LOG2.TXT'); n := ioResult; writeln('rename onto existing: ', n);
  assignFile(f, 'LOG2.TXT'); erase(f); n := ioResult;
  writeln(n, ' ', fileExists('LOG2.TXT'));
  erase(f); n := ioResult; writeln('erase again: ', n);
  assignFile(f, 'NOPE.TXT'); append(f); n := ioResult; writeln('append missing: ', n);
  assignFile(f, 'OTHER.TXT'); erase(f);
  writeln(ioResult, ' ', fileExists('OTHER.TXT'));
  assignFile(f, 'KEPT.TXT'); rewrite(f); writeln(f, 'a'); close(f);
  append(f); write(f, 'b'); close(f)
end.
