{ Strings: long strings of a thousand characters, concatenation, order,
  the length field, characters by index, value and VAR parameters (a
  value argument cut to the parameter's capacity), functions that return
  strings, and the services copyString and
  posChar. }
program strings(output);
type
  long = string[1000];
  five = string[5];
  tagged = record tag: five; n: integer end;
  threeNumbers = string[3] of integer;
  tenNumbers = string[10] of integer;
var
  s, t: long;
  short: string[5];
  w: STRING255;
  k, n: integer;
  rec: tagged;
  ten: tenNumbers;

function reversed(x: STRING255): STRING255;
var r: STRING255; k: integer;
begin
  r := x;
  for k := 1 to x.length do r[k] := x[x.length + 1 - k];
  reversed := r
end;

procedure pad(var x: long; count: integer);
var k: integer;
begin
  for k := 1 to count do x := x + '.'
end;

{ Value parameters and results of a smaller capacity than the argument:
  cut to it, as an assignment to a variable of their type cuts. }
procedure lengths(x: five; y: STRING255; r: tagged);
begin
  writeln('value parameters ', x.length, ' [', x, '] ', y.length, ' ', y[1], y[255], ' ',
          r.tag.length, ' [', r.tag, ']')
end;

procedure numbers(x: threeNumbers);
var k: integer;
begin
  write('numbers ', x.length, ':');
  for k := 1 to x.length do write(' ', x[k]);
  writeln
end;

function firstFive(x: long): five;
begin
  firstFive := x
end;

function isPalindrome(x: STRING255): boolean;
begin
  isPalindrome := x = reversed(x)
end;

begin
  rec.tag := 'vwxyz';
  rec.n := 0;
  s := '';
  for k := 1 to 100 do s := s + 'abcdefghij';
  writeln('length ', s.length, ', last ', s[1000], ', 500th ', s[500]);
  n := 0;
  for k := 1 to s.length do if s[k] = 'e' then n := n + 1;
  writeln(n, ' e''s');
  t := s;
  t[1] := 'X';
  writeln(s < t, ' ', t < s, ' ', s = t, ' ', copyString(t, 1, 12));
  t := 'short';
  pad(t, 5);
  writeln('[', t, '] ', t.length);
  short := 'abc';
  writeln('[', short, '] ', short.length, ' [', short + short, ']');
  w := 'Hello, world';
  writeln(reversed(w), ' ', isPalindrome(w), ' ', isPalindrome('racecar'), ' ', isPalindrome(''));
  writeln(posChar(',', w), ' [', copyString(w, posChar(',', w) + 2, 5), ']');
  writeln('abc' < 'abd', ' ', 'abc' < 'ab', ' ', '' < 'a', ' ', 'Z' < 'a', ' ', 'same' = 'same');
  w := '';
  for k := 1 to 3 do w := w + 'ab' + 'c';
  writeln(w, ' ', w.length);
  w.length := 4;
  writeln('cut: ', w);
  lengths(s, s, rec);
  w := reversed(s);
  writeln('reversed ', w.length, ' ', w[1], w[255]);
  ten.length := 7;
  for k := 1 to 7 do ten[k] := k * 11;
  numbers(ten);
  w := firstFive(s);
  writeln('result ', w.length, ' [', w, ']');
  writeln('quote '' inside and ', 'it''s')
end.
