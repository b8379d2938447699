; RESET of a missing file with the check that compiled code writes after it:
; the report names the address after the check call, the exit code is 2.
	include	DRIVER.INC

DRIVER_TEXT	segment	byte public 'CODE'

MISSING	dw	11
	db	'MISSING.TXT'

_MAIN	proc	far
	public	@
@	label	far
	push	bp
	mov	bp, sp
	sub	sp, 590
	push	ss
	lea	di, [bp-590]
	push	di
	push	cs
	mov	ax, offset MISSING
	push	ax
	call	far ptr _ASSIGNFILE
	push	ss
	lea	di, [bp-590]
	push	di
	call	far ptr _RESET
	call	far ptr __IOCHECK
	public	AFTERCHECK
AFTERCHECK	label	near
	mov	sp, bp
	pop	bp
	ret
_MAIN	endp

DRIVER_TEXT	ends
	end
