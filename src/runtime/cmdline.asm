; The command line: the words of the command tail in the PSP, and the
; program's path from the environment block.

RESULTMAX	equ	255

RTL_TEXT	segment	byte public 'CODE'
RTL_TEXT	ends
_DATA	segment	word public 'DATA'
	extrn	RT@PSP: word
_DATA	ends
_BSS	segment	word public 'DATA'
_BSS	ends
DGROUP	group	_DATA, _BSS

RTL_TEXT	segment	byte public 'CODE'
	assume	cs: RTL_TEXT, ds: DGROUP

	public	_PARAMCOUNT, _PARAMSTR

; Finds word DX (1-based) of the command tail: ES:SI := its first byte,
; CX := its length (0 when there are fewer words). ES := the PSP.
FINDWORD	proc	near
	mov	es, RT@PSP
	mov	cl, es:[80h]
	xor	ch, ch
	mov	si, 81h
	mov	di, si
	add	di, cx
fw_blank:
	cmp	si, di
	jae	fw_none
	cmp	byte ptr es:[si], ' '
	ja	fw_word
	inc	si
	jmp	short fw_blank
fw_word:
	mov	bx, si
fw_inword:
	inc	si
	cmp	si, di
	jae	fw_end
	cmp	byte ptr es:[si], ' '
	ja	fw_inword
fw_end:
	dec	dx
	jnz	fw_blank
	mov	cx, si
	sub	cx, bx
	mov	si, bx
	ret
fw_none:
	xor	cx, cx
	ret
FINDWORD	endp

; paramCount: INTEGER — the number of words on the command line.
_PARAMCOUNT	proc	far
	mov	es, RT@PSP
	mov	cl, es:[80h]
	xor	ch, ch
	mov	si, 81h
	xor	ax, ax
	xor	dl, dl
pc_next:
	jcxz	pc_done
	cmp	byte ptr es:[si], ' '
	ja	pc_inword
	xor	dl, dl
	jmp	short pc_step
pc_inword:
	or	dl, dl
	jnz	pc_step
	inc	ax
	mov	dl, 1
pc_step:
	inc	si
	dec	cx
	jmp	short pc_next
pc_done:
	ret
_PARAMCOUNT	endp

; The program's full path: ES:SI, CX (empty before MS-DOS 3.0 or without
; an environment). CX is cleared after function 30h, which returns a serial
; number in it.
PROGRAMPATH	proc	near
	mov	ah, 30h
	int	21h
	xor	cx, cx
	cmp	al, 3
	jb	pp_done
	mov	es, RT@PSP
	mov	ax, es:[2Ch]
	or	ax, ax
	jz	pp_done
	mov	es, ax
	xor	si, si
pp_string:
	cmp	byte ptr es:[si], 0
	je	pp_strings
pp_skip:
	inc	si
	cmp	byte ptr es:[si-1], 0
	jne	pp_skip
	jmp	short pp_string
pp_strings:
	add	si, 3
	mov	bx, si
pp_char:
	cmp	byte ptr es:[si], ' '
	jbe	pp_end
	inc	si
	jmp	short pp_char
pp_end:
	mov	cx, si
	sub	cx, bx
	mov	si, bx
pp_done:
	ret
PROGRAMPATH	endp

; paramStr(i): STRING — word i, or for 0 the program's path; at most 255
; characters. The result address stays.
_PARAMSTR	proc	far
	push	bp
	mov	bp, sp
	mov	dx, [bp+6]
	xor	cx, cx
	cmp	dx, 0
	jl	ps_copy
	jg	ps_word
	call	PROGRAMPATH
	jmp	short ps_copy
ps_word:
	call	FINDWORD
ps_copy:
	cmp	cx, RESULTMAX
	jbe	ps_fits
	mov	cx, RESULTMAX
ps_fits:
	push	ds
	push	es
	pop	ds
	les	di, [bp+8]
	cld
	mov	ax, cx
	stosw
	rep	movsb
	pop	ds
	pop	bp
	ret	2
_PARAMSTR	endp

RTL_TEXT	ends
	end
