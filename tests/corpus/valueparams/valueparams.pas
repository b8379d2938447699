{ Structured value parameters (records, arrays, strings), which the
  routine copies into its own frame on entry: nested routines, one and two
  levels down, read and change the copy, never the caller's variable; a
  string argument longer than the parameter's capacity arrives cut to it,
  as an assignment to a variable of the parameter's type would cut it. }
program valueparams(output);
type
  r = record a, b, c: integer end;
  row = array [1..6] of integer;
  s5 = string[5];
  s12 = string[12];
  named = record tag: s5; n: integer end;
var
  v: r;
  w: row;
  long: string[40];
  short: string[3];
  nm: named;
  i: integer;

procedure outer(x: r);
  procedure inner;
  begin
    writeln('inner ', x.a, ' ', x.c);
    x.b := x.b * 10
  end;
begin
  inner;
  writeln('outer ', x.a, ' ', x.b, ' ', x.c)
end;

function total(k: integer; a: row; scale: integer): integer;
var
  sum: integer;

  function part(from: integer): integer;
  var
    j, s: integer;

    function at(j: integer): integer;
    begin
      at := a[j] * scale
    end;

  begin
    s := 0;
    for j := from to 6 do s := s + at(j);
    a[from] := 0;
    part := s
  end;

begin
  sum := part(k);
  total := sum * 100 + a[k]
end;

procedure words(s: s12; t: s5; n: integer);
var
  local: s12;

  procedure show;
  begin
    writeln('show [', s, '] [', t, '] ', n);
    s := t
  end;

  procedure twice;
  begin
    show;
    show
  end;

begin
  local := '-';
  twice;
  writeln('words [', s, '] [', local, ']')
end;

procedure recursive(x: r; depth: integer);
  procedure descend;
  begin
    x.a := x.a + depth;
    if depth > 0 then recursive(x, depth - 1)
  end;
begin
  descend;
  writeln('depth ', depth, ' ', x.a)
end;

procedure takes(s: s5);
begin
  writeln('takes [', s, ']')
end;

procedure both(s: s5; var t: s5);
begin
  t := s
end;

function cut(s: s5): s12;
begin
  cut := s
end;

function upto12(s: s12): s5;
begin
  upto12 := s
end;

function fromRecord(x: named): s12;
begin
  fromRecord := x.tag
end;

begin
  v.a := 7; v.b := 8; v.c := 9;
  outer(v);
  writeln('caller ', v.a, ' ', v.b, ' ', v.c);
  for i := 1 to 6 do w[i] := i;
  writeln('total ', total(4, w, 2), ' ', w[4]);
  long := 'abcdefghijklmnopqrstuvwxyz';
  words(long, long, 3);
  recursive(v, 2);
  writeln('caller ', v.a);
  takes(long);
  takes(long + long);
  takes('uvwxyz');
  short := 'pq';
  takes(short);
  both(long, nm.tag);
  writeln('both [', nm.tag, ']');
  writeln('cut [', cut(long), '] [', upto12(long), '] [', cut(upto12(long)), ']');
  nm.n := 1;
  writeln('record [', fromRecord(nm), ']')
end.
