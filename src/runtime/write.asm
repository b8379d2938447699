; The write routines of WRITE and WRITELN. Each takes the far address of the
; file below its items, removes its items and leaves the file address.

RTL_TEXT	segment	byte public 'CODE'
RTL_TEXT	ends
_DATA	segment	word public 'DATA'
	extrn	RT@IORESULT: word
_DATA	ends
_BSS	segment	word public 'DATA'
_BSS	ends
DGROUP	group	_DATA, _BSS

	extrn	RT@PUTBYTE: far, RT@FLUSHDEV: far, RT@DIGITS: far
	extrn	RT@RUNERROR: far

RTL_TEXT	segment	byte public 'CODE'
	assume	cs: RTL_TEXT, ds: DGROUP

	public	RT@PUTREP, RT@PUTCHARS
	public	__WRITE@INT, __WRITE@CHAR, __WRITE@BOOL, __WRITE@STRING
	public	__WRITE@LN, __WRITE@FLUSHOUT, __WRITE@STRING@LNCK

TRUETEXT	db	'TRUE'
FALSETEXT	db	'FALSE'

; Writes AL CX times (nothing when CX <= 0) to the file at ES:BX.
RT@PUTREP	proc	far
	push	cx
pr_next:
	cmp	cx, 0
	jle	pr_done
	call	far ptr RT@PUTBYTE
	dec	cx
	jmp	short pr_next
pr_done:
	pop	cx
	ret
RT@PUTREP	endp

; Writes CX bytes from DX:SI to the file at ES:BX. Keeps CX, DX and SI.
RT@PUTCHARS	proc	far
	push	cx
	push	si
	jcxz	pc_done
pc_next:
	push	ds
	mov	ds, dx
	lodsb
	pop	ds
	call	far ptr RT@PUTBYTE
	loop	pc_next
pc_done:
	pop	si
	pop	cx
	ret
RT@PUTCHARS	endp

; _WRITE@INT(value, width): zero-padded when the width is negative.
__WRITE@INT	proc	far
	push	bp
	mov	bp, sp
	sub	sp, 6
	cmp	RT@IORESULT, 0
	jne	wi_done
	push	ss
	pop	es
	lea	di, [bp-6]
	mov	ax, [bp+8]
	call	far ptr RT@DIGITS
	les	bx, [bp+10]
	mov	si, di
	mov	di, dx
	mov	dx, ss
	mov	ax, [bp+6]
	or	ax, ax
	js	wi_zeros
	sub	ax, cx
	sub	ax, di
	push	cx
	mov	cx, ax
	mov	al, ' '
	call	far ptr RT@PUTREP
	pop	cx
	call	SIGN
	jmp	short wi_digits
wi_zeros:
	neg	ax
	sub	ax, cx
	sub	ax, di
	call	SIGN
	push	cx
	mov	cx, ax
	mov	al, '0'
	call	far ptr RT@PUTREP
	pop	cx
wi_digits:
	call	far ptr RT@PUTCHARS
wi_done:
	mov	sp, bp
	pop	bp
	ret	4
__WRITE@INT	endp

; Writes "-" when DI is 1. Keeps AX.
SIGN	proc	near
	or	di, di
	jz	sg_done
	push	ax
	mov	al, '-'
	call	far ptr RT@PUTBYTE
	pop	ax
sg_done:
	ret
SIGN	endp

; _WRITE@CHAR(character, width)
__WRITE@CHAR	proc	far
	push	bp
	mov	bp, sp
	cmp	RT@IORESULT, 0
	jne	wc_done
	les	bx, [bp+10]
	mov	cx, [bp+6]
	dec	cx
	mov	al, ' '
	call	far ptr RT@PUTREP
	mov	al, [bp+8]
	call	far ptr RT@PUTBYTE
wc_done:
	pop	bp
	ret	4
__WRITE@CHAR	endp

; _WRITE@BOOL(value, width): FALSE for a low byte of 0, else TRUE.
__WRITE@BOOL	proc	far
	push	bp
	mov	bp, sp
	cmp	RT@IORESULT, 0
	jne	wb_done
	les	bx, [bp+10]
	mov	si, offset TRUETEXT
	mov	ax, 4
	cmp	byte ptr [bp+8], 0
	jne	wb_text
	mov	si, offset FALSETEXT
	mov	ax, 5
wb_text:
	mov	cx, [bp+6]
	sub	cx, ax
	push	ax
	mov	al, ' '
	call	far ptr RT@PUTREP
	pop	cx
	mov	dx, cs
	call	far ptr RT@PUTCHARS
wb_done:
	pop	bp
	ret	4
__WRITE@BOOL	endp

; The characters of the counted string at the far address DX:SI, with CX
; set to its length and SI past the length word.
STRINGAT	proc	near
	push	es
	mov	es, dx
	mov	cx, es:[si]
	pop	es
	add	si, 2
	ret
STRINGAT	endp

; _WRITE@STRING(far address of a counted string, width)
__WRITE@STRING	proc	far
	push	bp
	mov	bp, sp
	cmp	RT@IORESULT, 0
	jne	ws_done
	les	bx, [bp+12]
	mov	si, [bp+8]
	mov	dx, [bp+10]
	call	STRINGAT
	mov	ax, [bp+6]
	sub	ax, cx
	push	cx
	mov	cx, ax
	mov	al, ' '
	call	far ptr RT@PUTREP
	pop	cx
	call	far ptr RT@PUTCHARS
ws_done:
	pop	bp
	ret	6
__WRITE@STRING	endp

; CR LF to the file at ES:BX, then flush if device.
NEWLINE	proc	near
	mov	al, 13
	call	far ptr RT@PUTBYTE
	mov	al, 10
	call	far ptr RT@PUTBYTE
	call	far ptr RT@FLUSHDEV
	ret
NEWLINE	endp

__WRITE@LN	proc	far
	push	bp
	mov	bp, sp
	cmp	RT@IORESULT, 0
	jne	wl_done
	les	bx, [bp+6]
	call	NEWLINE
wl_done:
	pop	bp
	ret
__WRITE@LN	endp

__WRITE@FLUSHOUT	proc	far
	push	bp
	mov	bp, sp
	cmp	RT@IORESULT, 0
	jne	wf_done
	les	bx, [bp+6]
	call	far ptr RT@FLUSHDEV
wf_done:
	pop	bp
	ret
__WRITE@FLUSHOUT	endp

; _WRITE@STRING@LNCK(far address of a counted string): the string and a line
; end, then the check of _IOCHECK; removes the string and the file address.
__WRITE@STRING@LNCK	proc	far
	push	bp
	mov	bp, sp
	cmp	RT@IORESULT, 0
	jne	wk_check
	les	bx, [bp+10]
	mov	si, [bp+6]
	mov	dx, [bp+8]
	call	STRINGAT
	call	far ptr RT@PUTCHARS
	call	NEWLINE
wk_check:
	cmp	RT@IORESULT, 0
	jne	wk_fail
	pop	bp
	ret	8
wk_fail:
	mov	ax, [bp+2]
	mov	dx, [bp+4]
	jmp	far ptr RT@RUNERROR
__WRITE@STRING@LNCK	endp

RTL_TEXT	ends
	end
