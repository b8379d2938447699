; The string routines of the standard library: length, pos, concat,
; insert and delete (function and procedure forms), upper and lower case,
; str and val for integers, and Shift-JIS aware length, copy, upper and
; lower case and pos. Strings are taken by their far address, so a string of any
; capacity can be passed; results are at most 255 characters, cut there.

RESULTMAX	equ	255

RTL_TEXT	segment	byte public 'CODE'
RTL_TEXT	ends
_DATA	segment	word public 'DATA'
_DATA	ends
_BSS	segment	word public 'DATA'
_BSS	ends
DGROUP	group	_DATA, _BSS

	extrn	_INTTOSTR: far

RTL_TEXT	segment	byte public 'CODE'
	assume	cs: RTL_TEXT, ds: DGROUP

	public	_LENGTH, _POS, _CONCAT, _INSERTSTRING, _DELETESTRING
	public	_INSERT, _DELETE, _UPPERCASE, _LOWERCASE, _STR, _VAL
	public	_SJISLENGTH, _SJISCOPY, _SJISUPPERCASE, _SJISLOWERCASE, _SJISPOS

; length(s: STRING255): INTEGER.
_LENGTH	proc	far
	push	bp
	mov	bp, sp
	les	bx, [bp+6]
	mov	ax, es:[bx]
	pop	bp
	ret	4
_LENGTH	endp

; pos(sub, s: STRING255): INTEGER — the position of the first occurrence
; of sub in s, 0 when there is none or sub is empty.
_POS	proc	far
	push	bp
	mov	bp, sp
	push	ds
	les	di, [bp+6]
	lds	si, [bp+10]
	mov	dx, [si]
	mov	cx, es:[di]
	xor	ax, ax
	or	dx, dx
	jz	ps_done
	sub	cx, dx
	jb	ps_done
	inc	cx
	inc	si
	inc	si
	mov	bx, di
	inc	di
	inc	di
	cld
ps_try:
	push	cx
	push	si
	push	di
	mov	cx, dx
	repe	cmpsb
	pop	di
	pop	si
	pop	cx
	je	ps_found
	inc	di
	loop	ps_try
	jmp	short ps_done
ps_found:
	mov	ax, di
	sub	ax, bx
	dec	ax
ps_done:
	pop	ds
	pop	bp
	ret	8
_POS	endp

; Appends CX bytes from DS:SI to the string at ES:BX (ES:DI its end), cut
; so that the string stays within RESULTMAX characters.
APPENDCUT	proc	near
	mov	ax, RESULTMAX
	sub	ax, es:[bx]
	cmp	cx, ax
	jbe	ac_fits
	mov	cx, ax
ac_fits:
	add	es:[bx], cx
	cld
	rep	movsb
	ret
APPENDCUT	endp

; ES:BX, ES:DI := the result area at [bp+AX], emptied.
STARTRESULT	proc	near
	mov	si, ax
	les	bx, [bp+si]
	mov	word ptr es:[bx], 0
	lea	di, [bx+2]
	ret
STARTRESULT	endp

; Appends CX characters of the string at the far address [bp+DX], from
; the one SI characters after its first, to the result at ES:BX; nothing
; when CX <= 0.
APPENDPART	proc	near
	or	cx, cx
	jle	ap_none
	push	ds
	push	bx
	mov	bx, si
	mov	si, dx
	lds	si, [bp+si]
	lea	si, [bx+si+2]
	pop	bx
	call	APPENDCUT
	pop	ds
ap_none:
	ret
APPENDPART	endp

; Appends the whole string at the far address [bp+DX] to the result.
APPENDALL	proc	near
	push	ds
	mov	si, dx
	lds	si, [bp+si]
	lodsw
	mov	cx, ax
	call	APPENDCUT
	pop	ds
	ret
APPENDALL	endp

; AX := the length of the string at the far address [bp+DX].
LENGTHAT	proc	near
	push	ds
	mov	si, dx
	lds	si, [bp+si]
	mov	ax, [si]
	pop	ds
	ret
LENGTHAT	endp

