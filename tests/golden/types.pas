program types;
const
  big = 1000;
  neg = -big;
  half = -0.5;
  pos = -half;
  long = 'ABCDEFGHIJKLM';
  none = '';
type
  day = (mon, tue, wed);
  small = 1..10;
  letter = 'A'..'Z';
  plist = ^item;
  item = record
    next: plist;
    case kind: day of
      mon: (c: char);
      tue, wed: (n: integer;
                 case b: boolean of
                   true: (r: real);
                   false: (s: string [3]))
  end;
  grid = packed array [1..3, small] of char;
  words = string [4] of integer;
  chars = file of char;
  days = set of day;
  block = huge array [1..5000] of array [1..16] of char;
var
  d: day;
  g: grid;
  h: block;
  w: words;
  p: plist;
  it: item;
procedure later(x: integer); forward;
procedure ext(var y: char); external;
function twice(a: integer; procedure q; s: string): integer;
var local: char;
  function inner(b: char): real;
  var k: integer;
  begin
  end;
begin
end;
procedure later;
begin
end;
begin
end.
