{ Reals through variables in a program whose heading does not ask for the
  8087 to be initialised: it computes as after a reset, with 64-bit
  precision, from the first operation to the last, whatever the write
  routines do to the control word in between. }
program precision;
var a, b, c, d, x: real;
begin
  a := 0.1; b := 0.2;
  writeln(a + b:20:17);
  c := 1.0; d := 3.0;
  writeln(c / d:20:17);
  writeln(a + b:20:17);
  writeln(a * b:20:17);
  c := c / d;
  writeln(c * d:20:17);
  { intermediate results keep the 8087's 64 bits: 10^16 + 1 and 1 - 2^-54 }
  x := 1.0e16;
  writeln((x + 1.0) - x:4:1);
  writeln((c * d - 1.0) * 1.0e17:8:3)
end.
