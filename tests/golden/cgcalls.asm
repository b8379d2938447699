;program cgcalls(output);
;{ arguments of every kind, static links, function results in registers and in temporaries }
;type small = record lo, hi: integer end;
CGCALLS_TEXT	segment	byte public 'CODE'
CGCALLS_TEXT	ends

_DATA	segment	word public 'DATA'
_DATA	ends

DGROUP	group	_DATA, _BSS
	assume	cs: CGCALLS_TEXT, ds: DGROUP
_BSS	segment	word public 'DATA'
_@mainStackFrame	db	2 dup (?)
;  rec = record a: integer; b: char; arr: array [1..4] of integer end;
;var i: integer; sm: small; q: rec; r: real;
_I	db	2 dup (?)
_SM	db	4 dup (?)
_Q	db	12 dup (?)
_R	db	8 dup (?)
;procedure show(var x: integer; y: real; z: string; w: char; v: small);
;begin
_BSS	ends

CGCALLS_TEXT	segment	byte public 'CODE'
_SHOW	proc	near
	push	bp
	mov	bp, sp
	sub	sp, _8
;  writeln(x, ' ', y:5:2, ' ', z, ' ', w, ' ', v.lo + v.hi);
	les	di, dword ptr [bp+10]
	push	es
	push	di
	lea	di, word ptr [bp-257]
	mov	bx, ss
	mov	es, bx
	mov	cx, 255
	call	far ptr __STRING@COPY1
	add	sp, 4
	lea	di, word ptr _OUTPUT
	push	ds
	push	di
	les	di, dword ptr [bp+22]
	push	word ptr es:[di]
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@INT
	mov	ax, 32
	push	ax
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@CHAR
	fld	qword ptr [bp+14]
	sub	sp, 8
	mov	bx, sp
	fstp	qword ptr ss:[bx]
	mov	ax, 5
	push	ax
	mov	ax, 2
	push	ax
	call	far ptr __WRITE@REAL
	mov	ax, 32
	push	ax
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@CHAR
	lea	di, word ptr [bp-257]
	push	ss
	push	di
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@STRING
	mov	ax, 32
	push	ax
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@CHAR
	push	word ptr [bp+8]
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@CHAR
	mov	ax, 32
	push	ax
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@CHAR
	mov	ax, word ptr [bp+4]
	add	ax, word ptr [bp+6]
	PusH	ax
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@INT
	call	far ptr __WRITE@LN
	call	far ptr __IOCHECK
;  x := x + 1
;end;
	les	di, dword ptr [bp+22]
	inc	word ptr es:[di]
_9:
	mov	sp, bp
_8	equ	258
	pop	bp
	ret	22
_SHOW	endp

;procedure outer(var x: integer; y: integer);
;var loc: integer;
;  procedure inner(z: integer);
;  begin
_13_INNER	proc	near
	push	bp
	mov	bp, sp
	sub	sp, _14
;    x := x + z + loc;
	mov	bx, [bp+4]
	les	di, dword ptr ss:[bx+6]
	mov	ax, word ptr es:[di]
	add	ax, word ptr [bp+6]
	mov	bx, [bp+4]
	add	ax, word ptr ss:[bx-2]
	mov	bx, [bp+4]
	les	di, dword ptr ss:[bx+6]
	mov	word ptr es:[di], ax
;    loc := loc * 2
;  end;
	mov	bx, [bp+4]
	mov	ax, word ptr ss:[bx-2]
	shl	ax, 1
	mov	bx, [bp+4]
	mov	word ptr ss:[bx-2], ax
_15:
	mov	sp, bp
_14	equ	0
	pop	bp
	ret	4
_13_INNER	endp

;begin
_OUTER	proc	near
	push	bp
	mov	bp, sp
	sub	sp, _11
;  loc := 10; inner(y); inner(1);
	mov	word ptr [bp-2], 10
	push	word ptr [bp+4]
	push	bp
	call	_13_INNER
	mov	ax, 1
	push	ax
	push	bp
	call	_13_INNER
;  writeln('loc ', loc)
	lea	di, word ptr _OUTPUT
	push	ds
	push	di
	mov	di, offset _16
	push	cs
	push	di
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@STRING
	push	word ptr [bp-2]
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@INT
;end;
	call	far ptr __WRITE@LN
	call	far ptr __IOCHECK
_12:
	mov	sp, bp
_11	equ	2
	pop	bp
	ret	6
_OUTER	endp

_16	dw	4
	db	108, 111, 99, 32
;function mk(a, b: integer): small;
;begin
_MK	proc	near
	push	bp
	mov	bp, sp
	sub	sp, _18
;  mk.lo := a; mk.hi := b
	mov	ax, word ptr [bp+6]
	mov	word ptr [bp-4], ax
;end;
	mov	ax, word ptr [bp+4]
	mov	word ptr [bp-2], ax
	mov	dx, word ptr [bp-2]
	mov	ax, word ptr [bp-4]
_19:
	mov	sp, bp
_18	equ	4
	pop	bp
	ret	4
_MK	endp

;function mkrec(n: integer): rec;
;var k: integer;
;begin
_MKREC	proc	near
	push	bp
	mov	bp, sp
	sub	sp, _21
