;program cgcalls(output);
;{ arguments of every kind, static links, function results in registers and in temporaries }
;type small = record lo, hi: integer end;
CGCALLS_TEXT	CSEG
_DATA	DSEG
DGROUP	group	_DATA, _BSS
_BSS	DSEG
_@mainStackFrame:	RS	2
;  rec = record a: integer; b: char; arr: array [1..4] of integer end;
;var i: integer; sm: small; q: rec; r: real;
_I:	RS	2
_SM:	RS	4
_Q:	RS	12
_R:	RS	8
;procedure show(var x: integer; y: real; z: string; w: char; v: small);
;begin
CGCALLS_TEXT	CSEG
_SHOW:
	push	bp
	mov	bp, sp
	sub	sp, _8
;  writeln(x, ' ', y:5:2, ' ', z, ' ', w, ' ', v.lo + v.hi);
	les	di, [+10+bp].D
	push	es
	push	di
	lea	di, [-257+bp].W
	mov	bx, ss
	mov	es, bx
	mov	cx, 255
	callf	__STRING@COPY1
	add	sp, 4
	lea	di, [_OUTPUT].W
	push	ds
	push	di
	les	di, [+22+bp].D
	push	es:[di].W
	xor	ax, ax
	push    ax
	callf	__WRITE@INT
	mov	ax, 32
	push	ax
	xor	ax, ax
	push    ax
	callf	__WRITE@CHAR
	fld	[+14+bp].Q
	sub	sp, 8
	mov	bx, sp
	fstp	qword ptr ss:[bx]
	mov	ax, 5
	push	ax
	mov	ax, 2
	push	ax
	callf	__WRITE@REAL
	mov	ax, 32
	push	ax
	xor	ax, ax
	push    ax
	callf	__WRITE@CHAR
	lea	di, [-257+bp].W
	push	ss
	push	di
	xor	ax, ax
	push    ax
	callf	__WRITE@STRING
	mov	ax, 32
	push	ax
	xor	ax, ax
	push    ax
	callf	__WRITE@CHAR
	push	[+8+bp].W
	xor	ax, ax
	push    ax
	callf	__WRITE@CHAR
	mov	ax, 32
	push	ax
	xor	ax, ax
	push    ax
	callf	__WRITE@CHAR
	mov	ax, [+4+bp].W
	add	ax, [+6+bp].W
	PusH	ax
	xor	ax, ax
	push    ax
	callf	__WRITE@INT
	callf	__WRITE@LN
	callf	__IOCHECK
;  x := x + 1
;end;
	les	di, [+22+bp].D
	inc	es:[di].W
_9:
	mov	sp, bp
_8	equ	258
	pop	bp
	ret	22
;procedure outer(var x: integer; y: integer);
;var loc: integer;
;  procedure inner(z: integer);
;  begin
_13_INNER:
	push	bp
	mov	bp, sp
	sub	sp, _14
;    x := x + z + loc;
	mov	bx, [bp+4]
	les	di, ss:[+6+bx].D
	mov	ax, es:[di].W
	add	ax, [+6+bp].W
	mov	bx, [bp+4]
	add	ax, ss:[-2+bx].W
	mov	bx, [bp+4]
	les	di, ss:[+6+bx].D
	mov	es:[di].W, ax
;    loc := loc * 2
;  end;
	mov	bx, [bp+4]
	mov	ax, ss:[-2+bx].W
	shl	ax, 1
	mov	bx, [bp+4]
	mov	ss:[-2+bx].W, ax
_15:
	mov	sp, bp
_14	equ	0
	pop	bp
	ret	4
;begin
_OUTER:
	push	bp
	mov	bp, sp
	sub	sp, _11
;  loc := 10; inner(y); inner(1);
	mov	[-2+bp].W, 10
	push	[+4+bp].W
	push	bp
	call	_13_INNER
	mov	ax, 1
	push	ax
	push	bp
	call	_13_INNER
;  writeln('loc ', loc)
	lea	di, [_OUTPUT].W
	push	ds
	push	di
	mov	di, _16
	push	cs
	push	di
	xor	ax, ax
	push    ax
	callf	__WRITE@STRING
	push	[-2+bp].W
	xor	ax, ax
	push    ax
	callf	__WRITE@INT
;end;
	callf	__WRITE@LN
	callf	__IOCHECK
_12:
	mov	sp, bp
_11	equ	2
	pop	bp
	ret	6
_16:	dw	4
	db	108, 111, 99, 32
;function mk(a, b: integer): small;
;begin
_MK:
	push	bp
	mov	bp, sp
	sub	sp, _18
;  mk.lo := a; mk.hi := b
	mov	ax, [+6+bp].W
	mov	[-4+bp].W, ax
;end;
	mov	ax, [+4+bp].W
	mov	[-2+bp].W, ax
	mov	dx, [-2+bp].W
	mov	ax, [-4+bp].W
_19:
	mov	sp, bp
_18	equ	4
	pop	bp
	ret	4
;function mkrec(n: integer): rec;
;var k: integer;
;begin
_MKREC:
	push	bp
	mov	bp, sp
	sub	sp, _21
