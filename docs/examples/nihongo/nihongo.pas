{ Identifiers in Japanese: a UTF-8 source, which tolvane-build converts to
  Shift-JIS before the compiler reads it. }
program nihongo(output);
var
  合計, 数: integer;
begin
  合計 := 0;
  for 数 := 1 to 10 do 合計 := 合計 + 数;
  writeln('1 + ... + 10 = ', 合計)
end.
