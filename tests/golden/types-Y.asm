;program types;
;const
TYPES_TEXT	segment	byte public 'CODE'
TYPES_TEXT	ends

_DATA	segment	word public 'DATA'
_DATA	ends

DGROUP	group	_DATA, _BSS
	assume	cs: TYPES_TEXT, ds: DGROUP
_BSS	segment	word public 'DATA'
_@mainStackFrame	db	2 dup (?)
;  big = 1000;
;  neg = -big;
;  half = -0.5;
_BSS	ends

_DATA	segment	word public 'DATA'
_9	dq	-0.5
;  pos = -half;
_10	dq	 0.5
;  long = 'ABCDEFGHIJKLM';
_DATA	ends

TYPES_TEXT	segment	byte public 'CODE'
_11	dw	13
	db	65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76
	db	77
;  none = '';
_12	dw	0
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
TYPES_TEXT	ends

_BSS	segment	word public 'DATA'
	public	TYPES@D
TYPES@D	label	byte
_D	db	1 dup (?)
;  g: grid;
	public	TYPES@G
TYPES@G	label	byte
_G	db	30 dup (?)
;  h: block;
_BSS	ends

TYPES1_FAR	segment para public 'EXTRA'
_H	db	16384 dup (?)
	db	16384 dup (?)
TYPES1_FAR	ends
TYPES2_FAR	segment para public 'EXTRA'
	db	16384 dup (?)
	db	16384 dup (?)
TYPES2_FAR	ends
TYPES3_FAR	segment para public 'EXTRA'
	db	7232 dup (?)
	db	7232 dup (?)
TYPES3_FAR	ends
;  w: words;
_BSS	segment	word public 'DATA'
	db	1 dup (?)
	public	TYPES@W
TYPES@W	label	byte
_W	db	10 dup (?)
;  p: plist;
	public	TYPES@P
TYPES@P	label	byte
_P	db	4 dup (?)
;  it: item;
	public	TYPES@IT
TYPES@IT	label	byte
_IT	db	18 dup (?)
;procedure later(x: integer); forward;
;procedure ext(var y: char); external;
;function twice(a: integer; procedure q; s: string): integer;
;var local: char;
;  function inner(b: char): real;
;  var k: integer;
;  begin
_BSS	ends

TYPES_TEXT	segment	byte public 'CODE'
_25_INNER	proc	near
	push	bp
	mov	bp, sp
	sub	sp, _26
;  end;
	fld	qword ptr [bp-8]
_27:
	mov	sp, bp
_26	equ	10
	pop	bp
	ret	4
_25_INNER	endp

;begin
_TWICE	proc	near
	push	bp
	mov	bp, sp
	sub	sp, _20
;end;
	les	di, dword ptr [bp+4]
	push	es
	push	di
	lea	di, word ptr [bp-260]
	mov	bx, ss
	mov	es, bx
	mov	cx, 255
	call	far ptr __STRING@COPY1
	add	sp, 4
	mov	ax, word ptr [bp-2]
_21:
	mov	sp, bp
_20	equ	260
	pop	bp
	ret	6
_TWICE	endp

;procedure later;
;begin
_LATER	proc	near
	push	bp
	mov	bp, sp
	sub	sp, _14
;end;
_15:
	mov	sp, bp
_14	equ	0
	pop	bp
	ret	2
_LATER	endp

;begin
	public	_TYPES
_TYPES	proc	far
	public	@
@	label	far
	push	bp
	mov	bp, sp
	mov	word ptr _@mainStackFrame, bp
	sub	sp, _5
;end.
_6:
	mov	sp, bp
_5	equ	0
	pop	bp
	ret	
_TYPES	endp

TYPES_TEXT	ends

	extrn	__STRING@COPY1: far
	extrn	_@START: far
	end
