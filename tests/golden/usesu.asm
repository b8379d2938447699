;program usesu;
;uses util, util;
USESU_TEXT	segment	byte public 'CODE'
USESU_TEXT	ends

_DATA	segment	word public 'DATA'
_DATA	ends

DGROUP	group	_DATA, _BSS
	assume	cs: USESU_TEXT, ds: DGROUP
_BSS	segment	word public 'DATA'
_@mainStackFrame	db	2 dup (?)
;const k = 1.5;
_BSS	ends

_DATA	segment	word public 'DATA'
_11	dq	 1.5
;var v: integer;
_DATA	ends

_BSS	segment	word public 'DATA'
_V	db	2 dup (?)
;begin
_BSS	ends

USESU_TEXT	segment	byte public 'CODE'
	public	_USESU
_USESU	proc	far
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
_USESU	endp

USESU_TEXT	ends

	extrn	_@START: far
	end
