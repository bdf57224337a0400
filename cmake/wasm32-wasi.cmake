# Build for WebAssembly (wasm32-wasi) with Debian's clang 14, its wasm32
# target and linker (clang-14, lld-14) and the WASI C library and libc++
# (wasi-libc, libc++-14-dev-wasm32, libc++abi-14-dev-wasm32,
# libclang-rt-14-dev-wasm32). Each program becomes NAME.wasm, whose input,
# output and clock are WASI's fd_read, fd_write and clock_time_get, so that
# node, a browser page or any other WASI host runs the same module.
#   WASM_CLANG  the clang++ to use (default clang++-14)
set(WASM_CLANG clang++-14 CACHE STRING "The clang++ that builds for wasm32-wasi")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WASM_CLANG)

set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_CXX_COMPILER ${WASM_CLANG})
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# Generic resets CMAKE_EXECUTABLE_SUFFIX; the language's own is kept.
set(CMAKE_EXECUTABLE_SUFFIX_CXX .wasm)

# Debian's clang finds the WASI headers and libraries in /usr/include/wasm32-wasi
# and /usr/lib/wasm32-wasi by itself.
set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
