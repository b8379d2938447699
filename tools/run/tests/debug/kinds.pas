{ The debugger's test of print: a value of each kind, in a procedure's
  frame, through a VAR parameter, from a nested routine and in globals of
  the program and of its unit. }
program kinds;
uses kindsu;
type
  color = (red, green, blue);
  small = 1..10;
  node = ^item;
  item = record
    key: integer;
    tag: char;
    next: node;
  end;
  vec = array[1..3] of integer;
var
  counts: array[color] of integer;
  grid: array[1..2] of vec;

procedure show(n: integer; var total: integer; r: item);
var
  k: integer;
  w: string;
  procedure inner;
  begin
    total := total + k + n;
  end;
begin
  k := r.key;
  w := 'it''s';
  inner;
end;

procedure run;
var
  i: integer;
  c: char;
  b: boolean;
  col: color;
  s: small;
  x: real;
  name: string[20];
  v: vec;
  head: node;
begin
  i := -42; c := 'q'; b := true; col := green; s := 2; x := 2.5;
  name := 'hello'; v[1] := 10; v[2] := 20; v[3] := 30;
  new(head); head^.key := 5; head^.tag := 'k'; new(head^.next);
  head^.next^.key := 99; head^.next^.tag := 'z'; head^.next^.next := nil;
  show(3, i, head^);
  writeln(i);
end;

begin
  counts[red] := 1; counts[green] := 2; counts[blue] := 3;
  grid[1][1] := 11; grid[2][3] := 23;
  limit := 4;
  bump;
  run;
end.
