{ Conditions that become values (ord, boolean operands of XOR and of
  comparisons, arguments, indexes) while another value waits in the
  accumulator: the waiting value must survive the 0 or 1 being made,
  whichever operand is evaluated first and whichever way the condition
  is compared (memory with an immediate, registers, reals, short
  circuits). }
program condvalues(output);
type
  cell = record k, v: integer end;
var
  e, j, k, i: integer;
  b: boolean;
  r: real;
  a: array [0..3] of integer;
  c: cell;
  pc: ^cell;

function f(x, y: integer): integer;
begin
  f := x * 10 + y
end;

function g(x: boolean; y: integer; z: boolean): integer;
begin
  g := ord(x) * 100 + y * 10 + ord(z)
end;

begin
  j := 149; e := 1; k := 3; r := 1.0;
  a[0] := 10; a[1] := 20; a[2] := 30; a[3] := 40;
  c.k := 5; c.v := 7; new(pc); pc^ := c;
  writeln('plus   ', ord(e = 2) + abs(j), ' ', abs(j) + ord(e = 2), ' ',
          ord(e = 1) + abs(j), ' ', abs(j) + ord(e = 1));
  writeln('minus  ', ord(e = 1) - abs(j), ' ', abs(j) - ord(e = 1));
  writeln('times  ', abs(j) * ord(e = 1) - abs(k) * ord((k = 3) and (e = 1)));
  writeln('or     ', ord((e = 2) or (k < j)) + abs(j), ' ', ord((e = 1) or (k < j)) + abs(j), ' ',
          ord((e = 2) or (k > j)) + abs(j));
  writeln('and    ', ord((e = 1) and (k < j)) + abs(j), ' ', ord((e = 2) and (k < j)) + abs(j));
  writeln('not    ', ord(not (e = 1)) + abs(j), ' ', ord(not (e = 2)) + abs(j));
  writeln('real   ', ord(r < 1.5) + abs(j), ' ', abs(j) + ord(r > 1.5));
  writeln('regs   ', ord(e + 1 = k - 1) + abs(j), ' ', ord(a[e] = 20) + abs(j));
  writeln('field  ', ord(pc^.k = 5) + abs(j), ' ', ord(c.v < 0) + abs(k));
  writeln('args   ', f(ord(e = 1), abs(j)), ' ', f(abs(j), ord(e = 1)), ' ',
          g(e = 1, abs(k), abs(j) = 149), ' ', g(abs(j) = 148, abs(k), e = 2));
  b := (e = 1) xor (abs(j) = 149);
  write('xor    ', b);
  b := (abs(k) = 3) xor (e = 1);
  write(' ', b);
  b := (abs(k) = 3) xor (e = 2);
  writeln(' ', b, ' ', (e = 2) xor (abs(k) = 4));
  b := (e = 1) = (abs(j) = 149);
  write('equal  ', b, ' ', (abs(j) = 149) <> (e = 1));
  if (e = 1) = (abs(j) = 149) then write(' then') else write(' else');
  writeln;
  writeln('index  ', a[ord(e = 1) + 1] + abs(j), ' ', abs(j) + a[ord(e = 2) + 2], ' ',
          a[ord(e = 1) + ord(abs(k) = 3)] + abs(k));
  i := ord(e = 2) + abs(j);
  writeln('assign ', i);
  a[ord(e = 1)] := abs(j);
  a[ord(e = 1) + 1] := abs(j) + ord(k = 3);
  write('store  ', a[1], ' ', a[2]);
  a[ord(abs(k) = 3)] := a[ord(e = 1)] + abs(k);
  writeln(' ', a[1]);
  write('for   ');
  for i := ord(e = 1) to abs(k) + ord(e = 1) do write(' ', i);
  writeln;
  case abs(k) + ord(e = 1) of
    4: writeln('case   four');
    otherwise writeln('case   other')
  end;
  writeln('write  ', abs(j), ' ', e = 1, ' ', abs(k) + ord(e = 1));
  i := ord(e = 1) + abs(j) + ord(k = 3) + abs(k) + ord(k = e);
  writeln('chain  ', i)
end.
