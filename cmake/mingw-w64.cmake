# Cross build for Windows with one of Debian's mingw-w64 cross compilers, in
# their posix threading variant (GoogleTest needs std::mutex):
#   CROSS_TRIPLE    x86_64-w64-mingw32 (64-bit) or i686-w64-mingw32 (32-bit):
#                   names the compilers and the folder /usr/TRIPLE
#   CROSS_EMULATOR  the command, as a list, that runs a program built for the
#                   target; by default wine with its prefix inside the build
#                   folder and its diagnostics off, so that nothing but the
#                   program writes on standard error: for 64-bit programs
#                   wine64's own loader (WINE64_LOADER), for 32-bit ones wine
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
  # Debian's wine command hands a 64-bit program to 32-bit wine, whose
  # start.exe runs it as a process of its own and exits 0 when a signal kills
  # it; wine64's loader runs the program in the process it starts, whose
  # status is the program's, a signal's included. A 32-bit program already
  # runs in the process that wine starts.
  if(CROSS_TRIPLE MATCHES "^x86_64")
    # Debian keeps it in /usr/lib/wine (package wine64). A build without it,
    # for the programs alone, runs none; a test run without it fails, as the
    # command is not found.
    find_program(WINE64_LOADER wine64 PATHS /usr/lib/wine DOC "wine64's loader, which runs 64-bit programs")
    if(WINE64_LOADER)
      set(wine_loader ${WINE64_LOADER})
    else()
      set(wine_loader wine64)
    endif()
  else()
    set(wine_loader wine)
  endif()
  set(CROSS_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all
                     WINEDLLOVERRIDES=mscoree,mshtml= ${wine_loader})
endif()
set(CROSS_EMULATOR "${CROSS_EMULATOR}" CACHE STRING "Command that runs a target program, as a list")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CROSS_EMULATOR})
