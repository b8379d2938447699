{ Real operators over function calls at every depth of an operand, on the
  left and on the right: no value may wait on the 8087 while a function is
  called, since the callee's own arithmetic, level by level in a recursion,
  needs the registers. Long chains of operators, whose operands taken right
  first would wait on more than the 8087's eight registers, in a value, a
  comparison and an argument. Each line prints a value next to what it must
  be. }
program realcalls(output);
var
  a, b, c, d: real;
  k: integer;

function sq(x: real): real;
begin
  sq := x * x
end;

{ Each level keeps four values pending in its own expression before the
  call of the next level. }
function nest(n: integer; x: real): real;
begin
  if n = 0 then nest := x
  else nest := x + (x * (x + (x * (x + nest(n - 1, x / 2)))))
end;

{ The same value without calls: the levels from the deepest up. }
function flat(n: integer; x: real): real;
var v, h: real; i, j: integer;
begin
  h := x;
  for i := 1 to n do h := h / 2;
  v := h;
  for i := n - 1 downto 0 do
  begin
    h := x;
    for j := 1 to i do h := h / 2;
    v := h + h * (h + h * (h + v))
  end;
  flat := v
end;

procedure check(name: string; got, want: real);
begin
  write(name, got: 14: 6, want: 14: 6);
  if abs(got - want) < 1e-6 then writeln(' ok') else writeln(' WRONG')
end;

begin
  a := 1.5; b := 2.0; c := 0.5; d := 3.0;
  check('call deepest left ', (((sq(a) + b) * c) - d) * b, (((2.25 + 2.0) * 0.5) - 3.0) * 2.0);
  check('call deepest right', a + (b * (c + (d - sq(b)))), 1.5 + (2.0 * (0.5 + (3.0 - 4.0))));
  check('calls on both sides', (sq(a) + b) * (c - sq(d)), (2.25 + 2.0) * (0.5 - 9.0));
  check('calls at every level', sq(a) + (sq(b) * (sq(c) - (sq(d) / (sq(a) + sq(b))))),
        2.25 + (4.0 * (0.25 - (9.0 / (2.25 + 4.0)))));
  check('call in a call      ', a * sq(b + sq(c + sq(d))) - b, 1.5 * 8510.0625 - 2.0);
  check('a long chain        ', a + b + c + d + sq(a) + b + c + d + sq(b) + a, 1.5 + 2 + 0.5 + 3 + 2.25 + 2 + 0.5 + 3 + 4 + 1.5);
  check('products, quotients ', a * b / c * d * a / b * c * d * a * b * c / d, 1.5 * 4 * 3 * 1.5 / 2 * 0.5 * 3 * 1.5 * 2 * 0.5 / 3);
  check('a chain of sixteen   ', a + b + c + d + a + b + c + d + a + b + c + d + a + b + c + d, 28.0);
  if a + b + c + d + a + b + c + d + a + b >= c + d + a + b + c + d + a + b + c + d then
    writeln('a long comparison ok')
  else
    writeln('a long comparison WRONG');
  check('a chain as argument ', sq(a + b + c + d + a + b + c + d + a + b), sq(17.5));
  check('a chain in a chain  ', (a + b + c + d + a + b + c + d + a) * (b + c + d + a + b + c + d + a + b), 15.5 * 16.0);
  for k := 0 to 12 do
  begin
    write(k: 2, ' ');
    check('levels of recursion', nest(k, 1.5) * 1.0 - 0.5 + sq(c) * 2.0, flat(k, 1.5) - 0.5 + 0.5)
  end
end.
