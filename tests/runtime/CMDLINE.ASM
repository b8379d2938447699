; The command line: paramCount, then paramStr(i) in brackets for i from -1
; to paramCount + 1, then paramStr(0) again once the PSP names no
; environment block.
	include	DRIVER.INC

_DATA	segment	word public 'DATA'
	extrn	RT@PSP: word
_DATA	ends
_BSS	segment	word public 'DATA'
RESULT	dw	?
	db	255 dup (?)
_BSS	ends

DRIVER_TEXT	segment	byte public 'CODE'

; write('[', paramStr(AX), ']'); keeps SI.
PUTPARAM	proc	near
	push	si
	push	ds
	mov	bx, offset DGROUP:RESULT
	push	bx
	push	ax
	call	far ptr _PARAMSTR
	pop	ax
	pop	dx
	call	PUTBRK
	pop	si
	ret
PUTPARAM	endp

_MAIN	proc	far
	public	@
@	label	far
	push	bp
	mov	bp, sp
	call	far ptr _PARAMCOUNT
	push	ax
	call	PUTINT
	pop	si
	inc	si
	mov	ax, -1
cl_next:
	push	ax
	call	PUTPARAM
	pop	ax
	inc	ax
	cmp	ax, si
	jle	cl_next
	call	PUTLN
	mov	es, RT@PSP
	mov	word ptr es:[2Ch], 0
	xor	ax, ax
	call	PUTPARAM
	call	PUTLN
	mov	sp, bp
	pop	bp
	ret
_MAIN	endp

DRIVER_TEXT	ends
	end
