; holes.com: opens F.TXT for writing (without cutting it) and writes up to
; 64 blocks of 4096 bytes from its start, until one comes back short; the
; blocks written in full are the exit code.
        org 100h
%include "check.inc"
        mov ax, 3D01h
        mov dx, fname
        int 21h
        CHECK_CARRY 0, "open"
        mov bx, ax
        xor di, di
.block: mov ah, 40h
        mov cx, 4096
        mov dx, 100h
        int 21h
        CHECK_CARRY 0, "write"
        cmp ax, 4096
        jne .done
        inc di
        cmp di, 64
        jne .block
.done:  mov ah, 3Eh
        int 21h
        mov ax, di
        mov ah, 4Ch
        int 21h
        CHECK_CODE
fname:  db "F.TXT", 0
