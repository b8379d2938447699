; The real functions: sqrt, sqr, sin, cos, arctan, exp, ln, int, frac,
; trunc and round. Each takes one real (8 bytes on the stack) and returns a
; real on the 8087 stack, rounded to double precision, or an integer in AX.
; The work is done in 64-bit precision; the caller's control word is saved
; on entry and restored on return, so nothing global changes. At most five
; 8087 registers are used besides the caller's.
;
; Invalid arguments are run-time errors at the address after the call:
; 207 (invalid operation: a NaN, sqrt or ln of a negative number, ln 0,
; trunc or round out of the integer range, sin or cos from 2^32 on in
; magnitude, frac of an infinity), 205 (overflow: a finite argument whose
; result is infinite).

INVALIDOP	equ	207
OVERFLOW	equ	205
CHOP	equ	0C00h

RTL_TEXT	segment	byte public 'CODE'
RTL_TEXT	ends
_DATA	segment	word public 'DATA'
	extrn	RT@IORESULT: word
; The constant pi of the initialisation file, as its real constants are
; reached: by the name of the constant.
	public	_PI
_PI	dw	2D18h, 5444h, 21FBh, 4009h
; Extended constants: mantissa (low word first), then sign and exponent.
; pi/2 in seven parts: six of 20 bits, so that k * part is exact for an
; integer k below 2^32 even in double precision (DOSBox's 8087), and the
; rest rounded to 64 bits; together 2.5e-60 off.
PIO2PARTS	dw	0000h, 0000h, 0D000h, 0C90Fh, 3FFFh
	dw	0000h, 0000h, 1000h, 0AA22h, 3FEBh
	dw	0000h, 0000h, 6000h, 0D184h, 3FD6h
	dw	0000h, 0000h, 0C000h, 9898h, 3FC2h
	dw	0000h, 0000h, 0000h, 0C517h, 3FAEh
	dw	0000h, 0000h, 0D000h, 0DC1Ch, 3F97h
	dw	0E63Ah, 4533h, 2704h, 9481h, 3F80h
PIO2COUNT	equ	7
TWOOPI	dw	152Ah, 4E44h, 836Eh, 0A2F9h, 3FFEh
PIO2	dw	0C235h, 2168h, 0DAA2h, 0C90Fh, 3FFFh
; ln 2 in two parts: 40 bits (n * part exact for |n| < 2^24) and the rest.
LN2A	dw	0000h, 0D100h, 17F7h, 0B172h, 3FFEh
LN2B	dw	9804h, 0E3B3h, 0ABC9h, 0CF79h, 3FD6h
; 1/k! for k = 16 down to 0.
EXPDEGREE	equ	16
EXPCOEF	dw	0F88Fh, 9DC0h, 9F39h, 0D73Fh, 3FD2h
	dw	0F88Fh, 9DC0h, 9F39h, 0D73Fh, 3FD6h
	dw	0E906h, 03E4h, 0A546h, 0C9CBh, 3FDAh
	dw	4BE5h, 4368h, 309Dh, 0B092h, 3FDEh
	dw	0BDAAh, 0C6C4h, 0C77Fh, 8F76h, 3FE2h
	dw	1C7Fh, 0AA27h, 2B3Fh, 0D732h, 3FE5h
	dw	0E397h, 0C4FAh, 7DBBh, 93F2h, 3FE9h
	dw	9C7Dh, 0B639h, 1D2Ah, 0B8EFh, 3FECh
	dw	0D00Dh, 0D00h, 00D0h, 0D00Dh, 3FEFh
	dw	0D00Dh, 0D00h, 00D0h, 0D00Dh, 3FF2h
	dw	0B60Bh, 0B60h, 60B6h, 0B60Bh, 3FF5h
	dw	8889h, 8888h, 8888h, 8888h, 3FF8h
	dw	0AAABh, 0AAAAh, 0AAAAh, 0AAAAh, 3FFAh
	dw	0AAABh, 0AAAAh, 0AAAAh, 0AAAAh, 3FFCh
	dw	0000h, 0000h, 0000h, 8000h, 3FFEh
	dw	0000h, 0000h, 0000h, 8000h, 3FFFh
	dw	0000h, 0000h, 0000h, 8000h, 3FFFh
; (-1)^k/(2k+1)! for k = 10 down to 0, and (-1)^k/(2k)! for k = 11 down to 0.
SINDEGREE	equ	10
SINCOEF	dw	8C5Fh, 0E7ABh, 77B6h, 0B8DCh, 3FBDh
	dw	0B926h, 0A0Ah, 0DA34h, 97A4h, 0BFC6h
	dw	5359h, 856Ah, 3B81h, 0CA96h, 3FCEh
	dw	0F88Fh, 9DC0h, 9F39h, 0D73Fh, 0BFD6h
	dw	4BE5h, 4368h, 309Dh, 0B092h, 3FDEh
	dw	1C7Fh, 0AA27h, 2B3Fh, 0D732h, 0BFE5h
	dw	9C7Dh, 0B639h, 1D2Ah, 0B8EFh, 3FECh
	dw	0D00Dh, 0D00h, 00D0h, 0D00Dh, 0BFF2h
	dw	8889h, 8888h, 8888h, 8888h, 3FF8h
	dw	0AAABh, 0AAAAh, 0AAAAh, 0AAAAh, 0BFFCh
	dw	0000h, 0000h, 0000h, 8000h, 3FFFh
COSDEGREE	equ	11
COSCOEF	dw	94A3h, 0BFC2h, 0CB6Dh, 8671h, 0BFB9h
	dw	283Dh, 1011h, 5D20h, 0F2A1h, 3FC1h
	dw	0BBDEh, 0CBECh, 0C31Dh, 0B413h, 0BFCAh
	dw	0F88Fh, 9DC0h, 9F39h, 0D73Fh, 3FD2h
	dw	0E906h, 03E4h, 0A546h, 0C9CBh, 0BFDAh
	dw	0BDAAh, 0C6C4h, 0C77Fh, 8F76h, 3FE2h
	dw	0E397h, 0C4FAh, 7DBBh, 93F2h, 0BFE9h
	dw	0D00Dh, 0D00h, 00D0h, 0D00Dh, 3FEFh
	dw	0B60Bh, 0B60h, 60B6h, 0B60Bh, 0BFF5h
	dw	0AAABh, 0AAAAh, 0AAAAh, 0AAAAh, 3FFAh
	dw	0000h, 0000h, 0000h, 8000h, 0BFFEh
	dw	0000h, 0000h, 0000h, 8000h, 3FFFh
; (-1)^k/(2k+1) for k = 17 down to 0; sqrt 3, tan(pi/12), pi/6.
ATANDEGREE	equ	17
ATANCOEF	dw	0EA0Fh, 0EA0h, 0A0EAh, 0EA0Eh, 0BFF9h
	dw	3E10h, 0E0F8h, 0F83h, 0F83Eh, 3FF9h
	dw	2108h, 1084h, 0842h, 8421h, 0BFFAh
	dw	0B08Dh, 0D3DCh, 0CB08h, 8D3Dh, 3FFAh
	dw	425Fh, 097Bh, 25EDh, 97B4h, 0BFFAh
	dw	0D70Ah, 70A3h, 0A3Dh, 0A3D7h, 3FFAh
	dw	2164h, 590Bh, 42C8h, 0B216h, 0BFFAh
	dw	0C30Ch, 0C30h, 30C3h, 0C30Ch, 3FFAh
	dw	435Eh, 0D79h, 35E5h, 0D794h, 0BFFAh
	dw	0F0F1h, 0F0F0h, 0F0F0h, 0F0F0h, 3FFAh
	dw	8889h, 8888h, 8888h, 8888h, 0BFFBh
	dw	9D8Ah, 89D8h, 0D89Dh, 9D89h, 3FFBh
	dw	2E8Ch, 0E8BAh, 8BA2h, 0BA2Eh, 0BFFBh
	dw	0E38Eh, 8E38h, 38E3h, 0E38Eh, 3FFBh
	dw	9249h, 4924h, 2492h, 9249h, 0BFFCh
	dw	0CCCDh, 0CCCCh, 0CCCCh, 0CCCCh, 3FFCh
	dw	0AAABh, 0AAAAh, 0AAAAh, 0AAAAh, 0BFFDh
	dw	0000h, 0000h, 0000h, 8000h, 3FFFh
SQRT3	dw	539Eh, 0C265h, 0D742h, 0DDB3h, 3FFFh
TANPI12	dw	0B18Ah, 0F66Ah, 0A2F4h, 8930h, 3FFDh
PIO6	dw	2C23h, 6B9Bh, 91C1h, 860Ah, 3FFEh
MAXTRIG	dw	0000h, 0000h, 0000h, 8000h, 401Fh
; 1/(2k+1) for k = 13 down to 0, and sqrt 2.
LNDEGREE	equ	13
LNCOEF	dw	425Fh, 097Bh, 25EDh, 97B4h, 3FFAh
	dw	0D70Ah, 70A3h, 0A3Dh, 0A3D7h, 3FFAh
	dw	2164h, 590Bh, 42C8h, 0B216h, 3FFAh
	dw	0C30Ch, 0C30h, 30C3h, 0C30Ch, 3FFAh
	dw	435Eh, 0D79h, 35E5h, 0D794h, 3FFAh
	dw	0F0F1h, 0F0F0h, 0F0F0h, 0F0F0h, 3FFAh
	dw	8889h, 8888h, 8888h, 8888h, 3FFBh
	dw	9D8Ah, 89D8h, 0D89Dh, 9D89h, 3FFBh
	dw	2E8Ch, 0E8BAh, 8BA2h, 0BA2Eh, 3FFBh
	dw	0E38Eh, 8E38h, 38E3h, 0E38Eh, 3FFBh
	dw	9249h, 4924h, 2492h, 9249h, 3FFCh
	dw	0CCCDh, 0CCCCh, 0CCCCh, 0CCCCh, 3FFCh
	dw	0AAABh, 0AAAAh, 0AAAAh, 0AAAAh, 3FFDh
	dw	0000h, 0000h, 0000h, 8000h, 3FFFh
SIXTYFOUR	dw	64
SQRT2	dw	6484h, 0F9DEh, 0F333h, 0B504h, 3FFFh
TWO64	dw	0000h, 0000h, 0000h, 8000h, 403Fh
HALF	dw	0, 0, 0, 3FE0h
EXPHIGH	dw	0, 0, 3000h, 4086h
EXPLOW	dw	0, 0, 7000h, 0C087h
_DATA	ends
_BSS	segment	word public 'DATA'
_BSS	ends
DGROUP	group	_DATA, _BSS

	extrn	RT@RUNERROR: far

RTL_TEXT	segment	byte public 'CODE'
	assume	cs: RTL_TEXT, ds: DGROUP

	public	_SQRT, _SQR, _SIN, _COS, _ARCTAN, _EXP, _LN
	public	_INT, _FRAC, _TRUNC, _ROUND

; The frame of every routine here.
ARG	equ	6
ARGHIGH	equ	12
CWCALLER	equ	-2
CWOWN	equ	-4
STATUS	equ	-6
TEMP	equ	-14
FRAME	equ	14

; Stops the program with run-time error AX at the routine's return address.
MATHERR	proc	near
	mov	RT@IORESULT, ax
	mov	ax, [bp+2]
	mov	dx, [bp+4]
	jmp	far ptr RT@RUNERROR
MATHERR	endp

INVALID	proc	near
	mov	ax, INVALIDOP
	jmp	MATHERR
INVALID	endp

; CPU flags := the 8087 condition codes (C0 to CF, C2 to PF, C3 to ZF).
FLAGS87	proc	near
	fstsw	word ptr [bp+STATUS]
	fwait
	mov	ah, [bp+STATUS+1]
	sahf
	ret
FLAGS87	endp

; Saves the caller's control word, works in 64-bit precision with the
; rounding bits AX, and loads the argument; a NaN is error 207. NaNs and
; infinities are told by their bits, not by FXAM, which DOSBox's 8087 does
; not classify.
BEGIN87	proc	near
	fstcw	word ptr [bp+CWCALLER]
	fwait
	mov	bx, [bp+CWCALLER]
	and	bx, 0F0FFh
	or	bx, 0300h
	or	bx, ax
	mov	[bp+CWOWN], bx
	fldcw	word ptr [bp+CWOWN]
	fld	qword ptr [bp+ARG]
	mov	ax, [bp+ARGHIGH]
	and	ax, 7FF0h
	cmp	ax, 7FF0h
	jne	bg_ok
	mov	ax, [bp+ARGHIGH]
	and	ax, 000Fh
	or	ax, [bp+ARG+4]
	or	ax, [bp+ARG+2]
	or	ax, [bp+ARG]
	jz	bg_ok
	jmp	INVALID
bg_ok:
	ret
BEGIN87	endp

; ZF := the argument is an infinity (it is known not to be a NaN).
ARGINF	proc	near
	mov	ax, [bp+ARGHIGH]
	and	ax, 7FF0h
	cmp	ax, 7FF0h
	ret
ARGINF	endp

; st := st rounded to double precision; an infinite result of a finite
; argument is error 205. Restores the caller's control word.
RESULT	proc	near
	fstp	qword ptr [bp+TEMP]
	fld	qword ptr [bp+TEMP]
	mov	ax, [bp+TEMP+6]
	and	ax, 7FF0h
	cmp	ax, 7FF0h
	jne	rs_done
	call	ARGINF
	je	rs_done
	mov	ax, OVERFLOW
	jmp	MATHERR
rs_done:
	fldcw	word ptr [bp+CWCALLER]
	fwait
	ret
RESULT	endp

; AX := st converted to an integer in the current rounding, popped; a
; value outside -32768..32767 is error 207. Restores the control word.
TOINT	proc	near
	fistp	dword ptr [bp+TEMP]
	fldcw	word ptr [bp+CWCALLER]
	fwait
	mov	ax, [bp+TEMP]
	cwd
	cmp	dx, [bp+TEMP+2]
	je	ti_done
	jmp	INVALID
ti_done:
	ret
TOINT	endp

; sqrt(x: REAL): REAL.
_SQRT	proc	far
	push	bp
	mov	bp, sp
	sub	sp, FRAME
	xor	ax, ax
	call	BEGIN87
	ftst
	call	FLAGS87
	jae	sq_root
	jmp	INVALID
sq_root:
	fsqrt
	call	RESULT
	mov	sp, bp
	pop	bp
	ret	8
_SQRT	endp

; sqr(x: REAL): REAL — x * x.
_SQR	proc	far
	push	bp
	mov	bp, sp
	sub	sp, FRAME
	xor	ax, ax
	call	BEGIN87
	fmul	st, st(0)
	call	RESULT
	mov	sp, bp
	pop	bp
	ret	8
_SQR	endp

; ln(x: REAL): REAL; x <= 0 is error 207. x = m 2^e by FXTRACT with m in
; 1/sqrt 2..sqrt 2; ln m = 2 atanh s = 2 (s + s^3/3 + ...) with s =
; (m-1)/(m+1), |s| < 0.172, to s^27 (the rest is below 2^-66); then e ln 2
; added in two parts. The series rather than FYL2X makes the result the
; same on every 8087 and emulator. A denormal x is scaled by 2^64 first
; (DOSBox's FXTRACT takes its exponent wrongly).
_LN	proc	far
	push	bp
	mov	bp, sp
	sub	sp, FRAME
	xor	ax, ax
	call	BEGIN87
	ftst
	call	FLAGS87
	ja	ln_positive
	jmp	INVALID
ln_positive:
	call	ARGINF
	jne	ln_finite
	jmp	ln_done
ln_finite:
	test	word ptr [bp+ARGHIGH], 7FF0h
	jnz	ln_normal
	fld	tbyte ptr TWO64
	fmulp	st(1), st
	fxtract
	fxch
	fisub	word ptr SIXTYFOUR
	fxch
	jmp	short ln_split
ln_normal:
	fxtract
ln_split:
	fld	tbyte ptr SQRT2
	fcomp	st(1)
	call	FLAGS87
	jae	ln_reduced
	fmul	qword ptr HALF
	fld1
	faddp	st(2), st
ln_reduced:
	fld	st(0)
	fld1
	fsubp	st(1), st
	fxch
	fld1
	faddp	st(1), st
	fdivp	st(1), st
	fld	st(0)
	fmul	st, st(0)
	mov	si, offset DGROUP:LNCOEF
	mov	cx, LNDEGREE
	call	POLY
	fmulp	st(1), st
	fadd	st, st(0)
	fld	st(1)
	fld	tbyte ptr LN2B
	fmulp	st(1), st
	faddp	st(1), st
	fxch
	fld	tbyte ptr LN2A
	fmulp	st(1), st
	faddp	st(1), st
ln_done:
	call	RESULT
	mov	sp, bp
	pop	bp
	ret	8
_LN	endp

; exp(x: REAL): REAL. x = n ln 2 + r with n an integer and r reduced with
; a two-part ln 2, so |r| <= ln 2 / 2; e^r is its Taylor polynomial of
; degree 16 (the rest is below 2^-74), then scaled by 2^n in two halves,
; so that an 8087 working in double precision (DOSBox's) does not overflow
; or lose a denormal on the way. The polynomial
; rather than F2XM1 makes the result the same on every 8087 and emulator.
; Beyond 710 the result overflows (error 205); below -750 it is 0.
_EXP	proc	far
	push	bp
	mov	bp, sp
	sub	sp, FRAME
	xor	ax, ax
	call	BEGIN87
	fcom	qword ptr EXPHIGH
	call	FLAGS87
	jbe	ex_notbig
	mov	ax, OVERFLOW
	jmp	MATHERR
ex_notbig:
	fcom	qword ptr EXPLOW
	call	FLAGS87
	jae	ex_reduce
	fstp	st(0)
	fldz
	jmp	short ex_done
ex_reduce:
	fld	st(0)
	fldl2e
	fmulp	st(1), st
	frndint
	fld	st(0)
	fld	tbyte ptr LN2A
	fmulp	st(1), st
	fsubp	st(2), st
	fld	st(0)
	fld	tbyte ptr LN2B
	fmulp	st(1), st
	fsubp	st(2), st
	fxch
	mov	si, offset DGROUP:EXPCOEF
	mov	cx, EXPDEGREE
	call	POLY
	fld	st(1)
	fmul	qword ptr HALF
	frndint
	fxch
	fscale
	fxch	st(2)
	fsub	st, st(1)
	fxch	st(2)
	fstp	st(1)
	fscale
	fstp	st(1)
ex_done:
	call	RESULT
	mov	sp, bp
	pop	bp
	ret	8
_EXP	endp

; arctan(x: REAL): REAL. With a = |x|: b = 1/a above 1 (atan a = pi/2 -
; atan b); above tan(pi/12), t = (b sqrt 3 - 1)/(b + sqrt 3) (atan b =
; pi/6 + atan t); then atan t = t A(t^2), the series to t^35 (the rest is
; below 2^-72 for |t| <= tan(pi/12)). The series rather than FPATAN makes
; the result the same on every 8087 and emulator. The sign of x is put
; back at the end.
_ARCTAN	proc	far
	push	bp
	mov	bp, sp
	sub	sp, FRAME
	xor	ax, ax
	call	BEGIN87
	xor	dx, dx
	fabs
	fld1
	fcom	st(1)
	call	FLAGS87
	jae	at_notabove
	fxch
	fdivp	st(1), st
	or	dl, 1
	jmp	short at_twelfth
at_notabove:
	fstp	st(0)
at_twelfth:
	fld	tbyte ptr TANPI12
	fcomp	st(1)
	call	FLAGS87
	jae	at_series
	fld	st(0)
	fld	tbyte ptr SQRT3
	fmulp	st(1), st
	fld1
	fsubp	st(1), st
	fxch
	fld	tbyte ptr SQRT3
	faddp	st(1), st
	fdivp	st(1), st
	or	dl, 2
at_series:
	fld	st(0)
	fmul	st, st(0)
	mov	si, offset DGROUP:ATANCOEF
	mov	cx, ATANDEGREE
	call	POLY
	fmulp	st(1), st
	test	dl, 2
	jz	at_half
	fld	tbyte ptr PIO6
	faddp	st(1), st
at_half:
	test	dl, 1
	jz	at_sign
	fld	tbyte ptr PIO2
	fxch
	fsubp	st(1), st
at_sign:
	test	byte ptr [bp+ARG+7], 80h
	jz	at_done
	fchs
at_done:
	call	RESULT
	mov	sp, bp
	pop	bp
	ret	8
_ARCTAN	endp

; st = |x| (popped): st := r and AX := k mod 4 with |x| = k pi/2 + r and
; |r| <= pi/4 (about), r computed with the seven-part pi/2 in extended
; precision. |x| >= 2^32 (or infinite) is error 207.
REDUCE	proc	near
	fld	tbyte ptr MAXTRIG
	fcomp	st(1)
	call	FLAGS87
	ja	rd_inrange
	jmp	INVALID
rd_inrange:
	fld	st(0)
	fld	tbyte ptr TWOOPI
	fmulp	st(1), st
	frndint
	fld	st(0)
	fistp	qword ptr [bp+TEMP]
	mov	si, offset DGROUP:PIO2PARTS
	mov	cx, PIO2COUNT
rd_part:
	fld	st(0)
	fld	tbyte ptr [si]
	fmulp	st(1), st
	fsubp	st(2), st
	add	si, 10
	loop	rd_part
	fstp	st(0)
	fwait
	mov	ax, [bp+TEMP]
	and	ax, 3
	ret
REDUCE	endp

; st = z (popped), SI = the coefficients of a polynomial in z, highest
; first, CX = its degree: st := its value by Horner's rule. Keeps AX.
POLY	proc	near
	fld	tbyte ptr [si]
pl_next:
	add	si, 10
	fmul	st, st(1)
	fld	tbyte ptr [si]
	faddp	st(1), st
	loop	pl_next
	fstp	st(1)
	ret
POLY	endp

; st = r (popped), AX = quadrant q: st := sin r for even q, cos r for odd
; q, negated when q has bit 1: sin r = r S(r^2) and cos r = C(r^2) with the
; Taylor polynomials to r^21 and r^22 (for |r| <= pi/4 the rest is below
; 2^-70). The polynomials rather than FPTAN make the result the same on
; every 8087 and emulator.
SINQUAD	proc	near
	fld	st(0)
	fmul	st, st(0)
	test	al, 1
	jnz	sq_cos
	mov	si, offset DGROUP:SINCOEF
	mov	cx, SINDEGREE
	call	POLY
	fmulp	st(1), st
	jmp	short sq_quadrant
sq_cos:
	mov	si, offset DGROUP:COSCOEF
	mov	cx, COSDEGREE
	call	POLY
	fstp	st(1)
sq_quadrant:
	test	al, 2
	jz	sq_done
	fchs
sq_done:
	ret
SINQUAD	endp

; sin(x: REAL): REAL — sin |x| with the sign of x.
_SIN	proc	far
	push	bp
	mov	bp, sp
	sub	sp, FRAME
	xor	ax, ax
	call	BEGIN87
	fabs
	call	REDUCE
	call	SINQUAD
	test	byte ptr [bp+ARG+7], 80h
	jz	si_done
	fchs
si_done:
	call	RESULT
	mov	sp, bp
	pop	bp
	ret	8
_SIN	endp

; cos(x: REAL): REAL — cos |x| = sin(|x| + pi/2): one quadrant on.
_COS	proc	far
	push	bp
	mov	bp, sp
	sub	sp, FRAME
	xor	ax, ax
	call	BEGIN87
	fabs
	call	REDUCE
	inc	ax
	call	SINQUAD
	call	RESULT
	mov	sp, bp
	pop	bp
	ret	8
_COS	endp

; st := int(st) for st = the argument: FRNDINT in the current rounding,
; except from 2^52 on, where every double is an integer already (and
; DOSBox's FRNDINT goes through a 64-bit integer).
INTPART	proc	near
	mov	ax, [bp+ARGHIGH]
	and	ax, 7FF0h
	cmp	ax, 4330h
	jae	ip_done
	frndint
ip_done:
	ret
INTPART	endp

; int(x: REAL): REAL — x truncated towards zero.
_INT	proc	far
	push	bp
	mov	bp, sp
	sub	sp, FRAME
	mov	ax, CHOP
	call	BEGIN87
	call	INTPART
	call	RESULT
	mov	sp, bp
	pop	bp
	ret	8
_INT	endp

; frac(x: REAL): REAL — x - int(x), exact; an infinity is error 207.
_FRAC	proc	far
	push	bp
	mov	bp, sp
	sub	sp, FRAME
	mov	ax, CHOP
	call	BEGIN87
	call	ARGINF
	jne	fr_finite
	jmp	INVALID
fr_finite:
	fld	st(0)
	call	INTPART
	fsubp	st(1), st
	call	RESULT
	mov	sp, bp
	pop	bp
	ret	8
_FRAC	endp

; trunc(x: REAL): INTEGER — x truncated towards zero.
_TRUNC	proc	far
	push	bp
	mov	bp, sp
	sub	sp, FRAME
	mov	ax, CHOP
	call	BEGIN87
	call	TOINT
	mov	sp, bp
	pop	bp
	ret	8
_TRUNC	endp

; round(x: REAL): INTEGER — the nearest integer, halves away from zero:
; x + 1/2 (or x - 1/2 for a negative x), exact in 64-bit precision,
; truncated.
_ROUND	proc	far
	push	bp
	mov	bp, sp
	sub	sp, FRAME
	mov	ax, CHOP
	call	BEGIN87
	test	byte ptr [bp+ARG+7], 80h
	jnz	ro_negative
	fadd	qword ptr HALF
	jmp	short ro_convert
ro_negative:
	fsub	qword ptr HALF
ro_convert:
	call	TOINT
	mov	sp, bp
	pop	bp
	ret	8
_ROUND	endp

RTL_TEXT	ends
	end