; concat(a, b: STRING255): STRING255 — a followed by b.
_CONCAT	proc	far
	push	bp
	mov	bp, sp
	mov	ax, 14
	call	STARTRESULT
	mov	dx, 10
	call	APPENDALL
	mov	dx, 6
	call	APPENDALL
	pop	bp
	ret	8
_CONCAT	endp

; insertString(source, s: STRING255; index: INTEGER): STRING255 — s with
; source inserted before character index (index below 1 counts as 1,
; beyond the end as the end).
_INSERTSTRING	proc	far
	push	bp
	mov	bp, sp
	mov	dx, 8
	call	LENGTHAT
	mov	cx, [bp+6]
	cmp	cx, 1
	jge	is_low
	mov	cx, 1
is_low:
	inc	ax
	cmp	cx, ax
	jle	is_high
	mov	cx, ax
is_high:
	mov	[bp+6], cx
	mov	ax, 16
	call	STARTRESULT
	mov	cx, [bp+6]
	dec	cx
	xor	si, si
	mov	dx, 8
	call	APPENDPART
	mov	dx, 12
	call	APPENDALL
	mov	dx, 8
	call	LENGTHAT
	mov	si, [bp+6]
	mov	cx, ax
	sub	cx, si
	inc	cx
	dec	si
	call	APPENDPART
	pop	bp
	ret	10
_INSERTSTRING	endp

; deleteString(s: STRING255; index, count: INTEGER): STRING255 — s without
; characters index to index + count - 1; s itself when index is outside
; 1..length or count <= 0.
_DELETESTRING	proc	far
	push	bp
	mov	bp, sp
	mov	ax, 14
	call	STARTRESULT
	mov	dx, 10
	call	LENGTHAT
	mov	cx, [bp+8]
	cmp	cx, 1
	jl	ds_whole
	cmp	cx, ax
	jg	ds_whole
	cmp	word ptr [bp+6], 0
	jle	ds_whole
	dec	cx
	xor	si, si
	call	APPENDPART
	mov	dx, 10
	call	LENGTHAT
	mov	si, [bp+8]
	dec	si
	add	si, [bp+6]
	jo	ds_done
	mov	cx, ax
	sub	cx, si
	call	APPENDPART
	jmp	short ds_done
ds_whole:
	call	APPENDALL
ds_done:
	pop	bp
	ret	8
_DELETESTRING	endp

; Copies the result at SS:[bp-258] (a counted string of at most 255
; characters) into the STRING255 at the far address [bp+SI].
COPYBACK	proc	near
	push	ds
	les	di, [bp+si]
	mov	ax, ss
	mov	ds, ax
	lea	si, [bp-258]
	mov	cx, [si]
	add	cx, 2
	cld
	rep	movsb
	pop	ds
	ret
COPYBACK	endp

; insert(source: STRING255; VAR s: STRING255; index: INTEGER) — s :=
; insertString(source, s, index).
_INSERT	proc	far
	push	bp
	mov	bp, sp
	sub	sp, 258
	push	ss
	lea	ax, [bp-258]
	push	ax
	push	word ptr [bp+14]
	push	word ptr [bp+12]
	push	word ptr [bp+10]
	push	word ptr [bp+8]
	push	word ptr [bp+6]
	call	far ptr _INSERTSTRING
	mov	si, 8
	call	COPYBACK
	mov	sp, bp
	pop	bp
	ret	10
_INSERT	endp

; delete(VAR s: STRING255; index, count: INTEGER) — s := deleteString(s,
; index, count).
_DELETE	proc	far
	push	bp
	mov	bp, sp
	sub	sp, 258
	push	ss
	lea	ax, [bp-258]
	push	ax
	push	word ptr [bp+12]
	push	word ptr [bp+10]
	push	word ptr [bp+8]
	push	word ptr [bp+6]
	call	far ptr _DELETESTRING
	mov	si, 10
	call	COPYBACK
	mov	sp, bp
	pop	bp
	ret	8
_DELETE	endp

; The tail of the case routines, jumped to from their entry: the result
; := the string argument (its first 255 bytes) with each byte in DL..DH
; moved by AL (added); when AH is not 0 the two bytes of a Shift-JIS
; double-byte character are copied as they are. Returns far.
MAPCASE	proc	near
	push	bp
	mov	bp, sp
	push	ax
	mov	ax, 10
	call	STARTRESULT
	pop	ax
	push	ds
	lds	si, [bp+6]
	mov	cx, [si]
	inc	si
	inc	si
	cmp	cx, RESULTMAX
	jbe	mc_fits
	mov	cx, RESULTMAX
