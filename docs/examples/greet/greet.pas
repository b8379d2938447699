{ A program that uses the unit greeting of greeting.pas, in its directory. }
program greet;
uses greeting;
begin
  sayHello('unit', 2)
end.
