unit geo;
interface
const
  scale = 2.5;
  title = 'Geo';
type
  table = huge array [0..2999] of real;
var
  flag: char;
  values: table;
  total: integer;
procedure show(var t: table; n: integer);
function ratio(a, b: integer): real;
implementation
const local = -1.25;
var seen: boolean;
procedure show;
begin
end;
function ratio(a, b: integer): real;
begin
end;
end.
