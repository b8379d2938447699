; quota.com: two handles on one file against the disk budget. Handle B
; writes 4096 bytes to F.TXT; then, 64 times, F.TXT is created again (cut
; to 0 bytes through a second handle, closed at once), B writes 0 bytes at
; its position (which sets the file's size there) and 4096 bytes more. It
; checks that only what fits in the budget was written: one block in all
; under --max-disk-bytes=4096, every block under a budget that takes them.
; The blocks B wrote, in all, are its exit code.
        org 100h
%include "check.inc"
        mov ah, 3Ch
        xor cx, cx
        mov dx, fname
        int 21h
        CHECK_CARRY 0, "create"
        mov bx, ax                      ; B
        call block
        mov di, ax                      ; blocks written
        mov bp, 64
.round: mov ah, 3Ch
        xor cx, cx
        mov dx, fname
        int 21h
        CHECK_CARRY 0, "create again"
        push bx
        mov bx, ax
        mov ah, 3Eh
        int 21h
        pop bx
        mov ah, 40h                     ; 0 bytes at B's position
        xor cx, cx
        int 21h
        call block
        add di, ax
        dec bp
        jnz .round
        mov ah, 3Eh
        int 21h
        mov ax, di
        mov ah, 4Ch
        int 21h

; Writes 4096 bytes through handle BX; AX = 1 when all were written, else 0.
block:  mov ah, 40h
        mov cx, 4096
        mov dx, 100h
        int 21h
        CHECK_CARRY 0, "write"
        cmp ax, 4096
        mov ax, 1
        je .all
        dec ax
.all:   ret
        CHECK_CODE
fname:  db "F.TXT", 0
