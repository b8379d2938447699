; The heap behind NEW and DISPOSE: segments from MS-DOS, each with a header
; (offset 0: first free block, offset 2: next segment) and an ascending list
; of free blocks (offset 0: next free block, offset 2: size in bytes).
; Offset 0 links the list both in the header and in a block, so a
; predecessor is always "the word at ES:BX".

SEGPARAS	equ	4096
HEAPFULL	equ	203
BADPOINTER	equ	204
MCBOWNER	equ	1
MCBSIZE		equ	3

RTL_TEXT	segment	byte public 'CODE'
RTL_TEXT	ends
_DATA	segment	word public 'DATA'
	extrn	RT@IORESULT: word, RT@PSP: word
HEAPHEAD	dw	0
CHECKFLAG	db	0
_DATA	ends
_BSS	segment	word public 'DATA'
_BSS	ends
DGROUP	group	_DATA, _BSS

	extrn	RT@SETERR: far, RT@RUNERROR: far

RTL_TEXT	segment	byte public 'CODE'
	assume	cs: RTL_TEXT, ds: DGROUP

	public	__NEW, __NEW_WITH_CHECK, __DISPOSE, __NEW@HUGE, __DISPOSE@HUGE

; CX := the size at [bp+6] raised to a multiple of 4 (0 counts as 4).
; Carry set when it does not fit in a segment.
BLOCKSIZE	proc	near
	mov	cx, [bp+6]
	add	cx, 3
	jc	bs_done
	and	cx, 0FFFCh
	jnz	bs_done
	mov	cx, 4
bs_done:
	ret
BLOCKSIZE	endp

; First fit for CX bytes, from the front of the segment list: DX:AX := the
; block, carry set when none fits.
SEARCH	proc	near
	mov	dx, HEAPHEAD
sh_segment:
	or	dx, dx
	jz	sh_none
	mov	es, dx
	xor	bx, bx
sh_block:
	mov	si, es:[bx]
	or	si, si
	jz	sh_next
	mov	ax, es:[si+2]
	cmp	ax, cx
	je	sh_exact
	ja	sh_cut
	mov	bx, si
	jmp	short sh_block
sh_exact:
	mov	ax, es:[si]
	mov	es:[bx], ax
	mov	ax, si
	clc
	ret
sh_cut:
	sub	ax, cx
	mov	es:[si+2], ax
	add	ax, si
	clc
	ret
sh_next:
	mov	dx, es:[2]
	jmp	short sh_segment
sh_none:
	stc
	ret
SEARCH	endp

; A new heap segment at the front of the list, 64 KiB or the largest block
; MS-DOS has, if that holds CX bytes. Carry set when there is none.
GROW	proc	near
	mov	bx, SEGPARAS
	mov	ah, 48h
	int	21h
	jc	gr_small
	mov	bx, SEGPARAS
	jmp	short gr_got
gr_small:
	mov	ax, cx
	add	ax, 19
	rcr	ax, 1
	shr	ax, 1
	shr	ax, 1
	shr	ax, 1
	cmp	bx, ax
	jb	gr_fail
	mov	ah, 48h
	push	bx
	int	21h
	pop	bx
	jc	gr_fail
gr_got:
	mov	es, ax
	mov	word ptr es:[0], 4
	mov	dx, HEAPHEAD
	mov	es:[2], dx
	mov	word ptr es:[4], 0
	shl	bx, 1
	shl	bx, 1
	shl	bx, 1
	shl	bx, 1
	sub	bx, 4
	mov	es:[6], bx
	mov	HEAPHEAD, ax
	clc
	ret
gr_fail:
	stc
	ret
GROW	endp

; The allocation of _NEW and _NEW_WITH_CHECK (size at [bp+6]).
ALLOCATE	proc	near
	call	BLOCKSIZE
	jc	al_fail
	call	SEARCH
	jnc	al_done
	call	GROW
	jc	al_fail
	call	SEARCH
	jnc	al_done
al_fail:
	cmp	CHECKFLAG, 0
	je	al_nil
	; the report names this error, not one left pending by unchecked I/O
	mov	RT@IORESULT, HEAPFULL
	mov	ax, [bp+2]
	mov	dx, [bp+4]
	jmp	far ptr RT@RUNERROR
al_nil:
	mov	ax, HEAPFULL
	call	far ptr RT@SETERR
	xor	ax, ax
	xor	dx, dx
al_done:
	ret
ALLOCATE	endp

; _NEW(size): DX:AX := a new block; a failure sets ioResult 203.
__NEW	proc	far
	push	bp
	mov	bp, sp
	mov	CHECKFLAG, 0
	call	ALLOCATE
	pop	bp
	ret	2
__NEW	endp

; _NEW_WITH_CHECK(size): a failure is a run-time error at once.
__NEW_WITH_CHECK	proc	far
	push	bp
	mov	bp, sp
	mov	CHECKFLAG, 1
	call	ALLOCATE
	pop	bp
	ret	2
