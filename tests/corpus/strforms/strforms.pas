{ The routines of the library that Turbo Pascal does not have, or has only
  as procedures: insertString and deleteString, upperCase and lowerCase,
  routines taking long strings (over 255 characters) by address, and the
  Shift-JIS aware sjisLength, sjisCopy, sjisUpperCase, sjisLowerCase and
  sjisPos, whose double-byte characters are written here with chr (82A0h is
  HIRAGANA A, 8361h KATAKANA SMALL YA, whose second byte is the letter a:
  upperCase cuts it in half, sjisUpperCase does not; 8341h KATAKANA A,
  835Ah KATAKANA ZE and the kanji E041h have second bytes A, Z and A, which
  lowerCase and pos take for letters and sjisLowerCase and sjisPos do not). }
program strforms(output);
type long = string[1000];
var
  s, j, m: STRING255;
  l: long;
  k: integer;

{ s followed by the bytes b1 and b2 (b2 left out when it is 0). }
function bytes(s: STRING255; b1, b2: integer): STRING255;
begin
  s.length := s.length + 1;
  s[s.length] := chr(b1);
  if b2 <> 0 then begin
    s.length := s.length + 1;
    s[s.length] := chr(b2)
  end;
  bytes := s
end;

procedure dump(s: STRING255);
var k: integer;
begin
  for k := 1 to s.length do write(ord(s[k]), ' ');
  writeln
end;

begin
  s := 'Hello, world';
  writeln('[', insertString('XY', s, 1), '] [', insertString('XY', s, 6), '] [', insertString('XY', s, 99),
    '] [', insertString('', s, 3), ']');
  writeln('[', deleteString(s, 1, 5), '] [', deleteString(s, 6, 32767), '] [', deleteString(s, 0, 2),
    '] [', deleteString(s, 3, -1), ']');
  writeln('[', upperCase('abc XYZ 123 z{`'), '] [', lowerCase('ABC xyz @[Z'), '] [', upperCase(''), ']');
  l := '';
  for k := 1 to 50 do l := l + 'abcdefghij';
  writeln(length(l), ' ', pos('jab', l), ' ', pos('jj', l), ' ', length(upperCase(l)), ' ',
    length(concat(l, l)), ' ', copyString(upperCase(l), 251, 10), ' ', length(insertString(l, 'x', 1)),
    ' ', length(deleteString(l, 1, 100)));
  j := 'a??b??c';
  j[2] := chr(130); j[3] := chr(160); j[5] := chr(131); j[6] := chr(97);
  s := 'x'; s[1] := chr(131);
  writeln(length(j), ' ', sjisLength(j), ' ', sjisLength(''), ' ', sjisLength(s));
  s := sjisUpperCase(j);
  for k := 1 to s.length do write(ord(s[k]), ' ');
  writeln;
  s := upperCase(j);
  for k := 1 to s.length do write(ord(s[k]), ' ');
  writeln;
  for k := 0 to 6 do begin
    s := sjisCopy(j, k, 2);
    write(k, ':', s.length, ' ')
  end;
  writeln;
  s := sjisCopy(j, 2, 1);
  write(ord(s[1]), ' ', ord(s[2]), ' ');
  s := sjisCopy(j, 3, 32767);
  for k := 1 to s.length do write(ord(s[k]), ' ');
  writeln;
  { m = a KATAKANA-A B KATAKANA-ZE Z kanji-E041 and a lone lead byte 83h }
  m := bytes(bytes(bytes(bytes('a', 131, 65) + 'B', 131, 90) + 'Z', 224, 65), 131, 0);
  writeln('[', sjisLowerCase('ABC xyz @[Z'), '] [', sjisLowerCase(''), '] ', sjisLength(m));
  dump(sjisLowerCase(m));
  dump(lowerCase(m));
  dump(sjisUpperCase(m));
  writeln(sjisPos('lo', 'hello'), ' ', sjisPos('hello', 'hello'), ' ', sjisPos('xyz', 'xy'), ' ',
    sjisPos('', 'abc'), ' ', sjisPos('a', ''), ' ', sjisPos('', ''), ' ', sjisPos('jab', l));
  writeln(sjisPos('A', m), ' ', pos('A', m), ' ', sjisPos('Z', m), ' ', pos('Z', m), ' ',
    sjisPos(bytes('', 131, 90), m), ' ', pos(bytes('', 131, 90), m), ' ',
    sjisPos(bytes('', 65, 0) + 'B', m), ' ', pos(bytes('', 65, 0) + 'B', m), ' ',
    sjisPos(bytes('', 90, 0) + 'Z', m), ' ', pos(bytes('', 90, 0) + 'Z', m));
  { 8383h is a character, then A, then KATAKANA A: the bytes 83h 41h first
    occur from the second byte of 8383h, which is no character's start }
  s := bytes(bytes('', 131, 131) + 'A', 131, 65);
  writeln(sjisPos(bytes('', 131, 65), s), ' ', pos(bytes('', 131, 65), s), ' ',
    sjisPos('A', s), ' ', pos('A', s), ' ', sjisPos(bytes('A', 131, 65), s), ' ', pos(bytes('A', 131, 65), s))
end.
