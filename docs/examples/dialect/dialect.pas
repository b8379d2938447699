{ Where the dialect differs from Turbo Pascal: 16-bit integers wrap, the
  library's sqr of an integer is a real, WRITE of a real without decimals
  is the scientific form, hi and lo are integers, halves round away from
  zero. }
program dialect(output);
var i: integer;
begin
  i := 32767;
  i := i + 1;
  writeln(i);
  writeln(sqr(3):4:1);
  writeln(2.5);
  writeln(hi($1234), ' ', lo($1234));
  writeln(round(2.5), ' ', round(-2.5))
end.
