program RT;
type
  STR20 = string[20];
  REC3 = record a, b, c: char end;
  REC4 = record x, y: integer end;
var
  G: integer;
procedure P(a: integer; var b: char; c: real);
begin
end;
procedure Q(s: STR20; r: REC3; p4: REC4; ch: char; var vs: STR20);
var k: char; m: integer;
begin end;
function FI(x: integer): integer;
var t: char;
begin
end;
function FR(x: real): real;
begin end;
function FS(var s: STR20; n: integer): STR20;
var u: REC3;
begin end;
function FC(c: char): char;
begin end;
function FP(r: REC4): REC4;
begin end;
begin
end.
