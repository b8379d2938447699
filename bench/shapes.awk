# Writes a Pascal program of about `lines` lines (awk -v lines=N) of one
# shape (-v shape=NAME), each kind of program text alone, so that a shape the
# compiler is slow on shows as a low ratio:
#   declarations  constants, record and pointer types, variables, and
#                 procedures with parameters and locals but empty bodies
#                 (-v blocks=N: N blocks of those in place of about `lines`
#                 lines; -v comments=1: a comment line after each procedure)
#   expressions   procedures of integer assignments and IF statements:
#                 i := a + n; j := i * 2 - b; k := (i + j) div 3
#   calls         procedures and functions with value and VAR parameters,
#                 each body calls the routines before it
#   strings       string assignments, concatenation, indexing and
#                 comparisons of strings of two capacities
#   reals         real arithmetic, comparisons, sqrt, abs, trunc and round
#   unit          (with -v unit=K) unit U<K> of a program of small units:
#                 a few constants, a type, a variable and routines that call
#                 the units before it; shape=units writes the program that
#                 uses units U0 .. U<units-1> (-v units=N)
# Every program compiles under tolvane and under fpc -Mtp alike.
BEGIN {
  if (shape == "declarations") declarations()
  else if (shape == "expressions") routines(85, "expressionBody")
  else if (shape == "calls") calls()
  else if (shape == "strings") routines(60, "stringBody")
  else if (shape == "reals") routines(60, "realBody")
  else if (shape == "unit") unitText(unit)
  else if (shape == "units") unitsProgram()
  else { print "shapes.awk: unknown shape " shape > "/dev/stderr"; exit 1 }
}

function declarations(   n, i) {
  n = blocks ? blocks : int(lines / 8); if (n < 1) n = 1
  print "program decls(output);"
  print "const"
  for (i = 0; i < n; i++) printf "  c%d = %d; s%d = 'text %d'; r%d = %d.5;\n", i, i % 30000, i, i, i, i
  print "type"
  for (i = 0; i < n; i++) {
    printf "  t%d = record a%d, b%d: integer; case k: boolean of true: (x: real); false: (y: char) end;\n", i, i, i
    printf "  p%d = ^t%d;\n", i, i
  }
  print "var"
  for (i = 0; i < n; i++) printf "  v%d: t%d; w%d: array [1..10] of p%d;\n", i, i, i, i
  for (i = 0; i < n; i++) {
    printf "procedure q%d(var a: t%d; b: integer; c: string);\n", i, i
    print "var l1, l2: integer; l3: real;"
    print "begin"
    print "end;"
    if (comments) print "{ a comment that the scanner skips over, long enough to count for something }"
  }
  print "begin"
  print "end."
}

# routines PER BODY: a program of procedures of PER lines each, whose
# statements the function named BODY writes.
function routines(per, body,   n, k) {
  n = int(lines / per); if (n < 1) n = 1
  print "program " shape "(output);"
  print "var ga, gb, gi: integer; gr: real; gs: string;"
  for (k = 0; k < n; k++) {
    if (body == "expressionBody") expressionBody(k, per)
    else if (body == "stringBody") stringBody(k, per)
    else realBody(k, per)
  }
  print "begin"
  print "  ga := 1; gb := 2;"
  printf "  p%d(ga, gb);\n", n - 1
  print "  writeln(ga, ' ', gb, ' ', gr:8:2, ' ', gs)"
  print "end."
}

function expressionBody(k, per,   r, reps) {
  printf "procedure p%d(a, b: integer);\n", k
  print "var i, j, k, n: integer;"
  print "begin"
  print "  n := a - b;"
  reps = int((per - 6) / 8 + 0.5)
  for (r = 0; r < reps; r++) {
    print "  i := a + n;"
    print "  j := i * 2 - b;"
    print "  k := (i + j) div 3;"
    print "  if k > j then"
    print "    n := k - j"
    print "  else"
    print "    n := j - k + 1;"
    print "  if (i < 100) and (j <> k) then a := a + i mod 7;"
  }
  print "  ga := i + j + k"
  print "end;"
}

