; kanji.com: writes Japanese text in code page 932 in two writes that split
; a double-byte character (the lead byte of 本 ends the first), then reads a
; line from standard input and writes its bytes in hexadecimal.
        org 100h
        mov dx, first
        mov cx, first_end - first
        call write
        mov dx, second
        mov cx, second_end - second
        call write
        mov ah, 3Fh
        xor bx, bx
        mov cx, 16
        mov dx, buffer
        int 21h
        mov cx, ax
        mov si, buffer
.next:  jcxz .done
        lodsb
        call hex_byte
        dec cx
        jmp .next
.done:  mov dx, crlf
        mov cx, 2
        call write
        mov ax, 4C00h
        int 21h

write:  mov ah, 40h
        mov bx, 1
        int 21h
        ret

hex_byte:
        push ax
        shr al, 1
        shr al, 1
        shr al, 1
        shr al, 1
        call hex_digit
        pop ax
        and al, 0Fh
hex_digit:
        add al, '0'
        cmp al, '9'
        jbe .put
        add al, 7
.put:   mov dl, al
        mov ah, 2
        int 21h
        ret

first:  db 93h, 0FAh, 96h                       ; 日, the lead byte of 本
first_end:
second: db 7Bh, 8Ch, 0EAh, ' ', 0B6h, 0C5h, ' ', 87h, 40h, ' ', 81h, 0A6h, 13, 10   ; 本語 ｶﾅ ① ※
second_end:
crlf:   db 13, 10
buffer: times 16 db 0
