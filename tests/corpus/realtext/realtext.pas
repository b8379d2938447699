{ realToStr writes a real as WRITE writes x:width:decimals (width and
  decimals cut to 0..255 and 0..60), valReal reads the syntax READ takes,
  the whole string and no blank before it, and tells the position of the
  first character that does not fit (length + 1 when the string ends too
  soon). Free Pascal's str(x:10:3, s) and str(-2.5:0:2, s) give the same
  texts as the first two. }
program realtext(output, float);
var x: real; code, k: integer; s: STRING255;
  t: array [1..14] of STRING255;
begin
  writeln('[', realToStr(3.14159, 10, 3), '] [', realToStr(-2.5, 0, 2), '] [', realToStr(1.5, 0, 0), '] [', realToStr(1e20, 5, 2), ']');
  writeln('[', realToStr(0.001, -3, -1), '] [', length(realToStr(123.456, 300, 2)), ']');
  t[1] := '3.5'; t[2] := '-0.25'; t[3] := '1e3'; t[4] := '2.5E-2'; t[5] := ''; t[6] := ' 1';
  t[7] := '1 '; t[8] := '1.2.3'; t[9] := 'abc'; t[10] := '-'; t[11] := '.5'; t[12] := '5.';
  t[13] := '12345678901234567890'; t[14] := '1e';
  for k := 1 to 14 do begin
    valReal(t[k], x, code);
    writeln('[', t[k], '] ', code, ' ', x:12:6)
  end
end.
