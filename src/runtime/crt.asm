; The screen and the keyboard: clrScr, clrEol, insLine, delLine, gotoXY,
; whereX, whereY, textColor, textBackground, highVideo, lowVideo, normVideo,
; keyPressed, readKey and delay, on the BIOS services (INT 10h, INT 16h,
; INT 15h function 86h) of page 0 of an 80x25 text screen, so that they work
; on any PC BIOS. Coordinates count from 1, (1, 1) the top left corner.
;
; The text attribute (TEXTATTR, at first 07h: light grey on black) is what
; clrScr, clrEol, insLine and delLine paint; what WRITE prints goes through
; DOS onto the cells, whose attributes it keeps, so text takes the colours
; of the cells it lands on (clrEol before a WRITE colours the rest of a line).

RTL_TEXT	segment	byte public 'CODE'
RTL_TEXT	ends
_DATA	segment	word public 'DATA'
TEXTATTR	db	07h
SCANCODE	db	0		; the scan code that readKey gives next, 0 none
_DATA	ends
_BSS	segment	word public 'DATA'
_BSS	ends
DGROUP	group	_DATA, _BSS

LASTROW	equ	24
LASTCOL	equ	79

RTL_TEXT	segment	byte public 'CODE'
	assume	cs: RTL_TEXT, ds: DGROUP

	public	_CLRSCR, _CLREOL, _INSLINE, _DELLINE, _GOTOXY, _WHEREX, _WHEREY
	public	_TEXTCOLOR, _TEXTBACKGROUND, _HIGHVIDEO, _LOWVIDEO, _NORMVIDEO
	public	_KEYPRESSED, _READKEY, _DELAY

; DH := the cursor's row, DL := its column (from 0). Keeps AX and BX.
CURSOR	proc	near
	push	ax
	push	bx
	push	cx
	mov	ah, 03h
	xor	bh, bh
	int	10h
	pop	cx
	pop	bx
	pop	ax
	ret
CURSOR	endp

; Moves the cursor to row DH, column DL.
LOCATE	proc	near
	mov	ah, 02h
	xor	bh, bh
	int	10h
	ret
LOCATE	endp

; clrScr: the whole screen in the text attribute, the cursor at (1, 1).
_CLRSCR	proc	far
	mov	ax, 0600h
	mov	bh, TEXTATTR
	xor	cx, cx
	mov	dx, LASTROW * 256 + LASTCOL
	int	10h
	xor	dx, dx
	call	LOCATE
	ret
_CLRSCR	endp

; clrEol: from the cursor to the end of its line in the text attribute;
; the cursor stays.
_CLREOL	proc	far
	call	CURSOR
	mov	cx, LASTCOL + 1
	sub	cl, dl
	mov	ax, 0920h
	mov	bl, TEXTATTR
	xor	bh, bh
	int	10h
	ret
_CLREOL	endp

; The lines from the cursor's to the last moved by one, AH the BIOS
; function (06h up, 07h down); the line left empty in the text attribute.
SHIFTLINES	proc	near
	call	CURSOR
	mov	ch, dh
	xor	cl, cl
	mov	dx, LASTROW * 256 + LASTCOL
	mov	al, 1
	mov	bh, TEXTATTR
	int	10h
	ret
SHIFTLINES	endp

; insLine: an empty line at the cursor's, the lines below move down.
_INSLINE	proc	far
	mov	ah, 07h
	call	SHIFTLINES
	ret
_INSLINE	endp

; delLine: the cursor's line goes, the lines below move up.
_DELLINE	proc	far
	mov	ah, 06h
	call	SHIFTLINES
	ret
_DELLINE	endp

; gotoXY(x, y: INTEGER): the cursor to column x, row y; a place off the
; screen leaves it where it is.
_GOTOXY	proc	far
	push	bp
	mov	bp, sp
	mov	ax, [bp+8]
	mov	cx, [bp+6]
	dec	ax
	dec	cx
	cmp	ax, LASTCOL
	ja	gx_done
	cmp	cx, LASTROW
	ja	gx_done
	mov	dl, al
	mov	dh, cl
	call	LOCATE
gx_done:
	pop	bp
	ret	4
_GOTOXY	endp

; whereX: INTEGER, the cursor's column.
_WHEREX	proc	far
	call	CURSOR
	mov	al, dl
	xor	ah, ah
	inc	ax
	ret
_WHEREX	endp

; whereY: INTEGER, the cursor's row.
_WHEREY	proc	far
	call	CURSOR
	mov	al, dh
	xor	ah, ah
	inc	ax
	ret
_WHEREY	endp

; textColor(c: INTEGER): the foreground 0-15; 16 added (or 128) blinks.
_TEXTCOLOR	proc	far
	mov	bx, sp
	mov	al, ss:[bx+4]
	test	al, 10h
	jz	tc_set
	or	al, 80h
tc_set:
	and	al, 8Fh
	and	TEXTATTR, 70h
	or	TEXTATTR, al
	ret	2
_TEXTCOLOR	endp

; textBackground(c: INTEGER): the background 0-7.
_TEXTBACKGROUND	proc	far
	mov	bx, sp
	mov	al, ss:[bx+4]
	and	al, 7
	mov	cl, 4
	shl	al, cl
	and	TEXTATTR, 8Fh
	or	TEXTATTR, al
	ret	2
_TEXTBACKGROUND	endp

; highVideo, lowVideo: the foreground's intensity on, off; normVideo: 07h.
_HIGHVIDEO	proc	far
	or	TEXTATTR, 08h
	ret
_HIGHVIDEO	endp

_LOWVIDEO	proc	far
	and	TEXTATTR, 0F7h
	ret
_LOWVIDEO	endp

_NORMVIDEO	proc	far
	mov	TEXTATTR, 07h
	ret
_NORMVIDEO	endp

; keyPressed: BOOLEAN, a key waits (it stays for readKey).
_KEYPRESSED	proc	far
	mov	al, 1
	cmp	SCANCODE, 0
	jne	kp_done
	mov	ah, 01h
	int	16h
	mov	al, 1
	jnz	kp_done
	xor	al, al
kp_done:
	ret
_KEYPRESSED	endp

; readKey: CHAR, the next key, waiting for one; a key without a character
; (an arrow, a function key) gives #0 and then its scan code.
_READKEY	proc	far
	mov	al, SCANCODE
	or	al, al
	jz	rk_wait
	mov	SCANCODE, 0
	ret
rk_wait:
	xor	ah, ah
	int	16h
	or	al, al
	jnz	rk_done
	mov	SCANCODE, ah
	or	ah, ah
	jnz	rk_done
	mov	SCANCODE, 3		; Ctrl-Break (0000h): #0, then #3
rk_done:
	ret
_READKEY	endp

; delay(ms: INTEGER): waits ms milliseconds (INT 15h function 86h); none
; for ms <= 0.
_DELAY	proc	far
	mov	bx, sp
	mov	ax, ss:[bx+4]
	or	ax, ax
	jle	dl_done
	mov	bx, 1000
	mul	bx
	mov	cx, dx
	mov	dx, ax
	mov	ah, 86h
	int	15h
dl_done:
	ret	2
_DELAY	endp

RTL_TEXT	ends
	end
