{ The screen and keyboard routines: each leaves its mark on the screen,
  and what the keys gave is written at the bottom. }
program crt;
var
  c: char;
  x, y, n: integer;
begin
  clrScr;
  gotoXY(5, 2); write('gotoXY');
  x := whereX; y := whereY;
  gotoXY(1, 3); write(x, ',', y);
  gotoXY(81, 1); gotoXY(1, 26); gotoXY(0, 4);
  write('kept'); { the three places off the screen moved nothing }
  gotoXY(1, 5); write('abcdefghij');
  gotoXY(4, 5); clrEol;
  gotoXY(1, 6); write('line 6');
  gotoXY(1, 7); write('line 7');
  gotoXY(1, 8); write('line 8');
  gotoXY(3, 7); insLine; write('new 7');
  gotoXY(1, 6); delLine;
  textColor(14); textBackground(1); highVideo; lowVideo; normVideo;
  delay(30); delay(0); delay(-5);
  gotoXY(1, 12);
  n := 0;
  while not keyPressed do n := n + 1;
  if keyPressed then write('pressed ');
  repeat
    c := readKey;
    if c = chr(0) then write('0:', ord(readKey), ' ')
    else write(ord(c), ' ')
  until c = chr(13)
end.
