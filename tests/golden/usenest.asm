;program usenest;
;uses outer;
USENEST_TEXT	segment	byte public 'CODE'
USENEST_TEXT	ends

_DATA	segment	word public 'DATA'
_DATA	ends

DGROUP	group	_DATA, _BSS
	assume	cs: USENEST_TEXT, ds: DGROUP
_BSS	segment	word public 'DATA'
_@mainStackFrame	db	2 dup (?)
_BSS	ends

USENEST_TEXT	segment	byte public 'CODE'
_8	dw	2
	db	105, 110
_9	dw	3
	db	111, 117, 116
;const
;  c = 'x';
_10	dw	1
	db	120
;  b = true;
;  e = green;
;  m = inimax;
;var
;  p: pair;
USENEST_TEXT	ends

_BSS	segment	word public 'DATA'
_P	db	3 dup (?)
;  r: array [1..level] of char;
_R	db	3 dup (?)
;  q: array [1..inimax] of char;
_Q	db	100 dup (?)
;begin
_BSS	ends

USENEST_TEXT	segment	byte public 'CODE'
	public	_USENEST
_USENEST	proc	far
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
_USENEST	endp

USENEST_TEXT	ends

	extrn	_@START: far
	end
