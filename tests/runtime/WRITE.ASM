; WRITE items: integers with widths and zero padding, characters, booleans,
; strings and reals, each followed by "|"; one line per kind. Last, integers
; turned into reals by @INTTOREAL and written, then the registers that all of
; them left on the 8087 stack (0).
	include	DRIVER.INC

DRIVER_TEXT	segment	byte public 'CODE'

INTS	label	word
	dw	42, 5
	dw	42, -5
	dw	-42, -5
	dw	0, 0
	dw	-32768, 0
	dw	7, -1
	dw	-7, 3
INTSEND	label	word
REALS	label	word
	dw	0866Eh, 0F01Bh, 021F9h, 04009h, 8, 2
	dw	00000h, 00000h, 00000h, 03FC0h, 0, 2
	dw	00000h, 00000h, 00000h, 0BFF8h, 0, 1
	dw	00000h, 00000h, 04A00h, 04093h, 0, 0
	dw	068F1h, 088E3h, 0F8B5h, 03EE4h, 10, 0
	dw	00000h, 00000h, 00000h, 00000h, 0, 0
	dw	09303h, 0AA00h, 0DD4Bh, 0FE4Dh, 12, 0
	dw	00000h, 05400h, 06F34h, 0419Dh, 0, 3
	dw	05555h, 05555h, 05555h, 03FE5h, 0, 5
	dw	0A9FCh, 0D2F1h, 0624Dh, 03F50h, 3, 0
	dw	05555h, 05555h, 05555h, 03FE5h, 0, 0
	dw	00000h, 00000h, 04A00h, 04093h, 3, 1
REALSEND	label	word
INTREALS	dw	-32768, -1, 0, 1, 32767, 32767, 1, 0, -1, -32768
INTREALSEND	label	word
AB	dw	2
	db	'AB'

; write('|') to OUTPUT.
BAR	proc	near
	push	ds
	lea	di, _OUTPUT
	push	di
	mov	ax, '|'
	push	ax
	xor	ax, ax
	push	ax
	call	far ptr __WRITE@CHAR
	call	far ptr __IOCHECK
	ret
BAR	endp

; The items of each kind in a row.
_MAIN	proc	far
	public	@
@	label	far
	push	bp
	mov	bp, sp
	mov	si, offset INTS
w_int:
	push	si
	push	ds
	lea	di, _OUTPUT
	push	di
	push	word ptr cs:[si]
	push	word ptr cs:[si+2]
	call	far ptr __WRITE@INT
	call	far ptr __IOCHECK
	call	BAR
	pop	si
	add	si, 4
	cmp	si, offset INTSEND
	jb	w_int
	call	PUTLN
	push	ds
	lea	di, _OUTPUT
	push	di
	push	cs
	mov	ax, offset AB
	push	ax
	mov	ax, 5
	push	ax
	call	far ptr __WRITE@STRING
	mov	ax, '|'
	push	ax
	xor	ax, ax
	push	ax
	call	far ptr __WRITE@CHAR
	push	cs
	mov	ax, offset AB
	push	ax
	mov	ax, 1
	push	ax
	call	far ptr __WRITE@STRING
	mov	ax, '|'
	push	ax
	xor	ax, ax
	push	ax
	call	far ptr __WRITE@CHAR
	mov	ax, 2
	push	ax
	xor	ax, ax
	push	ax
	call	far ptr __WRITE@BOOL
	mov	ax, '|'
	push	ax
	xor	ax, ax
	push	ax
	call	far ptr __WRITE@CHAR
	mov	ax, 0FF00h
	push	ax
	mov	ax, 6
	push	ax
	call	far ptr __WRITE@BOOL
	mov	ax, '|'
	push	ax
	xor	ax, ax
	push	ax
	call	far ptr __WRITE@CHAR
	mov	ax, 'x'
	push	ax
	mov	ax, 3
	push	ax
	call	far ptr __WRITE@CHAR
	call	far ptr __WRITE@LN
	call	far ptr __IOCHECK
	mov	si, offset REALS
w_real:
	push	si
	push	ds
	lea	di, _OUTPUT
	push	di
	push	word ptr cs:[si+6]
	push	word ptr cs:[si+4]
	push	word ptr cs:[si+2]
	push	word ptr cs:[si]
	push	word ptr cs:[si+8]
	push	word ptr cs:[si+10]
	call	far ptr __WRITE@REAL
	call	far ptr __IOCHECK
	call	BAR
	pop	si
	add	si, 12
	cmp	si, offset REALSEND
	jb	w_real
	call	PUTLN
	call	MARK87
	mov	si, offset INTREALS
w_conv:
	push	si
	push	ds
	lea	di, _OUTPUT
	push	di
	mov	ax, cs:[si]
	call	far ptr _@INTTOREAL
	sub	sp, 8
	mov	bx, sp
	fstp	qword ptr ss:[bx]
	fwait
	xor	ax, ax
	push	ax
	inc	ax
	push	ax
	call	far ptr __WRITE@REAL
	call	far ptr __IOCHECK
	call	BAR
	pop	si
	add	si, 2
	cmp	si, offset INTREALSEND
	jb	w_conv
	call	PUTGROWTH87
	call	PUTLN
	mov	sp, bp
	pop	bp
	ret
_MAIN	endp

DRIVER_TEXT	ends
	end
