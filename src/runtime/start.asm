; Program start-up and end: the entry point, the stack, halt.

STACKBYTES	equ	8192

RTL_TEXT	segment	byte public 'CODE'
RTL_TEXT	ends
_DATA	segment	word public 'DATA'
	public	RT@PSP, RT@BASE, _@8087WORK_1
RT@PSP	dw	0
RT@BASE	dw	0
_@8087WORK_1	dw	0
NONAME	dw	0
_DATA	ends
_BSS	segment	word public 'DATA'
	extrn	_INPUT: byte, _OUTPUT: byte
_BSS	ends
DGROUP	group	_DATA, _BSS
_STACK	segment	para stack 'STACK'
	db	STACKBYTES dup (?)
_STACK	ends

	extrn	@: far
	extrn	_ASSIGNFILE: far, _RESET: far, _REWRITE: far
	extrn	RT@FLUSH: far
	extrn	RT@TAKEDIVIDE: far, RT@GIVEDIVIDE: far

RTL_TEXT	segment	byte public 'CODE'
	assume	cs: RTL_TEXT, ds: DGROUP

	public	_@START, _HALT, RT@TERMINATE

; Assigns the empty name to the file at DGROUP:AX.
ASSIGNSTD	proc	near
	push	ds
	push	ax
	push	ds
	mov	ax, offset DGROUP:NONAME
	push	ax
	call	far ptr _ASSIGNFILE
	ret
ASSIGNSTD	endp

_@START	proc	far
	mov	ax, DGROUP
	mov	ds, ax
	mov	RT@PSP, es
	mov	ax, es
	add	ax, 16
	mov	RT@BASE, ax
	; keep the paragraphs from the PSP up to the top of the stack
	mov	bx, sp
	add	bx, 15
	rcr	bx, 1
	shr	bx, 1
	shr	bx, 1
	shr	bx, 1
	mov	ax, ss
	add	bx, ax
	sub	bx, RT@PSP
	mov	ah, 4Ah
	int	21h
	call	far ptr RT@TAKEDIVIDE
	mov	ax, offset DGROUP:_INPUT
	call	ASSIGNSTD
	push	ds
	mov	ax, offset DGROUP:_INPUT
	push	ax
	call	far ptr _RESET
	add	sp, 4
	mov	ax, offset DGROUP:_OUTPUT
	call	ASSIGNSTD
	push	ds
	mov	ax, offset DGROUP:_OUTPUT
	push	ax
	call	far ptr _REWRITE
	add	sp, 4
	call	far ptr @
	xor	ax, ax
	push	ax
	call	far ptr _HALT
_@START	endp

; halt(code: INTEGER): flush OUTPUT, end with the low byte of the code.
_HALT	proc	far
	push	bp
	mov	bp, sp
	mov	ax, DGROUP
	mov	ds, ax
	mov	ax, DGROUP
	mov	es, ax
	mov	bx, offset DGROUP:_OUTPUT
	call	far ptr RT@FLUSH
	mov	al, [bp+6]
	jmp	far ptr RT@TERMINATE
_HALT	endp

; Ends the program with the exit code in AL, after giving back the divide
; vector, which MS-DOS does not restore. Every end of a program goes
; through here. Expects DS = DGROUP.
RT@TERMINATE	proc	far
	call	far ptr RT@GIVEDIVIDE
	mov	ah, 4Ch
	int	21h
RT@TERMINATE	endp

RTL_TEXT	ends
	end	_@START
