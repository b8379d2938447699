program shapes(input, output, float);
{ Declarations of every kind; the statement part is still empty. }
const
  sides = 4;
  scale = 2.5;
  title = 'Shapes';
type
  kind = (square, circle, triangle);
  point = record x, y: integer end;
  shape = record
    at: point;
    case k: kind of
      square: (side: integer);
      circle: (radius: real);
      triangle: (a, b, c: point)
  end;
  shapeList = ^shapeNode;
  shapeNode = record item: shape; next: shapeList end;
  grid = huge array [0..99] of array [0..99] of integer;
var
  first: shapeList;
  count: integer;
  board: grid;
  name: string[20];

procedure describe(var s: shape; caption: string);
var tmp: point;
  function area(r: real): real;
  begin
  end;
begin
end;

begin
end.
