; The pending I/O result, the checks that turn it into a run-time error, and
; the run-time error report on the standard error.

RTL_TEXT	segment	byte public 'CODE'
RTL_TEXT	ends
_DATA	segment	word public 'DATA'
	public	RT@IORESULT
RT@IORESULT	dw	0
ERRTEXT	db	'Run time error 000 at 0000:0000', 13, 10
ERRCODE	equ	ERRTEXT+15
ERRSEG	equ	ERRTEXT+22
ERROFF	equ	ERRTEXT+27
ERRLEN	equ	33
	extrn	RT@BASE: word
_DATA	ends
_BSS	segment	word public 'DATA'
	extrn	_OUTPUT: byte
_BSS	ends
DGROUP	group	_DATA, _BSS

RTL_TEXT	segment	byte public 'CODE'
	assume	cs: RTL_TEXT, ds: DGROUP

	public	RT@SETERR, RT@RUNERROR
	public	__IOCHECK, __IOCHECK2, _IORESULTREAD
	extrn	RT@FLUSH: far, RT@TERMINATE: far

HEXDIGITS	db	'0123456789ABCDEF'

; ioResult := AX unless a code is already pending. Keeps every register.
RT@SETERR	proc	far
	cmp	RT@IORESULT, 0
	jne	sr_done
	mov	RT@IORESULT, ax
sr_done:
	ret
RT@SETERR	endp

; Writes AX as four hexadecimal digits at DS:DI (backwards from DI+3).
HEX4	proc	near
	mov	cx, 4
	add	di, 3
hx_next:
	mov	bx, ax
	and	bx, 15
	mov	dl, cs:HEXDIGITS[bx]
	mov	[di], dl
	dec	di
	shr	ax, 1
	shr	ax, 1
	shr	ax, 1
	shr	ax, 1
	loop	hx_next
	ret
HEX4	endp

; Reports the pending ioResult as a run-time error at the program address
; DX:AX (segment:offset) and ends the program with the code as exit code.
; What the program wrote to OUTPUT is flushed first (an error of that is
; ignored: the pending code is kept), so that output redirected to a file
; keeps the lines written before the error. Expects DS = DGROUP; does not
; return.
RT@RUNERROR	proc	far
	push	dx
	push	ax
	mov	bx, ds
	mov	es, bx
	mov	bx, offset DGROUP:_OUTPUT
	call	far ptr RT@FLUSH
	pop	ax
	pop	dx
	push	ax
	sub	dx, RT@BASE
	mov	ax, dx
	mov	di, offset DGROUP:ERRSEG
	call	HEX4
	pop	ax
	mov	di, offset DGROUP:ERROFF
	call	HEX4
	mov	al, byte ptr RT@IORESULT
	xor	ah, ah
	mov	bl, 10
	mov	di, offset DGROUP:ERRCODE+2
	mov	cx, 3
re_digit:
	div	bl
	add	ah, '0'
	mov	[di], ah
	dec	di
	xor	ah, ah
	loop	re_digit
	mov	dx, offset DGROUP:ERRTEXT
	mov	cx, ERRLEN
	mov	bx, 2
	mov	ah, 40h
	int	21h
	mov	al, byte ptr RT@IORESULT
	jmp	far ptr RT@TERMINATE
RT@RUNERROR	endp

; _IOCHECK(VAR f: text): removes the file address; a pending code is a
; run-time error at the return address.
__IOCHECK	proc	far
	cmp	RT@IORESULT, 0
	jne	ic_fail
	ret	4
ic_fail:
	pop	ax
	pop	dx
	jmp	far ptr RT@RUNERROR
__IOCHECK	endp

__IOCHECK2	proc	far
	cmp	RT@IORESULT, 0
	jne	ic_fail2
	ret
ic_fail2:
	pop	ax
	pop	dx
	jmp	far ptr RT@RUNERROR
__IOCHECK2	endp

; ioResultRead: INTEGER — the pending code, which is cleared.
_IORESULTREAD	proc	far
	xor	ax, ax
	xchg	ax, RT@IORESULT
	ret
_IORESULTREAD	endp

RTL_TEXT	ends
	end
