; record.com CODEFILE PROGRAM [ARGUMENTS]: runs PROGRAM with the arguments
; (INT 21h function 4Bh) and writes its exit code in decimal and CR LF into
; CODEFILE, for batch files that cannot print ERRORLEVEL. The program's
; output goes wherever RECORD's own goes; its standard error goes into a
; file named as CODEFILE with the extension ERR, which COMMAND.COM cannot
; redirect. "exec failed" goes into CODEFILE when the program cannot be
; started. For DOS, not for tolvane-run.
        org 100h
        mov sp, stack_top
        mov ah, 4Ah                     ; keep only this program's paragraphs
        mov bx, (stack_top - $$ + 100h + 15) / 16
        int 21h
        mov si, 81h
        mov di, code_name
        call word_to_di
        mov di, program_name
        call word_to_di
        mov di, child_tail + 1          ; the rest, its blank included
.rest:  lodsb
        cmp al, 13
        je .ended
        stosb
        jmp .rest
.ended: mov byte [di], 13
        mov ax, di
        sub ax, child_tail + 1
        mov [child_tail], al
        mov si, code_name               ; err_name := code_name, extension ERR
        mov di, err_name
        xor bx, bx                      ; where the extension's dot went, 0: none
.name:  lodsb
        cmp al, '\'
        jne .dot
        xor bx, bx
.dot:   cmp al, '.'
        jne .store
        mov bx, di
.store: stosb
        or al, al
        jnz .name
        dec di
        or bx, bx
        jz .ext
        mov di, bx
.ext:   mov si, err_ext
        mov cx, err_ext_len
        rep movsb
        mov ah, 3Ch                     ; handle 2 := the new file
        xor cx, cx
        mov dx, err_name
        int 21h
        jc .exec
        mov bx, ax
        mov cx, 2
        mov ah, 46h
        int 21h
        mov ah, 3Eh
        int 21h
.exec:
        mov [block + 4], cs
        mov [block + 8], cs
        mov [block + 12], cs
        mov [save_sp], sp
        mov ax, 4B00h
        mov dx, program_name
        mov bx, block
        int 21h
        cli
        mov sp, [cs:save_sp]
        mov bx, cs
        mov ss, bx
        sti
        mov ds, bx
        mov es, bx
        mov dx, exec_failed
        mov cx, exec_failed_len
        jc .write
        mov ah, 4Dh
        int 21h
        mov di, number + 3              ; AL in decimal
        mov bl, 10
.digit: xor ah, ah
        div bl
        add ah, '0'
        dec di
        mov [di], ah
        or al, al
        jnz .digit
        mov dx, di
        mov cx, number + 5
        sub cx, di
.write: push dx
        push cx
        mov ah, 3Ch
        xor cx, cx
        mov dx, code_name
        int 21h
        mov bx, ax
        pop cx
        pop dx
        mov ah, 40h
        int 21h
        mov ah, 3Eh
        int 21h
        mov ax, 4C00h
        int 21h

; copies the next blank-delimited word at SI to DI as ASCIZ
word_to_di:
.blank: lodsb
        cmp al, ' '
        je .blank
.copy:  stosb
        lodsb
        cmp al, ' '
        je .end
        cmp al, 13
        jne .copy
.end:   dec si
        mov byte [di], 0
        ret

block:  dw 0, child_tail, 0, 5Ch, 0, 6Ch, 0
exec_failed: db "exec failed", 13, 10
exec_failed_len equ $ - exec_failed
number: db "000", 13, 10
save_sp: dw 0
err_ext: db ".ERR", 0
err_ext_len equ $ - err_ext
err_name: times 84 db 0
code_name: times 80 db 0
program_name: times 80 db 0
child_tail: times 130 db 0
        times 256 db 0
stack_top:
