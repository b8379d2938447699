{ The profiler's test: sumTo's loop (line 13) is the inner loop, run 2000 times. }
program hot;
var
  total: integer;
  i: integer;

function sumTo(n: integer): integer;
var
  k, s: integer;
begin
  s := 0;
  for k := 1 to n do
    s := s + k mod 7;
  sumTo := s;
end;

procedure report(v: integer);
begin
  writeln('total ', v);
end;

begin
  total := 0;
  for i := 1 to 20 do
    total := total + sumTo(100);
  report(total);
end.
