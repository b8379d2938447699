;program types;
;const
TYPES_TEXT	CSEG
_DATA	DSEG
DGROUP	group	_DATA, _BSS
_BSS	DSEG
_@mainStackFrame:	RS	2
;  big = 1000;
;  neg = -big;
;  half = -0.5;
_DATA	DSEG
_9	dq	-0.5
;  pos = -half;
_10	dq	 0.5
;  long = 'ABCDEFGHIJKLM';
TYPES_TEXT	CSEG
_11:	dw	13
	db	65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76
	db	77
;  none = '';
_12:	dw	0
;type
;  day = (mon, tue, wed);
;  small = 1..10;
;  letter = 'A'..'Z';
;  plist = ^item;
;  item = record
;    next: plist;
;    case kind: day of
;      mon: (c: char);
;      tue, wed: (n: integer;
;                 case b: boolean of
;                   true: (r: real);
;                   false: (s: string [3]))
;  end;
;  grid = packed array [1..3, small] of char;
;  words = string [4] of integer;
;  chars = file of char;
;  days = set of day;
;  block = huge array [1..5000] of array [1..16] of char;
;var
;  d: day;
_BSS	DSEG
TYPES@D::
_D:	RS	1
;  g: grid;
TYPES@G::
_G:	RS	30
;  h: block;
TYPES1_FAR	eseg	para
_H:	RS	16384
	RS	16384
TYPES2_FAR	eseg	para
	RS	16384
	RS	16384
TYPES3_FAR	eseg	para
	RS	7232
	RS	7232
;  w: words;
_BSS	DSEG
	RS	1
TYPES@W::
_W:	RS	10
;  p: plist;
TYPES@P::
_P:	RS	4
;  it: item;
TYPES@IT::
_IT:	RS	18
;procedure later(x: integer); forward;
;procedure ext(var y: char); external;
;function twice(a: integer; procedure q; s: string): integer;
;var local: char;
;  function inner(b: char): real;
;  var k: integer;
;  begin
TYPES_TEXT	CSEG
_25_INNER:
	push	bp
	mov	bp, sp
	sub	sp, _26
;  end;
	fld	[-8+bp].Q
_27:
	mov	sp, bp
_26	equ	10
	pop	bp
	ret	4
;begin
_TWICE:
	push	bp
	mov	bp, sp
	sub	sp, _20
;end;
	les	di, [+4+bp].D
	push	es
	push	di
	lea	di, [-260+bp].W
	mov	bx, ss
	mov	es, bx
	mov	cx, 255
	callf	__STRING@COPY1
	add	sp, 4
	mov	ax, [-2+bp].W
_21:
	mov	sp, bp
_20	equ	260
	pop	bp
	ret	6
;procedure later;
;begin
_LATER:
	push	bp
	mov	bp, sp
	sub	sp, _14
;end;
_15:
	mov	sp, bp
_14	equ	0
	pop	bp
	ret	2
;begin
_TYPES::
@::
	push	bp
	mov	bp, sp
	mov	[_@mainStackFrame].W, bp
	sub	sp, _5
;end.
_6:
	mov	sp, bp
_5	equ	0
	pop	bp
	retf	
	extrn	__STRING@COPY1
	extrn	_@START
	end
