; Run-time errors: the first byte of the command line picks the case, and
; every case but 0 ends in a run-time error whose report names the address
; after the call that detected it.
;   0    range checks that pass (the value stays, BX and CX are kept),
;        _IOCHECK2, _NEW_WITH_CHECK and _WRITE@STRING@LNCK without an error
;   1-4  range checks that fail: byte above and below, word above and below
;   p    a byte range check failing while I/O error 2 is pending
;   n    _NEW_WITH_CHECK until the heap is exhausted, with I/O error 2 pending
;   d    _DISPOSE of an address outside the heap, then _IOCHECK2
;   f    the same from a code segment of its own, whose report names that
;        segment relative to the load segment
;   l    _WRITE@STRING@LNCK to a file open for reading
;   w    _WRITE@INT to a file open for reading, then _IOCHECK
;   r-a  divide errors (200), reported after the dividing instruction: DIV
;        by a register (r), IDIV of a word with a segment prefix and a
;        direct address (s), DIV of a byte at [BX+SI+disp8] (b), IDIV of a
;        word at [BP+DI+disp16] (m), -32768 IDIV -1 (o), AAM 0 (a)
;   q    DIV by zero in the code segment of its own
	include	DRIVER.INC

_DATA	segment	word public 'DATA'
	extrn	RT@PSP: word
_DATA	ends
_DATA	segment	word public 'DATA'
ZEROS	dw	0
_DATA	ends
_BSS	segment	word public 'DATA'
FA	db	590 dup (?)
_BSS	ends

DRIVER_TEXT	segment	byte public 'CODE'

NMISSING	dw	11
	db	'MISSING.TXT'
NIN	dw	6
	db	'IN.TXT'
SLINE	dw	4
	db	'line'
SOK	dw	2
	db	'ok'

; Range checks: value size, value, low bound, high bound.
PASSES	dw	1, 5, 5, 10, 1, 10, 5, 10, 1, 150, 0, 200, 1, 255, 0, 255
	dw	1, 0, 0, 0, 1, 0FF05h, 5, 10
	dw	2, -5, -10, 10, 2, -1, -5, 5, 2, -32768, -32768, 32767
	dw	2, 32767, -32768, 32767, 2, 1000, 0, 1000
PASSESEND	label	word
FAILS	dw	1, 201, 0, 200, 1, 4, 5, 10, 2, 11, -5, 10, 2, -6, -5, 10

CASES	db	'0'
	dw	ALLPASS
	db	'1'
	dw	FAILRANGE
	db	'2'
	dw	FAILRANGE
	db	'3'
	dw	FAILRANGE
	db	'4'
	dw	FAILRANGE
	db	'p'
	dw	PENDRANGE
	db	'n'
	dw	EXHAUST
	db	'd'
	dw	BADDISPOSE
	db	'f'
	dw	FARDISPOSE
	db	'l'
	dw	LINEREAD
	db	'w'
	dw	INTREAD
	db	'r'
	dw	DIVREG
	db	's'
	dw	DIVDIRECT
	db	'b'
	dw	DIVBYTE
	db	'm'
	dw	DIVINDEXED
	db	'o'
	dw	DIVOVERFLOW
	db	'a'
	dw	AAMZERO
	db	'q'
	dw	FARDIVIDE
CASESEND	label	byte

; The range check of the entry at CS:SI; AX := the value it left, BX and CX
; the bounds it left.
RANGE	proc	near
	mov	ax, cs:[si+2]
	mov	bx, cs:[si+4]
	mov	cx, cs:[si+6]
	cmp	word ptr cs:[si], 1
	jne	rg_word
	call	far ptr __RANGE@CHECK1
	public	AFTERRANGE1
AFTERRANGE1	label	near
	xor	ah, ah
	ret
rg_word:
	call	far ptr __RANGE@CHECK2
	public	AFTERRANGE2
AFTERRANGE2	label	near
	ret
RANGE	endp

; Each passing check writes the value and 1 when the bounds were kept.
ALLPASS	proc	near
	mov	si, offset PASSES
ap_next:
	call	RANGE
	push	bx
	push	cx
	call	PUTINT
	pop	cx
	pop	bx
	xor	ax, ax
	cmp	bx, cs:[si+4]
	jne	ap_kept
	cmp	cx, cs:[si+6]
	jne	ap_kept
	inc	ax
ap_kept:
	call	PUTINT
	add	si, 8
	cmp	si, offset PASSESEND
	jb	ap_next
	call	far ptr __IOCHECK2
	mov	ax, 10
	push	ax
	call	far ptr __NEW_WITH_CHECK
	call	PUTIO
	push	ds
	mov	ax, offset DGROUP:_OUTPUT
	push	ax
	push	cs
	mov	ax, offset SOK
	push	ax
	call	far ptr __WRITE@STRING@LNCK
	ret
