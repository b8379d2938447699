; NEW sizes and placement from the top of a fresh segment, DISPOSE of two
; neighbours, a double DISPOSE (204), and NEW of a merged block.
	include	DRIVER.INC

DRIVER_TEXT	segment	byte public 'CODE'

SIZES	dw	1, 2, 3, 4, 5
SIZESEND	label	word


; DISPOSE(ES:AX, 4); writes ioResultRead.
FREEBLOCK	proc	near
	push	es
	push	ax
	mov	ax, 4
	push	ax
	call	far ptr __DISPOSE
	call	far ptr _IORESULTREAD
	call	PUTINT
	ret
FREEBLOCK	endp

_MAIN	proc	far
	public	@
@	label	far
	push	bp
	mov	bp, sp
	sub	sp, 2
	mov	si, offset SIZES
h_new:
	push	si
	mov	ax, cs:[si]
	push	ax
	call	far ptr __NEW
	mov	[bp-2], dx
	call	PUTINT
	pop	si
	add	si, 2
	cmp	si, offset SIZESEND
	jb	h_new
	call	PUTLN
	mov	es, [bp-2]
	mov	ax, 0FFF0h
	call	FREEBLOCK
	mov	es, [bp-2]
	mov	ax, 0FFF4h
	call	FREEBLOCK
	mov	es, [bp-2]
	mov	ax, 0FFF4h
	call	FREEBLOCK
	mov	ax, 8
	push	ax
	call	far ptr __NEW
	call	PUTINT
	call	PUTLN
	mov	sp, bp
	pop	bp
	ret
_MAIN	endp

DRIVER_TEXT	ends
	end
