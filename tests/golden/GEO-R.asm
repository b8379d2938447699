;unit geo;
;interface
GEO_TEXT	CSEG
_DATA	DSEG
DGROUP	group	_DATA, _BSS
;const
;  scale = 2.5;
	public	_SCALE
_SCALE	label	qword
_7	dq	 2.5
;  title = 'Geo';
GEO_TEXT	CSEG
_8:	dw	3
	db	71, 101, 111
;type
;  table = huge array [0..2999] of real;
;var
;  flag: char;
_BSS	DSEG
_FLAG::	RS	1
;  values: table;
GEO1_FAR	eseg	para
_VALUES::	RS	16384
	RS	16384
GEO2_FAR	eseg	para
	RS	7616
	RS	7616
;  total: integer;
_BSS	DSEG
	RS	1
_TOTAL::	RS	2
;procedure show(var t: table; n: integer);
;function ratio(a, b: integer): real;
;implementation
;const local = -1.25;
_DATA	DSEG
_15	dq	-1.25
;var seen: boolean;
_BSS	DSEG
_SEEN:	RS	1
;procedure show;
;begin
GEO_TEXT	CSEG
_SHOW::
	push	bp
	mov	bp, sp
	sub	sp, _10
;end;
_11:
	mov	sp, bp
_10	equ	0
	pop	bp
	retf	6
;function ratio(a, b: integer): real;
;begin
_RATIO::
	push	bp
	mov	bp, sp
	sub	sp, _13
;end;
	fld	[-8+bp].Q
_14:
	mov	sp, bp
_13	equ	8
	pop	bp
	retf	4
;end.
	end
