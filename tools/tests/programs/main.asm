; The main module: data of every kind in DGROUP, far calls into the other
; modules, a file written and read back, memory shrunk and allocated, and
; the command line echoed. Ends with exit code 7 when every check held.
	.8086
	.8087
	JUMPS
DGROUP	group	_DATA, _BSS
	extrn	PUTSTR:far, PUTDEC:far, UPCASE:far, NEWLINE:far
	extrn	REALS:far, COMPARE:far

_DATA	segment word public 'DATA'
bytes	db	1, 2, 0FFh, -1, 'A'
words	dw	1234, -2, 0ABCDh, offset bytes
dwords	dd	12345678h
farptr	dd	bytes
qwords	dq	1.5, -0.25
text	db	"Hello, modules", 0
fname	db	"e2e.tmp", 0
tailmsg	db	"tail:", 0
failmsg	db	"failed: ", 0
	public	qwords
_DATA	ends

_BSS	segment word public 'BSS'
buffer	db	64 dup (?)
handle	dw	?
psp	dw	?
_BSS	ends

STACK	segment para stack 'STACK'
	db	512 dup (?)
STACK	ends

MAIN_TEXT	segment byte public 'CODE'
	assume	cs:MAIN_TEXT, ds:DGROUP, ss:STACK

start	proc	far
	mov	ax, DGROUP
	mov	ds, ax
	mov	psp, es
	mov	bx, es			; shrink to the end of the stack
	mov	ax, ss
	add	ax, 512 / 16
	sub	ax, bx
	mov	bx, ax
	mov	ah, 4Ah
	int	21h
	mov	dx, 1
	jc	fail

	mov	si, offset text		; strings through another module
	call	far ptr UPCASE
	call	far ptr PUTSTR
	call	far ptr NEWLINE

	mov	ax, words		; data of every kind
	call	far ptr PUTDEC
	mov	ax, words[2]
	neg	ax
	call	far ptr PUTDEC
	mov	al, byte ptr bytes[2]
	cbw
	call	far ptr PUTDEC
	mov	ax, word ptr dwords[2]
	mov	dx, 1234h
	cmp	ax, dx
	mov	dx, 2
	jne	fail
	les	bx, farptr
	mov	al, es:[bx+4]
	xor	ah, ah
	call	far ptr PUTDEC
	mov	ax, words[6]
	cmp	ax, offset bytes
	mov	dx, 3
	jne	fail
	call	far ptr NEWLINE

	call	far ptr REALS		; 8087: (1.5 - -0.25) * 1000 = 1750
	call	far ptr PUTDEC
	call	far ptr COMPARE		; 1.5 > -0.25: 1
	call	far ptr PUTDEC
	call	far ptr NEWLINE

	mov	ah, 3Ch			; a file written and read back
	xor	cx, cx
	mov	dx, offset fname
	int	21h
	mov	dx, 4
	jc	fail
	mov	handle, ax
	mov	bx, ax
	mov	ah, 40h
	mov	cx, 5
	mov	dx, offset text
	int	21h
	mov	ah, 3Eh
	int	21h
	mov	ax, 3D00h
	mov	dx, offset fname
	int	21h
	mov	bx, ax
	mov	ah, 3Fh
	mov	cx, 64
	mov	dx, offset buffer
	int	21h
	mov	si, ax
	mov	buffer[si], 0
	mov	ah, 3Eh
	int	21h
	mov	si, offset buffer
	call	far ptr PUTSTR
	call	far ptr NEWLINE

	mov	ah, 48h			; memory after the program
	mov	bx, 100h
	int	21h
	mov	dx, 5
	jc	fail
	mov	es, ax
	mov	word ptr es:[0], 4321
	mov	ax, es:[0]
	call	far ptr PUTDEC
	call	far ptr NEWLINE

	mov	si, offset tailmsg	; the command tail, from the PSP
	call	far ptr PUTSTR
	mov	es, psp
	mov	cl, es:[80h]
	xor	ch, ch
	mov	si, 81h
	mov	di, offset buffer
copy:	jcxz	copied
	mov	al, es:[si]
	mov	[di], al
	inc	si
	inc	di
	dec	cx
	jmp	copy
copied:	mov	byte ptr [di], 0
	mov	si, offset buffer
	call	far ptr PUTSTR
	call	far ptr NEWLINE
	jmp	short tail
fail:	mov	si, offset failmsg
	call	far ptr PUTSTR
	mov	ax, dx
	call	far ptr PUTDEC
	mov	ax, 4C01h
	int	21h
tail:	mov	ax, 4C07h
	int	21h
start	endp
MAIN_TEXT	ends
	end	start
