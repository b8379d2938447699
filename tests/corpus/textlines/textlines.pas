{ eof and eoln of INPUT: each line is read a character at a time up to
  eoln, then counted; empty lines and a line of blanks included. }
program textlines(input, output);
var
  c: char;
  n, lines, letters: integer;
begin
  lines := 0;
  letters := 0;
  while not eof(input) do begin
    n := 0;
    write('[');
    while not eoln(input) do begin
      read(c);
      write(c);
      n := n + 1;
      if (c >= 'a') and (c <= 'z') then letters := letters + 1
    end;
    readln;
    lines := lines + 1;
    writeln('] ', n, ' characters, eoln after readln: ', eoln(input) and not eof(input))
  end;
  writeln(lines, ' lines, ', letters, ' letters, eof ', eof(input), ', eoln at the end ', eoln(input))
end.
