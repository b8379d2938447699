{ odd, hi, lo and swap on a table of words, the edges of the integer range
  included. }
program ordinals(output);
const n = 10;
var
  v: array [1..n] of integer;
  k: integer;
begin
  v[1] := 0; v[2] := 1; v[3] := -1; v[4] := 258; v[5] := -256; v[6] := 32767;
  v[7] := -32767 - 1; v[8] := 255; v[9] := 256; v[10] := -2;
  for k := 1 to n do
    writeln(v[k]:7, odd(v[k]):6, hi(v[k]):5, lo(v[k]):5, swap(v[k]):8);
  writeln(odd(3) and not odd(4), ' ', hi(swap(513)), ' ', lo(swap(513)), ' ', swap(swap(12345)))
end.
