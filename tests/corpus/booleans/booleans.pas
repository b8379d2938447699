{ Booleans: the operators, short and full evaluation of conditions, their
  ordinals and order (also of a NOT, as a number, an index and a CASE
  selector), and the written forms with widths. }
program booleans(output);
var
  p, q, r: boolean;
  calls, i: integer;
  table: array [boolean] of integer;

function touch(v: boolean): boolean;
begin
  calls := calls + 1;
  touch := v
end;

begin
  writeln('p     q     and   or    xor   not p =     <>    <');
  for p := false to true do
    for q := false to true do
      writeln(p: 5, ' ', q: 5, ' ', p and q: 5, ' ', p or q: 5, ' ', p xor q: 5, ' ', not p: 5, ' ',
              p = q: 5, ' ', p <> q: 5, ' ', p < q: 5);
  writeln(ord(false), ord(true), ' ', false < true, ' ', true > false);
  table[false] := 10; table[true] := 20;
  writeln(table[3 > 2], ' ', table[3 < 2]);
  calls := 0;
  r := touch(false) and touch(true);
  writeln(r, ' ', calls > 0);
  i := 0;
  r := (i <> 0) and (10 div 2 = 5);
  writeln(r);
  p := true; q := false;
  r := not (p and q) = (not p or not q);
  writeln('de Morgan: ', r);
  writeln('not as a number: ', ord(not p), ' ', ord(not q), ' ', ord(not (p and q)), ' ',
          ord(not (p xor q)), ' ', table[not p], ' ', table[not q]);
  case not p of
    false: writeln('case of not: false');
    true: writeln('case of not: true')
  end;
  writeln('[', true: 1, '] [', false: 7, ']')
end.
