;program cgstrings(output);
;{ string stores: literals cut and whole, the runtime copy, concatenation, comparison }
;var s, u: string; t: string[5]; k: integer;
CGSTRINGS_TEXT	segment	byte public 'CODE'
CGSTRINGS_TEXT	ends

_DATA	segment	word public 'DATA'
_DATA	ends

DGROUP	group	_DATA, _BSS
	assume	cs: CGSTRINGS_TEXT, ds: DGROUP
_BSS	segment	word public 'DATA'
_@mainStackFrame	db	2 dup (?)
_S	db	257 dup (?)
_U	db	257 dup (?)
_T	db	7 dup (?)
	db	1 dup (?)
_K	db	2 dup (?)
;function cat(a, b: string): string;
;begin
_BSS	ends

CGSTRINGS_TEXT	segment	byte public 'CODE'
_CAT	proc	near
	push	bp
	mov	bp, sp
	sub	sp, _8
;  cat := a + b
	les	di, dword ptr [bp+8]
	push	es
	push	di
	lea	di, word ptr [bp-257]
	mov	bx, ss
	mov	es, bx
	mov	cx, 255
	call	far ptr __STRING@COPY1
	add	sp, 4
	les	di, dword ptr [bp+4]
	push	es
	push	di
	lea	di, word ptr [bp-514]
	mov	bx, ss
	mov	es, bx
	mov	cx, 255
	call	far ptr __STRING@COPY1
	add	sp, 4
;end;
	lea	di, [bp+-1026]
	push	ss
	push	di
	lea	di, word ptr [bp-257]
	push	ss
	push	di
	lea	di, word ptr [bp-514]
	push	ss
	push	di
	call	far ptr _@STRCAT
	les	di, dword ptr [bp+12]
	mov	cx, 255
	call	far ptr __STRING@COPY1
	add	sp, 4
_9:
	mov	sp, bp
_8	equ	1026
	pop	bp
	ret	8
_CAT	endp

;begin
	public	_CGSTRINGS
_CGSTRINGS	proc	far
	public	@
@	label	far
	push	bp
	mov	bp, sp
	mov	word ptr _@mainStackFrame, bp
	sub	sp, _5
;  s := 'Hello'; t := 'abcdefgh'; u := s + ', world';
	lea	di, word ptr _S
	mov	bx, ds
	mov	es, bx
	mov	si, offset _10
	cld
	mov	cx, 7
	db	2eh		; cs:
	rep movsb
	lea	di, word ptr _T
	mov	bx, ds
	mov	es, bx
	mov	si, offset _11
	cld
	mov	cx, 5
	mov	ax, cx
	stosw
	inc	si
	inc	si
	db	2eh		; cs:
	rep movsb
	lea	di, [bp+-264]
	push	ss
	push	di
	lea	di, word ptr _S
	push	ds
	push	di
	mov	di, offset _12
	push	cs
	push	di
	call	far ptr _@STRCAT
	lea	di, word ptr _U
	mov	bx, ds
	mov	es, bx
	mov	cx, 255
	call	far ptr __STRING@COPY1
	add	sp, 4
;  writeln(s, ' ', t, ' ', u, ' ', cat(s, t), ' ', t.length);
	lea	di, word ptr _OUTPUT
	push	ds
	push	di
	lea	di, word ptr _S
	push	ds
	push	di
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@STRING
	mov	ax, 32
	push	ax
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@CHAR
	lea	di, word ptr _T
	push	ds
	push	di
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@STRING
	mov	ax, 32
	push	ax
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@CHAR
	lea	di, word ptr _U
	push	ds
	push	di
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@STRING
	mov	ax, 32
	push	ax
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@CHAR
	lea	di, [bp+-257]
	push	ss
	push	di
	lea	di, word ptr _S
	push	ds
	push	di
	lea	di, word ptr _T
	push	ds
	push	di
	call	_CAT
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@STRING
	mov	ax, 32
	push	ax
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@CHAR
	push	word ptr _T
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@INT
	call	far ptr __WRITE@LN
	call	far ptr __IOCHECK
;  if s < u then writeln('less');
	lea	di, word ptr _U
	push	ds
	push	di
	lea	di, word ptr _S
	push	ds
	push	di
	call	far ptr __STRCMP
	or	ax, ax
	jl	_15
	jmp	_13
_15:
	lea	di, word ptr _OUTPUT
	push	ds
	push	di
	mov	di, offset _16
	push	cs
	push	di
	call	far ptr __WRITE@STRING@LNCK
_13:
;  if cat(s, '') = s then writeln('equal');
	lea	di, word ptr _S
	push	ds
	push	di
	lea	di, [bp+-257]
	push	ss
	push	di
	lea	di, word ptr _S
	push	ds
	push	di
	mov	di, offset _19
	push	cs
	push	di
	call	_CAT
	call	far ptr __STRCMP
	or	ax, ax
	je	_20
	jmp	_17
_20:
	lea	di, word ptr _OUTPUT
	push	ds
	push	di
	mov	di, offset _21
	push	cs
	push	di
	call	far ptr __WRITE@STRING@LNCK
_17:
;  k := 0;
	mov	word ptr _K, 0
;  while k < 5000 do begin s := u; k := k + 1 end;
_22:
	cmp	word ptr _K, 5000
	jl	_24
	jmp	_23
_24:
	lea	di, word ptr _U
	push	ds
	push	di
	lea	di, word ptr _S
	mov	bx, ds
	mov	es, bx
	mov	cx, 255
	call	far ptr __STRING@COPY1
	add	sp, 4
	inc	word ptr _K
	jmp	_22
_23:
;  writeln(k, ' ', s)
	lea	di, word ptr _OUTPUT
	push	ds
	push	di
	push	word ptr _K
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@INT
	mov	ax, 32
	push	ax
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@CHAR
	lea	di, word ptr _S
	push	ds
	push	di
;end.
	call	far ptr __WRITE@STRING@LNCK
_6:
	mov	sp, bp
_5	equ	264
	pop	bp
	ret	
_CGSTRINGS	endp

_21	dw	5
	db	101, 113, 117, 97, 108
_19	dw	0
_16	dw	4
	db	108, 101, 115, 115
_12	dw	7
	db	44, 32, 119, 111, 114, 108, 100
_11	dw	8
	db	97, 98, 99, 100, 101, 102, 103, 104
_10	dw	5
	db	72, 101, 108, 108, 111
CGSTRINGS_TEXT	ends

_BSS	segment	word public 'DATA'
	extrn	_OUTPUT: byte
_BSS	ends

	extrn	__STRING@COPY1: far
	extrn	__IOCHECK: far
	extrn	__WRITE@LN: far
	extrn	__WRITE@STRING@LNCK: far
	extrn	__WRITE@STRING: far
	extrn	__WRITE@INT: far
	extrn	__WRITE@CHAR: far
	extrn	_@START: far
	extrn	__STRCMP: far
	extrn	_@STRCAT: far
	end
