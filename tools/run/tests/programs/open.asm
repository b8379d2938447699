; open.com MODE NAME: MODE r opens NAME for reading and copies what it reads
; to standard output, w opens it for writing, c creates it; either of the
; last two writes "written" into it. Prints "error XXXX" when the function
; fails, and the file's text or "done" when it succeeds.
        org 100h
%include "check.inc"
        mov si, 81h
.blank: lodsb
        cmp al, ' '
        je .blank
        mov [mode], al
.skip:  lodsb
        cmp al, ' '
        je .skip
        lea dx, [si-1]                  ; NAME runs to the CR
.find:  lodsb
        cmp al, 13
        jne .find
        mov byte [si-1], 0
        cmp byte [mode], 'c'
        je .create
        mov ax, 3D00h
        cmp byte [mode], 'r'
        je .open
        mov al, 1
.open:  int 21h
        jc .fail
        mov bx, ax
        cmp byte [mode], 'r'
        jne .write
        mov ah, 3Fh
        mov cx, 64
        mov dx, buffer
        int 21h
        mov cx, ax
        mov ah, 40h
        mov bx, 1
        int 21h
        mov ax, 4C00h
        int 21h
.create:
        mov ah, 3Ch
        xor cx, cx
        int 21h
        jc .fail
        mov bx, ax
.write: mov ah, 40h
        mov cx, 7
        mov dx, written
        int 21h
        mov ah, 3Eh
        int 21h
        PRINT "done"
        mov ax, 4C00h
        int 21h
.fail:  PRINT "error "
        call print_hex
        mov ax, 4C00h
        int 21h
        CHECK_CODE
written: db "written"
mode:   db 0
buffer: times 64 db 0
