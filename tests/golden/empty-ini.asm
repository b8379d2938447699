;program empty;
;begin
EMPTY_TEXT	segment	byte public 'CODE'
EMPTY_TEXT	ends

_DATA	segment	word public 'DATA'
_DATA	ends

DGROUP	group	_DATA, _BSS
	assume	cs: EMPTY_TEXT, ds: DGROUP
EMPTY_TEXT	segment	byte public 'CODE'
_0	dw	3
	db	105, 110, 105
EMPTY_TEXT	ends

_BSS	segment	word public 'DATA'
_@mainStackFrame	db	2 dup (?)
_BSS	ends

EMPTY_TEXT	segment	byte public 'CODE'
	public	_EMPTY
_EMPTY	proc	far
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
_EMPTY	endp

EMPTY_TEXT	ends

	extrn	_@START: far
	end
