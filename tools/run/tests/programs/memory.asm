; memory.exe: the state DOS leaves at the start of an .EXE (registers,
; relocations, the PSP and the program's memory block) and the memory
; functions 48h, 49h and 4Ah. Built three times: as it stands (the block takes
; all memory), with MAXALLOC=10h (a block of the image and 10h paragraphs)
; and with a MINALLOC too large to load.
%macro RELOCATIONS 0
        dw fix_data + 1, 0
%endmacro
%include "exe.inc"
%include "check.inc"
section code
start:  mov [cs:entry_ds], ds
        mov [cs:entry_sp], sp
        mov [cs:entry_ss], ss
        push cs
        pop ds
        mov bp, [entry_ds]              ; BP: the PSP throughout
        CHECK word [entry_sp], STACK_SIZE, "SP at entry"
        mov ax, bp
        add ax, 10h + STACK_PARA
        CHECK [entry_ss], ax, "SS at entry"
        mov ax, cs
        sub ax, 10h
        CHECK bp, ax, "PSP is 10h paragraphs below CS"
fix_data: mov ax, DATA_PARA
        mov es, ax
        CHECK word [es:marker], 0BEEFh, "data reached through a relocated segment"
        mov es, bp
        CHECK word [es:0], 20CDh, "INT 20h at PSP:0"
        mov ax, [es:2Ch]                ; the environment's block is the program's
        dec ax
        mov es, ax
        CHECK word [es:1], bp, "owner of the environment"
        mov ax, bp
        dec ax
        mov es, ax
        CHECK word [es:1], bp, "owner of the program block"
%ifidn MAXALLOC, 0FFFFh
        mov ax, 0A000h
        sub ax, bp
        CHECK word [es:3], ax, "program block reaches A000h"
        mov es, bp
        CHECK word [es:2], 0A000h, "PSP: end of memory"
        mov ah, 48h                     ; nothing left
        mov bx, 1
        int 21h
        CHECK_CARRY 1, "allocate with all memory taken"
        CHECK ax, 8, "allocate with all memory taken: error"
        CHECK bx, 0, "allocate with all memory taken: largest"
%else
        CHECK word [es:3], 10h + IMAGE_SIZE / 16 + MAXALLOC, "block of image and MAXALLOC"
        mov ax, bp
        add ax, 10h + IMAGE_SIZE / 16 + MAXALLOC
        mov es, bp
        CHECK word [es:2], ax, "PSP: end of the block"
%endif
        mov es, bp                      ; shrink to 1000h paragraphs
        mov ah, 4Ah
        mov bx, 1000h
        int 21h
        CHECK_CARRY 0, "shrink"
        mov ah, 48h
        mov bx, 0FFFFh
        int 21h
        CHECK_CARRY 1, "allocate FFFFh"
        CHECK ax, 8, "allocate FFFFh: error"
        mov ax, 0A000h - 1000h - 1
        sub ax, bp
        CHECK bx, ax, "allocate FFFFh: largest"
        mov ah, 48h
        mov bx, 100h
        int 21h
        CHECK_CARRY 0, "allocate 100h"
        mov si, ax
        mov ax, bp
        add ax, 1001h
        CHECK si, ax, "first block follows the program"
        mov ah, 48h
        mov bx, 100h
        int 21h
        mov di, ax
        mov ax, si
        add ax, 101h
        CHECK di, ax, "second block follows the first"
        mov ah, 49h
        mov es, si
        int 21h
        CHECK_CARRY 0, "free the first"
        mov ah, 48h
        mov bx, 80h
        int 21h
        CHECK ax, si, "the freed block is found first"
        mov ah, 4Ah                     ; grow the second into the free rest
        mov es, di
        mov bx, 200h
        int 21h
        CHECK_CARRY 0, "grow the second"
        mov ah, 4Ah                     ; the program cannot grow past the first
        mov es, bp
        mov bx, 0FFFFh
        int 21h
        CHECK_CARRY 1, "grow the program"
        CHECK ax, 8, "grow the program: error"
        CHECK bx, 1000h, "grow the program: largest"
        mov ah, 49h
        mov ax, bp
        add ax, 5
        mov es, ax
        mov ah, 49h
        int 21h
        CHECK_CARRY 1, "free inside a block"
        CHECK ax, 9, "free inside a block: error"
        FINISH
        CHECK_CODE
entry_ds: dw 0
entry_ss: dw 0
entry_sp: dw 0
section data
        dw 0
marker: dw 0BEEFh
