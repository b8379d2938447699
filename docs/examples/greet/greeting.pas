{ A unit: what it exports is declared in its interface. }
unit greeting;
interface
procedure sayHello(name: STRING255; times: integer);
implementation
procedure sayHello(name: STRING255; times: integer);
var i: integer;
begin
  for i := 1 to times do writeln('Hello, ', name, '!')
end;
end.
