{ The standard input's last line has no line end (printf 'abc' | prog): the
  end of the input ends it, and READ and READLN of integers, a real, a
  character and a string take its data without an error. }
program lastline(input, output);
var
  first: string[40];
  i, j: integer;
  r: real;
  c, d: char;
  s: string[40];
begin
  readln(first);
  writeln('first: [', first, ']');
  read(i, j, r);
  read(c, d);
  readln(s);
  writeln('numbers: ', i, ' ', j, ' ', r: 0: 2);
  writeln('characters: [', c, '] [', d, ']');
  writeln('rest: [', s, ']')
end.
