;program decls(input, output, float);
;const
DECLS_TEXT	segment	byte public 'CODE'
DECLS_TEXT	ends

_DATA	segment	word public 'DATA'
_DATA	ends

DGROUP	group	_DATA, _BSS
	assume	cs: DECLS_TEXT, ds: DGROUP
_BSS	segment	word public 'DATA'
_@mainStackFrame	db	2 dup (?)
;  n = 10;
;  r = 2.5;
_BSS	ends

_DATA	segment	word public 'DATA'
_8	dq	 2.5
;  s = 'AB';
_DATA	ends

DECLS_TEXT	segment	byte public 'CODE'
_9	dw	2
	db	65, 66
;type
;  color = (red, green, blue);
;  link = ^node;
;  node = record next: link; c: color end;
;var
;  ch: char;
DECLS_TEXT	ends

_BSS	segment	word public 'DATA'
_CH	db	1 dup (?)
;  i: integer;
	db	1 dup (?)
_I	db	2 dup (?)
;  p: link;
_P	db	4 dup (?)
;procedure proc(a: integer; var b: char; st: string);
;var x: char;
;begin
_BSS	ends

DECLS_TEXT	segment	byte public 'CODE'
_PROC	proc	near
	push	bp
	mov	bp, sp
	sub	sp, _11
;end;
	les	di, dword ptr [bp+4]
	push	es
	push	di
	lea	di, word ptr [bp-258]
	mov	bx, ss
	mov	es, bx
	mov	cx, 255
	call	far ptr __STRING@COPY1
	add	sp, 4
_12:
	mov	sp, bp
_11	equ	258
	pop	bp
	ret	10
_PROC	endp

;begin
	public	_DECLS
_DECLS	proc	far
	public	@
@	label	far
	finit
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
_DECLS	endp

DECLS_TEXT	ends

	extrn	__STRING@COPY1: far
	extrn	_@START: far
	end
