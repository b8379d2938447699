; NEW sizes and placement from the top of a fresh segment, DISPOSE of two
; neighbours, a double DISPOSE (204), and NEW of a merged block; sizes and
; addresses that are refused; HUGE blocks; a heap segment smaller than 64 KiB;
; and the exhausted heap.
	include	DRIVER.INC

_DATA	segment	word public 'DATA'
	extrn	RT@IORESULT: word, RT@PSP: word
_DATA	ends
_BSS	segment	word public 'DATA'
HEAPSEG	dw	?
HUGESEG	dw	?
LASTBLOCK	dd	?
_BSS	ends

HUGEPARAS	equ	8192

DRIVER_TEXT	segment	byte public 'CODE'

SIZES	dw	1, 2, 3, 4, 5
SIZESEND	label	word
; DISPOSE(offset in the heap segment or, for segment 0, in DGROUP, size):
; misaligned, in the header, past the end of the segment, outside the heap.
BADBLOCKS	dw	1, 0FFF2h, 4, 1, 0, 4, 1, 0FFFCh, 8, 0, 4, 4
BADBLOCKSEND	label	word
; DISPOSE@HUGE(the program's block (0) or the HUGE block (1), paragraphs).
HUGEFREES	dw	0, 1, 1, HUGEPARAS-1, 1, HUGEPARAS, 1, HUGEPARAS
HUGEFREESEND	label	word
; Bytes of the HUGE block: paragraph, offset, value.
HUGEBYTES	dw	0, 0, 1, 4096, 0, 2, HUGEPARAS-1, 15, 3
HUGEBYTESEND	label	word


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
	mov	ax, [bp-2]
	mov	HEAPSEG, ax
	call	REFUSED
	call	HUGE
	call	SMALLSEG
	call	EXHAUST
	mov	sp, bp
	pop	bp
	ret
_MAIN	endp

; NEW(AX), written with the code it left; DX:AX := the block.
NEWCODE	proc	near
	push	ax
	call	far ptr __NEW
	push	dx
	push	ax
	call	PUTIO
	pop	ax
	pop	dx
	ret
NEWCODE	endp

; NEW of 65533 bytes (more than a segment) is 203; two NEWs of 0 bytes lie
; 4 bytes apart, the second below the first; the bad DISPOSEs are 204 each.
REFUSED	proc	near
	mov	ax, 65533
	call	NEWCODE
	xor	ax, ax
	call	NEWCODE
	push	ax
	xor	ax, ax
	call	NEWCODE
	pop	bx
	sub	ax, bx
	call	PUTINT
	mov	si, offset BADBLOCKS
rf_next:
	push	si
	mov	ax, ds
	cmp	word ptr cs:[si], 0
	je	rf_segment
	mov	ax, HEAPSEG
rf_segment:
	push	ax
	push	word ptr cs:[si+2]
	push	word ptr cs:[si+4]
	call	far ptr __DISPOSE
	call	PUTIO
	pop	si
	add	si, 6
	cmp	si, offset BADBLOCKSEND
	jb	rf_next
	call	PUTLN
	ret
REFUSED	endp

; ES:BX := the byte of the HUGE block that the entry at CS:SI names.
HUGEBYTE	proc	near
	mov	ax, HUGESEG
	add	ax, cs:[si]
	mov	es, ax
	mov	bx, cs:[si+2]
	ret
HUGEBYTE	endp

; NEW@HUGE of 128 KiB: offset 0, code 0; bytes 1, 2 and 3 stored at the
; first paragraph, at 64 KiB and at the last byte, read back as 1 2 3; its
; DISPOSE (0); a second NEW@HUGE gets the same block back (1); DISPOSE with
; an offset, of DGROUP (no block of its own), of the program's own block and
; with the wrong size (204 each); its DISPOSE (0) and a second one (204);
; NEW@HUGE of 65535 paragraphs is 203 with segment 0.
HUGE	proc	near
	mov	ax, HUGEPARAS
	push	ax
	call	far ptr __NEW@HUGE
	mov	HUGESEG, dx
	call	PUTINT
	call	PUTIO
	mov	si, offset HUGEBYTES
hg_store:
	call	HUGEBYTE
	mov	al, cs:[si+4]
	mov	es:[bx], al
	add	si, 6
	cmp	si, offset HUGEBYTESEND
	jb	hg_store
	mov	si, offset HUGEBYTES
hg_load:
	call	HUGEBYTE
	mov	al, es:[bx]
	xor	ah, ah
	call	PUTINT
	add	si, 6
	cmp	si, offset HUGEBYTESEND
	jb	hg_load
	push	HUGESEG
	xor	ax, ax
	push	ax
	mov	ax, HUGEPARAS
	push	ax
	call	far ptr __DISPOSE@HUGE
	call	PUTIO
	mov	ax, HUGEPARAS
	push	ax
	call	far ptr __NEW@HUGE
	xor	ax, ax
	cmp	dx, HUGESEG
	jne	hg_other
	inc	ax
hg_other:
	call	PUTINT
	push	HUGESEG
	mov	ax, 4
	push	ax
	mov	ax, HUGEPARAS
	push	ax
	call	far ptr __DISPOSE@HUGE
	call	PUTIO
	push	ds
	xor	ax, ax
	push	ax
	inc	ax
	push	ax
	call	far ptr __DISPOSE@HUGE
	call	PUTIO
	mov	si, offset HUGEFREES
hg_free:
	push	si
	mov	ax, RT@PSP
	cmp	word ptr cs:[si], 0
	je	hg_block
	mov	ax, HUGESEG
hg_block:
	push	ax
	xor	ax, ax
	push	ax
	push	word ptr cs:[si+2]
	call	far ptr __DISPOSE@HUGE
	call	PUTIO
	pop	si
	add	si, 4
	cmp	si, offset HUGEFREESEND
	jb	hg_free
	mov	ax, 0FFFFh
	push	ax
	call	far ptr __NEW@HUGE
	push	dx
	call	PUTIO
	pop	ax
	call	PUTINT
	call	PUTLN
	ret
HUGE	endp

SMALLPARAS	equ	4094
SMALLSIZE	equ	65496

; With only 4094 paragraphs left to MS-DOS (the driver holds the rest), NEW of
; 65496 bytes, which the first segment cannot hold, gets a heap segment of
; those 4094 paragraphs (65504 bytes): code 0, the block at offset 8.
; DISPOSE at FFE0h, the end of that segment, is 204; DISPOSE of the block,
; which reaches the end exactly, is 0. Then the driver's memory is released.
SMALLSEG	proc	near
	mov	bx, 0FFFFh
	mov	ah, 48h
	int	21h
	sub	bx, SMALLPARAS+1
	mov	ah, 48h
	int	21h
	push	ax
	mov	ax, SMALLSIZE
	call	NEWCODE
	push	dx
	push	ax
	call	PUTINT
	pop	ax
	pop	dx
	push	dx
	push	ax
	push	dx
	mov	ax, 0FFE0h
	push	ax
	mov	ax, 4
	push	ax
	call	far ptr __DISPOSE
	call	PUTIO
	mov	ax, SMALLSIZE
	push	ax
	call	far ptr __DISPOSE
	call	PUTIO
	pop	es
	mov	ah, 49h
	int	21h
	call	PUTLN
	ret
SMALLSEG	endp

; NEW of 65532 bytes until the heap is exhausted (203); after DISPOSE of
; the last block (0) the same NEW succeeds (0) with that block again (1).
EXHAUST	proc	near
ex_next:
	mov	word ptr LASTBLOCK, ax
	mov	word ptr LASTBLOCK+2, dx
	mov	ax, 0FFFCh
	push	ax
	call	far ptr __NEW
	cmp	RT@IORESULT, 0
	je	ex_next
	call	PUTIO
	push	word ptr LASTBLOCK+2
	push	word ptr LASTBLOCK
	mov	ax, 0FFFCh
	push	ax
	call	far ptr __DISPOSE
	call	PUTIO
	mov	ax, 0FFFCh
	call	NEWCODE
	xor	ax, ax
	cmp	dx, word ptr LASTBLOCK+2
	jne	ex_other
	inc	ax
ex_other:
	call	PUTINT
	call	PUTLN
	ret
EXHAUST	endp

DRIVER_TEXT	ends
	end
