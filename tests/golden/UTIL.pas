unit util;
interface
const pi = 3.14;
var count: integer;
procedure show(x: integer);
implementation
var hidden: char;
procedure show(x: integer);
begin
end;
end.
