; READ routines on prepared files: integers, reals, characters, strings with
; the destination's capacity in CX, line skips, line ends as CR LF, a lone CR
; or a lone LF, Ctrl-Z and the end of the file; each value is followed by the I/O code it left (read and cleared).
	include	DRIVER.INC

_BSS	segment	word public 'DATA'
FA	db	590 dup (?)
CODE	dw	?
VALUE	dq	?
DEST	dw	?
	db	5 dup (?)
GUARD	db	?
LINE	dw	?
	db	10 dup (?)
_BSS	ends

CAPACITY	equ	5

DRIVER_TEXT	segment	byte public 'CODE'

NNUMS	dw	8
	db	'NUMS.TXT'
NREALS	dw	9
	db	'REALS.TXT'
NCHARS	dw	9
	db	'CHARS.TXT'
NLINES	dw	9
	db	'LINES.TXT'
NCRONLY	dw	10
	db	'CRONLY.TXT'
NCTRLZ	dw	9
	db	'CTRLZ.TXT'
NEMPTY	dw	9
	db	'EMPTY.TXT'
NLFONLY	dw	10
	db	'LFONLY.TXT'
NMIXED	dw	9
	db	'MIXED.TXT'
NNUMLF	dw	9
	db	'NUMLF.TXT'
NINTEND	dw	10
	db	'INTEND.TXT'
NREALEND	dw	11
	db	'REALEND.TXT'
NCHAREND	dw	11
	db	'CHAREND.TXT'
NLONGEND	dw	11
	db	'LONGEND.TXT'

; The helpers keep SI, the file record, across the library's calls.

; CODE := ioResultRead.
SAVEIO	proc	near
	call	far ptr _IORESULTREAD
	mov	CODE, ax
	ret
SAVEIO	endp

; Writes the value in AX and the saved code.
PUTVAL	proc	near
	call	PUTINT
	mov	ax, CODE
	call	PUTINT
	ret
PUTVAL	endp

; FA := the file named at CS:AX, open for reading; SI := FA.
OPENIN	proc	near
	mov	si, offset DGROUP:FA
	call	ASSIGN
	call	OPENR
	ret
OPENIN	endp

; read(f, i) for the file at DS:SI, written with its code, CX times.
RDINTS	proc	near
ri_next:
	push	cx
	push	si
	push	ds
	push	si
	call	far ptr __READ@INT
	pop	dx
	pop	dx
	pop	si
	push	ax
	call	SAVEIO
	pop	ax
	call	PUTVAL
	pop	cx
	loop	ri_next
	ret
RDINTS	endp

; read(f, x) for the file at DS:SI, written with 4 decimals and its code,
; CX times.
RDREALS	proc	near
rr_next:
	push	cx
	push	si
	push	ds
	push	si
	call	far ptr __READ@REAL
	pop	dx
	pop	dx
	pop	si
	fstp	VALUE
	fwait
	call	SAVEIO
	push	si
	push	ds
	lea	di, _OUTPUT
	push	di
	push	word ptr VALUE+6
	push	word ptr VALUE+4
	push	word ptr VALUE+2
	push	word ptr VALUE
	xor	ax, ax
	push	ax
	mov	ax, 4
	push	ax
	call	far ptr __WRITE@REAL
	call	far ptr __WRITE@FLUSHOUT
	call	far ptr __IOCHECK
	pop	si
	mov	al, ' '
	call	PUTCHR
	mov	ax, CODE
	call	PUTINT
	pop	cx
	loop	rr_next
	ret
RDREALS	endp

; read(f, c) for the file at DS:SI, written with its code, CX times.
RDCHRS	proc	near
rc_next:
	push	cx
	push	si
	push	ds
	push	si
	call	far ptr __READ@CHAR
	pop	dx
	pop	dx
	pop	si
	push	ax
	call	SAVEIO
	pop	ax
	xor	ah, ah
	call	PUTVAL
	pop	cx
	loop	rc_next
	ret
RDCHRS	endp

; read(f, DEST) for the file at DS:SI with the capacity 5; writes the
; length, the code and the guard byte after the destination.
RDDEST	proc	near
	push	si
	push	ds
	push	si
	push	ds
	mov	ax, offset DGROUP:DEST
	push	ax
	mov	cx, CAPACITY
	call	far ptr __READ@STRING
	pop	dx
	pop	dx
	pop	si
	call	SAVEIO
	mov	ax, DEST
	call	PUTVAL
	mov	al, GUARD
	xor	ah, ah
	call	PUTINT
	ret
RDDEST	endp

; Writes DEST in brackets.
PUTDEST	proc	near
	mov	dx, ds
	mov	ax, offset DGROUP:DEST
	call	PUTBRK
	ret
PUTDEST	endp

; readln(f, DEST) for the file at DS:SI, CX times, each DEST written after
; its length, code and guard byte.
RDLINES	proc	near
rl_next:
	push	cx
	call	RDDEST
	call	PUTDEST
	call	SKIPLN
	pop	cx
	loop	rl_next
	ret
RDLINES	endp

