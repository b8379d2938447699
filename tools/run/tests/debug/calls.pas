{ The debugger's test of a unit, a nested routine and a recursive function. }
program calls;
uses mathu;
var
  r: integer;

procedure outer(x: integer);
  procedure inner;
  begin
    r := fact(x);
  end;
begin
  inner;
  writeln('fact ', x, ' = ', r);
end;

begin
  outer(5);
end.
