; Divides by zero with no handler of its own: a divide error ends the run.
        org 100h
        mov ax, 1
        xor bl, bl
        div bl
        mov ax, 4C00h
        int 21h
