; Disk files: buffered output reaching the file at the 513th byte and at
; CLOSE; the codes of operations on files in the wrong state; a pending
; error that makes every text operation do nothing; flushFile; halt with an
; exit code, which leaves the buffers of other files unwritten.
	include	DRIVER.INC

_BSS	segment	word public 'DATA'
FA	db	590 dup (?)
FB	db	590 dup (?)
FC	db	590 dup (?)
FD	db	590 dup (?)
FE	db	590 dup (?)
FF	db	590 dup (?)
FG	db	590 dup (?)
FH	db	590 dup (?)
_BSS	ends

DRIVER_TEXT	segment	byte public 'CODE'

NOUT	dw	7
	db	'OUT.TXT'
NNEW	dw	7
	db	'NEW.TXT'
NMISSING	dw	11
	db	'MISSING.TXT'
NNODIR	dw	11
	db	'NODIR\X.TXT'
NSTICKY	dw	10
	db	'STICKY.TXT'
NFLUSH	dw	9
	db	'FLUSH.TXT'
NLOST	dw	8
	db	'LOST.TXT'
NOLD	dw	7
	db	'OLD.TXT'
TABC	dw	3
	db	'abc'
TDEF	dw	3
	db	'def'
TZZZ	dw	3
	db	'zzz'
TNEW	dw	3
	db	'new'
TLOST	dw	4
	db	'lost'
HUNDRED	dw	100
	db	'0123456789012345678901234567890123456789'
	db	'0123456789012345678901234567890123456789'
	db	'01234567890123456789'

; write(f, the counted string at CS:AX) for the file at DS:SI, checks off.
WRSTR	proc	near
	push	si
	push	ds
	push	si
	push	cs
	push	ax
	xor	ax, ax
	push	ax
	call	far ptr __WRITE@STRING
	call	far ptr __WRITE@FLUSHOUT
	pop	dx
	pop	dx
	pop	si
	ret
WRSTR	endp

; write(f, AL) CX times for the file at DS:SI, checks off; keeps SI.
WRCHRS	proc	near
wc_next:
	push	cx
	push	ax
	push	ds
	push	si
	push	ax
	xor	ax, ax
	push	ax
	call	far ptr __WRITE@CHAR
	call	far ptr __WRITE@FLUSHOUT
	pop	dx
	pop	dx
	pop	ax
	pop	cx
	loop	wc_next
	ret
WRCHRS	endp

; read(f, c) for the file at DS:SI, checks off: AL := c.
RDCHR	proc	near
	push	si
	push	ds
	push	si
	call	far ptr __READ@CHAR
	pop	dx
	pop	dx
	pop	si
	ret
RDCHR	endp

; flushFile(f) for the file at DS:SI.
FLUSHF	proc	near
	push	si
	push	ds
	push	si
	call	far ptr _FLUSHFILE
	pop	si
	ret
FLUSHF	endp

; AX := eofFile(f) for the file at DS:SI.
EOFF	proc	near
	push	si
	push	ds
	push	si
	call	far ptr _EOFFILE
	xor	ah, ah
	pop	si
	ret
EOFF	endp

; Writes the number of bytes in the file named at CS:AX, read through FH
; with eofFile and read until the end.
COUNT	proc	near
	push	si
	mov	si, offset DGROUP:FH
	call	ASSIGN
	call	OPENR
	xor	cx, cx
ct_next:
	call	EOFF
	or	al, al
	jnz	ct_end
	push	cx
	call	RDCHR
	pop	cx
	inc	cx
	jmp	short ct_next
ct_end:
	call	SHUT
	mov	ax, cx
	call	PUTINT
	pop	si
	ret
COUNT	endp

_MAIN	proc	far
	public	@
@	label	far
	push	bp
	mov	bp, sp
	; 512 bytes fill the buffer; the 513th sends them; CLOSE sends the rest
	mov	si, offset DGROUP:FA
	mov	ax, offset NOUT
	call	ASSIGN
	call	OPENW
	mov	cx, 5