;  mkrec.a := n; mkrec.b := chr(64 + n);
	mov	ax, [+4+bp].W
	les	di, [+6+bp].D
	mov	es:[di].W, ax
	mov	ax, 64
	add	ax, [+4+bp].W
	mov	es:[+2+di].B, al
;  for k := 1 to 4 do mkrec.arr[k] := n * k
	mov	[-2+bp].W, 1
	mov	[-4+bp].W, 4
_23:
;end;
	mov	ax, [+4+bp].W
	imul	[-2+bp].W
	push	ax
	mov	ax, [-2+bp].W
	shl	ax, 1
	les	di, [+6+bp].D
	mov	bx, ax
	pop	ax
	mov	es:[+2+di+bx].W, ax
	inc	[-2+bp].W
	dec	[-4+bp].W
	jne	_23
_24:
_22:
	mov	sp, bp
_21	equ	4
	pop	bp
	ret	2
;begin
_CGCALLS::
@::
	push	bp
	mov	bp, sp
	mov	[_@mainStackFrame].W, bp
	sub	sp, _5
;  i := 5; r := 2.5; sm := mk(3, 4);
	mov	[_I].W, 5
	fld	[_25].Q
	fstp	[_R].Q
	mov	ax, 3
	push	ax
	mov	ax, 4
	push	ax
	call	_MK
	mov	[+2+_SM].W, dx
	mov	[_SM].W, ax
;  show(i, r, 'text', 'c', sm);
	lea	di, [_I].W
	push	ds
	push	di
	fld	[_R].Q
	sub	sp, 8
	mov	bx, sp
	fstp	qword ptr ss:[bx]
	mov	di, _26
	push	cs
	push	di
	mov	ax, 99
	push	ax
	push	[+2+_SM].W
	push	[_SM].W
	call	_SHOW
;  show(i, i * 2, 'x', chr(65 + i), mk(1, 1));
	lea	di, [_I].W
	push	ds
	push	di
	mov	ax, [_I].W
	shl	ax, 1
	callf	_@INTTOREAL
	sub	sp, 8
	mov	bx, sp
	fstp	qword ptr ss:[bx]
	mov	di, _27
	push	cs
	push	di
	mov	ax, 65
	add	ax, [_I].W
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
	lea	di, [_I].W
	push	ds
	push	di
	mov	ax, 3
	push	ax
	call	_OUTER
	lea	di, [_OUTPUT].W
	push	ds
	push	di
	mov	di, _28
	push	cs
	push	di
	xor	ax, ax
	push    ax
	callf	__WRITE@STRING
	push	[_I].W
	xor	ax, ax
	push    ax
	callf	__WRITE@INT
	callf	__WRITE@LN
	callf	__IOCHECK
;  q := mkrec(3); writeln(q.a, q.b, q.arr[4]);
	lea	di, [bp+-12]
	push	ss
	push	di
	mov	ax, 3
	push	ax
	call	_MKREC
	lea	di, [_Q].W
	mov	bx, ds
	mov	es, bx
	pop	si
	pop	ds
	cld
	mov	cx, 6
	rep movsw
	mov	ds, bx
	lea	di, [_OUTPUT].W
	push	ds
	push	di
	push	[_Q].W
	xor	ax, ax
	push    ax
	callf	__WRITE@INT
	push	[+2+_Q].W
	xor	ax, ax
	push    ax
	callf	__WRITE@CHAR
	push	[+10+_Q].W
	xor	ax, ax
	push    ax
	callf	__WRITE@INT
	callf	__WRITE@LN
	callf	__IOCHECK
;  with mkrec(2) do writeln(b, arr[3])
	lea	di, [bp+-16]
	push	ss
	push	di
	mov	ax, 2
	push	ax
	call	_MKREC
	pop	di
	pop	es
	mov	[-2+bp].W, es
	mov	[-4+bp].W, di
	lea	di, [_OUTPUT].W
	push	ds
	push	di
	les	di, [-4+bp].D
	push	es:[+2+di].W
	xor	ax, ax
	push    ax
	callf	__WRITE@CHAR
	les	di, [-4+bp].D
	push	es:[+8+di].W
	xor	ax, ax
	push    ax
	callf	__WRITE@INT
;end.
	callf	__WRITE@LN
	callf	__IOCHECK
_6:
	mov	sp, bp
_5	equ	16
	pop	bp
	retf	
_DATA	DSEG
_25	dq	 2.5
CGCALLS_TEXT	CSEG
_28:	dw	2
	db	105, 32
_27:	dw	1
	db	120
_26:	dw	4
	db	116, 101, 120, 116
_BSS	DSEG
	extrn	_OUTPUT
	extrn	__STRING@COPY1
	extrn	__IOCHECK
	extrn	__WRITE@LN
	extrn	__WRITE@STRING
	extrn	__WRITE@REAL
	extrn	__WRITE@INT
	extrn	__WRITE@CHAR
	extrn	_@START
	extrn	_@INTTOREAL
	end
