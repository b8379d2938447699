; Runs a byte that starts no 8086 instruction (0Fh): an invalid opcode.
        org 100h
        mov ax, 1
        db 0Fh, 0FFh
        mov ax, 4C00h
        int 21h
