; args.com: the command tail, the environment's first string and the
; program's path after the environment, each in brackets on a line.
        org 100h
        mov dx, tail_label
        call print
        mov cl, [80h]
        xor ch, ch
        mov si, 81h
        call write_cx
        cmp byte [si], 13
        je .cr
        mov dx, no_cr
        call print
.cr:    mov dx, env_label
        call print
        mov es, [2Ch]
        xor di, di
        call asciz
        mov dx, path_label
        call print
.skip:  cmp byte [es:di], 0             ; to the end of the strings
        je .after
        call length
        add di, cx
        inc di
        jmp .skip
.after: inc di
        mov ax, [es:di]
        add di, 2
        cmp ax, 1
        jne .bad
        call asciz
        mov ax, 4C00h
        int 21h
.bad:   mov ax, 4C01h
        int 21h
; the ASCIZ text at ES:DI, then "]" and a line end
asciz:  call length
        push ds
        push es
        pop ds
        mov si, di
        call write_cx
        pop ds
        mov dx, close
        call print
        ret
; CX := length of the ASCIZ text at ES:DI
length: push di
        mov cx, -1
        xor al, al
        repne scasb
        not cx
        dec cx
        pop di
        ret
; writes CX bytes from DS:SI to standard output; SI moves past them
write_cx: mov ah, 40h
        mov bx, 1
        mov dx, si
        add si, cx
        int 21h
        ret
print:  mov ah, 9
        int 21h
        ret
tail_label: db "tail=[$"
no_cr:  db "(no CR)$"
env_label: db "]", 13, 10, "env=[$"
path_label: db "path=[$"
close:  db "]", 13, 10, "$"