mc_fits:
	mov	es:[bx], cx
	mov	bl, ah
	mov	ah, al
	cld
	jcxz	mc_done
mc_next:
	lodsb
	or	bl, bl
	jz	mc_map
	call	ISLEAD
	jnc	mc_map
	stosb
	dec	cx
	jz	mc_done
	movsb
	jmp	short mc_count
mc_map:
	cmp	al, dl
	jb	mc_store
	cmp	al, dh
	ja	mc_store
	add	al, ah
mc_store:
	stosb
mc_count:
	loop	mc_next
mc_done:
	pop	ds
	pop	bp
	retf	4
MAPCASE	endp

; upperCase(s: STRING255): STRING255 — a to z made A to Z, byte by byte.
_UPPERCASE	proc	far
	mov	dx, 'z' * 256 + 'a'
	mov	al, 'A' - 'a'
	mov	ah, 0
	jmp	MAPCASE
_UPPERCASE	endp

; lowerCase(s: STRING255): STRING255 — A to Z made a to z, byte by byte.
_LOWERCASE	proc	far
	mov	dx, 'Z' * 256 + 'A'
	mov	al, 'a' - 'A'
	mov	ah, 0
	jmp	MAPCASE
_LOWERCASE	endp

; CF := AL is the first byte of a Shift-JIS double-byte character (81h to
; 9Fh or E0h to FCh).
ISLEAD	proc	near
	cmp	al, 81h
	jb	il_no
	cmp	al, 9Fh
	jbe	il_yes
	cmp	al, 0E0h
	jb	il_no
	cmp	al, 0FCh
	ja	il_no
il_yes:
	stc
	ret
il_no:
	clc
	ret
ISLEAD	endp

; DS:SI and CX (the bytes left, not 0) := past the character at DS:SI, one
; byte or the two of a double-byte character (a lead byte at the end alone).
SJISNEXT	proc	near
	lodsb
	dec	cx
	call	ISLEAD
	jnc	sn_done
	jcxz	sn_done
	inc	si
	dec	cx
sn_done:
	ret
SJISNEXT	endp

; sjisLength(s: STRING255): INTEGER — the number of characters, a
; double-byte character counting once (a lead byte at the very end counts
; as a character of its own).
_SJISLENGTH	proc	far
	push	bp
	mov	bp, sp
	push	ds
	lds	si, [bp+6]
	mov	cx, [si]
	inc	si
	inc	si
	xor	dx, dx
	cld
sl_next:
	jcxz	sl_done
	inc	dx
	call	SJISNEXT
	jmp	short sl_next
sl_done:
	mov	ax, dx
	pop	ds
	pop	bp
	ret	4
_SJISLENGTH	endp

; sjisCopy(s: STRING255; index, count: INTEGER): STRING255 — characters
; index to index + count - 1 of s, counted as sjisLength counts them, so
; that no double-byte character is cut in half; at most 255 bytes.
_SJISCOPY	proc	far
	push	bp
	mov	bp, sp
	mov	ax, [bp+8]
	add	ax, [bp+6]
	jno	sc_end
	mov	ax, 7FFFh
sc_end:
	mov	[bp+6], ax
	mov	ax, 14
	call	STARTRESULT
	push	ds
	lds	si, [bp+10]
	mov	cx, [si]
	inc	si
	inc	si
	mov	dx, 1
	cld
sc_next:
	jcxz	sc_done
	cmp	dx, [bp+6]
	jge	sc_done
	lodsb
	dec	cx
	xor	ah, ah
	call	ISLEAD
	jnc	sc_take
	jcxz	sc_take
	inc	si
	dec	cx
	inc	ah
sc_take:
	cmp	dx, [bp+8]
	jl	sc_skip
	push	ax
	mov	al, ah
	xor	ah, ah
	add	ax, es:[bx]
	cmp	ax, RESULTMAX
	pop	ax
	jae	sc_done
	stosb
	inc	word ptr es:[bx]
	or	ah, ah
	jz	sc_skip
	mov	al, [si-1]
	stosb
	inc	word ptr es:[bx]
