set architecture i8086
target remote 127.0.0.1:PORT
continue
info registers eip
continue
