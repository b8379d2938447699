; Invalid arguments of the real functions: the first byte of the command
; line picks the case; each ends in a run-time error whose report names
; the address after the call of the function (the public AFTERx).
;   q sqrt(-1)  l ln(0)  t trunc(32768)  r round(32767.5)  s sin(2^32)
;   c cos(inf)  e exp(1000)  p sqr(1e300)  f frac(-inf)  a arctan(NaN)
;   i int(NaN)
	include	DRIVER.INC

_DATA	segment	word public 'DATA'
	extrn	RT@PSP: word
_DATA	ends

	extrn	_SQRT: far, _LN: far, _TRUNC: far, _ROUND: far, _SIN: far, _COS: far
	extrn	_EXP: far, _SQR: far, _FRAC: far, _ARCTAN: far, _INT: far

DRIVER_TEXT	segment	byte public 'CODE'

MINUS1	dw	0000h, 0000h, 0000h, 0BFF0h
ZERO	dw	0000h, 0000h, 0000h, 0000h
P32768	dw	0000h, 0000h, 0000h, 40E0h
P32767H	dw	0000h, 0000h, 0FFE0h, 40DFh
TWO32	dw	0000h, 0000h, 0000h, 41F0h
INF	dw	0000h, 0000h, 0000h, 7FF0h
THOUSAND	dw	0000h, 0000h, 4000h, 408Fh
E300	dw	759Ch, 8800h, 0E43Ch, 7E37h
NINF	dw	0000h, 0000h, 0000h, 0FFF0h
NAN	dw	0000h, 0000h, 0000h, 7FF8h
TRYQ	proc	near
	push	word ptr cs:MINUS1+6
	push	word ptr cs:MINUS1+4
	push	word ptr cs:MINUS1+2
	push	word ptr cs:MINUS1
	call	far ptr _SQRT
	public	AFTERQ
AFTERQ	label	near
	ret
TRYQ	endp

TRYL	proc	near
	push	word ptr cs:ZERO+6
	push	word ptr cs:ZERO+4
	push	word ptr cs:ZERO+2
	push	word ptr cs:ZERO
	call	far ptr _LN
	public	AFTERL
AFTERL	label	near
	ret
TRYL	endp

TRYT	proc	near
	push	word ptr cs:P32768+6
	push	word ptr cs:P32768+4
	push	word ptr cs:P32768+2
	push	word ptr cs:P32768
	call	far ptr _TRUNC
	public	AFTERT
AFTERT	label	near
	ret
TRYT	endp

TRYR	proc	near
	push	word ptr cs:P32767H+6
	push	word ptr cs:P32767H+4
	push	word ptr cs:P32767H+2
	push	word ptr cs:P32767H
	call	far ptr _ROUND
	public	AFTERR
AFTERR	label	near
	ret
TRYR	endp

TRYS	proc	near
	push	word ptr cs:TWO32+6
	push	word ptr cs:TWO32+4
	push	word ptr cs:TWO32+2
	push	word ptr cs:TWO32
	call	far ptr _SIN
	public	AFTERS
AFTERS	label	near
	ret
TRYS	endp

TRYC	proc	near
	push	word ptr cs:INF+6
	push	word ptr cs:INF+4
	push	word ptr cs:INF+2
	push	word ptr cs:INF
	call	far ptr _COS
	public	AFTERC
AFTERC	label	near
	ret
TRYC	endp

TRYE	proc	near
	push	word ptr cs:THOUSAND+6
	push	word ptr cs:THOUSAND+4
	push	word ptr cs:THOUSAND+2
	push	word ptr cs:THOUSAND
	call	far ptr _EXP
	public	AFTERE
AFTERE	label	near
	ret
TRYE	endp

TRYP	proc	near
	push	word ptr cs:E300+6
	push	word ptr cs:E300+4
	push	word ptr cs:E300+2
	push	word ptr cs:E300
	call	far ptr _SQR
	public	AFTERP
AFTERP	label	near
	ret
TRYP	endp

TRYF	proc	near
	push	word ptr cs:NINF+6
	push	word ptr cs:NINF+4
	push	word ptr cs:NINF+2
	push	word ptr cs:NINF
	call	far ptr _FRAC
	public	AFTERF
AFTERF	label	near
	ret
TRYF	endp

TRYA	proc	near
	push	word ptr cs:NAN+6
	push	word ptr cs:NAN+4
	push	word ptr cs:NAN+2
	push	word ptr cs:NAN
	call	far ptr _ARCTAN
	public	AFTERA
AFTERA	label	near
	ret
TRYA	endp

TRYI	proc	near
	push	word ptr cs:NAN+6
	push	word ptr cs:NAN+4
	push	word ptr cs:NAN+2
	push	word ptr cs:NAN
	call	far ptr _INT
	public	AFTERI
AFTERI	label	near
	ret
TRYI	endp

CASES	label	byte
	db	'q'
	dw	TRYQ
	db	'l'
	dw	TRYL
	db	't'
	dw	TRYT
	db	'r'
	dw	TRYR
	db	's'
	dw	TRYS
	db	'c'
	dw	TRYC
	db	'e'
	dw	TRYE
	db	'p'
	dw	TRYP
	db	'f'
	dw	TRYF
	db	'a'
	dw	TRYA
	db	'i'
	dw	TRYI
CASESEND	label	byte

	include	CASEMAIN.INC

DRIVER_TEXT	ends
	end
