;unit util;
;interface
UTIL_TEXT	segment	byte public 'CODE'
UTIL_TEXT	ends

_DATA	segment	word public 'DATA'
_DATA	ends

DGROUP	group	_DATA, _BSS
	assume	cs: UTIL_TEXT, ds: DGROUP
;const pi = 3.14;
_DATA	segment	word public 'DATA'
	public	_PI
_PI	label	qword
_7	dq	 3.14
;var count: integer;
_DATA	ends

_BSS	segment	word public 'DATA'
	public	_COUNT
_COUNT	db	2 dup (?)
;procedure show(x: integer);
;implementation
;var hidden: char;
	public	UTIL@HIDDEN
UTIL@HIDDEN	label	byte
_HIDDEN	db	1 dup (?)
;procedure show(x: integer);
;begin
_BSS	ends

UTIL_TEXT	segment	byte public 'CODE'
	public	_SHOW
_SHOW	proc	far
	push	bp
	mov	bp, sp
	sub	sp, _9
;end;
_10:
	mov	sp, bp
_9	equ	0
	pop	bp
	ret	2
_SHOW	endp

;end.
UTIL_TEXT	ends

	end
