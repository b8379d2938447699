; A program of the runtime library (linked with TOLVANE.LIB), called as
; compiled code calls it: one WRITE of several items on OUTPUT, a disk file
; of 100 lines (more than two 512-byte buffers) written, closed and read
; back, heap blocks taken, used and returned, and the command line.
; Without arguments it ends through halt(259), exit code 3. With a word it
; echoes the word and ends with the run-time error of a RESET of a missing
; file (exit code 2). OUTPUT is flushed before that error: under DOS a
; redirected OUTPUT is a disk file, whose buffer a run-time error loses.
	.8086
	.8087
DRV_TEXT	segment	byte public 'CODE'
DRV_TEXT	ends
_DATA	segment	word public 'DATA'
TITLE	dw	15
	db	'runtime library'
LINETEXT	dw	5
	db	' line'
FNAME	dw	7
	db	'RTL.TXT'
MISSING	dw	11
	db	'MISSING.TXT'
_DATA	ends
_BSS	segment	word public 'DATA'
	extrn	_OUTPUT: byte
DISK	db	590 dup (?)
LINEBUF	db	42 dup (?)
WORD1	db	257 dup (?)
BLOCK1	dd	?
BLOCK2	dd	?
_BSS	ends
DGROUP	group	_DATA, _BSS

	extrn	__IOCHECK: far, _IORESULTREAD: far, _HALT: far
	extrn	_ASSIGNFILE: far, _RESET: far, _REWRITE: far, _CLOSE: far, _FLUSHFILE: far
	extrn	__WRITE@INT: far, __WRITE@CHAR: far, __WRITE@BOOL: far, __WRITE@STRING: far
	extrn	__WRITE@LN: far, __WRITE@FLUSHOUT: far, __READ@STRING: far, __READ@SKIPNL: far
	extrn	__NEW: far, __DISPOSE: far, _PARAMCOUNT: far, _PARAMSTR: far

DRV_TEXT	segment	byte public 'CODE'
	assume	cs: DRV_TEXT, ds: DGROUP

; The helpers work on the file at DGROUP:SI and keep SI; the library may
; change every register but DS, BP and SP.

; write(f, AX: CX).
PUTINT	proc	near
	push	si
	push	ds
	push	si
	push	ax
	push	cx
	call	far ptr __WRITE@INT
	call	far ptr __WRITE@FLUSHOUT
	call	far ptr __IOCHECK
	pop	si
	ret
PUTINT	endp

; write(f, the string at DGROUP:AX).
PUTSTR	proc	near
	push	si
	push	ds
	push	si
	push	ds
	push	ax
	xor	ax, ax
	push	ax
	call	far ptr __WRITE@STRING
	call	far ptr __WRITE@FLUSHOUT
	call	far ptr __IOCHECK
	pop	si
	ret
PUTSTR	endp

; writeln(f).
PUTLN	proc	near
	push	si
	push	ds
	push	si
	call	far ptr __WRITE@LN
	call	far ptr __IOCHECK
	pop	si
	ret
PUTLN	endp

; assignFile(f, the name at DGROUP:AX).
ASSIGN	proc	near
	push	si
	push	ds
	push	si
	push	ds
	push	ax
	call	far ptr _ASSIGNFILE
	pop	si
	ret
ASSIGN	endp

; RESET(f), REWRITE(f), CLOSE(f) and READLN(f), each with its check.
OPENR	proc	near
	push	si
	push	ds
	push	si
	call	far ptr _RESET
	call	far ptr __IOCHECK
	pop	si
	ret
OPENR	endp

OPENW	proc	near
	push	si
	push	ds
	push	si
	call	far ptr _REWRITE
	call	far ptr __IOCHECK
	pop	si
	ret
OPENW	endp

SHUT	proc	near
	push	si
	push	ds
	push	si
	call	far ptr _CLOSE
	call	far ptr __IOCHECK
	pop	si
	ret
SHUT	endp

SKIPLN	proc	near
	push	si
	push	ds
	push	si
	call	far ptr __READ@SKIPNL
	call	far ptr __IOCHECK
	pop	si
	ret
SKIPLN	endp

; readln(f, LINEBUF), then write('[', LINEBUF, ']') to OUTPUT.
GETLINE	proc	near
	push	si
	push	ds
	push	si
	push	ds
	mov	ax, offset DGROUP:LINEBUF
	push	ax
	mov	cx, 40
	call	far ptr __READ@STRING
	call	far ptr __READ@SKIPNL
	call	far ptr __IOCHECK
	push	ds
	mov	ax, offset DGROUP:_OUTPUT
	push	ax
	mov	ax, '['
	push	ax
	xor	ax, ax
	push	ax
	call	far ptr __WRITE@CHAR
	push	ds
	mov	ax, offset DGROUP:LINEBUF
	push	ax
	xor	ax, ax
	push	ax
	call	far ptr __WRITE@STRING
	mov	ax, ']'
	push	ax
	xor	ax, ax
	push	ax
	call	far ptr __WRITE@CHAR
	call	far ptr __WRITE@FLUSHOUT
	call	far ptr __IOCHECK
	pop	si
	ret
