{ The debugger's test of print: a value of each kind, a VAR parameter and designators. }
program types;
type
  color = (red, green, blue);
  pnode = ^node;
  node = record
    key: integer;
    next: pnode;
  end;
  row = array[1..3] of integer;
var
  a: node;

procedure show(var n: node; c: color; flag: boolean; ch: char);
var
  r: row;
  i: integer;
  name: string[10];
  p: pnode;
begin
  r[1] := 10; r[2] := 20; r[3] := 30;
  i := 2;
  name := 'abc';
  p := n.next;
  writeln(n.key, ' ', r[i], ' ', name, ' ', p^.key);
end;

begin
  new(a.next);
  a.key := 1;
  a.next^.key := 2;
  a.next^.next := nil;
  show(a, green, true, 'x');
end.