sc_skip:
	inc	dx
	jmp	short sc_next
sc_done:
	pop	ds
	pop	bp
	ret	8
_SJISCOPY	endp

; sjisUpperCase(s: STRING255): STRING255 — a to z made A to Z, the two
; bytes of a double-byte character left as they are; the first 255 bytes.
_SJISUPPERCASE	proc	far
	mov	dx, 'z' * 256 + 'a'
	mov	al, 'A' - 'a'
	mov	ah, 1
	jmp	MAPCASE
_SJISUPPERCASE	endp

; sjisLowerCase(s: STRING255): STRING255 — A to Z made a to z, the two
; bytes of a double-byte character left as they are; the first 255 bytes.
_SJISLOWERCASE	proc	far
	mov	dx, 'Z' * 256 + 'A'
	mov	al, 'a' - 'A'
	mov	ah, 1
	jmp	MAPCASE
_SJISLOWERCASE	endp

; sjisPos(sub, s: STRING255): INTEGER — the position, in characters as
; sjisLength counts them, of the first occurrence of sub in s that starts
; where a character of s starts; 0 when there is none or sub is empty.
_SJISPOS	proc	far
	push	bp
	mov	bp, sp
	push	ds
	les	di, [bp+10]
	mov	bx, es:[di]
	lds	si, [bp+6]
	mov	cx, [si]
	inc	si
	inc	si
	xor	dx, dx
	or	bx, bx
	jz	sp_none
	cld
sp_try:
	cmp	cx, bx
	jb	sp_none
	inc	dx
	push	cx
	push	si
	mov	cx, bx
	les	di, [bp+10]
	inc	di
	inc	di
	repe	cmpsb
	pop	si
	pop	cx
	je	sp_found
	call	SJISNEXT
	jmp	short sp_try
sp_none:
	xor	dx, dx
sp_found:
	mov	ax, dx
	pop	ds
	pop	bp
	ret	8
_SJISPOS	endp

; str(value: INTEGER; VAR s: STRING255) — intToStr under Turbo Pascal's
; name (without its width).
_STR	proc	far
	jmp	far ptr _INTTOSTR
_STR	endp

; val(s: STRING255; VAR v: INTEGER; VAR code: INTEGER) — s as a decimal
; integer: an optional sign and at least one digit, the whole string, in
; -32768..32767. code := 0 and v := the value, or code := the position of
; the first character that does not fit (length + 1 when the string ends
; too soon) and v := 0.
_VAL	proc	far
	push	bp
	mov	bp, sp
	push	ds
	lds	si, [bp+14]
	mov	cx, [si]
	inc	si
	inc	si
	mov	bx, si
	xor	di, di
	xor	dx, dx
	cld
	jcxz	vl_bad
	mov	al, [si]
	cmp	al, '-'
	jne	vl_plus
	inc	dx
	jmp	short vl_sign
vl_plus:
	cmp	al, '+'
	jne	vl_digit
vl_sign:
	inc	si
	dec	cx
	jcxz	vl_bad
vl_digit:
	mov	al, [si]
	sub	al, '0'
	jb	vl_bad
	cmp	al, 9
	ja	vl_bad
	; di := di * 10 - digit (the negative magnitude, so -32768 fits)
	push	dx
	mov	ax, 10
	imul	di
	pop	dx
	jo	vl_bad
	mov	di, ax
	mov	al, [si]
	sub	al, '0'
	cbw
	sub	di, ax
	jo	vl_bad
	inc	si
	loop	vl_digit
	or	dx, dx
	jnz	vl_done
	neg	di
	jo	vl_badlast
vl_done:
	xor	ax, ax
	jmp	short vl_store
vl_badlast:
	dec	si
vl_bad:
	mov	ax, si
	sub	ax, bx
	inc	ax
	xor	di, di
vl_store:
	pop	ds
	les	bx, [bp+6]
	mov	es:[bx], ax
	les	bx, [bp+10]
	mov	es:[bx], di
	pop	bp
	ret	12
_VAL	endp

RTL_TEXT	ends
	end
