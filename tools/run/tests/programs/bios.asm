; bios.com LETTER [FILE]: one use of the BIOS services per letter; what it
; leaves on the text screen is what the test reads (tolvane-run --screen).
; With FILE, the program writes the screen there itself as --screen does
; (a line a row, blanks at the ends left out, control characters as
; blanks), for DOSBox.
        org 100h
        mov al, [82h]
        mov si, cases
.find:  cmp byte [si], 0
        je exit
        cmp al, [si]
        je .found
        add si, 3
        jmp .find
.found: call [si+1]
        cmp byte [83h], ' '
        jne exit
        call dump
exit:   mov ax, 4C00h
        int 21h

; The screen into the file named at 84h (up to the CR).
dump:   mov di, 84h
.name:  cmp byte [di], 13
        je .named
        inc di
        jmp .name
.named: mov byte [di], 0
        mov ah, 3Ch
        xor cx, cx
        mov dx, 84h
        int 21h
        jc .done
        mov bx, ax
        push ds
        mov ax, 0B800h
        mov ds, ax
        xor si, si                      ; DS:SI the row's first cell
        mov bp, 25
.row:   mov di, line
        mov cx, 80
        xor dx, dx                      ; the length up to the last non-blank
.cell:  lodsw
        cmp al, 32
        jae .keep
        mov al, 32
.keep:  cmp al, 7Fh
        jne .put
        mov al, 32
.put:   mov [cs:di], al
        inc di
        cmp al, 32
        je .blank
        mov dx, di
        sub dx, line
.blank: loop .cell
        mov di, line
        add di, dx
        mov byte [cs:di], 10
        inc dx
        mov cx, dx
        push ds
        push cs
        pop ds
        mov dx, line
        mov ah, 40h
        int 21h
        pop ds
        dec bp
        jnz .row
        pop ds
        mov ah, 3Eh
        int 21h
.done:  ret

cases:  db 't'
        dw teletype
        db 'a'
        dw attributes
        db 'u'
        dw scroll_up
        db 'd'
        dw scroll_down
        db 'm'
        dw direct
        db 'g'
        dw get_state
        db 'k'
        dw keys
        db 'r'
        dw ready
        db 'w'
        dw dos_and_bios
        db 'c'
        dw clock
        db 0

; Teletype: CR, LF, BS, and the wrap at the end of a row.
teletype:
        mov si, hello
        call puts
        mov cx, 85
.wrap:  mov al, '.'
        call putc
        loop .wrap
        ret

; Write character and attribute at the cursor (09h), character only (0Ah),
; read back (08h).
attributes:
        mov dx, 0205h                   ; row 2, column 5
        call locate
        mov ax, 0958h                   ; 'X' three times, attribute 1Eh
        mov bx, 001Eh
        mov cx, 3
        int 10h
        mov ax, 0A59h                   ; 'Y' twice, the attributes kept
        mov cx, 2
        int 10h
        mov ah, 08h
        int 10h                         ; AH attribute, AL 'Y'
        push ax
        mov dx, 0300h
        call locate
        pop ax
        call hex_word                   ; 1E59
        mov dx, 0207h                   ; the third X
        call locate
        mov ah, 08h
        int 10h
        push ax
        mov dx, 0400h
        call locate
        pop ax
        jmp hex_word                    ; 1E58

; Rows 0-5 lettered A-F, then rows 1-4, columns 0-9, up by 1 (06h).
scroll_up:
        call letter_rows
        mov ax, 0601h
        mov bh, 07h
        mov cx, 0100h
        mov dx, 0409h
        int 10h
        ret

; The same, down by 2 (07h).
scroll_down:
        call letter_rows
        mov ax, 0702h
        mov bh, 07h
        mov cx, 0100h
        mov dx, 0409h
        int 10h
        ret

; Direct writes to B800:0000 and the data area's columns and rows.
direct:
        mov ax, 0B800h
        mov es, ax
        mov word [es:160*3+20], 1F44h   ; 'D' at row 3, column 10
        mov ax, 40h
        mov es, ax
        mov dx, 0000h
        call locate
        mov ax, [es:4Ah]                ; 80 columns
        call hex_word
        mov al, ' '
        call putc
        mov al, [es:84h]                ; 24: rows less 1
        xor ah, ah
        jmp hex_word

; Mode (0Fh), cursor position and shape (03h) after 01h and 02h.
get_state:
        mov ax, 0003h
        int 10h
        mov ah, 01h
        mov cx, 2000h                   ; hidden
        int 10h
        mov dx, 0A14h
        call locate
        mov ah, 0Fh
        int 10h
        call hex_word                   ; 5003
        mov al, ' '
        call putc
        mov ah, 03h
        int 10h
        push cx
        mov ax, dx
        call hex_word                   ; 0A19: row 10, column 20 + 5 written
        mov al, ' '
        call putc
        pop ax
        jmp hex_word                    ; 2000

; INT 16h function 00h: the key words of the input, until Enter.
keys:
.next:  xor ah, ah
        int 16h
        push ax
        call hex_word
        mov al, ' '
        call putc
        pop ax
        cmp ax, 1C0Dh
        jne .next
        ret

; INT 16h function 01h leaves the key queued: ready, ready again, read.
ready:
        mov ah, 01h
        int 16h
        jz .none
        call hex_word
        mov ah, 01h
        int 16h
        call hex_word
        xor ah, ah
        int 16h
        call hex_word
        mov ah, 01h
        int 16h
        jnz .more
.none:  mov al, '-'
        jmp putc
.more:  mov al, '+'
        jmp putc

; DOS output lands at the BIOS cursor, BIOS output after it.
dos_and_bios:
        mov dx, 0503h
        call locate
        mov ah, 09h
        mov dx, dos_text
        int 21h
        mov si, bios_text
        jmp puts

; The tick count moves on by about 5 over a wait of 275 ms (INT 15h 86h),
; read through INT 1Ah and at 0040:006C.
clock:
        xor ah, ah
        int 1Ah
        mov bx, dx
        mov ah, 86h
        mov cx, 4
        mov dx, 3A98h                   ; 275000 microseconds
        int 15h
        mov ax, 40h
        mov es, ax
        mov ax, [es:6Ch]
        sub ax, bx
        cmp ax, 4
        jb .bad
        cmp ax, 7
        ja .bad
        mov al, 'o'
        jmp putc
.bad:   mov al, 'x'
        jmp putc

letter_rows:
        mov cx, 6
        mov dx, 0000h
        mov al, 'A'
.row:   call locate
        push cx
        mov ah, 0Ah
        mov cx, 10
        int 10h
        pop cx
        inc al
        inc dh
        loop .row
        ret

locate: push ax
        push bx
        mov ah, 02h
        xor bh, bh
        int 10h
        pop bx
        pop ax
        ret

puts:   lodsb
        or al, al
        jz .done
        call putc
        jmp puts
.done:  ret

putc:   push ax
        push bx
        mov ah, 0Eh
        xor bh, bh
        int 10h
        pop bx
        pop ax
        ret

hex_word:
        push ax
        mov al, ah
        call hex_byte
        pop ax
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
.put:   jmp putc

hello:  db 'Hello', 13, 10, 'worlx', 8, 'd', 13, 10, 0
dos_text: db 'dos', 9, '$'
bios_text: db 'bios', 0
line:   times 81 db 0
