{ The system routines: getDate and getTime give values in their ranges,
  getEnv finds PATH by any case of its name and nothing else, fileExists
  tells a file from a missing one, eof and eoln work on a text file, and
  ioResult gives the code of a failed RESET once, then 0 (it is read
  before the WRITELN, which does nothing while a code is pending). }
program sysroutines(output);
var
  f: text;
  y, m, d, w, h, mi, s, hs: integer;
  c: char;
  n: integer;
  path: STRING255;
begin
  getDate(y, m, d, w);
  writeln('date ', (y >= 1980) and (y <= 2099), ' ', (m >= 1) and (m <= 12), ' ',
    (d >= 1) and (d <= 31), ' ', (w >= 0) and (w <= 6));
  getTime(h, mi, s, hs);
  writeln('time ', (h >= 0) and (h <= 23), ' ', (mi >= 0) and (mi <= 59), ' ',
    (s >= 0) and (s <= 59), ' ', (hs >= 0) and (hs <= 99));
  path := getEnv('PATH');
  writeln('path ', path.length > 0, ' ', getEnv('path') = path, ' ', getEnv('Path') = path,
    ' [', getEnv('PAT'), '] [', getEnv('PATHX'), '] [', getEnv(''), ']');
  writeln('exists ', fileExists('LINES.TXT'), ' ', fileExists('lines.txt'), ' ',
    fileExists('MISSING.TXT'), ' ', fileExists(''));
  assignFile(f, 'LINES.TXT');
  reset(f);
  n := 0;
  while not eof(f) do begin
    n := n + 1;
    write(n, ':');
    while not eoln(f) do begin read(f, c); write(c) end;
    readln(f);
    writeln
  end;
  writeln('eof ', eof(f), ' eoln ', eoln(f));
  close(f);
  {$I-}
  assignFile(f, 'MISSING.TXT');
  reset(f);
  {$I+}
  n := ioResult;
  writeln('ioResult ', n, ' then ', ioResult)
end.
