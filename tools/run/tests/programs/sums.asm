; Sums 5+4+3+2+1 in a loop, stores the sum in `result` and ends with code 7:
; the program the GDB door's and the debugger's tests step through.
        org 100h
start:  mov cx, 5
        xor ax, ax
again:  add ax, cx
        loop again
        mov [result], ax
        mov ax, 4C07h
        int 21h
result: dw 0
