{ What the dialect adds: a long string, HUGE arrays, CASE with OTHERWISE,
  FOR EVERY, LEAVE, RETURN, XOR and hexadecimal constants. }
program extras(output);
type
  digit = 0..9;
  text600 = string[600];
  row = array [1..400] of integer;
  big = huge array [1..100] of row;   { 80000 bytes, over one segment }
var
  s: text600;
  b: ^big;
  d: digit;
  i: integer;

function sign(x: integer): integer;
begin
  if x < 0 then return -1;
  if x = 0 then return 0;
  sign := 1
end;

begin
  s := '';
  for i := 1 to 60 do s := s + '0123456789';
  writeln('a string of ', s.length, ' characters');
  new(b);
  b^[100, 400] := 7;
  writeln('the last element: ', b^[100, 400]);
  dispose(b);
  for d every digit do write(d: 2);
  writeln;
  for i := 1 to 100 do if i * i > 50 then leave;
  writeln('the first square over 50: ', i * i);
  writeln(sign(-5), ' ', sign(0), ' ', sign(3));
  writeln($FF, ' ', $7FFF, ' ', 5 xor 3);
  for i := 1 to 3 do
    case i of
      1: writeln('one');
      otherwise writeln('more')
    end
end.
