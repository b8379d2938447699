; Loops for ever: the debugger's test stops it with Ctrl-C (SIGINT).
        org 100h
again:  inc ax
        jmp again
