; Text files on the disk: append, erase and rename (MS-DOS 3Dh, 42h, 4400h,
; 41h, 56h). Like assignFile and flushFile they are ordinary routines that
; remove their arguments: a failure sets the sticky ioResult, which the next
; checked file operation reports (or the program reads with ioResult), and
; nothing is done while a code is pending.

FSTATE		equ	0
FHANDLE		equ	2
FCOUNT		equ	4
FPOS		equ	6
FBUFSIZE	equ	8
FNAME		equ	10
FDEVICE		equ	77
NAMEMAX		equ	64
CLOSED		equ	3C56h
OPENREAD	equ	3C57h
OPENWRITE	equ	3C58h
NOHANDLE	equ	0FFFFh
PATHNOTFOUND	equ	3
NOTASSIGNED	equ	102

RTL_TEXT	segment	byte public 'CODE'
RTL_TEXT	ends
_DATA	segment	word public 'DATA'
	extrn	RT@IORESULT: word
_DATA	ends
_BSS	segment	word public 'DATA'
_BSS	ends
DGROUP	group	_DATA, _BSS

	extrn	RT@SETERR: far, RT@WRITEREADY: far, _CLOSE: far, _ASSIGNFILE: far

RTL_TEXT	segment	byte public 'CODE'
	assume	cs: RTL_TEXT, ds: DGROUP

	public	_APPEND, _ERASE, _RENAME

; Carry set when nothing is to be done: a code is pending, or the file
; whose far address is at [bp+SI] was never assigned (then ioResult :=
; 102). ES:BX := the file.
ENTRY	proc	near
	les	bx, [bp+si]
	cmp	RT@IORESULT, 0
	jne	en_skip
	mov	ax, es:[bx+FSTATE]
	cmp	ax, CLOSED
	je	en_go
	cmp	ax, OPENREAD
	je	en_go
	cmp	ax, OPENWRITE
	je	en_go
	mov	ax, NOTASSIGNED
	call	far ptr RT@SETERR
en_skip:
	stc
	ret
en_go:
	clc
	ret
ENTRY	endp

; Calls MS-DOS function AH with DS:DX = the file's name (ES:BX the file);
; a failure sets ioResult. Carry as MS-DOS leaves it.
NAMECALL	proc	near
	push	ds
	push	es
	pop	ds
	lea	dx, [bx+FNAME+2]
	int	21h
	pop	ds
	jnc	nc_done
	call	far ptr RT@SETERR
	stc
nc_done:
	ret
NAMECALL	endp

; append(VAR f: TEXT) — open the existing file for writing at its end (the
; file is closed first, as RESET and REWRITE do); the empty name is the
; standard output. A missing file is error 2; a Ctrl-Z at the end is kept.
_APPEND	proc	far
	push	bp
	mov	bp, sp
	mov	si, 6
	call	ENTRY
	jc	ap_done
	push	es
	push	bx
	call	far ptr _CLOSE
	pop	bx
	pop	es
	mov	word ptr es:[bx+FHANDLE], 1
	cmp	word ptr es:[bx+FNAME], 0
	je	ap_device
	mov	word ptr es:[bx+FHANDLE], NOHANDLE
	mov	ax, PATHNOTFOUND
	cmp	word ptr es:[bx+FNAME], NAMEMAX
	ja	ap_fail
	mov	ax, 3D01h
	call	NAMECALL
	jc	ap_device
	mov	es:[bx+FHANDLE], ax
	push	bx
	mov	bx, ax
	mov	ax, 4202h
	xor	cx, cx
	xor	dx, dx
	int	21h
	pop	bx
	jnc	ap_device
ap_fail:
	call	far ptr RT@SETERR
ap_device:
	mov	word ptr es:[bx+FPOS], 0
	call	far ptr RT@WRITEREADY
ap_done:
	pop	bp
	ret	4
_APPEND	endp

; erase(VAR f: TEXT) — delete the file of f's name (MS-DOS 41h); the file
; should be closed.
_ERASE	proc	far
	push	bp
	mov	bp, sp
	mov	si, 6
	call	ENTRY
	jc	er_done
	mov	ah, 41h
	call	NAMECALL
er_done:
	pop	bp
	ret	4
_ERASE	endp

; rename(VAR f: TEXT; newName: STRING255) — give the file of f's name the
; new name (MS-DOS 56h), which f then has (assigned anew, closed); a new
; name over 64 bytes is error 3, an existing one error 5.
_RENAME	proc	far
	push	bp
	mov	bp, sp
	sub	sp, NAMEMAX+2
	mov	si, 10
	call	ENTRY
	jc	rn_done
	push	ds
	lds	si, [bp+6]
	mov	cx, [si]
	inc	si
	inc	si
	mov	ax, PATHNOTFOUND
	cmp	cx, NAMEMAX
	ja	rn_long
	push	es
	mov	ax, ss
	mov	es, ax
	lea	di, [bp-NAMEMAX-2]
	cld
	rep	movsb
	xor	al, al
	stosb
	pop	es
	pop	ds
	lea	di, [bp-NAMEMAX-2]
	push	ss
	pop	ax
	push	es
	push	ds
	push	es
	pop	ds
	mov	es, ax
	lea	dx, [bx+FNAME+2]
	mov	ah, 56h
	int	21h
	pop	ds
	pop	es
	jc	rn_fail
	push	es
	push	bx
	push	word ptr [bp+8]
	push	word ptr [bp+6]
	call	far ptr _ASSIGNFILE
	jmp	short rn_done
rn_long:
	pop	ds
rn_fail:
	call	far ptr RT@SETERR
rn_done:
	mov	sp, bp
	pop	bp
	ret	8
_RENAME	endp

RTL_TEXT	ends
	end
