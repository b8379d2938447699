; Files and the system: eof and eoln of a text file, ioResult, the
; file-exists test, getDate, getTime and getEnv. Only MS-DOS 2 services are
; used (3Dh, 3Eh, 2Ah, 2Ch); the environment is read from the PSP.

RESULTMAX	equ	255
NAMEMAX	equ	127

RTL_TEXT	segment	byte public 'CODE'
RTL_TEXT	ends
_DATA	segment	word public 'DATA'
	extrn	RT@IORESULT: word, RT@PSP: word
_DATA	ends
_BSS	segment	word public 'DATA'
_BSS	ends
DGROUP	group	_DATA, _BSS

	extrn	RT@PEEKBYTE: far, _EOFFILE: far, _IORESULTREAD: far

RTL_TEXT	segment	byte public 'CODE'
	assume	cs: RTL_TEXT, ds: DGROUP

	public	_EOF, _EOLN, _IORESULT, _FILEEXISTS, _GETDATE, _GETTIME, _GETENV

; eof(VAR f: TEXT): BOOLEAN — eofFile under Turbo Pascal's name.
_EOF	proc	far
	jmp	far ptr _EOFFILE
_EOF	endp

; ioResult: INTEGER — ioResultRead under Turbo Pascal's name.
_IORESULT	proc	far
	jmp	far ptr _IORESULTREAD
_IORESULT	endp

; eoln(VAR f: TEXT): BOOLEAN — the next byte ends a line (CR or LF) or the
; file (none, or Ctrl-Z); true also while an error is pending.
_EOLN	proc	far
	push	bp
	mov	bp, sp
	mov	al, 1
	cmp	RT@IORESULT, 0
	jne	el_done
	les	bx, [bp+6]
	call	far ptr RT@PEEKBYTE
	mov	ah, al
	mov	al, 1
	jc	el_done
	cmp	ah, 13
	je	el_done
	cmp	ah, 10
	je	el_done
	cmp	ah, 1Ah
	je	el_done
	xor	al, al
el_done:
	pop	bp
	ret	4
_EOLN	endp

; fileExists(name: STRING255): BOOLEAN — the file can be opened for
; reading (MS-DOS 3Dh, then closed). A name longer than 127 bytes is none.
_FILEEXISTS	proc	far
	push	bp
	mov	bp, sp
	sub	sp, NAMEMAX+1
	push	ds
	lds	si, [bp+6]
	mov	cx, [si]
	inc	si
	inc	si
	xor	al, al
	cmp	cx, NAMEMAX
	ja	fe_pop
	mov	ax, ss
	mov	es, ax
	lea	di, [bp-NAMEMAX-1]
	cld
	rep	movsb
	xor	al, al
	stosb
	mov	ax, ss
	mov	ds, ax
	lea	dx, [bp-NAMEMAX-1]
	mov	ax, 3D00h
	int	21h
	mov	bx, ax
	mov	al, 0
	jc	fe_pop
	mov	ah, 3Eh
	int	21h
	mov	al, 1
fe_pop:
	pop	ds
	mov	sp, bp
	pop	bp
	ret	4
_FILEEXISTS	endp

; Stores AL, widened to a word, at ES:DI.
STOREAL	proc	near
	xor	ah, ah
	mov	es:[di], ax
	ret
STOREAL	endp

; Stores CH, CL, DH and DL (each widened to a word) through the four far
; addresses at [bp+18], [bp+14], [bp+10] and [bp+6].
STORE4	proc	near
	mov	al, ch
	les	di, [bp+18]
	call	STOREAL
	mov	al, cl
	les	di, [bp+14]
	call	STOREAL
	mov	al, dh
	les	di, [bp+10]
	call	STOREAL
	mov	al, dl
	les	di, [bp+6]
	call	STOREAL
	ret
STORE4	endp

; getDate(VAR year, month, day, dayOfWeek: INTEGER) — MS-DOS 2Ah; the day
; of the week counts from 0 for Sunday.
_GETDATE	proc	far
	push	bp
	mov	bp, sp
	mov	ah, 2Ah
	int	21h
	les	di, [bp+18]
	mov	es:[di], cx
	mov	ch, 0
	mov	cl, dh
	mov	dh, dl
	mov	dl, al
	les	di, [bp+14]
	mov	es:[di], cx
	mov	al, dh
	les	di, [bp+10]
	call	STOREAL
	mov	al, dl
	les	di, [bp+6]
	call	STOREAL
	pop	bp
	ret	16
_GETDATE	endp

; getTime(VAR hour, minute, second, hundredth: INTEGER) — MS-DOS 2Ch.
_GETTIME	proc	far
	push	bp
	mov	bp, sp
	mov	ah, 2Ch
	int	21h
	call	STORE4
	pop	bp
	ret	16
_GETTIME	endp

; getEnv(name: STRING255): STRING255 — the value of the environment
; variable NAME (its name compared without regard to the case of a to z),
; or the empty string; at most 255 characters. The result address stays.
_GETENV	proc	far
	push	bp
	mov	bp, sp
	push	ds
	les	di, [bp+10]
	mov	word ptr es:[di], 0
	mov	es, RT@PSP
	mov	es, es:[2Ch]
	xor	di, di
ge_entry:
	cmp	byte ptr es:[di], 0
	je	ge_done
	lds	si, [bp+6]
	mov	cx, [si]
	inc	si
	inc	si
	jcxz	ge_skip
ge_compare:
	lodsb
	call	UPPER
	mov	ah, al
	mov	al, es:[di]
	call	UPPER
	cmp	al, ah
	jne	ge_skip
	inc	di
	loop	ge_compare
	cmp	byte ptr es:[di], '='
	jne	ge_skip
	inc	di
	push	es
	pop	ds
	mov	si, di
	les	di, [bp+10]
	mov	bx, di
	inc	di
	inc	di
	xor	cx, cx
	cld
ge_copy:
	lodsb
	or	al, al
	jz	ge_length
	cmp	cx, RESULTMAX
	je	ge_length
	stosb
	inc	cx
	jmp	short ge_copy
ge_length:
	mov	es:[bx], cx
	jmp	short ge_done
ge_skip:
	cmp	byte ptr es:[di], 0
	je	ge_next
	inc	di
	jmp	short ge_skip
ge_next:
	inc	di
	jmp	short ge_entry
ge_done:
	pop	ds
	pop	bp
	ret	4
_GETENV	endp

; AL := AL with a to z made upper case.
UPPER	proc	near
	cmp	al, 'a'
	jb	up_done
	cmp	al, 'z'
	ja	up_done
	sub	al, 'a' - 'A'
up_done:
	ret
UPPER	endp

RTL_TEXT	ends
	end
