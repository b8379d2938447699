; Opening again: REWRITE of OUTPUT twice and after CLOSE, RESET of INPUT
; twice; then names of 64 bytes (the longest MS-DOS takes) and of 68 bytes.
; Each step writes the I/O code it left.
	include	DRIVER.INC

_BSS	segment	word public 'DATA'
FA	db	590 dup (?)
_BSS	ends

DRIVER_TEXT	segment	byte public 'CODE'

NAME64	dw	64
	db	'././././././././././././././././././././././././././././LONG.TXT'
NAME68	dw	68
	db	'././././././././././././././././././././././././././././././LONG.TXT'

; read(INPUT, i), written with the code it left; changes SI.
READINPUT	proc	near
	push	ds
	mov	ax, offset DGROUP:_INPUT
	push	ax
	call	far ptr __READ@INT
	add	sp, 4
	push	ax
	call	far ptr _IORESULTREAD
	pop	bx
	push	ax
	mov	ax, bx
	call	PUTINT
	pop	ax
	call	PUTINT
	ret
READINPUT	endp

; The standard files: the first read takes all of the input into the buffer,
; which the second RESET drops, so the second read finds the end (100).
STANDARD	proc	near
	mov	si, offset DGROUP:_OUTPUT
	call	OPENW
	call	PUTIO
	call	SHUT
	call	OPENW
	call	PUTIO
	mov	si, offset DGROUP:_INPUT
	call	OPENR
	call	READINPUT
	mov	si, offset DGROUP:_INPUT
	call	OPENR
	call	READINPUT
	call	PUTLN
	ret
STANDARD	endp

; LONG.TXT through the 64-byte name gets "x"; the 68-byte name is refused
; by REWRITE and RESET (3), and CLOSE of the unopened file succeeds.
NAMES	proc	near
	mov	si, offset DGROUP:FA
	mov	ax, offset NAME64
	call	ASSIGN
	call	OPENW
	call	PUTIO
	push	ds
	push	si
	mov	ax, 'x'
	push	ax
	xor	ax, ax
	push	ax
	call	far ptr __WRITE@CHAR
	add	sp, 4
	mov	si, offset DGROUP:FA
	call	SHUT
	call	PUTIO
	mov	ax, offset NAME68
	call	ASSIGN
	call	OPENW
	call	PUTIO
	call	OPENR
	call	PUTIO
	call	SHUT
	call	PUTIO
	call	PUTLN
	ret
NAMES	endp

_MAIN	proc	far
	public	@
@	label	far
	push	bp
	mov	bp, sp
	call	STANDARD
	call	NAMES
	mov	sp, bp
	pop	bp
	ret
_MAIN	endp

DRIVER_TEXT	ends
	end
