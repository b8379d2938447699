{ The real functions of the library on a table of arguments, in the fixed
  form that both dialects write alike: sqrt, sqr, sin, cos, arctan, exp,
  ln, int, frac, trunc, round and the constant pi, and identities between
  them. Halves are left out of round (Free Pascal rounds them to even),
  and so are integral parts of -0 (written -0.0 by Free Pascal).
  FLOAT in the heading starts the 8087 with FINIT. }
program mathfuncs(output, float);
const n = 9;
var
  arg: array [1..n] of real;
  k: integer;
  x, s, c: real;
begin
  arg[1] := 0.0; arg[2] := 0.001; arg[3] := 0.5; arg[4] := 1.0; arg[5] := 2.0;
  arg[6] := 3.7; arg[7] := 10.0; arg[8] := 100.25; arg[9] := 12345.678;
  writeln('x':10, 'sqrt':12, 'sqr':16, 'sin':12, 'cos':12, 'arctan':12, 'exp':16);
  for k := 1 to n do begin
    x := arg[k];
    writeln(x:10:3, sqrt(x):12:7, sqr(x):16:4, sin(x):12:8, cos(x):12:8, arctan(x):12:8, exp(x / 1000):16:9)
  end;
  writeln('x':10, 'ln':12, 'int':10, 'frac':10, 'trunc':7, 'round':7);
  writeln(arg[2]:10:3, ln(arg[2]):12:7, arg[3]:10:3, ln(arg[3]):12:7);
  for k := 4 to n do begin
    x := arg[k];
    writeln(x:10:3, ln(x):12:7, int(x):10:1, frac(x):10:4, trunc(x):7, round(x):7);
    x := -x;
    writeln(x:10:3, '':12, int(x):10:1, frac(x):10:4, trunc(x):7, round(x):7)
  end;
  writeln('pi ', pi:18:15, ' 4 arctan 1 ', 4 * arctan(1):18:15);
  writeln('sin(pi/6) ', sin(pi / 6):12:9, ' cos(pi/3) ', cos(pi / 3):12:9, ' cos(pi) ', cos(pi):12:9);
  writeln('exp(ln 5) ', exp(ln(5)):12:9, ' ln(exp 3) ', ln(exp(3)):12:9, ' sqrt(16) ', sqrt(16):6:2);
  x := 0.3;
  for k := 1 to 4 do begin
    s := sin(x); c := cos(x);
    writeln('sin^2+cos^2 of ', x:8:2, ' = ', sqr(s) + sqr(c):12:9, '   tan ', s / c:14:8, '   arctan(tan) ', arctan(s / c):10:6);
    x := x * 7
  end;
  writeln('trunc 32767.9 ', trunc(32767.9), ' round -32767.6 ', round(-32767.6), ' trunc -32768.9 ', trunc(-32768.9));
  writeln('sin 1e5 ', sin(100000.0):14:10, ' cos 1e6 ', cos(1000000.0):14:10)
end.
