{ A division by zero that only the run finds, in a function: the report
  names the line of the fault and the line of the call. }
program calc;
function share(amount, parts: integer): integer;
begin
  share := amount div parts
end;
begin
  writeln(share(100, 4));
  writeln(share(100, 0))
end.
