;program RT;
;type
RT_TEXT	segment	byte public 'CODE'
RT_TEXT	ends

_DATA	segment	word public 'DATA'
_DATA	ends

DGROUP	group	_DATA, _BSS
	assume	cs: RT_TEXT, ds: DGROUP
_BSS	segment	word public 'DATA'
_@mainStackFrame	db	2 dup (?)
;  STR20 = string[20];
;  REC3 = record a, b, c: char end;
;  REC4 = record x, y: integer end;
;var
;  G: integer;
_G	db	2 dup (?)
;procedure P(a: integer; var b: char; c: real);
;begin
_BSS	ends

RT_TEXT	segment	byte public 'CODE'
_P	proc	near
	push	bp
	mov	bp, sp
	sub	sp, _8
;end;
_9:
	mov	sp, bp
_8	equ	0
	pop	bp
	ret	14
_P	endp

;procedure Q(s: STR20; r: REC3; p4: REC4; ch: char; var vs: STR20);
;var k: char; m: integer;
;begin end;
_Q	proc	near
	push	bp
	mov	bp, sp
	sub	sp, _11
	les	di, dword ptr [bp+18]
	push	es
	push	di
	lea	di, word ptr [bp-26]
	mov	bx, ss
	mov	es, bx
	mov	cx, 20
	call	far ptr __STRING@COPY1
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
_Q	endp

;function FI(x: integer): integer;
;var t: char;
;begin
_FI	proc	near
	push	bp
	mov	bp, sp
	sub	sp, _14
;end;
	mov	ax, word ptr [bp-2]
_15:
	mov	sp, bp
_14	equ	4
	pop	bp
	ret	2
_FI	endp

;function FR(x: real): real;
;begin end;
_FR	proc	near
	push	bp
	mov	bp, sp
	sub	sp, _17
	fld	qword ptr [bp-8]
_18:
	mov	sp, bp
_17	equ	8
	pop	bp
	ret	8
_FR	endp

;function FS(var s: STR20; n: integer): STR20;
;var u: REC3;
;begin end;
_FS	proc	near
	push	bp
	mov	bp, sp
	sub	sp, _20
_21:
	mov	sp, bp
_20	equ	4
	pop	bp
	ret	6
_FS	endp

;function FC(c: char): char;
;begin end;
_FC	proc	near
	push	bp
	mov	bp, sp
	sub	sp, _23
	mov	al, byte ptr [bp-1]
_24:
	mov	sp, bp
_23	equ	2
	pop	bp
	ret	2
_FC	endp

;function FP(r: REC4): REC4;
;begin end;
_FP	proc	near
	push	bp
	mov	bp, sp
	sub	sp, _26
	mov	dx, word ptr [bp-2]
	mov	ax, word ptr [bp-4]
_27:
	mov	sp, bp
_26	equ	4
	pop	bp
	ret	4
_FP	endp

;begin
	public	_RT
_RT	proc	far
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
_RT	endp

RT_TEXT	ends

	extrn	__STRING@COPY1: far
	extrn	_@START: far
	end