ALLPASS	endp

; The failing check numbered by the case digit (1 to 4).
FAILRANGE	proc	near
	xor	ah, ah
	sub	al, '1'
	shl	ax, 1
	shl	ax, 1
	shl	ax, 1
	add	ax, offset FAILS
	mov	si, ax
	call	RANGE
	ret
FAILRANGE	endp

; ioResult := 2 (RESET of a missing file, checked later or never).
PENDING	proc	near
	mov	si, offset DGROUP:FA
	mov	ax, offset NMISSING
	call	ASSIGN
	call	OPENR
	ret
PENDING	endp

PENDRANGE	proc	near
	call	PENDING
	mov	al, '1'
	call	FAILRANGE
	ret
PENDRANGE	endp

EXHAUST	proc	near
	call	PENDING
ex_next:
	mov	ax, 0FFFCh
	push	ax
	call	far ptr __NEW_WITH_CHECK
	public	AFTERNEW
AFTERNEW	label	near
	jmp	short ex_next
EXHAUST	endp

; ioResult := 204 (_DISPOSE of DGROUP:4, which is no heap block).
PENDING204	proc	far
	push	ds
	mov	ax, 4
	push	ax
	push	ax
	call	far ptr __DISPOSE
	ret
PENDING204	endp

BADDISPOSE	proc	near
	call	far ptr PENDING204
	call	far ptr __IOCHECK2
	public	AFTERCHECK2
AFTERCHECK2	label	near
	ret
BADDISPOSE	endp

FARDISPOSE	proc	near
	call	far ptr OTHERSEGMENT
	ret
FARDISPOSE	endp

; FA := IN.TXT, open for reading; SI := FA.
OPENIN	proc	near
	mov	si, offset DGROUP:FA
	mov	ax, offset NIN
	call	ASSIGN
	call	OPENR
	ret
OPENIN	endp

LINEREAD	proc	near
	call	OPENIN
	push	ds
	push	si
	push	cs
	mov	ax, offset SLINE
	push	ax
	call	far ptr __WRITE@STRING@LNCK
	public	AFTERLNCK
AFTERLNCK	label	near
	ret
LINEREAD	endp

INTREAD	proc	near
	call	OPENIN
	push	ds
	push	si
	mov	ax, 42
	push	ax
	xor	ax, ax
	push	ax
	call	far ptr __WRITE@INT
	call	far ptr __IOCHECK
	public	AFTERIOCHECK
AFTERIOCHECK	label	near
	ret
INTREAD	endp

ZEROCODE	dw	0

DIVREG	proc	near
	mov	ax, 1
	xor	cx, cx
	div	cx
	public	AFTERDIVREG
AFTERDIVREG	label	near
	ret
DIVREG	endp

DIVDIRECT	proc	near
	mov	ax, 1
	cwd
	idiv	word ptr cs:ZEROCODE
	public	AFTERDIVDIRECT
AFTERDIVDIRECT	label	near
	ret
DIVDIRECT	endp

DIVBYTE	proc	near
	mov	ax, 1
	mov	bx, offset DGROUP:ZEROS - 20h
	mov	si, 10h
	div	byte ptr [bx+si+10h]
	public	AFTERDIVBYTE
AFTERDIVBYTE	label	near
	ret
DIVBYTE	endp

DIVINDEXED	proc	near
	push	bp
	mov	bp, offset DGROUP:ZEROS - 1000h
	xor	di, di
	mov	ax, 1
	cwd
	idiv	word ptr ds:[bp+di+1000h]
	public	AFTERDIVINDEXED
AFTERDIVINDEXED	label	near
	pop	bp
	ret
DIVINDEXED	endp

DIVOVERFLOW	proc	near
	mov	ax, -32768
	cwd
	mov	cx, -1
	idiv	cx
	public	AFTERDIVOVERFLOW
AFTERDIVOVERFLOW	label	near
	ret
DIVOVERFLOW	endp

AAMZERO	proc	near
	mov	ax, 1
	db	0D4h, 0
	public	AFTERAAM
AFTERAAM	label	near
	ret
AAMZERO	endp

FARDIVIDE	proc	near
	call	far ptr OTHERDIVIDE
	ret
FARDIVIDE	endp

	include	CASEMAIN.INC

DRIVER_TEXT	ends

OTHER_TEXT	segment	para public 'CODE'
	assume	cs: OTHER_TEXT

OTHERSEGMENT	proc	far
	call	far ptr PENDING204
	call	far ptr __IOCHECK2
	public	FARCHECK2
FARCHECK2	label	near
	ret
OTHERSEGMENT	endp

OTHERDIVIDE	proc	far
	mov	ax, 1
	xor	cl, cl
	div	cl
	public	FARDIV
FARDIV	label	near
	ret
OTHERDIVIDE	endp

OTHER_TEXT	ends
	end
