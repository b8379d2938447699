; Text files: the file records INPUT and OUTPUT, assigning, opening and
; closing, and the buffered byte transfer that the read and write routines use.
;
; File record (590 bytes): state, handle, count, position, bufferSize,
; name (length word, 64 bytes, NUL), device flag, 512-byte buffer.
; Internal routines take the record in ES:BX, expect DS = DGROUP and keep
; every register except AX and the flags.

FSTATE		equ	0
FHANDLE		equ	2
FCOUNT		equ	4
FPOS		equ	6
FBUFSIZE	equ	8
FNAME		equ	10
FDEVICE		equ	77
FBUFFER		equ	78
NAMEMAX		equ	64
BUFBYTES	equ	512
CLOSED		equ	3C56h
OPENREAD	equ	3C57h
OPENWRITE	equ	3C58h
NOHANDLE	equ	0FFFFh
PATHNOTFOUND	equ	3

RTL_TEXT	segment	byte public 'CODE'
RTL_TEXT	ends
_DATA	segment	word public 'DATA'
	extrn	RT@IORESULT: word
_DATA	ends
_BSS	segment	word public 'DATA'
	public	_INPUT, _OUTPUT
_INPUT	db	590 dup (?)
_OUTPUT	db	590 dup (?)
_BSS	ends
DGROUP	group	_DATA, _BSS

	extrn	RT@SETERR: far

RTL_TEXT	segment	byte public 'CODE'
	assume	cs: RTL_TEXT, ds: DGROUP

	public	RT@PUTBYTE, RT@TAKEBYTE, RT@PEEKBYTE, RT@GIVEBACK
	public	RT@FLUSH, RT@FLUSHDEV, RT@WRITEREADY
	public	_ASSIGNFILE, _RESET, _REWRITE, _CLOSE, _FLUSHFILE, _EOFFILE

; Sets ioResult (unless a code is pending) from the state the file is in.
STATEERR	proc	near
	mov	ax, es:[bx+FSTATE]
	cmp	ax, CLOSED
	je	se_closed
	cmp	ax, OPENREAD
	je	se_read
	cmp	ax, OPENWRITE
	je	se_write
	mov	ax, 102
	jmp	short se_set
se_closed:
	mov	ax, 103
	jmp	short se_set
se_read:
	mov	ax, 105
	jmp	short se_set
se_write:
	mov	ax, 104
se_set:
	call	far ptr RT@SETERR
	ret
STATEERR	endp

; Writes out the buffer of a file open for writing.
RT@FLUSH	proc	far
	cmp	word ptr es:[bx+FSTATE], OPENWRITE
	je	fl_open
	call	STATEERR
	ret
fl_open:
	push	cx
	push	dx
	mov	cx, es:[bx+FBUFSIZE]
	sub	cx, es:[bx+FCOUNT]
	jle	fl_done
	push	cx
	push	bx
	push	ds
	mov	ax, es
	mov	ds, ax
	lea	dx, [bx+FBUFFER]
	mov	bx, [bx+FHANDLE]
	mov	ah, 40h
	int	21h
	pop	ds
	pop	bx
	pop	cx
	jc	fl_fail
	cmp	ax, cx
	jb	fl_fail
	mov	ax, es:[bx+FBUFSIZE]
	mov	es:[bx+FCOUNT], ax
	mov	word ptr es:[bx+FPOS], 0
fl_done:
	pop	dx
	pop	cx
	ret
fl_fail:
	mov	RT@IORESULT, 101
	jmp	short fl_done
RT@FLUSH	endp

; Flushes the file when it is a character device.
RT@FLUSHDEV	proc	far
	cmp	byte ptr es:[bx+FDEVICE], 0
	je	fd_done
	call	far ptr RT@FLUSH
fd_done:
	ret
RT@FLUSHDEV	endp

; Stores AL in the buffer; a file not open for writing, or a buffer that
; cannot be written out, drops the byte.
RT@PUTBYTE	proc	far
	cmp	word ptr es:[bx+FSTATE], OPENWRITE
	je	pb_open
	push	ax
	call	STATEERR
	pop	ax
	ret
pb_open:
	cmp	word ptr es:[bx+FCOUNT], 0
	jg	pb_store
	push	ax
	call	far ptr RT@FLUSH
	pop	ax
	cmp	word ptr es:[bx+FCOUNT], 0
	jg	pb_store
	ret
pb_store:
	push	di
	mov	di, es:[bx+FPOS]
	mov	es:[bx+di+FBUFFER], al
	inc	word ptr es:[bx+FPOS]
	dec	word ptr es:[bx+FCOUNT]
	pop	di
	ret
