; The divide interrupt (interrupt 0): DIV and IDIV by zero, and a quotient
; too large for its register (-32768 div -1), are run-time error 200. The
; start-up takes the vector over and the end of the program gives it back.
;
; The error is reported at the address after the dividing instruction. The
; 8086 pushes that address; the 80286 and later push the address of the
; instruction itself. The start-up tells them apart as programs tell an 8086
; from a 286 (FLAGS bits 12 to 15 stay set on an 8086 after POPF of 0), and
; on a 286 or later the handler steps over the instruction, so that both
; report the same address. (An 80186 keeps the flags as an 8086 does but
; pushes as a 286: there the report names the instruction itself.)

DIVIDEERROR	equ	200
FLAGS8086	equ	0F000h		; the FLAGS bits that only an 8086 keeps set

RTL_TEXT	segment	byte public 'CODE'
RTL_TEXT	ends
_DATA	segment	word public 'DATA'
	extrn	RT@IORESULT: word
OLDINT0	dd	0		; the vector before the start-up took it
STEPOVER	db	0		; 1: the processor pushes the instruction's own address
_DATA	ends
_BSS	segment	word public 'DATA'
_BSS	ends
DGROUP	group	_DATA, _BSS

	extrn	RT@RUNERROR: far

RTL_TEXT	segment	byte public 'CODE'
	assume	cs: RTL_TEXT, ds: DGROUP

	public	RT@TAKEDIVIDE, RT@GIVEDIVIDE

; Saves the divide vector, tells whether the processor pushes the address of
; the dividing instruction itself, and sets the vector to the run-time error
; handler. Expects DS = DGROUP.
RT@TAKEDIVIDE	proc	far
	mov	ax, 3500h
	int	21h
	mov	word ptr OLDINT0, bx
	mov	word ptr OLDINT0+2, es
	pushf
	xor	ax, ax
	push	ax
	popf
	pushf
	pop	ax
	popf
	and	ax, FLAGS8086
	cmp	ax, FLAGS8086
	je	td_set
	mov	STEPOVER, 1
td_set:
	push	ds
	push	cs
	pop	ds
	mov	dx, offset DIVIDEINT0
	mov	ax, 2500h
	int	21h
	pop	ds
	ret
RT@TAKEDIVIDE	endp

; Gives the divide vector back. Expects DS = DGROUP; keeps every register.
RT@GIVEDIVIDE	proc	far
	push	ax
	push	dx
	push	ds
	lds	dx, OLDINT0
	mov	ax, 2500h
	int	21h
	pop	ds
	pop	dx
	pop	ax
	ret
RT@GIVEDIVIDE	endp

; AX := the offset after the dividing instruction at DX:AX: its segment
; prefixes, the opcode and either the immediate byte of AAM or the ModRM
; byte of DIV or IDIV with the displacement it names.
STEPDIVIDE	proc	near
	push	es
	mov	es, dx
	mov	bx, ax
sd_prefix:
	mov	al, es:[bx]
	inc	bx
	cmp	al, 26h
	je	sd_prefix
	cmp	al, 2Eh
	je	sd_prefix
	cmp	al, 36h
	je	sd_prefix
	cmp	al, 3Eh
	je	sd_prefix
	cmp	al, 0D4h
	je	sd_byte
	mov	al, es:[bx]
	inc	bx
	mov	ah, al
	and	ah, 0C0h
	cmp	ah, 40h
	je	sd_byte
	cmp	ah, 80h
	je	sd_word
	or	ah, ah
	jnz	sd_done
	and	al, 7
	cmp	al, 6
	jne	sd_done
sd_word:
	inc	bx
sd_byte:
	inc	bx
sd_done:
	mov	ax, bx
	pop	es
	ret
STEPDIVIDE	endp

; The divide vector of the running program: run-time error 200 at the
; address after the instruction; does not return.
DIVIDEINT0	proc	far
	sti
	mov	ax, DGROUP
	mov	ds, ax
	pop	ax
	pop	dx
	cmp	STEPOVER, 0
	je	di_report
	call	STEPDIVIDE
di_report:
	mov	RT@IORESULT, DIVIDEERROR
	jmp	far ptr RT@RUNERROR
DIVIDEINT0	endp

RTL_TEXT	ends
	end
