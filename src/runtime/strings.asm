; Counted strings: comparison, concatenation, assignment, and the services
; copyString, posChar, upCase, intToStr and minInt.

RESULTMAX	equ	255

RTL_TEXT	segment	byte public 'CODE'
RTL_TEXT	ends
_DATA	segment	word public 'DATA'
_DATA	ends
_BSS	segment	word public 'DATA'
_BSS	ends
DGROUP	group	_DATA, _BSS

RTL_TEXT	segment	byte public 'CODE'
	assume	cs: RTL_TEXT, ds: DGROUP

	public	RT@DIGITS
	public	__STRCMP, _@STRCAT, __STRING@COPY1, __STRING@COPY2
	public	_COPYSTRING, _POSCHAR, _UPCASE, _INTTOSTR, _MININT

; The decimal digits of the magnitude of AX, most significant first, at
; ES:DI (at most 5 bytes); CX := their number, DX := 1 for a negative value,
; else 0. Works on the negative magnitude so that -32768 converts. Keeps DI.
RT@DIGITS	proc	far
	push	bx
	push	si
	push	di
	xor	si, si
	or	ax, ax
	js	dg_neg
	neg	ax
	jmp	short dg_conv
dg_neg:
	inc	si
dg_conv:
	mov	bx, 10
	xor	cx, cx
dg_next:
	cwd
	idiv	bx
	neg	dx
	add	dl, '0'
	push	dx
	inc	cx
	or	ax, ax
	jnz	dg_next
	mov	bx, cx
	cld
dg_store:
	pop	ax
	stosb
	loop	dg_store
	mov	cx, bx
	mov	dx, si
	pop	di
	pop	si
	pop	bx
	ret
RT@DIGITS	endp

; _STRCMP(first a, second b): AX := b[i] - a[i] at the first difference,
; else length(b) - length(a).
__STRCMP	proc	far
	push	bp
	mov	bp, sp
	push	ds
	lds	si, [bp+10]
	les	di, [bp+6]
	cld
	lodsw
	mov	dx, es:[di]
	inc	di
	inc	di
	mov	cx, ax
	cmp	cx, dx
	jbe	sc_min
	mov	cx, dx
sc_min:
	sub	dx, ax
	jcxz	sc_lengths
	repe	cmpsb
	je	sc_lengths
	mov	al, es:[di-1]
	xor	ah, ah
	mov	dl, [si-1]
	xor	dh, dh
	sub	ax, dx
	jmp	short sc_done
sc_lengths:
	mov	ax, dx
sc_done:
	pop	ds
	pop	bp
	ret	8
__STRCMP	endp

; Appends the counted string at the far address [bp+SI] to ES:DI and adds
; its length to the word at ES:BX. Keeps DS.
APPEND	proc	near
	push	ds
	lds	si, [bp+si]
	cld
	lodsw
	mov	cx, ax
	add	es:[bx], ax
	rep	movsb
	pop	ds
	ret
APPEND	endp

; @STRCAT(result, first, second): result := first + second; the result
; address stays.
_@STRCAT	proc	far
	push	bp
	mov	bp, sp
	les	di, [bp+14]
	mov	bx, di
	mov	word ptr es:[di], 0
	inc	di
	inc	di
	mov	si, 10
	call	APPEND
	mov	si, 6
	call	APPEND
	pop	bp
	ret	8
_@STRCAT	endp

; _STRING@COPY1: ES:DI := the string at the far address on the stack, cut to
; CX characters; the source address stays; DS is kept.
__STRING@COPY1	proc	far
	mov	dx, 1
	jmp	far ptr __STRING@COPY2
__STRING@COPY1	endp

; _STRING@COPY2: as _STRING@COPY1 with DX bytes per element; the length word
; counts elements.
__STRING@COPY2	proc	far
	push	bp
	mov	bp, sp
	push	ds
	lds	si, [bp+6]
	cld
	lodsw
	cmp	ax, cx
	jbe	cp_fits
	mov	ax, cx
cp_fits:
	stosw
	mul	dx
	mov	cx, ax
	rep	movsb
	pop	ds
	pop	bp
	ret
__STRING@COPY2	endp

; copyString(s, index, count): STRING — characters index to
; index + count - 1 of s, those outside s left out, at most 255.
_COPYSTRING	proc	far
	push	bp
	mov	bp, sp
	push	ds
	lds	si, [bp+10]
	les	di, [bp+14]
	mov	bx, [si]
	mov	ax, [bp+8]
	mov	cx, [bp+6]
	cmp	cx, 0
	jg	cs_count
	xor	cx, cx
	mov	ax, 1
	jmp	short cs_copy
cs_count:
	add	cx, ax
	jno	cs_last
	mov	cx, 7FFFh
cs_last:
	dec	cx
	cmp	cx, bx
	jle	cs_cut
	mov	cx, bx
cs_cut:
	cmp	ax, 1
	jge	cs_first
	mov	ax, 1
cs_first:
	cmp	cx, ax
	jge	cs_some
	mov	cx, ax
	dec	cx
cs_some:
	sub	cx, ax
	inc	cx
	cmp	cx, RESULTMAX
	jbe	cs_copy
	mov	cx, RESULTMAX
cs_copy:
	add	si, ax
	inc	si
	cld
	mov	ax, cx
	stosw
	rep	movsb
	pop	ds
	pop	bp
	ret	8
_COPYSTRING	endp

; posChar(c, s): INTEGER — position of the first c in s, 0 if none.
_POSCHAR	proc	far
	push	bp
	mov	bp, sp
	les	di, [bp+6]
	mov	cx, es:[di]
	mov	bx, cx
	add	di, 2
	mov	al, [bp+10]
	xor	dx, dx
	jcxz	pc_none
	cld
	repne	scasb
	jne	pc_none
	sub	bx, cx
	mov	dx, bx
pc_none:
	mov	ax, dx
	pop	bp
	ret	6
_POSCHAR	endp

; upCase(c): CHAR
_UPCASE	proc	far
	push	bp
	mov	bp, sp
	mov	al, [bp+6]
	cmp	al, 'a'
	jb	uc_done
	cmp	al, 'z'
	ja	uc_done
	sub	al, 'a'-'A'
uc_done:
	pop	bp
	ret	2
_UPCASE	endp

; intToStr(value, VAR s): s := the value in decimal.
_INTTOSTR	proc	far
	push	bp
	mov	bp, sp
	les	di, [bp+6]
	mov	bx, di
	inc	di
	inc	di
	mov	ax, [bp+10]
	or	ax, ax
	jns	is_digits
	mov	byte ptr es:[di], '-'
	inc	di
is_digits:
	call	far ptr RT@DIGITS
	add	cx, dx
	mov	es:[bx], cx
	pop	bp
	ret	6
_INTTOSTR	endp

; minInt(a, b): INTEGER — the smaller.
_MININT	proc	far
	push	bp
	mov	bp, sp
	mov	ax, [bp+8]
	cmp	ax, [bp+6]
	jle	mi_done
	mov	ax, [bp+6]
mi_done:
	pop	bp
	ret	4
_MININT	endp

RTL_TEXT	ends
	end
