; Names and positions: moving a file's position (42h), renaming (56h) and
; deleting (41h) files, with the errors of each, and the clock (2Ah, 2Ch).
; Drive C: holds a directory SUB when this runs.
        org 100h
%include "check.inc"
        mov ah, 3Ch                     ; A.TXT holds "hello"
        xor cx, cx
        mov dx, name_a
        int 21h
        CHECK_CARRY 0, "create"
        mov [handle], ax
        mov bx, ax
        mov ah, 40h
        mov cx, 5
        mov dx, hello
        int 21h
        mov ax, 4200h                   ; from the start
        mov bx, [handle]
        xor cx, cx
        mov dx, 1
        int 21h
        CHECK_CARRY 0, "seek from the start"
        CHECK ax, 1, "position from the start"
        CHECK dx, 0, "high position from the start"
        mov ax, 4202h                   ; to the end
        mov bx, [handle]
        xor cx, cx
        xor dx, dx
        int 21h
        CHECK ax, 5, "position of the end"
        mov ax, 4201h                   ; two back from the current one
        mov bx, [handle]
        mov cx, 0FFFFh
        mov dx, 0FFFEh
        int 21h
        CHECK ax, 3, "position two back"
        mov ah, 40h                     ; overwrites "lo"
        mov bx, [handle]
        mov cx, 2
        mov dx, xy
        int 21h
        mov ax, 4203h
        mov bx, [handle]
        int 21h
        CHECK_CARRY 1, "seek from nowhere"
        CHECK ax, 1, "seek from nowhere error"
        mov ax, 4200h
        mov bx, 19
        int 21h
        CHECK_CARRY 1, "seek of a free handle"
        CHECK ax, 6, "seek of a free handle error"
        mov ax, 4202h
        mov bx, 1
        xor cx, cx
        mov dx, 7
        int 21h
        CHECK_CARRY 0, "seek of the console"
        CHECK ax, 0, "position of the console"
        mov ah, 3Eh
        mov bx, [handle]
        int 21h

        mov dx, name_a                  ; A.TXT becomes SUB\B.TXT
        mov di, name_b
        call rename
        CHECK_CARRY 0, "rename"
        mov dx, name_a
        mov di, name_b
        call rename
        CHECK ax, 2, "rename of a missing file"
        mov ah, 3Ch
        xor cx, cx
        mov dx, name_c
        int 21h
        mov bx, ax
        mov ah, 3Eh
        int 21h
        mov dx, name_b
        mov di, name_c
        call rename
        CHECK ax, 5, "rename onto an existing file"
        mov dx, name_b
        mov di, name_outside
        call rename
        CHECK ax, 3, "rename out of drive C:"
        mov dx, name_b
        mov di, name_con
        call rename
        CHECK ax, 5, "rename to a device"
        mov dx, name_sub
        mov di, name_d
        call rename
        CHECK ax, 5, "rename of a directory"

        mov ah, 41h
        mov dx, name_c
        int 21h
        CHECK_CARRY 0, "delete"
        mov ah, 41h
        mov dx, name_c
        int 21h
        CHECK_CARRY 1, "delete again"
        CHECK ax, 2, "delete again error"
        mov ah, 41h
        mov dx, name_sub
        int 21h
        CHECK ax, 5, "delete of a directory"
        mov ah, 41h
        mov dx, name_outside
        int 21h
        CHECK ax, 3, "delete outside drive C:"
        mov ah, 41h
        mov dx, name_nul
        int 21h
        CHECK ax, 5, "delete of a device"

        mov ah, 2Ah
        int 21h
        cmp cx, 1980
        mov ax, 0
        adc ax, 0
        CHECK ax, 0, "year from 1980"
        cmp dh, 13
        mov ax, 0
        adc ax, 0
        CHECK ax, 1, "month below 13"
        mov ah, 2Ch
        int 21h
        cmp ch, 24
        mov ax, 0
        adc ax, 0
        CHECK ax, 1, "hour below 24"
        cmp dl, 100
        mov ax, 0
        adc ax, 0
        CHECK ax, 1, "hundredth below 100"
        FINISH

; Function 56h with DS:DX and ES:DI = DS:DI.
rename: push ds
        pop es
        mov ah, 56h
        int 21h
        ret
        CHECK_CODE
name_a: db "a.txt", 0
name_b: db "sub\b.txt", 0
name_c: db "c.txt", 0
name_d: db "d", 0
name_sub: db "sub", 0
name_outside: db "..\out.txt", 0
name_con: db "con", 0
name_nul: db "nul", 0
hello:  db "hello"
xy:     db "xy"
handle: dw 0
