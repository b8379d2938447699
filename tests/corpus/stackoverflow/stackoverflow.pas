program stackoverflow;
{ A recursion too deep for the stack: tolvane-run stops it as a stack overflow. }
function depth(n: integer): integer;
begin
  if n = 0 then depth := 0 else depth := depth(n - 1) + 1
end;
begin
  writeln(depth(100));
  writeln(depth(10000))
end.