RT@PUTBYTE	endp

; Makes sure the buffer of a file open for reading holds a byte if the file
; has one. Carry set: nothing to take (end of file, or an error was set).
FILLBUF	proc	near
	cmp	word ptr es:[bx+FSTATE], OPENREAD
	je	fb_open
	call	STATEERR
	stc
	ret
fb_open:
	cmp	word ptr es:[bx+FCOUNT], 0
	jg	fb_have
	push	cx
	push	dx
	push	bx
	push	ds
	mov	cx, es:[bx+FBUFSIZE]
	mov	ax, es
	mov	ds, ax
	lea	dx, [bx+FBUFFER]
	mov	bx, [bx+FHANDLE]
	mov	ah, 3Fh
	int	21h
	pop	ds
	pop	bx
	pop	dx
	pop	cx
	jnc	fb_read
	call	far ptr RT@SETERR
	xor	ax, ax
fb_read:
	mov	es:[bx+FCOUNT], ax
	mov	word ptr es:[bx+FPOS], 0
	cmp	ax, 0
	jg	fb_have
	stc
	ret
fb_have:
	clc
	ret
FILLBUF	endp

; AL := the next byte without taking it. Carry set when there is none; the
; end of the file sets no error here.
RT@PEEKBYTE	proc	far
	call	FILLBUF
	jc	pk_done
	push	di
	mov	di, es:[bx+FPOS]
	mov	al, es:[bx+di+FBUFFER]
	pop	di
pk_done:
	ret
RT@PEEKBYTE	endp

; AL := the next byte, taken. Carry set at the end of the file (ioResult
; 100) or after an error; AL is then Ctrl-Z.
RT@TAKEBYTE	proc	far
	call	FILLBUF
	jnc	tb_take
	cmp	word ptr es:[bx+FSTATE], OPENREAD
	jne	tb_none
	mov	ax, 100
	call	far ptr RT@SETERR
tb_none:
	mov	al, 1Ah
	stc
	ret
tb_take:
	push	di
	mov	di, es:[bx+FPOS]
	mov	al, es:[bx+di+FBUFFER]
	inc	word ptr es:[bx+FPOS]
	dec	word ptr es:[bx+FCOUNT]
	pop	di
	clc
	ret
RT@TAKEBYTE	endp

; Gives the byte in AL back to the buffer.
RT@GIVEBACK	proc	far
	push	di
	inc	word ptr es:[bx+FCOUNT]
	dec	word ptr es:[bx+FPOS]
	mov	di, es:[bx+FPOS]
	mov	es:[bx+di+FBUFFER], al
	pop	di
	ret
RT@GIVEBACK	endp

; Closes the file without looking at ioResult: flush if open for writing,
; close the handle if open, state := closed. The standard handle of a file
; with the empty name stays open for the next RESET or REWRITE.
CLOSEFILE	proc	near
	mov	ax, es:[bx+FSTATE]
	cmp	ax, OPENWRITE
	jne	cf_notwrite
	call	far ptr RT@FLUSH
	jmp	short cf_handle
cf_notwrite:
	cmp	ax, OPENREAD
	jne	cf_done
cf_handle:
	cmp	word ptr es:[bx+FNAME], 0
	je	cf_done
	push	bx
	mov	bx, es:[bx+FHANDLE]
	cmp	bx, NOHANDLE
	je	cf_closed
	mov	ah, 3Eh
	int	21h
	jnc	cf_closed
	call	far ptr RT@SETERR
cf_closed:
	pop	bx
cf_done:
	mov	word ptr es:[bx+FSTATE], CLOSED
	ret
CLOSEFILE	endp

; assignFile(VAR f: text; name). A name longer than 64 bytes keeps its
; length, which no open accepts; only its first 64 bytes are stored.
_ASSIGNFILE	proc	far
	push	bp
	mov	bp, sp
	cmp	RT@IORESULT, 0
	jne	as_done
	push	ds
	les	di, [bp+10]
	mov	word ptr es:[di+FSTATE], CLOSED
	mov	word ptr es:[di+FBUFSIZE], BUFBYTES
	lds	si, [bp+6]
	cld
	lodsw
	add	di, FNAME
	stosw
	mov	cx, ax
	cmp	cx, NAMEMAX
	jbe	as_fits
	mov	cx, NAMEMAX
as_fits:
	rep	movsb
	xor	al, al
	stosb
	pop	ds
as_done:
	pop	bp
	ret	8
_ASSIGNFILE	endp

