program usesu;
uses util, util;
const k = 1.5;
var v: integer;
begin
end.
