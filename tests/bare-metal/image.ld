/* The image's layout: loaded at 1 MiB, the multiboot header first; the
   AVX-512 scan's code apart, between __avx512_text and __avx512_text_end,
   so that a fault can say whether it was there. */
ENTRY(start32)
SECTIONS
{
  . = 0x100000;
  __image_start = .;
  .multiboot : { KEEP(*(.multiboot)) }
  .text : {
    *(.text.start)
    __avx512_text = .;
    objects/*avx512*(.text .text.*)
    __avx512_text_end = .;
    *(.text .text.*)
  }
  .rodata : { *(.rodata .rodata.*) }
  .init_array : {
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) SORT_BY_INIT_PRIORITY(.ctors.*)))
    KEEP(*(.init_array .ctors))
    __init_array_end = .;
  }
  .data : { *(.data .data.* .got .got.plt) }
  __load_end = .;
  .bss : {
    __bss_start = .;
    *(.bss .bss.* COMMON)
    . = ALIGN(16);
    __bss_end = .;
  }
  /DISCARD/ : { *(.eh_frame .eh_frame_hdr .note .note.* .comment) }
}