f_hundreds:
	push	cx
	mov	ax, offset HUNDRED
	call	WRSTR
	pop	cx
	loop	f_hundreds
	mov	al, 'x'
	mov	cx, 12
	call	WRCHRS
	mov	ax, offset NOUT
	call	COUNT
	mov	al, 'y'
	mov	cx, 1
	call	WRCHRS
	mov	ax, offset NOUT
	call	COUNT
	mov	ax, offset HUNDRED
	call	WRSTR
	call	SHUT
	mov	ax, offset NOUT
	call	COUNT
	call	PUTIO
	call	PUTLN
	; codes of the wrong states
	mov	si, offset DGROUP:FB
	mov	ax, offset NOUT
	call	ASSIGN
	call	OPENR
	mov	al, 'q'
	mov	cx, 1
	call	WRCHRS
	call	PUTIO
	call	FLUSHF
	call	PUTIO
	mov	si, offset DGROUP:FC
	mov	ax, offset NNEW
	call	ASSIGN
	call	OPENW
	call	RDCHR
	call	PUTIO
	call	SHUT
	call	RDCHR
	call	PUTIO
	call	FLUSHF
	call	PUTIO
	mov	si, offset DGROUP:FD
	mov	word ptr [si], 1234h
	call	RDCHR
	call	PUTIO
	mov	al, 'q'
	mov	cx, 1
	call	WRCHRS
	call	PUTIO
	call	SHUT
	call	PUTIO
	call	RDCHR
	call	PUTIO
	mov	si, offset DGROUP:FE
	mov	ax, offset NMISSING
	call	ASSIGN
	call	OPENR
	call	PUTIO
	mov	ax, offset NNODIR
	call	ASSIGN
	call	OPENR
	call	PUTIO
	call	OPENW
	call	PUTIO
	mov	si, offset DGROUP:FB
	call	EOFF
	call	PUTINT
	call	PUTLN
	; a pending error: REWRITE, WRITE, READ, CLOSE and RESET do nothing
	mov	si, offset DGROUP:FE
	mov	ax, offset NMISSING
	call	ASSIGN
	call	OPENR
	mov	si, offset DGROUP:FF
	mov	ax, offset NSTICKY
	call	ASSIGN
	call	OPENW
	push	si
	lea	si, _OUTPUT
	mov	ax, offset TLOST
	call	WRSTR
	push	ds
	push	si
	call	far ptr __WRITE@LN
	pop	dx
	pop	dx
	pop	si
	mov	si, offset DGROUP:FB
	call	SHUT
	mov	si, offset DGROUP:FE
	mov	ax, offset NOUT
	call	ASSIGN
	call	OPENR
	call	RDCHR
	push	ax
	call	PUTIO
	pop	ax
	xor	ah, ah
	call	PUTINT
	mov	si, offset DGROUP:FB
	call	RDCHR
	call	PUTCHR
	call	PUTLN
	; flushFile, then halt: the other buffers stay unwritten
	mov	si, offset DGROUP:FG
	mov	ax, offset NFLUSH
	call	ASSIGN
	call	OPENW
	mov	ax, offset TABC
	call	WRSTR
	call	FLUSHF
	mov	ax, offset TDEF
	call	WRSTR
	mov	si, offset DGROUP:FH
	mov	ax, offset NLOST
	call	ASSIGN
	call	OPENW
	mov	ax, offset TZZZ
	call	WRSTR
	mov	si, offset DGROUP:FA
	mov	ax, offset NOLD
	call	ASSIGN
	call	OPENW
	mov	ax, offset TNEW
	call	WRSTR
	call	SHUT
	push	ds
	lea	di, _OUTPUT
	push	di
	mov	ax, 'E'
	push	ax
	xor	ax, ax
	push	ax
	call	far ptr __WRITE@CHAR
	pop	dx
	pop	dx
	mov	ax, 263
	push	ax
	call	far ptr _HALT
_MAIN	endp

DRIVER_TEXT	ends
	end
