{ Locals whose element displacements leave the 16-bit range before they
  wrap: arrays with a high lower bound (characters, integers) make the
  constant part of an element's displacement far below the frame, and the
  frame offset takes it further. Every element is reached with constant and
  run-time indexes, as a word, a far pointer, a real and a record field,
  from its own routine, through WITH and from a nested routine. }
program displacements(output, float);
type
  row = array [1..248] of integer;
  pt = ^integer;
  cell = record tag: char; n: integer; p: pt end;
procedure chars;
var
  t: array ['A'..'B'] of row;
  c: char;
  i: integer;

  procedure inner;
  begin
    write(' inner ', t[c][7], ' ', t['B'][248], ' ', t['A'][1]);
    t[c][8] := -t[c][8]
  end;

begin
  for c := 'A' to 'B' do
    for i := 1 to 248 do t[c][i] := ord(c) * 100 + i;
  c := 'B';
  i := 248;
  write('chars ', t[c][7], ' ', t['A'][7], ' ', t['B'][248], ' ', t[c][i]);
  inner;
  writeln(' ', t['B'][8], ' ', t['A'][8])
end;

procedure integers;
var
  pad: array [1..1000] of integer;  { only moves the others down the frame }
  big: array [800..801] of array [1..20] of integer;
  ptrs: array [400..401] of array [1..20] of pt;
  reals: array [200..201] of array [1..20] of real;
  cells: array [2000..2001] of array [1..2] of cell;
  k, i: integer;
begin
  for k := 800 to 801 do
    for i := 1 to 20 do big[k][i] := k - 790 + i;
  k := 801;
  write('integers ', big[800][1], ' ', big[801][20], ' ', big[k][3]);
  big[801][20] := big[801][20] + 5;
  big[k][1] := big[k][1] * 2;
  writeln(' ', big[801][20], ' ', big[k][1]);
  new(ptrs[401][4]);
  ptrs[401][4]^ := 44;
  ptrs[400][1] := ptrs[401][4];
  k := 400;
  writeln('pointers ', ptrs[k][1]^, ' ', ptrs[400][1] = ptrs[401][4]);
  reals[201][20] := 2.5;
  reals[200][1] := reals[201][20] * 3.0;
  k := 200;
  writeln('reals ', reals[201][20]:4:1, ' ', reals[k][1]:5:2);
  for k := 2000 to 2001 do
    for i := 1 to 2 do begin
      cells[k][i].tag := chr(ord('a') + k - 2000);
      cells[k][i].n := k - 1990 + i;
      cells[k][i].p := nil
    end;
  cells[2001][2].p := ptrs[401][4];
  with cells[2001][2] do write('cells ', tag, ' ', n, ' ', p^);
  k := 2000;
  with cells[k][1] do writeln(' ', tag, ' ', n, ' ', p = nil)
end;

begin
  chars;
  integers
end.
