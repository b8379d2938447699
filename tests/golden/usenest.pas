program usenest;
uses outer;
var
  p: pair;
  r: array [1..level] of char;
  q: array [1..inimax] of char;
begin
end.
