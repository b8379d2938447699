; The read routines of READ and READLN. Each takes the far address of the
; file below its arguments and leaves it there.

BADNUMBER	equ	106

RTL_TEXT	segment	byte public 'CODE'
RTL_TEXT	ends
_DATA	segment	word public 'DATA'
	extrn	RT@IORESULT: word
_DATA	ends
_BSS	segment	word public 'DATA'
_BSS	ends
DGROUP	group	_DATA, _BSS

	extrn	RT@TAKEBYTE: far, RT@PEEKBYTE: far, RT@GIVEBACK: far
	extrn	RT@SETERR: far

RTL_TEXT	segment	byte public 'CODE'
	assume	cs: RTL_TEXT, ds: DGROUP

	public	RT@SKIPBLANKS, RT@DIGITAT, RT@SIGNAT
	public	__READ@STRING, __READ@SKIPNL, __READ@CHAR, __READ@INT

; Takes the next byte of a line in AL as RT@TAKEBYTE does, for a routine
; entered with no code pending. Carry set at the end of the file, which ends
; the line there without an error (the 100 of taking past the end is taken
; back), and after a read error, whose code stays.
LINEBYTE	proc	near
	call	far ptr RT@TAKEBYTE
	jnc	lb_done
	cmp	RT@IORESULT, 100
	jne	lb_end
	mov	RT@IORESULT, 0
lb_end:
	stc
lb_done:
	ret
LINEBYTE	endp

; _READ@STRING(far address of the destination), CX = its capacity: the rest
; of the line, at most CX characters stored, the others skipped; the line
; end (a CR or an LF) is given back. The end of the file ends a line that
; has begun; at the end itself the read is past it (100) and the length
; stays as it was, as after a read error.
__READ@STRING	proc	far
	push	bp
	mov	bp, sp
	cmp	RT@IORESULT, 0
	jne	rs_done
	mov	dx, cx
	xor	cx, cx
	les	bx, [bp+10]
	call	far ptr RT@TAKEBYTE
	jc	rs_done
rs_byte:
	cmp	al, 13
	je	rs_line
	cmp	al, 10
	je	rs_line
	cmp	cx, dx
	jae	rs_next
	push	es
	les	di, [bp+6]
	add	di, cx
	mov	es:[di+2], al
	pop	es
	inc	cx
rs_next:
	call	LINEBYTE
	jnc	rs_byte
	cmp	RT@IORESULT, 0
	je	rs_length
	jmp	short rs_done
rs_line:
	call	far ptr RT@GIVEBACK
rs_length:
	les	di, [bp+6]
	mov	es:[di], cx
rs_done:
	pop	bp
	ret	4
__READ@STRING	endp

; _READ@SKIPNL: past the next line end: CR LF, a lone CR or a lone LF. The
; end of the file ends the line too, without an error.
__READ@SKIPNL	proc	far
	push	bp
	mov	bp, sp
	cmp	RT@IORESULT, 0
	jne	sn_done
	les	bx, [bp+6]
sn_next:
	call	LINEBYTE
	jc	sn_done
	cmp	al, 10
	je	sn_done
	cmp	al, 13
	jne	sn_next
	call	far ptr RT@PEEKBYTE
	jc	sn_done
	cmp	al, 10
	jne	sn_done
	call	far ptr RT@TAKEBYTE
sn_done:
	pop	bp
	ret
__READ@SKIPNL	endp

; _READ@CHAR: AL := the next byte as it is (CR and LF included); Ctrl-Z at
; the end of the file (ioResult 100) or while an error is pending.
__READ@CHAR	proc	far
	push	bp
	mov	bp, sp
	mov	al, 1Ah
	cmp	RT@IORESULT, 0
	jne	rc_done
	les	bx, [bp+6]
	call	far ptr RT@TAKEBYTE
rc_done:
	pop	bp
	ret
__READ@CHAR	endp

; Skips blanks, TABs, CRs and LFs of the file at ES:BX; AL := the next byte,
; not taken. Carry set at the end of the file (ioResult 100, also for a
; Ctrl-Z) or after an error.
RT@SKIPBLANKS	proc	far
sb_next:
	call	far ptr RT@PEEKBYTE
	jc	sb_end
	cmp	al, 1Ah
	je	sb_end
	cmp	al, ' '
	je	sb_skip
	cmp	al, 9
	je	sb_skip
	cmp	al, 13
	je	sb_skip
	cmp	al, 10
	jne	sb_found
sb_skip:
	call	far ptr RT@TAKEBYTE
	jmp	short sb_next
sb_found:
	clc
	ret
sb_end:
	mov	ax, 100
	call	far ptr RT@SETERR
	stc
	ret
RT@SKIPBLANKS	endp

; When the next byte of the file at ES:BX is a digit, takes it: AX := its
; value, carry clear. Otherwise carry set and nothing taken.
RT@DIGITAT	proc	far
	call	far ptr RT@PEEKBYTE
	jc	dt_none
	sub	al, '0'
	cmp	al, 9
	ja	dt_none
	call	far ptr RT@TAKEBYTE
	sub	al, '0'
	xor	ah, ah
	clc
	ret
dt_none:
	stc
	ret
RT@DIGITAT	endp

; Skips blanks, then takes an optional sign: DX := 1 after a "-", else 0.
; Carry set at the end of the file.
RT@SIGNAT	proc	far
	xor	dx, dx
	call	far ptr RT@SKIPBLANKS
	jc	sa_end
	cmp	al, '+'
	je	sa_take
	cmp	al, '-'
	jne	sa_none
	inc	dx
sa_take:
	call	far ptr RT@TAKEBYTE
sa_none:
	clc
sa_end:
	ret
RT@SIGNAT	endp

; _READ@INT: AX := the next integer: blanks and line ends skipped, an
; optional sign, decimal digits, -32768 to 32767. Anything else sets 106
; and gives 0; the digits of a number out of range are all taken, the byte
; after the number is not.
__READ@INT	proc	far
	push	bp
	mov	bp, sp
	xor	si, si
	cmp	RT@IORESULT, 0
	jne	ri_done
	les	bx, [bp+6]
	call	far ptr RT@SIGNAT
	jc	ri_done
	call	far ptr RT@DIGITAT
	jc	ri_bad
	neg	ax
	mov	si, ax
	mov	cx, 10
ri_next:
	call	far ptr RT@DIGITAT
	jc	ri_end
	mov	di, ax
	mov	ax, si
	push	dx
	imul	cx
	pop	dx
	jo	ri_rest
	sub	ax, di
	jo	ri_rest
	mov	si, ax
	jmp	short ri_next
ri_end:
	or	dx, dx
	jnz	ri_done
	neg	si
	jno	ri_done
	jmp	short ri_bad
ri_rest:
	call	far ptr RT@DIGITAT
	jnc	ri_rest
ri_bad:
	mov	ax, BADNUMBER
	call	far ptr RT@SETERR
	xor	si, si
ri_done:
	mov	ax, si
	pop	bp
	ret
__READ@INT	endp

RTL_TEXT	ends
	end
