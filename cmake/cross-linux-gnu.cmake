# Cross build for Linux with one of Debian's cross compilers, g++-TRIPLE.
#   CROSS_TRIPLE    the GNU triple, for instance aarch64-linux-gnu or
#                   arm-linux-gnueabihf: names the compilers and the folder
#                   /usr/TRIPLE that holds the target's libraries
#   CROSS_EMULATOR  the command, as a list, that runs a program built for the
#                   target, for instance "qemu-arm;-L;/usr/arm-linux-gnueabihf";
#                   CTest and the process tests put it before every program
set(CROSS_TRIPLE "" CACHE STRING "GNU triple of the target, for instance aarch64-linux-gnu")
set(CROSS_EMULATOR "" CACHE STRING "Command that runs a target program, as a list")
# The compiler checks read this file again in projects of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CROSS_TRIPLE CROSS_EMULATOR)
if(NOT CROSS_TRIPLE)
  message(FATAL_ERROR "Give the target's GNU triple as CROSS_TRIPLE, for instance aarch64-linux-gnu")
endif()

set(CMAKE_SYSTEM_NAME Linux)
# The processor as the target's uname -m names it, for the choice of divisor
# scans.
string(REGEX REPLACE "-.*" "" cross_processor "${CROSS_TRIPLE}")
if(cross_processor STREQUAL "powerpc64le")
  set(cross_processor ppc64le)
endif()
set(CMAKE_SYSTEM_PROCESSOR ${cross_processor})

set(CMAKE_C_COMPILER ${CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CROSS_EMULATOR})
