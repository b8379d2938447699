; 8087 arithmetic and a comparison on reals of the main module's data.
	.8086
	.8087
DGROUP	group	_DATA
_DATA	segment word public 'DATA'
scale	dq	1000.0
status	dw	?
result	dw	?
_DATA	ends
	extrn	qwords:byte

FPU_TEXT	segment byte public 'CODE'
	assume	cs:FPU_TEXT, ds:DGROUP
	public	REALS, COMPARE

; AX := (qwords[0] - qwords[8]) * scale
REALS	proc	far
	finit
	fld	qword ptr qwords
	fsub	qword ptr qwords+8
	fmul	scale
	fistp	result
	fwait
	mov	ax, result
	ret
REALS	endp

; AX := 1 when qwords[0] > qwords[8], else 0
COMPARE	proc	far
	fld	qword ptr qwords+8
	fld	qword ptr qwords
	fcompp
	fstsw	status
	fwait
	mov	ah, byte ptr status+1
	sahf
	mov	ax, 0
	jbe	notabove
	inc	ax
notabove:	ret
COMPARE	endp
FPU_TEXT	ends
	end