function stringBody(k, per,   r, reps) {
  printf "procedure p%d(a, b: integer);\n", k
  print "var s, t: string; u: string[20]; n: integer;"
  print "begin"
  printf "  s := 'routine %d';\n", k
  print "  t := '';"
  reps = int((per - 7) / 7 + 0.5)
  for (r = 0; r < reps; r++) {
    print "  t := s + ' and ' + t;"
    print "  u := t;"
    print "  n := ord(t[1]) + ord(u[2]);"
    print "  if u = s then t := s else t := u + 'x';"
    print "  if t < s then s := t + 'abc';"
    print "  s[1] := t[2];"
    print "  gs := s + u;"
  }
  print "  ga := n"
  print "end;"
}

function realBody(k, per,   r, reps) {
  printf "procedure p%d(a, b: integer);\n", k
  print "var x, y, z: real; n: integer;"
  print "begin"
  printf "  x := %d.25;\n", k
  print "  y := a / 3.0;"
  reps = int((per - 7) / 7 + 0.5)
  for (r = 0; r < reps; r++) {
    print "  z := x * y + 1.5;"
    print "  y := (z - x) / 2.0 + a;"
    print "  if z > y then x := sqrt(abs(z - y)) else x := y * 0.5;"
    print "  n := trunc(x) + round(y / 4.0);"
    print "  x := x + n * 0.125;"
    print "  if (x < 1000.0) and (y >= -1.0) then z := -x;"
    print "  gr := gr + z;"
  }
  print "  ga := n"
  print "end;"
}

function calls(   n, k, j) {
  n = int(lines / 14); if (n < 4) n = 4
  print "program calls(output);"
  print "var ga, gb: integer;"
  for (k = 0; k < n; k++) {
    printf "function f%d(a, b: integer; var c: integer): integer;\n", k
    print "begin"
    print "  c := c + a;"
    printf "  f%d := a * 2 + b\n", k
    print "end;"
    printf "procedure p%d(var x: integer; y: integer);\n", k
    print "var t: integer;"
    print "begin"
    print "  t := y;"
    for (j = 1; j <= 3; j++) {
      if (k >= j) printf "  x := f%d(x, t, t) + f%d(t, %d, x);\n", k - j, k, j
      else printf "  x := f%d(x, t, t) + %d;\n", k, j
    }
    if (k > 0) printf "  p%d(t, x + 1)\n", k - 1
    else print "  ga := t"
    print "end;"
  }
  print "begin"
  print "  ga := 1; gb := 2;"
  printf "  p%d(ga, gb);\n", n - 1
  print "  writeln(ga, ' ', gb)"
  print "end."
}

# A unit of about `lines` lines: constants, a record type, a variable and
# routines; unit K uses the unit before it and calls its routines.
function unitText(k,   n, i) {
  n = int((lines - 12) / 9); if (n < 1) n = 1
  printf "unit u%d;\n", k
  print "interface"
  if (k > 0) printf "uses u%d;\n", k - 1
  printf "const base%d = %d; name%d = 'unit %d';\n", k, k * 10, k, k
  printf "type rec%d = record a, b: integer; x: real end;\n", k
  printf "var g%d: rec%d;\n", k, k
  for (i = 0; i < n; i++) printf "function f%d_%d(a, b: integer): integer;\n", k, i
  print "implementation"
  for (i = 0; i < n; i++) {
    printf "function f%d_%d(a, b: integer): integer;\n", k, i
    print "var t: integer;"
    print "begin"
    printf "  t := a * %d + b div 2;\n", i + 1
    if (k > 0) printf "  t := t + f%d_%d(b, a);\n", k - 1, i % n
    printf "  g%d.a := t + base%d;\n", k, k
    printf "  if t > 100 then g%d.b := t - 1 else g%d.b := t;\n", k, k
    printf "  f%d_%d := t\n", k, i
    print "end;"
  }
  print "end."
}

function unitsProgram(   k) {
  print "program units(output);"
  printf "uses "
  for (k = 0; k < units; k++) printf "u%d%s", k, (k < units - 1 ? ", " : ";\n")
  print "begin"
  printf "  writeln(f%d_0(1, 2), ' ', name%d)\n", units - 1, units - 1
  print "end."
}
