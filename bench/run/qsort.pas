{ Quicksort of records: 60 times, 3000 records of a key, a tag and a value
  are filled from a pseudo-random sequence and sorted by key, the records
  swapped whole. The program checks the order and prints the first and
  last key. }
program QSort;
type
  Rec = record
    key: integer;
    tag: array[1..6] of char;
    value: integer;
  end;
var
  a: array[1..3000] of Rec;
  seed: integer;
  round, i: integer;

function nextRandom: integer;
begin
  seed := seed * 25173 + 13849;
  nextRandom := seed;
end;

procedure sort(lo, hi: integer);
var
  i, j, pivot: integer;
  t: Rec;
begin
  i := lo;
  j := hi;
  pivot := a[(lo + hi) div 2].key;
  repeat
    while a[i].key < pivot do i := i + 1;
    while pivot < a[j].key do j := j - 1;
    if i <= j then
    begin
      t := a[i];
      a[i] := a[j];
      a[j] := t;
      i := i + 1;
      j := j - 1;
    end;
  until i > j;
  if lo < j then sort(lo, j);
  if i < hi then sort(i, hi);
end;

begin
  seed := 1;
  for round := 1 to 60 do
  begin
    for i := 1 to 3000 do
    begin
      a[i].key := nextRandom and $7FFF;
      a[i].tag[1] := 'r';
      a[i].value := i;
    end;
    sort(1, 3000);
  end;
  for i := 2 to 3000 do
    if a[i - 1].key > a[i].key then
    begin
      writeln('not sorted');
      halt(1);
    end;
  writeln(a[1].key, ' ', a[3000].key);
end.