__NEW_WITH_CHECK	endp

; _DISPOSE(p, size): back into its segment's free list, merged with the
; neighbours it touches; anything that is not a heap block sets 204.
__DISPOSE	proc	far
	push	bp
	mov	bp, sp
	call	BLOCKSIZE
	jc	dp_bad
	mov	di, [bp+8]
	test	di, 3
	jnz	dp_bad
	cmp	di, 4
	jb	dp_bad
	mov	ax, [bp+10]
	mov	dx, HEAPHEAD
dp_segment:
	or	dx, dx
	jz	dp_bad
	mov	es, dx
	cmp	dx, ax
	je	dp_found
	mov	dx, es:[2]
	jmp	short dp_segment
dp_found:
	call	PASTEND
	jc	dp_bad
	xor	bx, bx
dp_walk:
	mov	si, es:[bx]
	or	si, si
	jz	dp_place
	cmp	si, di
	jae	dp_place
	mov	bx, si
	jmp	short dp_walk
dp_bad:
	mov	ax, BADPOINTER
	call	far ptr RT@SETERR
	jmp	short dp_done
dp_place:
	call	INSERT
dp_done:
	pop	bp
	ret	6
__DISPOSE	endp

; Carry set when the block ES:DI of CX bytes runs past the end of its heap
; segment, whose size in paragraphs the memory control block before it gives
; (at most 4096: 16 times it is 0 for a whole 64 KiB).
PASTEND	proc	near
	push	es
	mov	ax, es
	dec	ax
	mov	es, ax
	mov	ax, es:[MCBSIZE]
	pop	es
	shl	ax, 1
	shl	ax, 1
	shl	ax, 1
	shl	ax, 1
	or	ax, ax
	jz	pe_whole
	sub	ax, di
	jb	pe_past
	jmp	short pe_room
pe_whole:
	sub	ax, di
pe_room:
	cmp	ax, cx
	ret
pe_past:
	stc
	ret
PASTEND	endp

; Puts the block ES:DI of CX bytes between the free block (or header) ES:BX
; and the free block ES:SI (0: none), merging touching neighbours.
INSERT	proc	near
	or	bx, bx
	jz	in_after
	mov	ax, bx
	add	ax, es:[bx+2]
	jc	in_bad
	cmp	ax, di
	ja	in_bad
in_after:
	or	si, si
	jz	in_link
	mov	ax, di
	add	ax, cx
	jc	in_bad
	cmp	ax, si
	ja	in_bad
in_link:
	mov	es:[di], si
	mov	es:[di+2], cx
	mov	es:[bx], di
	or	bx, bx
	jz	in_next
	mov	ax, bx
	add	ax, es:[bx+2]
	cmp	ax, di
	jne	in_next
	add	es:[bx+2], cx
	mov	es:[bx], si
	mov	di, bx
in_next:
	or	si, si
	jz	in_done
	mov	ax, di
	add	ax, es:[di+2]
	cmp	ax, si
	jne	in_done
	mov	ax, es:[si+2]
	add	es:[di+2], ax
	mov	ax, es:[si]
	mov	es:[di], ax
in_done:
	ret
in_bad:
	mov	ax, BADPOINTER
	call	far ptr RT@SETERR
	ret
INSERT	endp

; _NEW@HUGE(paragraphs): DX:AX := a block of its own from MS-DOS.
__NEW@HUGE	proc	far
	push	bp
	mov	bp, sp
	mov	bx, [bp+6]
	mov	ah, 48h
	int	21h
	mov	dx, ax
	jnc	nh_done
	mov	ax, HEAPFULL
	call	far ptr RT@SETERR
	xor	dx, dx
nh_done:
	xor	ax, ax
	pop	bp
	ret	2
__NEW@HUGE	endp

; _DISPOSE@HUGE(p, paragraphs): gives the block back to MS-DOS. Only a block
; of this program of that size, as _NEW@HUGE gives it, is released: its
; memory control block, the paragraph before it, names the owner and size.
; Anything else, a block released already among them, sets 204.
__DISPOSE@HUGE	proc	far
	push	bp
	mov	bp, sp
	cmp	word ptr [bp+8], 0
	jne	dh_bad
	mov	ax, [bp+10]
	dec	ax
	mov	es, ax
	mov	ax, RT@PSP
	cmp	es:[MCBOWNER], ax
	jne	dh_bad
	mov	ax, [bp+6]
	cmp	es:[MCBSIZE], ax
	jne	dh_bad
	mov	es, [bp+10]
	mov	ah, 49h
	int	21h
	jnc	dh_done
dh_bad:
	mov	ax, BADPOINTER
	call	far ptr RT@SETERR
dh_done:
	pop	bp
	ret	6
__DISPOSE@HUGE	endp

RTL_TEXT	ends
	end
