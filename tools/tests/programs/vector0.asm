; vector0.com: writes the divide vector (interrupt 0) as SSSS:OOOO and CR LF
; to the standard output, so that a batch file run before and after a
; program can tell whether the program gave the vector back. For DOS.
        org 100h
        mov ax, 3500h
        int 21h
        mov di, text
        mov ax, es
        call hex4
        inc di
        mov ax, bx
        call hex4
        mov ah, 40h
        mov bx, 1
        mov cx, text_len
        mov dx, text
        int 21h
        mov ax, 4C00h
        int 21h

; AX as four hexadecimal digits at DI, DI moved past them.
hex4:   mov cx, 4
.digit: rol ax, 1
        rol ax, 1
        rol ax, 1
        rol ax, 1
        mov dl, al
        and dl, 0Fh
        add dl, '0'
        cmp dl, '9'
        jbe .store
        add dl, 'A' - '9' - 1
.store: mov [di], dl
        inc di
        loop .digit
        ret

text:   db "0000:0000", 13, 10
text_len equ $ - text
