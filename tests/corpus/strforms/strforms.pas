{ The routines of the library that Turbo Pascal does not have, or has only
  as procedures: insertString and deleteString, upperCase and lowerCase,
  routines taking long strings (over 255 characters) by address, and the
  Shift-JIS aware sjisLength, sjisCopy and sjisUpperCase, whose double-byte
  characters are written here with chr (82A0h is HIRAGANA A, 8361h KATAKANA
  SMALL YA, whose second byte is the letter a: upperCase cuts it in half,
  sjisUpperCase does not). }
program strforms(output);
type long = string[1000];
var
  s, j: STRING255;
  l: long;
  k: integer;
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
  writeln
end.
