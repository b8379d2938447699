{ Lines longer than 254 bytes: a string constant, an identifier, an
  operator and numbers that run over the columns 254 and 508 read as
  written. }
program longlines(output);
var
  averyveryverylongname, total: integer;
  s: string;
begin
  s :=                                                                                                                                                                                                                                          'ABCDEFGHIJKLMNOPQRSTUVWXYZ';
  writeln(s, '.');
                                                                                                                                                                                                                                                     averyveryverylongname := 12345;
  writeln(averyveryverylongname);
  total                                                                                                                                                                                                                                                      := 32000 + 767;
  writeln(total);
  total :=                                                                                                                                                                                                                                                31234; s :=                                                                                                                                                                                                                                               'over the second cut'; writeln(total, ' ', s)
end.
