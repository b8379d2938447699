set architecture i8086
target remote 127.0.0.1:PORT
break *($cs*16+0x109)
continue
info registers eax ecx eip
stepi
x/4xb $cs*16+0x111
delete 1
stepi
info registers eax
continue
