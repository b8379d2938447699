program usenest;
uses outer;
const
  c = 'x';
  b = true;
  e = green;
  m = inimax;
var
  p: pair;
  r: array [1..level] of char;
  q: array [1..inimax] of char;
begin
end.
