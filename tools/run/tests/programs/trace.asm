; trace.com: single steps under the trap flag, counted by an INT 1 handler
; and given as the exit code. Repeated string rounds, a DOS call and the
; POPF that clears TF all have their steps; a load of SS has none of its
; own (the step follows the instruction after it).
        org 100h
        xor ax, ax
        mov es, ax
        mov word [es:4], step
        mov [es:6], cs
        push ds
        pop es
        mov si, source
        mov di, target
        mov cx, 3
        pushf
        pop ax
        or ah, 1                        ; TF: the first step follows the next instruction
        push ax
        popf
        rep movsb                       ; a step after each round
        mov ah, 30h
        int 21h
        mov ax, ss
        mov ss, ax
        nop
        push ss
        pop ss
        nop
        mov cx, 2
.loop:  loop .loop
        pushf
        pop ax
        and ah, 0FEh
        push ax
        popf                            ; still followed by a step
        mov al, [steps]
        mov ah, 4Ch
        int 21h
step:   inc byte [cs:steps]
        iret
steps:  db 0
source: db 1, 2, 3
target: db 0, 0, 0
