; Ordinal helpers (odd, hi, lo, swap) and the random number generator
; (random, randomReal, randomize).
;
; The generator is the linear congruential one of Turbo Pascal:
; seed := seed * 134775813 + 1 (mod 2^32). By the theorem of Hull and
; Dobell its period is the full 2^32: the increment is odd and the
; multiplier minus 1 is a multiple of 4. The seed is 0 at start-up, so a
; program that does not call randomize gets the same numbers every run.

RTL_TEXT	segment	byte public 'CODE'
RTL_TEXT	ends
_DATA	segment	word public 'DATA'
SEEDLOW	dw	0
SEEDHIGH	dw	0
MULLOW	equ	8405h
MULHIGH	equ	0808h
_DATA	ends
_BSS	segment	word public 'DATA'
_BSS	ends
DGROUP	group	_DATA, _BSS

RTL_TEXT	segment	byte public 'CODE'
	assume	cs: RTL_TEXT, ds: DGROUP

	public	_ODD, _HI, _LO, _SWAP, _RANDOM, _RANDOMREAL, _RANDOMIZE

; odd(i: INTEGER): BOOLEAN.
_ODD	proc	far
	mov	bx, sp
	mov	al, ss:[bx+4]
	and	al, 1
	ret	2
_ODD	endp

; hi(i: INTEGER): INTEGER — the high byte, 0..255.
_HI	proc	far
	mov	bx, sp
	mov	al, ss:[bx+5]
	xor	ah, ah
	ret	2
_HI	endp

; lo(i: INTEGER): INTEGER — the low byte, 0..255.
_LO	proc	far
	mov	bx, sp
	mov	al, ss:[bx+4]
	xor	ah, ah
	ret	2
_LO	endp

; swap(i: INTEGER): INTEGER — the two bytes exchanged.
_SWAP	proc	far
	mov	bx, sp
	mov	ax, ss:[bx+4]
	xchg	al, ah
	ret	2
_SWAP	endp

; The next seed; DX:AX := it. Keeps the other registers but BX and CX.
NEXTSEED	proc	near
	mov	ax, SEEDLOW
	mov	bx, MULHIGH
	mul	bx
	mov	cx, ax
	mov	ax, SEEDHIGH
	mov	bx, MULLOW
	mul	bx
	add	cx, ax
	mov	ax, SEEDLOW
	mul	bx
	add	dx, cx
	add	ax, 1
	adc	dx, 0
	mov	SEEDLOW, ax
	mov	SEEDHIGH, dx
	ret
NEXTSEED	endp

; random(n: INTEGER): INTEGER — 0 <= result < n, the high word of the seed
; scaled to n; 0 when n <= 0.
_RANDOM	proc	far
	push	bp
	mov	bp, sp
	call	NEXTSEED
	mov	cx, [bp+6]
	xor	ax, ax
	or	cx, cx
	jle	rn_done
	mov	ax, dx
	mul	cx
	mov	ax, dx
rn_done:
	pop	bp
	ret	2
_RANDOM	endp

; randomReal: REAL — 0 <= result < 1, the seed (unsigned) times 2^-32 by
; FSCALE, which is exact whatever the precision control says.
_RANDOMREAL	proc	far
	push	bp
	mov	bp, sp
	call	NEXTSEED
	mov	cx, -32
	push	cx
	xor	cx, cx
	push	cx
	push	cx
	push	dx
	push	ax
	mov	bx, sp
	fild	word ptr ss:[bx+8]
	fild	qword ptr ss:[bx]
	fscale
	fstp	st(1)
	fwait
	mov	sp, bp
	pop	bp
	ret
_RANDOMREAL	endp

; randomize — seed := the time of day from MS-DOS (function 2Ch: CX = hour
; and minute, DX = second and hundredth).
_RANDOMIZE	proc	far
	mov	ah, 2Ch
	int	21h
	mov	SEEDLOW, dx
	mov	SEEDHIGH, cx
	ret
_RANDOMIZE	endp

RTL_TEXT	ends
	end
