# Included from the top CMakeLists.txt for WebAssembly builds only, before
# the programs: each program's module made able to wait for a key without
# blocking the thread that runs it.
find_program(WASM_OPT wasm-opt)
if(NOT WASM_OPT)
  message(FATAL_ERROR "The web build needs wasm-opt (Debian package binaryen)")
endif()

# asyncify: a call of fd_read that the host cannot answer at once unwinds the
# module's stack into its memory, and the host rewinds it once the input has
# come (web/wasi.js). Only the functions that can reach fd_read carry the
# extra code, so perfect-search's scan runs as the compiler left it. -O2 after
# it, as Binaryen advises, but inlining a function of one caller only when it
# is small (-ocimfs): by default Binaryen inlines main, the divisor list and
# the scan into _start, which is called once, and V8, which moves a function
# to its optimised code only between two calls of it, then runs the whole
# of perfect-search in its baseline code, far the slower (doc/web.md has the
# figures). The names of functions are left out. Called by add_program
# (programs/CMakeLists.txt) for each program, once it is made.
function(web_module program)
  add_custom_command(
    TARGET ${program}
    POST_BUILD
    COMMAND ${WASM_OPT} --asyncify --pass-arg=asyncify-imports@wasi_snapshot_preview1.fd_read -O2
            --one-caller-inline-max-function-size=20 --strip-debug $<TARGET_FILE:${program}> -o
            $<TARGET_FILE:${program}>
    COMMENT "Making ${program}.wasm able to wait for input"
    VERBATIM)
endfunction()

