# Writes a Pascal program of about `lines` lines (awk -v lines=N) made of
# procedures and functions with statements of every common kind: local
# constants and types, FOR, WHILE and REPEAT loops, CASE, IF, string
# concatenation and indexing, real arithmetic, calls with value and VAR
# parameters, WITH on a record, READ, READLN, WRITE and WRITELN with widths.
# Each routine calls the one before it. The program compiles under tolvane
# and under fpc -Mtp alike. With -v routines=K the program has K pairs of
# routines at any size, and the loops and the WITH of each procedure are
# repeated to make up the lines: then only the statements grow.
BEGIN {
  print "program bench(input, output);"
  print "{ generated: routines with statements, each calling the one before }"
  print "type"
  print "  rec = record a, b: integer; x: real; name: string[40] end;"
  print "var"
  print "  g: rec;"
  print "  gi, gk: integer;"
  print "  gr: real;"
  print "  gs: string[80];"
  print "  gc: char;"
  header = 10
  perRoutine = 48
  blockLines = 18
  if (routines > 0) {
    n = routines
    reps = int(((lines - header - 8) / n - perRoutine) / blockLines) + 1
  } else n = int((lines - header - 8) / perRoutine)
  if (n < 1) n = 1
  if (reps < 1) reps = 1
  for (k = 0; k < n; k++) routine(k)
  print "begin"
  print "  gi := 3;"
  print "  gs := 'start';"
  printf "  p%d(g, gi, gs);\n", n - 1
  printf "  gr := f%d(gi, 2.5);\n", n - 1
  print "  writeln(g.a:1, ' ', g.name, ' ', gr:10:3)"
  print "end."
}

function routine(k) {
  printf "function f%d(n: integer; y: real): real;\n", k
  printf "const limit = %d; factor = %d.25;\n", 10 + k % 90, 1 + k % 7
  print "var i: integer; acc: real;"
  print "begin"
  print "  acc := y;"
  print "  for i := 1 to n do"
  print "    if i < limit then acc := acc * factor + i / 2.0"
  print "    else acc := acc - factor;"
  if (k > 0) printf "  if n > 1 then acc := acc + f%d(n - 1, acc / 4.0);\n", k - 1
  printf "  f%d := acc\n", k
  print "end;"
  printf "procedure p%d(var r: rec; n: integer; s: string);\n", k
  printf "const base = %d; tag = 'p%d';\n", k % 1000, k
  print "type small = 0..15;"
  print "var i, j: integer; x: real; t: string[40]; m: small;"
  print "begin"
  print "  j := base;"
  printf "  x := %d.5;\n", k % 100
  print "  t := tag;"
  print "  m := n mod 16;"
  for (rep = 0; rep < reps; rep++) block(k)
  print "  if x > 100.0 then writeln('big ', x:8:2) else writeln(t, ' ', j:1);"
  print "  if n < 0 then"
  print "  begin"
  print "    read(gk, gr);"
  print "    readln(gs);"
  print "    write(gk:5, gr:12:4, ' ', gs)"
  print "  end;"
  if (k > 0) printf "  if n > 0 then p%d(r, n - 1, s + 'x')\n", k - 1
  else print "  gc := 'a'"
  print "end;"
}

# The loops and the WITH of procedure p<k>: blockLines lines.
function block(k) {
  print "  for i := 1 to n do"
  print "  begin"
  print "    case (i + m) mod 5 of"
  print "      0: j := j + i * 3;"
  print "      1: x := x * 1.5 + i;"
  print "      2: t := s + 'abc';"
  print "      3, 4: j := abs(j - 7)"
  print "    end"
  print "  end;"
  print "  while j > 10 do j := j div 2;"
  print "  repeat j := j + 1 until j > 5;"
  print "  with r do"
  print "  begin"
  print "    a := j + ord(t[1]);"
  print "    b := a mod 13;"
  printf "    x := x / 3.0 - b + f%d(n, x);\n", k
  print "    name := t + 'z'"
  print "  end;"
}
