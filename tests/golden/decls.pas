program decls(input, output, float);
const
  n = 10;
  r = 2.5;
  s = 'AB';
type
  color = (red, green, blue);
  link = ^node;
  node = record next: link; c: color end;
var
  ch: char;
  i: integer;
  p: link;
procedure proc(a: integer; var b: char; st: string);
var x: char;
begin
end;
begin
end.
