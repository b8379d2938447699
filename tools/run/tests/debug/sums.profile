profile: 15 instructions; estimated time: 0.000039 s on an IBM PC (8088 at 4.77 MHz, 184 clocks), 0.000020 s on an 8086 at 8 MHz (160 clocks)

  instructions      %    8088 clocks  address, hottest first
             5  33.3%             15  0104:0105
             5  33.3%             73  0104:0107
             1   6.7%              4  0104:0100
             1   6.7%              3  0104:0103
             1   6.7%             14  0104:0109
             1   6.7%              4  0104:010C
             1   6.7%             71  0104:010F
