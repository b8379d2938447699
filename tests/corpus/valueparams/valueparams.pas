{ Structured value parameters (records, arrays, strings), which the
  routine copies into its own frame on entry: nested routines, one and two
  levels down, read and change the copy, never the caller's variable. }
program valueparams(output);
type
  r = record a, b, c: integer end;
  row = array [1..6] of integer;
  s5 = string[5];
  s12 = string[12];
var
  v: r;
  w: row;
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

begin
  v.a := 7; v.b := 8; v.c := 9;
  outer(v);
  writeln('caller ', v.a, ' ', v.b, ' ', v.c);
  for i := 1 to 6 do w[i] := i;
  writeln('total ', total(4, w, 2), ' ', w[4]);
  words('abcdefghijkl', 'abcde', 3);
  recursive(v, 2);
  writeln('caller ', v.a)
end.