;  mkrec.a := n; mkrec.b := chr(64 + n);
	mov	ax, word ptr [bp+4]
	les	di, dword ptr [bp+6]
	mov	word ptr es:[di], ax
	mov	ax, 64
	add	ax, word ptr [bp+4]
	mov	byte ptr es:[di+2], al
;  for k := 1 to 4 do mkrec.arr[k] := n * k
	mov	word ptr [bp-2], 1
	mov	word ptr [bp-4], 4
_23:
;end;
	mov	ax, word ptr [bp+4]
	imul	word ptr [bp-2]
	push	ax
	mov	ax, word ptr [bp-2]
	shl	ax, 1
	les	di, dword ptr [bp+6]
	mov	bx, ax
	pop	ax
	mov	word ptr es:[di+bx+2], ax
	inc	word ptr [bp-2]
	dec	word ptr [bp-4]
	je	_25
	jmp	_23
_25:
_24:
_22:
	mov	sp, bp
_21	equ	4
	pop	bp
	ret	2
_MKREC	endp

;begin
	public	_CGCALLS
_CGCALLS	proc	far
	public	@
@	label	far
	push	bp
	mov	bp, sp
	mov	word ptr _@mainStackFrame, bp
	sub	sp, _5
;  i := 5; r := 2.5; sm := mk(3, 4);
	mov	word ptr _I, 5
	fld	qword ptr _26
	fstp	qword ptr _R
	mov	ax, 3
	push	ax
	mov	ax, 4
	push	ax
	call	_MK
	mov	word ptr _SM[+2], dx
	mov	word ptr _SM, ax
;  show(i, r, 'text', 'c', sm);
	lea	di, word ptr _I
	push	ds
	push	di
	fld	qword ptr _R
	sub	sp, 8
	mov	bx, sp
	fstp	qword ptr ss:[bx]
	mov	di, offset _27
	push	cs
	push	di
	mov	ax, 99
	push	ax
	push	word ptr _SM[+2]
	push	word ptr _SM
	call	_SHOW
;  show(i, i * 2, 'x', chr(65 + i), mk(1, 1));
	lea	di, word ptr _I
	push	ds
	push	di
	mov	ax, word ptr _I
	shl	ax, 1
	call	far ptr _@INTTOREAL
	sub	sp, 8
	mov	bx, sp
	fstp	qword ptr ss:[bx]
	mov	di, offset _28
	push	cs
	push	di
	mov	ax, 65
	add	ax, word ptr _I
	PusH	ax
	mov	ax, 1
	push	ax
	mov	ax, 1
	push	ax
	call	_MK
	push	dx
	push	ax
	call	_SHOW
;  outer(i, 3); writeln('i ', i);
	lea	di, word ptr _I
	push	ds
	push	di
	mov	ax, 3
	push	ax
	call	_OUTER
	lea	di, word ptr _OUTPUT
	push	ds
	push	di
	mov	di, offset _29
	push	cs
	push	di
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@STRING
	push	word ptr _I
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@INT
	call	far ptr __WRITE@LN
	call	far ptr __IOCHECK
;  q := mkrec(3); writeln(q.a, q.b, q.arr[4]);
	lea	di, [bp+-12]
	push	ss
	push	di
	mov	ax, 3
	push	ax
	call	_MKREC
	lea	di, word ptr _Q
	mov	bx, ds
	mov	es, bx
	pop	si
	pop	ds
	cld
	mov	cx, 6
	rep movsw
	mov	ds, bx
	lea	di, word ptr _OUTPUT
	push	ds
	push	di
	push	word ptr _Q
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@INT
	push	word ptr _Q[+2]
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@CHAR
	push	word ptr _Q[+10]
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@INT
	call	far ptr __WRITE@LN
	call	far ptr __IOCHECK
;  with mkrec(2) do writeln(b, arr[3])
	lea	di, [bp+-16]
	push	ss
	push	di
	mov	ax, 2
	push	ax
	call	_MKREC
	pop	di
	pop	es
	mov	word ptr [bp-2], es
	mov	word ptr [bp-4], di
	lea	di, word ptr _OUTPUT
	push	ds
	push	di
	les	di, dword ptr [bp-4]
	push	word ptr es:[di+2]
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@CHAR
	les	di, dword ptr [bp-4]
	push	word ptr es:[di+8]
	xor	ax, ax
	push    ax
	call	far ptr __WRITE@INT
;end.
	call	far ptr __WRITE@LN
	call	far ptr __IOCHECK
_6:
	mov	sp, bp
_5	equ	16
	pop	bp
	ret	
_CGCALLS	endp

CGCALLS_TEXT	ends

_DATA	segment	word public 'DATA'
_26	dq	 2.5
_DATA	ends

CGCALLS_TEXT	segment	byte public 'CODE'
_29	dw	2
	db	105, 32
_28	dw	1
	db	120
_27	dw	4
	db	116, 101, 120, 116
CGCALLS_TEXT	ends

_BSS	segment	word public 'DATA'
	extrn	_OUTPUT: byte
_BSS	ends

	extrn	__STRING@COPY1: far
	extrn	__IOCHECK: far
	extrn	__WRITE@LN: far
	extrn	__WRITE@STRING: far
	extrn	__WRITE@REAL: far
	extrn	__WRITE@INT: far
	extrn	__WRITE@CHAR: far
	extrn	_@START: far
	extrn	_@INTTOREAL: far
	end
