; behave.com LETTER: one behaviour per letter, for the runner's ways of
; ending a run and for the machine itself.
        org 100h
%include "check.inc"
        mov si, 81h
.blank: lodsb
        cmp al, ' '
        je .blank
        mov di, letters
        mov cx, count
        repne scasb
        jne unknown
        sub di, letters + 1
        shl di, 1
        jmp [actions + di]

letters: db "xdhilrH0vfwpcmeWSPzZEF"
count   equ $ - letters
actions: dw exit42, divide, divide_handled, bad_opcode, forever, near_return, halt
        dw function0, video, get_drive, wrap, coprocessor, chain, reload, echo
        dw ip_wrap, crosses_end, patched, divide_after_int0, int0, halt_at_end
        dw flags_8086

unknown: mov ax, 4C63h
        int 21h
exit42: mov ax, 4C2Ah
        int 21h
divide: xor cx, cx
        div cx
        jmp exit42
divide_handled:
        mov ax, 2500h
        mov dx, on_divide
        int 21h
        xor cx, cx
        div cx
        jmp exit42
on_divide:
        push cs
        pop ds
        PRINT {"caught divide error", 13, 10}
        mov ax, 4C03h
        int 21h
bad_opcode:
        db 0FFh, 0FFh                   ; FF /7 is no instruction
        jmp exit42
forever: jmp forever
near_return: ret
halt:   hlt
function0: mov ah, 0
        int 21h
video:  mov ah, 02h                  ; a disk service: the runner has none
        int 13h
        jmp exit42
get_drive: mov ah, 19h
        int 21h
        jmp exit42

wrap:   mov ax, 0FFFFh                  ; FFFF:0010 is 0000:0000 on an 8086
        mov es, ax
        xor ax, ax
        mov ds, ax
        mov bx, [0]
        mov word [es:10h], 1234h
        mov ax, [0]
        mov [es:10h], bx
        push cs
        pop ds
        CHECK ax, 1234h, "FFFF:0010 wraps to 0"
        FINISH

coprocessor:                            ; 1000 * sqrt(2), and a comparison
        finit
        fild word [thousand]
        fild word [two]
        fsqrt
        fmulp st1, st0
        fistp word [result]
        fwait
        CHECK word [result], 1414, "1000 * sqrt(2)"
        fild word [two]
        fild word [thousand]
        fcompp
        fstsw word [result]
        fwait
        mov ax, [result]
        sahf
        mov ax, 0
        adc ax, 0
        CHECK ax, 0, "1000 < 2"
        FINISH

chain:  mov ax, 3521h                   ; a handler of INT 21h that counts
        int 21h
        mov [old21], bx
        mov [old21 + 2], es
        mov ax, 2521h
        mov dx, counter
        int 21h
        PRINT "chained "
        mov ax, 2521h
        push ds
        lds dx, [old21]
        int 21h
        pop ds
        CHECK word [calls], 2, "calls seen by the handler"
        FINISH
counter: inc word [cs:calls]
        jmp far [cs:old21]

reload:                                 ; code read from a file replaces code already run
        call patch
        CHECK ax, 1, "first code"
        mov ah, 3Ch
        xor cx, cx
        mov dx, code_file
        int 21h
        mov bx, ax
        mov ah, 40h
        mov cx, new_code_len
        mov dx, new_code
        int 21h
        mov ah, 3Eh
        int 21h
        mov ax, 3D00h
        mov dx, code_file
        int 21h
        mov bx, ax
        mov ah, 3Fh
        mov cx, new_code_len
        mov dx, patch
        int 21h
        mov ah, 3Eh
        int 21h
        call patch
        CHECK ax, 2, "code read from the file"
        FINISH
patch:  mov ax, 1
        ret
new_code: mov ax, 2
        ret
new_code_len equ $ - new_code
code_file: db "CODE.BIN", 0

echo:   mov ah, 3Fh                     ; standard input to standard output, in brackets
        mov bx, 0
        mov cx, 100
        mov dx, buffer
        int 21h
        mov cx, ax
        mov dl, '['
        mov ah, 2
        int 21h
        mov ah, 40h
        mov bx, 1
        mov dx, buffer
        int 21h
        mov dl, ']'
        mov ah, 2
        int 21h
        mov ax, 4C00h
        int 21h

ip_wrap:                                ; after offset FFFFh comes offset 0: the PSP's INT 20h
        mov byte [0FFFFh], 90h
        mov ax, 0FFFFh
        jmp ax
halt_at_end:                            ; a HLT at FFFFh stops the run there
        mov byte [0FFFFh], 0F4h
        mov ax, 0FFFFh
        jmp ax
crosses_end:                            ; a JMP at FFFFh takes its displacement from offsets 0 and 1
        mov byte [0FFFFh], 0E9h
        mov word [0], exit42 - 2        ; relative to offset 2, where the JMP ends
        mov ax, 0FFFFh
        jmp ax
patched:                                ; PUSHA, which the 8086 lacks, becomes a NOP before it runs
        mov byte [.target], 90h
.target: db 60h
        mov ax, 4C00h
        int 21h
flags_8086:                             ; FLAGS bits 12-15 read 1, from the start and after POPF
        pushf
        pop ax
        and ax, 0F000h
        cmp ax, 0F000h
        jne .not
        xor ax, ax
        push ax
        popf
        pushf
        pop ax
        cmp ax, 0F002h
        jne .not
        jmp exit42
.not:   mov ax, 4C01h
        int 21h
divide_after_int0:                      ; a divide error right after bytes CD 00
        xor cx, cx
        jmp .divide
        int 0
.divide: div cx
        jmp exit42
int0:   xor cx, cx
        jmp .int                        ; the INT is the target of a jump
.int:   int 0
        div cx
        jmp exit42

        CHECK_CODE
thousand: dw 1000
two:    dw 2
result: dw 0
old21:  dd 0
calls:  dw 0
buffer: times 100 db 0
