{ The unit of the debugger's print test: an exported and a private global. }
unit kindsu;
interface
var
  limit: integer;
procedure bump;
implementation
var
  hits: integer;
procedure bump;
begin
  hits := hits + 1;
  limit := limit * 2;
end;
end.
