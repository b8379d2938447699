; Files through handles: create, write, close, open, read, device words,
; truncation by an empty write, and the errors of each function.
        org 100h
%include "check.inc"
        mov ah, 3Ch                     ; create out.txt (stored as OUT.TXT)
        xor cx, cx
        mov dx, name_lower
        int 21h
        CHECK_CARRY 0, "create"
        CHECK ax, 5, "first file handle"
        mov [handle], ax
        mov bx, ax
        mov ax, 4400h
        int 21h
        CHECK dx, 0042h, "device word of a new file"
        mov ah, 40h
        mov bx, [handle]
        mov cx, text_len
        mov dx, text
        int 21h
        CHECK_CARRY 0, "write"
        CHECK ax, text_len, "bytes written"
        mov ax, 4400h
        mov bx, [handle]
        int 21h
        CHECK dx, 0002h, "device word of a written file"
        mov ah, 3Eh
        mov bx, [handle]
        int 21h
        CHECK_CARRY 0, "close"
        mov ah, 3Eh                     ; closed twice
        mov bx, [handle]
        int 21h
        CHECK_CARRY 1, "close again"
        CHECK ax, 6, "close again error"

        mov ax, 3D00h                   ; open by another spelling, read only
        mov dx, name_mixed
        int 21h
        CHECK_CARRY 0, "open"
        mov [handle], ax
        mov ah, 3Fh
        mov bx, [handle]
        mov cx, 100
        mov dx, buffer
        int 21h
        CHECK_CARRY 0, "read"
        CHECK ax, text_len, "bytes read"
        mov si, buffer
        mov di, text
        mov cx, text_len
        repe cmpsb
        CHECK cx, 0, "bytes read back"
        mov ah, 3Fh
        mov bx, [handle]
        mov cx, 100
        mov dx, buffer
        int 21h
        CHECK ax, 0, "read at the end"
        mov ah, 40h                     ; writing a file opened for reading
        mov bx, [handle]
        mov cx, 1
        mov dx, text
        int 21h
        CHECK_CARRY 1, "write to a read-only handle"
        CHECK ax, 5, "write to a read-only handle error"
        mov ah, 3Eh
        mov bx, [handle]
        int 21h

        mov ax, 3D02h                   ; read-write: read 5 bytes, cut there
        mov dx, name_lower
        int 21h
        mov [handle], ax
        mov ah, 3Fh
        mov bx, [handle]
        mov cx, 5
        mov dx, buffer
        int 21h
        mov ah, 40h
        mov bx, [handle]
        xor cx, cx
        int 21h
        CHECK_CARRY 0, "empty write"
        mov ah, 3Eh
        mov bx, [handle]
        int 21h

        mov ax, 3D00h
        mov dx, name_missing
        int 21h
        CHECK_CARRY 1, "open a missing file"
        CHECK ax, 2, "open a missing file error"
        mov ax, 3D00h
        mov dx, name_in_missing_dir
        int 21h
        CHECK ax, 3, "open in a missing directory error"
        mov ax, 3D07h
        mov dx, name_lower
        int 21h
        CHECK ax, 0Ch, "open with a bad access code error"
        mov ah, 3Fh
        mov bx, 19
        mov cx, 1
        mov dx, buffer
        int 21h
        CHECK_CARRY 1, "read an unused handle"
        CHECK ax, 6, "read an unused handle error"
        mov ax, 4400h
        mov bx, 20
        int 21h
        CHECK ax, 6, "device word of handle 20 error"

        mov bx, 0                       ; the console handles
.console:
        mov ax, 4400h
        int 21h
        CHECK dx, 80D3h, "device word of a console handle"
        inc bx
        cmp bx, 3
        jb .console
        mov ah, 40h                     ; handle 2 is standard error
        mov bx, 2
        mov cx, 6
        mov dx, to_stderr
        int 21h
        CHECK ax, 6, "bytes written to standard error"
        FINISH
        CHECK_CODE
name_lower: db "out.txt", 0
name_mixed: db "C:\Out.Txt", 0
name_missing: db "missing.txt", 0
name_in_missing_dir: db "nodir\x.txt", 0
text:   db "hello file", 13, 10
text_len equ $ - text
to_stderr: db "error", 10
handle: dw 0
buffer: times 100 db 0
