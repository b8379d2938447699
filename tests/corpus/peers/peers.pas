{ What the ported classics called, with the library alone: Wirth's graph
  of exp(-x) sin(2 pi x) (round), the polar form of points (sqrt,
  arctan, cos, sin, trunc), the words of the input lines read up to eoln,
  and a dice game on random. }
program peers(input, output);
const
  d = 0.0625; s = 32; h = 34; lim = 32;
var
  x, y, r, phi: real;
  i, n, words, sum, k: integer;
  c, last: char;
  count: array [2..12] of integer;
begin
  for i := 0 to lim do begin
    x := d * i;
    y := exp(-x) * sin(2 * pi * x);
    n := round(s * y) + h;
    repeat write(' '); n := n - 1 until n = 0;
    writeln('*')
  end;
  for i := 1 to 6 do begin
    x := i * 1.5 - 4; y := 7 - i * 2.25;
    r := sqrt(sqr(x) + sqr(y));
    if x > 0 then phi := arctan(y / x) else phi := arctan(y / x) + pi;
    writeln(x:6:2, y:6:2, ' r', r:8:4, ' phi', phi:8:4, ' back', r * cos(phi):7:3, r * sin(phi):7:3,
      ' centiradians ', trunc(phi * 100))
  end;
  while not eof(input) do begin
    words := 0; last := ' ';
    while not eoln(input) do begin
      read(c);
      if (c <> ' ') and (last = ' ') then words := words + 1;
      last := c
    end;
    readln;
    writeln(words, ' words')
  end;
  for k := 2 to 12 do count[k] := 0;
  for i := 1 to 3600 do begin
    sum := random(6) + random(6) + 2;
    count[sum] := count[sum] + 1
  end;
  for k := 2 to 12 do write(count[k], ' ');
  writeln
end.
