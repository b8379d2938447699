{ The unit of calls.pas: a recursive function. }
unit mathu;
interface
function fact(n: integer): integer;
implementation
function fact(n: integer): integer;
begin
  if n <= 1 then
    fact := 1
  else
    fact := n * fact(n - 1);
end;
end.
