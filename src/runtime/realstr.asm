; Reals to text and back through the conversions of WRITE and READ:
; realToStr writes into a file record on the stack whose buffer becomes the
; result, valReal reads from one whose buffer holds the string. A pending
; I/O code is put aside meanwhile and given back afterwards, so neither
; depends on it or changes it.

FSTATE		equ	0
FHANDLE		equ	2
FCOUNT		equ	4
FPOS		equ	6
FBUFSIZE	equ	8
FNAME		equ	10
FDEVICE		equ	77
FBUFFER		equ	78
RECORDBYTES	equ	590
BUFBYTES	equ	512
OPENREAD	equ	3C57h
OPENWRITE	equ	3C58h
NOHANDLE	equ	0FFFFh
RESULTMAX	equ	255
MAXWIDTH	equ	255
MAXDECIMALS	equ	60
CTRLZ		equ	1Ah

RTL_TEXT	segment	byte public 'CODE'
RTL_TEXT	ends
_DATA	segment	word public 'DATA'
	extrn	RT@IORESULT: word
_DATA	ends
_BSS	segment	word public 'DATA'
_BSS	ends
DGROUP	group	_DATA, _BSS

	extrn	__WRITE@REAL: far, __READ@REAL: far

RTL_TEXT	segment	byte public 'CODE'
	assume	cs: RTL_TEXT, ds: DGROUP

	public	_REALTOSTR, _VALREAL

; The frame of both: the pending code, then the file record.
SAVEDCODE	equ	-2
FILEREC		equ	-2-RECORDBYTES
FRAME		equ	2+RECORDBYTES

; Sets up the file record in the frame in state AX, with CX bytes in its
; buffer to read (or CX free bytes to write); ES:BX := the record. The
; pending code is put aside.
MAKEFILE	proc	near
	mov	dx, ss
	mov	es, dx
	lea	bx, [bp+FILEREC]
	mov	es:[bx+FSTATE], ax
	mov	word ptr es:[bx+FHANDLE], NOHANDLE
	mov	es:[bx+FCOUNT], cx
	mov	word ptr es:[bx+FPOS], 0
	mov	word ptr es:[bx+FBUFSIZE], BUFBYTES
	mov	word ptr es:[bx+FNAME], 0
	mov	byte ptr es:[bx+FDEVICE], 0
	xor	ax, ax
	xchg	ax, RT@IORESULT
	mov	[bp+SAVEDCODE], ax
	ret
MAKEFILE	endp

; AX := the code the conversion left; the code put aside is pending again.
RESTORECODE	proc	near
	mov	ax, [bp+SAVEDCODE]
	xchg	ax, RT@IORESULT
	ret
RESTORECODE	endp

; AX := the value at [bp+SI], cut to 0..DX.
CLAMP	proc	near
	mov	ax, [bp+si]
	or	ax, ax
	jge	cl_low
	xor	ax, ax
cl_low:
	cmp	ax, dx
	jle	cl_done
	mov	ax, dx
cl_done:
	ret
CLAMP	endp

; realToStr(x: REAL; width, decimals: INTEGER): STRING255 — x as WRITE
; writes x:width:decimals (width cut to 0..255, decimals to 0..60); the
; result address stays.
_REALTOSTR	proc	far
	push	bp
	mov	bp, sp
	sub	sp, FRAME
	mov	ax, OPENWRITE
	mov	cx, BUFBYTES
	call	MAKEFILE
	push	es
	push	bx
	push	word ptr [bp+16]
	push	word ptr [bp+14]
	push	word ptr [bp+12]
	push	word ptr [bp+10]
	mov	si, 8
	mov	dx, MAXWIDTH
	call	CLAMP
	push	ax
	mov	si, 6
	mov	dx, MAXDECIMALS
	call	CLAMP
	push	ax
	call	far ptr __WRITE@REAL
	add	sp, 4
	call	RESTORECODE
	push	ds
	lea	si, [bp+FILEREC+FBUFFER]
	mov	cx, [bp+FILEREC+FPOS]
	cmp	cx, RESULTMAX
	jbe	rs_fits
	mov	cx, RESULTMAX
rs_fits:
	les	di, [bp+18]
	mov	ax, cx
	cld
	stosw
	mov	ax, ss
	mov	ds, ax
	rep	movsb
	pop	ds
	mov	sp, bp
	pop	bp
	ret	12
_REALTOSTR	endp

; valReal(s: STRING255; VAR v: REAL; VAR code: INTEGER) — s as a real in
; the syntax READ takes (sign, digits, a point and digits, an exponent),
; the whole string, without blanks before it: code := 0 and v := the value,
; or code := the position of the first character that does not fit and
; v := 0. Strings over 511 characters are cut there.
_VALREAL	proc	far
	push	bp
	mov	bp, sp
	sub	sp, FRAME
	push	ds
	lds	si, [bp+14]
	mov	cx, [si]
	inc	si
	inc	si
	cmp	cx, BUFBYTES-1
	jbe	vr_fits
	mov	cx, BUFBYTES-1
vr_fits:
	mov	ax, ss
	mov	es, ax
	lea	di, [bp+FILEREC+FBUFFER]
	mov	dx, cx
	cld
	rep	movsb
	mov	al, CTRLZ
	stosb
	pop	ds
	mov	cx, dx
	inc	cx
	mov	ax, OPENREAD
	call	MAKEFILE
	dec	cx
	jcxz	vr_bad
	cmp	byte ptr es:[bx+FBUFFER], ' '
	jbe	vr_bad
	push	cx
	push	es
	push	bx
	call	far ptr __READ@REAL
	add	sp, 4
	pop	cx
	call	RESTORECODE
	or	ax, ax
	jnz	vr_badvalue
	mov	ax, [bp+FILEREC+FPOS]
	cmp	ax, cx
	jb	vr_badvalue
	les	di, [bp+10]
	fstp	qword ptr es:[di]
	xor	ax, ax
	jmp	short vr_code
vr_bad:
	call	RESTORECODE
	fldz
vr_badvalue:
	fstp	st(0)
	les	di, [bp+10]
	xor	ax, ax
	mov	es:[di], ax
	mov	es:[di+2], ax
	mov	es:[di+4], ax
	mov	es:[di+6], ax
	mov	ax, [bp+FILEREC+FPOS]
	inc	ax
vr_code:
	les	di, [bp+6]
	mov	es:[di], ax
	fwait
	mov	sp, bp
	pop	bp
	ret	12
_VALREAL	endp

RTL_TEXT	ends
	end
