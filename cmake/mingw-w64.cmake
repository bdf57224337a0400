# Cross build for Windows with one of Debian's mingw-w64 cross compilers, in
# their posix threading variant (GoogleTest needs std::mutex):
#   CROSS_TRIPLE    x86_64-w64-mingw32 (64-bit) or i686-w64-mingw32 (32-bit):
#                   names the compilers and the folder /usr/TRIPLE
#   CROSS_EMULATOR  the command, as a list, that runs a program built for the
#                   target; by default wine with its prefix inside the build
#                   folder and its diagnostics off, so that nothing but the
#                   program writes on standard error
set(CROSS_TRIPLE "" CACHE STRING "GNU triple of the target, x86_64-w64-mingw32 or i686-w64-mingw32")
# The compiler checks read this file again in projects of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CROSS_TRIPLE CROSS_EMULATOR)
if(NOT CROSS_TRIPLE MATCHES "^(x86_64|i686)-w64-mingw32$")
  message(FATAL_ERROR "Give the target's GNU triple as CROSS_TRIPLE: x86_64-w64-mingw32 or "
                      "i686-w64-mingw32")
endif()

set(CMAKE_SYSTEM_NAME Windows)
string(REGEX REPLACE "-.*" "" cross_processor "${CROSS_TRIPLE}")
set(CMAKE_SYSTEM_PROCESSOR ${cross_processor})

set(CMAKE_C_COMPILER ${CROSS_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CROSS_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The build folder is known here only once CMake has set it.
if(CMAKE_BINARY_DIR AND NOT CROSS_EMULATOR)
  set(CROSS_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all
                     WINEDLLOVERRIDES=mscoree,mshtml= wine)
endif()
set(CROSS_EMULATOR "${CROSS_EMULATOR}" CACHE STRING "Command that runs a target program, as a list")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CROSS_EMULATOR})
