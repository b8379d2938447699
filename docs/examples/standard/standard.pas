{ Pascal as Turbo and ISO Pascal know it: records, pointers, nested
  routines, VAR parameters, WHILE, REPEAT, CASE and GOTO. }
program standard(output);
label 9;
type
  colour = (red, green, blue);
  link = ^node;
  node = record value: integer; next: link end;
var
  list, p: link;
  c: colour;
  i, sum: integer;

procedure push(var l: link; v: integer);
var n: link;
begin
  new(n); n^.value := v; n^.next := l; l := n
end;

function total(l: link): integer;
var s: integer;
  procedure add(v: integer);
  begin s := s + v end;
begin
  s := 0;
  while l <> nil do begin add(l^.value); l := l^.next end;
  total := s
end;

begin
  list := nil;
  for i := 1 to 4 do push(list, i * i);
  writeln('sum of squares: ', total(list));
  for c := red to blue do
    case c of
      red: write('red ');
      green: write('green ');
      blue: writeln('blue')
    end;
  i := 0; sum := 0;
  repeat i := i + 1; sum := sum + i until sum > 20;
  writeln(i, ' numbers pass 20');
  p := list;
  while true do begin
    if p^.value = 4 then goto 9;
    p := p^.next
  end;
9:
  writeln('found ', p^.value)
end.
