;program RT;
;type
RT_TEXT	CSEG
_DATA	DSEG
DGROUP	group	_DATA, _BSS
_BSS	DSEG
_@mainStackFrame:	RS	2
;  STR20 = string[20];
;  REC3 = record a, b, c: char end;
;  REC4 = record x, y: integer end;
;var
;  G: integer;
_G:	RS	2
;procedure P(a: integer; var b: char; c: real);
;begin
RT_TEXT	CSEG
_P:
	push	bp
	mov	bp, sp
	sub	sp, _8
;end;
_9:
	mov	sp, bp
_8	equ	0
	pop	bp
	ret	14
;procedure Q(s: STR20; r: REC3; p4: REC4; ch: char; var vs: STR20);
;var k: char; m: integer;
;begin end;
_Q:
	push	bp
	mov	bp, sp
	sub	sp, _11
	les	di, [+18+bp].D
	push	es
	push	di
	lea	di, [-26+bp].W
	mov	bx, ss
	mov	es, bx
	mov	cx, 20
	callf	__STRING@COPY1
	add	sp, 4
	mov	dx, ds
	mov	cx, ss
	lds	si, [BP+14]
	lea	di, [bp+-29]
	mov	es, cx
	mov	cx, 1
	cld
	rep movsw
	movsb
	mov	ds, dx
_12:
	mov	sp, bp
_11	equ	30
	pop	bp
	ret	18
;function FI(x: integer): integer;
;var t: char;
;begin
_FI:
	push	bp
	mov	bp, sp
	sub	sp, _14
;end;
	mov	ax, [-2+bp].W
_15:
	mov	sp, bp
_14	equ	4
	pop	bp
	ret	2
;function FR(x: real): real;
;begin end;
_FR:
	push	bp
	mov	bp, sp
	sub	sp, _17
	fld	[-8+bp].Q
_18:
	mov	sp, bp
_17	equ	8
	pop	bp
	ret	8
;function FS(var s: STR20; n: integer): STR20;
;var u: REC3;
;begin end;
_FS:
	push	bp
	mov	bp, sp
	sub	sp, _20
_21:
	mov	sp, bp
_20	equ	4
	pop	bp
	ret	6
;function FC(c: char): char;
;begin end;
_FC:
	push	bp
	mov	bp, sp
	sub	sp, _23
	mov	al, [-1+bp].B
_24:
	mov	sp, bp
_23	equ	2
	pop	bp
	ret	2
;function FP(r: REC4): REC4;
;begin end;
_FP:
	push	bp
	mov	bp, sp
	sub	sp, _26
	mov	dx, [-2+bp].W
	mov	ax, [-4+bp].W
_27:
	mov	sp, bp
_26	equ	4
	pop	bp
	ret	4
;begin
_RT::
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
