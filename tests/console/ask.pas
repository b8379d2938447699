{ A line read with READLN while the program uses the screen: typed where
  the cursor is, echoed on the screen, Backspace taking back a character. }
program ask;
var
  name: string[20];
begin
  clrScr;
  gotoXY(5, 5);
  write('Name: ');
  readln(name);
  gotoXY(5, 7);
  write('Hello, ', name, '!');
  gotoXY(1, 9)
end.
