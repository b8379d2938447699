; Strings and numbers on standard output, far procedures called from the
; main module with their texts in DGROUP.
	.8086
DGROUP	group	_DATA
_DATA	segment word public 'DATA'
crlf	db	13, 10
digits	db	6 dup (?)
_DATA	ends

STRS_TEXT	segment byte public 'CODE'
	assume	cs:STRS_TEXT, ds:DGROUP
	public	PUTSTR, PUTDEC, UPCASE, NEWLINE

; the zero-terminated text at DS:SI
PUTSTR	proc	far
	push	ax
	push	bx
	push	cx
	push	dx
	mov	dx, si
	mov	bx, si
count:	cmp	byte ptr [bx], 0
	je	counted
	inc	bx
	jmp	count
counted:	mov	cx, bx
	sub	cx, si
	mov	bx, 1
	mov	ah, 40h
	int	21h
	pop	dx
	pop	cx
	pop	bx
	pop	ax
	ret
PUTSTR	endp

NEWLINE	proc	far
	push	ax
	push	bx
	push	cx
	push	dx
	mov	ah, 40h
	mov	bx, 1
	mov	cx, 2
	mov	dx, offset crlf
	int	21h
	pop	dx
	pop	cx
	pop	bx
	pop	ax
	ret
NEWLINE	endp

; AX in signed decimal, then a blank
PUTDEC	proc	far
	push	ax
	push	bx
	push	cx
	push	dx
	push	si
	mov	si, offset digits + 6
	mov	byte ptr [si-1], ' '
	dec	si
	mov	bx, ax
	or	ax, ax
	jns	convert
	neg	ax
convert:	xor	dx, dx
	mov	cx, 10
	div	cx
	add	dl, '0'
	dec	si
	mov	[si], dl
	or	ax, ax
	jnz	convert
	or	bx, bx
	jns	write
	dec	si
	mov	byte ptr [si], '-'
write:	mov	dx, si
	mov	cx, offset digits + 6
	sub	cx, si
	mov	bx, 1
	mov	ah, 40h
	int	21h
	pop	si
	pop	dx
	pop	cx
	pop	bx
	pop	ax
	ret
PUTDEC	endp

; upper-cases the zero-terminated text at DS:SI in place
UPCASE	proc	far
	push	si
next:	mov	al, [si]
	or	al, al
	jz	done
	cmp	al, 'a'
	jb	keep
	cmp	al, 'z'
	ja	keep
	sub	al, 'a' - 'A'
	mov	[si], al
keep:	inc	si
	jmp	next
done:	pop	si
	ret
UPCASE	endp
STRS_TEXT	ends
	end