; Carry set and ioResult 102 when the file at [bp+6] was never assigned: its
; state is none of closed, open for reading and open for writing.
CHECKASSIGNED	proc	near
	les	bx, [bp+6]
	mov	ax, es:[bx+FSTATE]
	cmp	ax, CLOSED
	je	ca_assigned
	cmp	ax, OPENREAD
	je	ca_assigned
	cmp	ax, OPENWRITE
	je	ca_assigned
	mov	ax, 102
	call	far ptr RT@SETERR
	stc
	ret
ca_assigned:
	clc
	ret
CHECKASSIGNED	endp

; Opens the file at [bp+6] with DOS function AH (3Dh or 3Ch) unless the name is
; empty (then handle := DX). A failure sets ioResult and leaves no handle; a
; name longer than 64 bytes fails as a path that is not found.
OPENFILE	proc	near
	les	bx, [bp+6]
	push	ax
	push	dx
	call	CLOSEFILE
	pop	dx
	pop	ax
	mov	cx, es:[bx+FNAME]
	jcxz	of_std
	cmp	cx, NAMEMAX
	ja	of_long
	push	ds
	mov	cx, es
	mov	ds, cx
	lea	dx, [bx+FNAME+2]
	xor	al, al
	xor	cx, cx
	int	21h
	pop	ds
	jnc	of_handle
of_fail:
	call	far ptr RT@SETERR
	mov	ax, NOHANDLE
of_handle:
	mov	dx, ax
of_std:
	mov	es:[bx+FHANDLE], dx
	mov	word ptr es:[bx+FPOS], 0
	ret
of_long:
	mov	ax, PATHNOTFOUND
	jmp	short of_fail
OPENFILE	endp

; RESET(VAR f: text): open for reading (102 for a file never assigned); the
; file address stays.
_RESET	proc	far
	push	bp
	mov	bp, sp
	cmp	RT@IORESULT, 0
	jne	rs_done
	call	CHECKASSIGNED
	jc	rs_done
	mov	ah, 3Dh
	xor	dx, dx
	call	OPENFILE
	mov	word ptr es:[bx+FCOUNT], 0
	mov	word ptr es:[bx+FSTATE], OPENREAD
rs_done:
	pop	bp
	ret
_RESET	endp

; REWRITE(VAR f: text): create or truncate for writing (102 for a file never
; assigned); the file address stays.
_REWRITE	proc	far
	push	bp
	mov	bp, sp
	cmp	RT@IORESULT, 0
	jne	rw_done
	call	CHECKASSIGNED
	jc	rw_done
	mov	ah, 3Ch
	mov	dx, 1
	call	OPENFILE
	call	far ptr RT@WRITEREADY
rw_done:
	pop	bp
	ret
_REWRITE	endp

; The record at ES:BX, whose handle is open, is made ready for writing: its
; device flag from MS-DOS 4400h (80h for a device, 0 for a disk file or
; when the question fails), an empty buffer and the state OPENWRITE.
RT@WRITEREADY	proc	far
	mov	byte ptr es:[bx+FDEVICE], 0
	push	bx
	mov	bx, es:[bx+FHANDLE]
	mov	ax, 4400h
	int	21h
	pop	bx
	jc	wr_state
	and	dl, 80h
	mov	es:[bx+FDEVICE], dl
wr_state:
	mov	ax, es:[bx+FBUFSIZE]
	mov	es:[bx+FCOUNT], ax
	mov	word ptr es:[bx+FSTATE], OPENWRITE
	ret
RT@WRITEREADY	endp

; CLOSE(VAR f: text); the file address stays.
_CLOSE	proc	far
	push	bp
	mov	bp, sp
	cmp	RT@IORESULT, 0
	jne	cl_done
	les	bx, [bp+6]
	call	CLOSEFILE
cl_done:
	pop	bp
	ret
_CLOSE	endp

; flushFile(VAR f: text); removes the file address.
_FLUSHFILE	proc	far
	push	bp
	mov	bp, sp
	cmp	RT@IORESULT, 0
	jne	ff_done
	les	bx, [bp+6]
	call	far ptr RT@FLUSH
ff_done:
	pop	bp
	ret	4
_FLUSHFILE	endp

; eofFile(VAR f: text): BOOLEAN in AL; true also while an error is pending.
_EOFFILE	proc	far
	push	bp
	mov	bp, sp
	mov	al, 1
	cmp	RT@IORESULT, 0
	jne	ef_done
	les	bx, [bp+6]
	call	far ptr RT@PEEKBYTE
	mov	ah, al
	mov	al, 1
	jc	ef_done
	cmp	ah, 1Ah
	je	ef_done
	xor	al, al
ef_done:
	pop	bp
	ret	4
_EOFFILE	endp

RTL_TEXT	ends
	end
