;program empty;
;begin
EMPTY_TEXT	CSEG
_DATA	DSEG
DGROUP	group	_DATA, _BSS
EMPTY_TEXT	CSEG
_0:	dw	3
	db	105, 110, 105
_BSS	DSEG
_@mainStackFrame:	RS	2
EMPTY_TEXT	CSEG
_EMPTY::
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
	extrn	_@START
	end
