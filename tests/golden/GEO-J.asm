;unit geo;
;interface
GEO_TEXT	segment	byte public 'CODE'
	JUMPS
GEO_TEXT	ends

_DATA	segment	word public 'DATA'
_DATA	ends

DGROUP	group	_DATA, _BSS
	assume	cs: GEO_TEXT, ds: DGROUP
;const
;  scale = 2.5;
_DATA	segment	word public 'DATA'
	public	_SCALE
_SCALE	label	qword
_7	dq	 2.5
;  title = 'Geo';
_DATA	ends

GEO_TEXT	segment	byte public 'CODE'
	JUMPS
_8	dw	3
	db	71, 101, 111
;type
;  table = huge array [0..2999] of real;
;var
;  flag: char;
GEO_TEXT	ends

_BSS	segment	word public 'DATA'
	public	_FLAG
_FLAG	db	1 dup (?)
;  values: table;
_BSS	ends

GEO1_FAR	segment para public 'EXTRA'
	public	_VALUES
_VALUES	db	16384 dup (?)
	db	16384 dup (?)
GEO1_FAR	ends
GEO2_FAR	segment para public 'EXTRA'
	db	7616 dup (?)
	db	7616 dup (?)
GEO2_FAR	ends
;  total: integer;
_BSS	segment	word public 'DATA'
	db	1 dup (?)
	public	_TOTAL
_TOTAL	db	2 dup (?)
;procedure show(var t: table; n: integer);
;function ratio(a, b: integer): real;
;implementation
;const local = -1.25;
_BSS	ends

_DATA	segment	word public 'DATA'
_15	dq	-1.25
;var seen: boolean;
_DATA	ends

_BSS	segment	word public 'DATA'
_SEEN	db	1 dup (?)
;procedure show;
;begin
_BSS	ends

GEO_TEXT	segment	byte public 'CODE'
	JUMPS
	public	_SHOW
_SHOW	proc	far
	push	bp
	mov	bp, sp
	sub	sp, _10
;end;
_11:
	mov	sp, bp
_10	equ	0
	pop	bp
	ret	6
_SHOW	endp

;function ratio(a, b: integer): real;
;begin
	public	_RATIO
_RATIO	proc	far
	push	bp
	mov	bp, sp
	sub	sp, _13
;end;
	fld	qword ptr [bp-8]
_14:
	mov	sp, bp
_13	equ	8
	pop	bp
	ret	4
_RATIO	endp

;end.
GEO_TEXT	ends

	end