; readln(f) for the file at DS:SI, written with its code.
SKIPLN	proc	near
	push	si
	push	ds
	push	si
	call	far ptr __READ@SKIPNL
	pop	dx
	pop	dx
	pop	si
	call	PUTIO
	ret
SKIPLN	endp

; eofFile(f) for the file at DS:SI, written with its code.
PUTEOF	proc	near
	push	si
	push	ds
	push	si
	call	far ptr _EOFFILE
	pop	si
	xor	ah, ah
	push	ax
	call	SAVEIO
	pop	ax
	call	PUTVAL
	ret
PUTEOF	endp

_MAIN	proc	far
	public	@
@	label	far
	push	bp
	mov	bp, sp
	mov	GUARD, 0AAh
	; integers
	mov	ax, offset NNUMS
	call	OPENIN
	mov	cx, 11
	call	RDINTS
	call	PUTLN
	; reals, then the registers they left on the 8087 stack (0)
	mov	ax, offset NREALS
	call	OPENIN
	call	MARK87
	mov	cx, 10
	call	RDREALS
	call	PUTGROWTH87
	call	PUTLN
	; characters: the line end as CR and LF, Ctrl-Z past the end
	mov	ax, offset NCHARS
	call	OPENIN
	mov	cx, 6
	call	RDCHRS
	call	PUTLN
	; strings cut at the capacity, empty lines, a last line without CR and
	; READLN after it, then a read past the end
	mov	ax, offset NLINES
	call	OPENIN
	mov	cx, 4
	call	RDLINES
	mov	DEST, 77
	call	RDDEST
	call	PUTLN
	; the end of the file ends the last line of an integer, a real, a
	; character and a string longer than the capacity, each read by READLN
	mov	ax, offset NINTEND
	call	OPENIN
	mov	cx, 1
	call	RDINTS
	call	SKIPLN
	call	PUTEOF
	mov	ax, offset NREALEND
	call	OPENIN
	mov	cx, 1
	call	RDREALS
	call	SKIPLN
	call	PUTEOF
	mov	ax, offset NCHAREND
	call	OPENIN
	mov	cx, 1
	call	RDCHRS
	call	SKIPLN
	call	PUTEOF
	mov	ax, offset NLONGEND
	call	OPENIN
	call	RDDEST
	call	PUTDEST
	call	SKIPLN
	call	PUTEOF
	call	PUTLN
	; a CR without LF: given back by READ of a string, kept by READLN
	mov	ax, offset NCRONLY
	call	OPENIN
	call	RDDEST
	call	PUTDEST
	mov	cx, 2
	call	RDCHRS
	call	SKIPLN
	call	RDDEST
	call	PUTDEST
	call	SKIPLN
	mov	cx, 1
	call	RDCHRS
	call	PUTLN
	; the end of the file: Ctrl-Z as the next byte, an empty file
	mov	ax, offset NCTRLZ
	call	OPENIN
	call	PUTEOF
	mov	cx, 1
	call	RDCHRS
	call	PUTEOF
	mov	cx, 1
	call	RDCHRS
	call	PUTEOF
	mov	cx, 1
	call	RDCHRS
	call	SHUT
	mov	ax, offset NEMPTY
	call	OPENIN
	call	PUTEOF
	call	PUTLN
	; lines ending with LF alone: cut at the capacity, the LF given back by
	; READ of a string, an empty line, a last line with its LF, then the end
	mov	ax, offset NLFONLY
	call	OPENIN
	call	RDDEST
	call	PUTDEST
	mov	cx, 1
	call	RDCHRS
	mov	cx, 3
	call	RDLINES
	call	SKIPLN
	mov	DEST, 77
	call	RDDEST
	call	PUTLN
	; line ends mixed: LF, CR LF, a lone CR, an LF and then a lone CR (two
	; line ends), with lines cut at the capacity before an LF
	mov	ax, offset NMIXED
	call	OPENIN
	mov	cx, 6
	call	RDLINES
	mov	cx, 1
	call	RDCHRS
	call	PUTLN
	; numbers across LF lines: readln(i) with the rest of the line dropped,
	; integers and reals over empty lines and a lone CR, readln(s) after a
	; number's line, trailing LFs skipped to the end of the file
	mov	ax, offset NNUMLF
	call	OPENIN
	mov	cx, 1
	call	RDINTS
	call	SKIPLN
	mov	cx, 3
	call	RDINTS
	call	SKIPLN
	mov	cx, 1
	call	RDLINES
	call	MARK87
	mov	cx, 2
	call	RDREALS
	call	PUTGROWTH87
	mov	cx, 1
	call	RDINTS
	call	PUTLN
	; INPUT, the standard input
	mov	si, offset DGROUP:_INPUT
	mov	cx, 1
	call	RDINTS
	call	SKIPLN
	push	ds
	push	si
	push	ds
	mov	ax, offset DGROUP:LINE
	push	ax
	mov	cx, 10
	call	far ptr __READ@STRING
	call	far ptr __IOCHECK
	mov	dx, ds
	mov	ax, offset DGROUP:LINE
	call	PUTBRK
	call	PUTLN
	mov	sp, bp
	pop	bp
	ret
_MAIN	endp

DRIVER_TEXT	ends
	end
