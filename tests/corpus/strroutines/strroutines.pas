{ The string routines shared with Turbo Pascal: length, pos, concat,
  insert, delete, str and val, on a table of cases with the edges: empty
  strings, positions before the start and past the end, counts of 0 and
  beyond the end, and the edges of the integer range. The same text with
  "type STRING255 = string[255];" added prints the same under fpc -Mtp
  except for the three vals that overflow, which Free Pascal wraps around
  with code 0 (32768:0=-32768 -32769:0=32767 99999:0=-31073); here they
  report the position of the digit that overflows. Not marked fpc: the
  library's STRING255 is not a type of Free Pascal. }
program strroutines(output);
const n = 12;
var
  s, t: STRING255;
  k, v, code: integer;
  num: array [1..n] of STRING255;
begin
  s := 'Hello, world';
  writeln(length(s), ' ', length(''), ' ', pos('world', s), ' ', pos('o', s), ' ', pos('xyz', s), ' ',
    pos('', s), ' ', pos('Hello, world!', s), ' ', pos('d', s), ' ', pos('H', s), ' ', pos('', ''));
  writeln('[', concat('abc', 'def'), '] [', concat('', 'x'), '] [', concat(s, ''), ']');
  for k := -1 to 14 do begin
    t := s;
    insert('<>', t, k);
    write('[', t, ']');
    if k mod 4 = 2 then writeln
  end;
  writeln;
  for k := -1 to 14 do begin
    t := s;
    delete(t, k, 3);
    write('[', t, ']');
    if k mod 4 = 2 then writeln
  end;
  writeln;
  t := s; delete(t, 3, 0); write('[', t, ']');
  t := s; delete(t, 3, 100); write('[', t, ']');
  t := s; delete(t, 12, 1); writeln('[', t, ']');
  str(0, t); write('[', t, ']');
  str(-32767 - 1, t); write('[', t, ']');
  str(32767, t); write('[', t, ']');
  str(-5, t); writeln('[', t, ']');
  num[1] := '123'; num[2] := '-32768'; num[3] := '32767'; num[4] := '32768'; num[5] := '-32769';
  num[6] := '12a'; num[7] := '+7'; num[8] := '99999'; num[9] := '0'; num[10] := '-0';
  num[11] := '1-2'; num[12] := '007';
  for k := 1 to n do begin
    val(num[k], v, code);
    write(num[k], ':', code);
    if code = 0 then write('=', v);
    write(' ')
  end;
  writeln
end.
