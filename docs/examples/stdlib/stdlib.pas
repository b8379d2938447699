{ A few routines of the standard library, declared in TOLVANE.INI: every
  program has them without a USES clause. }
program stdlib(output);
var
  s, t: STRING255;
  v, code: integer;
begin
  writeln(sqrt(2.0):0:6, ' ', round(pi * 100), ' ', trunc(-3.7));
  writeln(odd(7), ' ', swap($0102));
  s := 'tolvane pascal';
  writeln(pos('pascal', s), ' ', length(s), ' ', upperCase(s));
  insert('the ', s, 9);
  delete(s, 1, 8);
  writeln(s);
  str(-1234, t);
  val('42', v, code);
  writeln(t, ' ', v, ' ', code);
  val('4x2', v, code);
  writeln(v, ' ', code);
  writeln(random(100), ' ', random(100), ' ', random(100))
end.
