program hello;
{ Greets the world, then counts to five on one line. }
var
  i: integer;
begin
  writeln('Hello, world!');
  for i := 1 to 5 do
    write(i: 3);
  writeln
end.
