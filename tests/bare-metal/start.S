// The image's start: a multiboot header that GRUB loads as a flat binary
// (the address fields, since the image is ELF64), the step from GRUB's 32-bit
// protected mode to long mode (the low 1 GiB mapped one to one by 2 MiB
// pages), SSE and XSAVE enabled, then image_main. Every exception vector
// goes to image_fault with the vector, the error code and the saved RIP.

        .set MULTIBOOT_MAGIC, 0x1BADB002
        .set MULTIBOOT_ADDRESSES, 1 << 16

        .section .multiboot, "a"
        .align 4
multiboot_header:
        .long MULTIBOOT_MAGIC
        .long MULTIBOOT_ADDRESSES
        .long -(MULTIBOOT_MAGIC + MULTIBOOT_ADDRESSES)
        .long multiboot_header
        .long __image_start
        .long __load_end
        .long __bss_end
        .long start32

        .section .data
        .align 8
        .globl multiboot_info
multiboot_info:
        .quad 0
gdt:
        .quad 0
        .quad 0x00AF9A000000FFFF  // 64-bit code
        .quad 0x00CF92000000FFFF  // data
gdt_end:
gdt_pointer:
        .word gdt_end - gdt - 1
        .quad gdt

        .section .bss
        .align 4096
pml4:   .skip 4096
pdpt:   .skip 4096
pd:     .skip 4096
        .align 16
stack:  .skip 256 * 1024
stack_top:

        .section .text.start, "ax"
        .code32
        .globl start32
start32:
        cli
        cld
        mov %ebx, %esi
        mov $__bss_start, %edi
        mov $__bss_end, %ecx
        sub %edi, %ecx
        xor %eax, %eax
        rep stosb
        mov %esi, multiboot_info
        mov $stack_top, %esp

        mov $pdpt + 3, %eax
        mov %eax, pml4
        mov $pd + 3, %eax
        mov %eax, pdpt
        mov $pd, %edi
        mov $0x83, %eax  // present, writable, 2 MiB
        mov $512, %ecx
1:      mov %eax, (%edi)
        add $0x200000, %eax
        add $8, %edi
        loop 1b

        mov $pml4, %eax
        mov %eax, %cr3
        mov %cr4, %eax
        or $1 << 5, %eax  // PAE
        mov %eax, %cr4
        mov $0xC0000080, %ecx  // EFER
        rdmsr
        or $1 << 8, %eax  // long mode
        wrmsr
        mov %cr0, %eax
        or $0x80000001, %eax  // paging, protection
        mov %eax, %cr0
        lgdt gdt_pointer
        ljmp $0x08, $start64

        .code64
start64:
        mov $0x10, %ax
        mov %ax, %ds
        mov %ax, %es
        mov %ax, %ss
        mov $stack_top, %rsp
        mov %cr0, %rax
        and $~(1 << 2), %rax  // no x87 emulation
        or $1 << 1, %rax  // monitor the coprocessor
        mov %rax, %cr0
        mov %cr4, %rax
        or $(1 << 9) | (1 << 10), %rax  // OSFXSR, OSXMMEXCPT
        mov %rax, %cr4
        mov $1, %eax
        cpuid
        bt $26, %ecx  // XSAVE
        jnc 2f
        mov %cr4, %rax
        or $1 << 18, %rax  // OSXSAVE
        mov %rax, %cr4
2:      mov multiboot_info(%rip), %edi
        call image_main
3:      cli
        hlt
        jmp 3b

// The exception stubs, each 16 bytes apart from the next, which push an
// error code of 0 where the CPU pushes none.
        .macro fault_stub vector
        .align 16
        .if \vector == 8 || (\vector >= 10 && \vector <= 14) || \vector == 17 || \vector == 21
        .else
        push $0
        .endif
        push $\vector
        jmp fault_common
        .endm

        .align 16
        .globl fault_stubs
fault_stubs:
        .irp vector, 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31
        fault_stub \vector
        .endr

fault_common:
        mov %rsp, %rdi  // vector, error code, RIP, CS, RFLAGS, RSP, SS
        and $-16, %rsp
        call image_fault
4:      cli
        hlt
        jmp 4b

        .section .note.GNU-stack, "", @progbits
