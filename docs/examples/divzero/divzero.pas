{ Divides by a zero that only the run finds: run-time error 200. }
program divzero;
var a, b: integer;
begin
  a := 10; b := 0;
  writeln('before');
  writeln(a div b);
  writeln('not reached')
end.
