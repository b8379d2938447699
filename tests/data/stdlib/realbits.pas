{ Reads lines of a letter naming a real function and the argument's bit
  pattern (16 hexadecimal digits, most significant first) and writes the
  result's bit pattern, or the integer result of trunc and round. }
program realbits(input, output);
type
  bits = record case boolean of
    true: (r: real);
    false: (w: array [0..3] of integer)
  end;
var
  line: STRING255;
  x, y: bits;
  k, j, v, d: integer;
  c: char;

procedure hex(v: integer);
var k, d: integer; digit: array [0..3] of integer;
begin
  d := 0;
  if v < 0 then begin v := v + 32767 + 1; d := 8 end;
  digit[0] := v div 4096 + d;
  digit[1] := v div 256 mod 16;
  digit[2] := v div 16 mod 16;
  digit[3] := v mod 16;
  for k := 0 to 3 do
    if digit[k] < 10 then write(chr(ord('0') + digit[k])) else write(chr(ord('A') + digit[k] - 10))
end;

begin
  while not eofFile(input) do begin
    readln(line);
    for k := 0 to 3 do begin
      v := 0;
      for j := 1 to 4 do begin
        c := line[1 + (3 - k) * 4 + j];
        if c <= '9' then d := ord(c) - ord('0') else d := ord(c) - ord('A') + 10;
        v := v * 16 + d
      end;
      x.w[k] := v
    end;
    case line[1] of
      'Q': y.r := sqrt(x.r);
      'S': y.r := sin(x.r);
      'C': y.r := cos(x.r);
      'A': y.r := arctan(x.r);
      'E': y.r := exp(x.r);
      'L': y.r := ln(x.r);
      'P': y.r := sqr(x.r);
      'I': y.r := int(x.r);
      'F': y.r := frac(x.r);
      'T': y.r := trunc(x.r);
      'R': y.r := round(x.r)
    end;
    for k := 3 downto 0 do hex(y.w[k]);
    writeln
  end
end.