GETLINE	endp

; NEW(AX) into the far pointer at DGROUP:BX; writes its offset in a field
; of 5 on OUTPUT.
TAKE	proc	near
	push	si
	push	bx
	push	ax
	call	far ptr __NEW
	pop	bx
	pop	si
	mov	[bx], ax
	mov	[bx+2], dx
	mov	cx, 5
	call	PUTINT
	ret
TAKE	endp

; DISPOSE(the block at DGROUP:BX of AX bytes); writes the code it left in a
; field of 4 on OUTPUT.
GIVEBACK	proc	near
	push	si
	push	word ptr [bx+2]
	push	word ptr [bx]
	push	ax
	call	far ptr __DISPOSE
	call	far ptr _IORESULTREAD
	pop	si
	mov	cx, 4
	call	PUTINT
	ret
GIVEBACK	endp

_MAIN	proc	far
	public	@
@	label	far
	push	bp
	mov	bp, sp
	mov	si, offset DGROUP:_OUTPUT
	; write('runtime library': 17, -42: 6, TRUE: 5, 'x': 3); writeln
	push	ds
	push	si
	push	ds
	mov	ax, offset DGROUP:TITLE
	push	ax
	mov	ax, 17
	push	ax
	call	far ptr __WRITE@STRING
	mov	ax, -42
	push	ax
	mov	ax, 6
	push	ax
	call	far ptr __WRITE@INT
	mov	ax, 1
	push	ax
	mov	ax, 5
	push	ax
	call	far ptr __WRITE@BOOL
	mov	ax, 'x'
	push	ax
	mov	ax, 3
	push	ax
	call	far ptr __WRITE@CHAR
	call	far ptr __WRITE@LN
	call	far ptr __IOCHECK

	; lines 00001 line to 00100 line into RTL.TXT
	mov	si, offset DGROUP:DISK
	mov	ax, offset DGROUP:FNAME
	call	ASSIGN
	call	OPENW
	mov	di, 1
m_line:
	push	di
	mov	ax, di
	mov	cx, -5
	call	PUTINT
	mov	ax, offset DGROUP:LINETEXT
	call	PUTSTR
	call	PUTLN
	pop	di
	inc	di
	cmp	di, 100
	jbe	m_line
	call	SHUT

	; lines 1 and 51 read back (line 51 lies in the second buffer)
	call	OPENR
	call	GETLINE
	mov	di, 49
m_skip:
	push	di
	call	SKIPLN
	pop	di
	dec	di
	jnz	m_skip
	call	GETLINE
	call	SHUT
	mov	si, offset DGROUP:_OUTPUT
	call	PUTLN

	; two blocks from the top of a fresh heap segment, the second used;
	; the first returned twice (the second time is 204)
	mov	ax, 100
	mov	bx, offset DGROUP:BLOCK1
	call	TAKE
	mov	ax, 6
	mov	bx, offset DGROUP:BLOCK2
	call	TAKE
	les	di, BLOCK2
	mov	word ptr es:[di+4], 1234
	mov	ax, es:[di+4]
	mov	cx, 5
	call	PUTINT
	mov	ax, 100
	mov	bx, offset DGROUP:BLOCK1
	call	GIVEBACK
	mov	ax, 100
	mov	bx, offset DGROUP:BLOCK1
	call	GIVEBACK
	call	PUTLN

	; the command line
	call	far ptr _PARAMCOUNT
	mov	si, offset DGROUP:_OUTPUT
	push	ax
	xor	cx, cx
	call	PUTINT
	call	PUTLN
	pop	ax
	or	ax, ax
	jnz	m_word
	mov	ax, 259
	push	ax
	call	far ptr _HALT
m_word:
	push	ds
	mov	ax, offset DGROUP:WORD1
	push	ax
	mov	ax, 1
	push	ax
	call	far ptr _PARAMSTR
	add	sp, 4
	mov	si, offset DGROUP:_OUTPUT
	mov	ax, offset DGROUP:WORD1
	call	PUTSTR
	call	PUTLN
	push	ds
	push	si
	call	far ptr _FLUSHFILE
	mov	si, offset DGROUP:DISK
	mov	ax, offset DGROUP:MISSING
	call	ASSIGN
	call	OPENR
	mov	sp, bp
	pop	bp
	ret
_MAIN	endp

DRV_TEXT	ends
	end
