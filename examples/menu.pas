{ 献立：a full-screen menu. The arrow keys move the bar, Enter chooses,
  Esc leaves without a choice; the screen is drawn with the routines of the
  library's screen and keyboard module (clrScr, clrEol, gotoXY, textColor,
  textBackground, readKey), which work on any PC BIOS: in tolvane-run on a
  terminal, and under DOSBox.

  Shows: the BIOS screen and keys, extended keys (readKey gives chr(0) and
  then the scan code), Japanese text on the screen. }
program menu;
const
  count = 5;
  top = 6;
  left = 28;
  up = 72;
  down = 80;
  enter = 13;
  escape = 27;
  black = 0;
  blue = 1;
  lightGray = 7;
  yellow = 14;
  white = 15;
var
  items: array [1..count] of string[20];
  chosen, i: integer;
  c: char;
  done: boolean;

procedure frame;
begin
  textBackground(blue);
  textColor(white);
  clrScr;
  gotoXY(left, 3);
  write('献立 - the menu of the day');
  gotoXY(2, 25);
  clrEol;
  write('↑↓: move   Enter: choose   Esc: leave')
end;

procedure showItem(i: integer; selected: boolean);
begin
  gotoXY(left, top + 2 * i);
  if selected then begin
    textBackground(lightGray);
    textColor(black)
  end else begin
    textBackground(blue);
    textColor(yellow)
  end;
  clrEol;
  write(' ', i, '  ', items[i]);
  gotoXY(left, top + 2 * i)
end;

procedure move(next: integer);
begin
  if (next >= 1) and (next <= count) then begin
    showItem(chosen, false);
    chosen := next;
    showItem(chosen, true)
  end
end;

begin
  items[1] := 'おにぎり';
  items[2] := 'みそ汁';
  items[3] := '天ぷら';
  items[4] := 'カレーライス';
  items[5] := 'お茶';
  frame;
  for i := 1 to count do showItem(i, i = 1);
  chosen := 1;
  done := false;
  repeat
    c := readKey;
    if c = chr(0) then begin
      c := readKey;
      if ord(c) = up then move(chosen - 1);
      if ord(c) = down then move(chosen + 1)
    end else if ord(c) = enter then
      done := true
    else if ord(c) = escape then begin
      chosen := 0;
      done := true
    end
  until done;
  normVideo;
  clrScr;
  if chosen > 0 then writeln('選んだもの：', items[chosen])
  else writeln('何も選びませんでした')
end.
