program usegeo(output);
uses geo;
var
  r: real;
procedure p(function f(i: integer): integer; var v: table; c: char);
begin
  ;
end;
begin
end.
