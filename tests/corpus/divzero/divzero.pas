{ Integer division by zero stops the program with run-time error 200 and
  exit code 200, reported at the address after the dividing instruction;
  what the program wrote before it comes out. }
program divzero(output);
var
  k, each, left: integer;

function share(amount, parts: integer): integer;
begin
  share := amount div parts
end;

begin
  for k := 3 downto 0 do begin
    each := share(100, k);
    left := 100 mod k;
    writeln('100 in ', k, ' parts: ', each, ' each, ', left, ' left')
  end;
  writeln('not reached')
end.
