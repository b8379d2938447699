{ The generator without randomize starts from seed 0, so the numbers are
  the same every run: seed := seed * 134775813 + 1 (mod 2^32), random(n) is
  the seed's high word times n divided by 2^16, randomReal the seed divided
  by 2^32. The expected output was computed with that formula on the host.
  Then the bounds: random(n) stays in 0..n-1 over many draws, random of 0
  or less is 0, randomReal stays in [0, 1), and randomize gives other
  numbers that keep the same bounds. }
program randoms(output);
var
  k, r, low, high: integer;
  x, xlow, xhigh: real;
  counts: array [0..9] of integer;
begin
  for k := 1 to 12 do write(random(1000), ' ');
  writeln;
  for k := 1 to 4 do write(randomReal:14:10);
  writeln;
  writeln(random(0), ' ', random(-7), ' ', random(1), ' ', random(32767) >= 0);
  for k := 0 to 9 do counts[k] := 0;
  low := 10; high := -1;
  for k := 1 to 10000 do begin
    r := random(10);
    counts[r] := counts[r] + 1;
    if r < low then low := r;
    if r > high then high := r
  end;
  write(low, ' ', high);
  for k := 0 to 9 do write(' ', (counts[k] > 900) and (counts[k] < 1100));
  writeln;
  randomize;
  xlow := 1; xhigh := 0;
  for k := 1 to 1000 do begin
    x := randomReal;
    if x < xlow then xlow := x;
    if x > xhigh then xhigh := x;
    r := random(6);
    if (r < 0) or (r > 5) then writeln('out of range: ', r)
  end;
  writeln(xlow >= 0, ' ', xhigh < 1, ' ', xlow < 0.01, ' ', xhigh > 0.99)
end.
