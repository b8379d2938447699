; String routines called as compiled code calls them, one line each:
; _STRCMP, @STRCAT, _STRING@COPY1, _STRING@COPY2, copyString (and its
; 255-character limit), posChar, upCase, intToStr and minInt. Results that
; are strings are printed through the address the routine left on the stack.
	include	DRIVER.INC

GUARDBYTE	equ	170

_BSS	segment	word public 'DATA'
RESULT	dw	?
	db	600 dup (?)
LONG	dw	?
	db	300 dup (?)
DEST	dw	?
	db	4 dup (?)
GUARD	db	?
DEST2	dw	?
	db	6 dup (?)
GUARD2	db	?
NUMBER	dw	?
	db	6 dup (?)
GUARD3	db	?
_BSS	ends

DRIVER_TEXT	segment	byte public 'CODE'

SEMPTY	dw	0
SA	dw	1
	db	'A'
SB	dw	1
	db	'B'
SAB	dw	2
	db	'AB'
SAC	dw	2
	db	'AC'
SAAAA	dw	4
	db	'AAAA'
SLOWA	dw	1
	db	'a'
SHIGH	dw	1
	db	0E0h
SNUL	dw	1
	db	0
SFF	dw	1
	db	0FFh
SABC	dw	3
	db	'abc'
SDE	dw	2
	db	'de'
SXY	dw	2
	db	'xy'
SHELLO	dw	5
	db	'hello'
STEN	dw	10
	db	'abcdefghij'
SPAIRS	dw	3
	db	'aabbcc'
DOTS	db	'......'

; _STRCMP: first, second.
CMPS	dw	SAB, SAC, SAB, SA, SEMPTY, SEMPTY, SA, SAB, SAC, SAB
	dw	SLOWA, SHIGH, SHIGH, SLOWA, SNUL, SFF, SB, SAAAA, SABC, SABC
	dw	SEMPTY, SHELLO
CMPSEND	label	word
; @STRCAT: first, second.
CATS	dw	SABC, SDE, SEMPTY, SXY, SXY, SEMPTY, SEMPTY, SEMPTY
CATSEND	label	word
; _STRING@COPY1: source, capacity.
COPIES	dw	STEN, 4, SXY, 4, SEMPTY, 4, SABC, 3
COPIESEND	label	word
; copyString('hello', index, count).
SLICES	dw	2, 3, 1, 5, 4, 10, 6, 1, 5, 1, 0, 2, -3, 5, 3, 0, 3, -2
	dw	32767, 32767, 2, 32767, -32768, 32767, -32768, 1
SLICESEND	label	word
; copyString(300 times 'x', index, count): the result's length.
LONGSLICES	dw	1, 300, 50, 32767, -100, 400
LONGSLICESEND	label	word
; posChar(character, string).
FINDS	dw	'l', SHELLO, 'o', SHELLO, 'h', SHELLO, 'z', SHELLO, 'a', SEMPTY
	dw	4100h+'l', SHELLO, 0E0h, SHIGH
FINDSEND	label	word
UPCASES	dw	'a', 'z', 'A', 'm', '`', '{', '0', 0E1h, 4161h
UPCASESEND	label	word
NUMBERS	dw	-32768, 0, 32767, -1, 10, -100, 5
NUMBERSEND	label	word
MINS	dw	3, 5, 5, 3, -32768, 32767, 32767, -32768, -1, -1, -1, 1
MINSEND	label	word

; write('[', CX bytes at DS:SI, ']').
PUTBYTES	proc	near
	push	cx
	mov	al, '['
	call	PUTCHR
	pop	cx
pb_next:
	push	cx
	lodsb
	call	PUTCHR
	pop	cx
	loop	pb_next
	mov	al, ']'
	call	PUTCHR
	ret
PUTBYTES	endp

; write(the byte at DS:AX, ' ').
PUTGUARD	proc	near
	mov	bx, ax
	mov	al, [bx]
	xor	ah, ah
	call	PUTINT
	ret
PUTGUARD	endp

; write('[', the string whose address the routine left, ']'); keeps SI.
PUTLEFT	proc	near
	pop	bx
	pop	ax
	pop	dx
	push	bx
	call	PUTBRK
	ret
PUTLEFT	endp

; For each 4-byte entry from CS:SI up to CS:DI, calls the near routine at
; BX with SI at the entry and writes the AX it returns; then a line end.
EACHPAIR	proc	near
ep_next:
	push	si
	push	di
	push	bx
	call	bx
	call	PUTINT
	pop	bx
	pop	di
	pop	si
	add	si, 4
	cmp	si, di
	jb	ep_next
	call	PUTLN
	ret
EACHPAIR	endp

; The calls of one entry: _STRCMP(first, second), posChar(character,
; string), minInt(a, b).
COMPAREAT	proc	near
	push	cs
	push	word ptr cs:[si]
	push	cs
	push	word ptr cs:[si+2]
	call	far ptr __STRCMP
	ret
COMPAREAT	endp

FINDAT	proc	near
	push	word ptr cs:[si]
	push	cs
	push	word ptr cs:[si+2]
	call	far ptr _POSCHAR
	ret
FINDAT	endp

SMALLERAT	proc	near
	push	word ptr cs:[si]
	push	word ptr cs:[si+2]
	call	far ptr _MININT
	ret
SMALLERAT	endp

COMPARE	proc	near
	mov	si, offset CMPS
	mov	di, offset CMPSEND
	mov	bx, offset COMPAREAT
	call	EACHPAIR
	ret
COMPARE	endp

; The table's pairs, then LONG + LONG (its length only: 600, no limit).
CONCAT	proc	near
	mov	si, offset CATS
