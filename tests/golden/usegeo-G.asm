;program usegeo(output);
;uses geo;
	ifndef	??version
?debug	macro
	endm
	endif
	?debug	S "usegeo.pas"
USEGEO_TEXT	segment	byte public 'CODE'
USEGEO_TEXT	ends

_DATA	segment	word public 'DATA'
_DATA	ends

DGROUP	group	_DATA, _BSS
	assume	cs: USEGEO_TEXT, ds: DGROUP
_BSS	segment	word public 'DATA'
_@mainStackFrame	db	2 dup (?)
_BSS	ends

USEGEO_TEXT	segment	byte public 'CODE'
_8	dw	3
	db	71, 101, 111
;var
;  r: real;
USEGEO_TEXT	ends

_BSS	segment	word public 'DATA'
_R	db	8 dup (?)
;procedure p(function f(i: integer): integer; var v: table; c: char);
;begin
_BSS	ends

USEGEO_TEXT	segment	byte public 'CODE'
_P	proc	near
	push	bp
	mov	bp, sp
	sub	sp, _16
;  ;
	?debug	L 7
;end;
	?debug	L 8
_17:
	mov	sp, bp
_16	equ	0
	pop	bp
	ret	6
_P	endp

;begin
	public	_USEGEO
_USEGEO	proc	far
	public	@
@	label	far
	push	bp
	mov	bp, sp
	mov	word ptr _@mainStackFrame, bp
	sub	sp, _5
;end.
	?debug	L 10
_6:
	mov	sp, bp
_5	equ	0
	pop	bp
	ret	
_USEGEO	endp

USEGEO_TEXT	ends

	extrn	_@START: far
	end
