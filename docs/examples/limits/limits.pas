{ Limits of the dialect that a program meets at run time: 16-bit
  integers, strings cut at their capacity, characters as bytes. }
program limits(output);
var
  short: string[5];
  i: integer;
begin
  short := 'abcdefgh';
  writeln(short, ' ', short.length);
  i := $FFFF;
  writeln(i, ' ', -32767 - 1, ' ', 32767 + 1);
  writeln(ord('A'), ' ', chr(97), ' ', ord(chr(255)))
end.