ct_next:
	push	si
	push	ds
	mov	ax, offset DGROUP:RESULT
	push	ax
	push	cs
	push	word ptr cs:[si]
	push	cs
	push	word ptr cs:[si+2]
	call	far ptr _@STRCAT
	call	PUTLEFT
	pop	si
	add	si, 4
	cmp	si, offset CATSEND
	jb	ct_next
	push	ds
	mov	ax, offset DGROUP:RESULT
	push	ax
	push	ds
	mov	ax, offset DGROUP:LONG
	push	ax
	push	ds
	push	ax
	call	far ptr _@STRCAT
	add	sp, 4
	mov	ax, RESULT
	call	PUTINT
	call	PUTLN
	ret
CONCAT	endp

; Each copy prints the source (whose address stays), the destination and
; the byte after a destination of capacity 4.
COPY1	proc	near
	mov	si, offset COPIES
c1_next:
	mov	GUARD, GUARDBYTE
	push	si
	push	cs
	push	word ptr cs:[si]
	push	ds
	pop	es
	mov	di, offset DGROUP:DEST
	mov	cx, cs:[si+2]
	call	far ptr __STRING@COPY1
	call	PUTLEFT
	mov	dx, ds
	mov	ax, offset DGROUP:DEST
	call	PUTBRK
	mov	ax, offset DGROUP:GUARD
	call	PUTGUARD
	pop	si
	add	si, 4
	cmp	si, offset COPIESEND
	jb	c1_next
	call	PUTLN
	ret
COPY1	endp

; Three 2-byte elements into capacities 2 and 3: the length (in elements),
; the six data bytes (dots where nothing was copied), the byte after them.
COPY2	proc	near
	mov	cx, 2
c2_next:
	push	cx
	push	ds
	pop	es
	mov	di, offset DGROUP:DEST2+2
	mov	si, offset DOTS
	mov	cx, 6
	push	ds
	push	cs
	pop	ds
	rep	movsb
	pop	ds
	mov	GUARD2, GUARDBYTE
	pop	cx
	push	cx
	push	cs
	mov	ax, offset SPAIRS
	push	ax
	mov	di, offset DGROUP:DEST2
	mov	dx, 2
	call	far ptr __STRING@COPY2
	add	sp, 4
	mov	ax, DEST2
	call	PUTINT
	mov	si, offset DGROUP:DEST2+2
	mov	cx, 6
	call	PUTBYTES
	mov	ax, offset DGROUP:GUARD2
	call	PUTGUARD
	pop	cx
	inc	cx
	cmp	cx, 3
	jbe	c2_next
	call	PUTLN
	ret
COPY2	endp

SLICE	proc	near
	mov	si, offset SLICES
sl_next:
	push	si
	push	ds
	mov	ax, offset DGROUP:RESULT
	push	ax
	push	cs
	mov	ax, offset SHELLO
	push	ax
	push	word ptr cs:[si]
	push	word ptr cs:[si+2]
	call	far ptr _COPYSTRING
	call	PUTLEFT
	pop	si
	add	si, 4
	cmp	si, offset SLICESEND
	jb	sl_next
	call	PUTLN
	mov	si, offset LONGSLICES
sl_long:
	push	si
	push	ds
	mov	ax, offset DGROUP:RESULT
	push	ax
	push	ds
	mov	ax, offset DGROUP:LONG
	push	ax
	push	word ptr cs:[si]
	push	word ptr cs:[si+2]
	call	far ptr _COPYSTRING
	add	sp, 4
	mov	ax, RESULT
	call	PUTINT
	pop	si
	add	si, 4
	cmp	si, offset LONGSLICESEND
	jb	sl_long
	call	PUTLN
	ret
SLICE	endp

FIND	proc	near
	mov	si, offset FINDS
	mov	di, offset FINDSEND
	mov	bx, offset FINDAT
	call	EACHPAIR
	ret
FIND	endp

UPPER	proc	near
	mov	si, offset UPCASES
up_next:
	push	si
	push	word ptr cs:[si]
	call	far ptr _UPCASE
	call	PUTCHR
	pop	si
	add	si, 2
	cmp	si, offset UPCASESEND
	jb	up_next
	call	PUTLN
	ret
UPPER	endp

; Each number in brackets; last, the byte after the 6 characters of -32768.
DECIMAL	proc	near
	mov	GUARD3, GUARDBYTE
	mov	si, offset NUMBERS
dc_next:
	push	si
	push	word ptr cs:[si]
	push	ds
	mov	ax, offset DGROUP:NUMBER
	push	ax
	call	far ptr _INTTOSTR
	mov	dx, ds
	mov	ax, offset DGROUP:NUMBER
	call	PUTBRK
	pop	si
	add	si, 2
	cmp	si, offset NUMBERSEND
	jb	dc_next
	mov	ax, offset DGROUP:GUARD3
	call	PUTGUARD
	call	PUTLN
	ret
DECIMAL	endp

SMALLER	proc	near
	mov	si, offset MINS
	mov	di, offset MINSEND
	mov	bx, offset SMALLERAT
	call	EACHPAIR
	ret
SMALLER	endp

_MAIN	proc	far
	public	@
@	label	far
	push	bp
	mov	bp, sp
	push	ds
	pop	es
	mov	di, offset DGROUP:LONG
	mov	ax, 300
	cld
	stosw
	mov	cx, ax
	mov	al, 'x'
	rep	stosb
	call	COMPARE
	call	CONCAT
	call	COPY1
	call	COPY2
	call	SLICE
	call	FIND
	call	UPPER
	call	DECIMAL
	call	SMALLER
	mov	sp, bp
	pop	bp
	ret
_MAIN	endp

DRIVER_TEXT	ends
	end
