{ Text files whose last line has no line end, as most files written on other
  systems end: the end of the file ends that line, so READ and READLN of
  integers, reals, characters and strings get its data, and eofFile is true
  after it. }
program lastfile(output);
var
  f: text;
  i, j, sum, n: integer;
  r, rsum: real;
  c: char;
  s: string[20];
  cut: string[3];

procedure openFile(name: STRING255);
begin
  assignFile(f, name);
  reset(f)
end;

begin
  openFile('INTS.TXT');
  sum := 0; n := 0;
  while not eofFile(f) do begin
    readln(f, i, j);
    sum := sum + i * j; n := n + 1
  end;
  writeln('integers: ', n, ' lines, sum of products ', sum);

  openFile('REALS.TXT');
  rsum := 0; n := 0;
  while not eofFile(f) do begin
    readln(f, r);
    rsum := rsum + r; n := n + 1
  end;
  writeln('reals: ', n, ' lines, sum ', rsum: 0: 3);

  openFile('CHARS.TXT');
  n := 0;
  while not eofFile(f) do begin
    read(f, c);
    if c >= ' ' then write(c) else write('#', ord(c));
    n := n + 1
  end;
  writeln(' (', n, ' characters)');
  openFile('CHARS.TXT');
  readln(f, c);
  write('readln of characters: ', c);
  readln(f, c);
  writeln(' ', c, ' ', eofFile(f));

  openFile('LINES.TXT');
  while not eofFile(f) do begin
    readln(f, s);
    writeln('line: [', s, ']')
  end;
  openFile('LINES.TXT');
  readln(f); readln(f);
  read(f, cut);
  writeln('cut: [', cut, '] ', eofFile(f));
  close(f);
  writeln('io result: ', ioResultRead)
end.
