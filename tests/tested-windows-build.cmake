# The process tests built for Linux, run against the Windows programs of the
# build folder TESTED_BUILD through wine (TESTED_EMULATOR, a list), as a cross
# build's tests run its programs through qemu. The Windows build configures
# this one itself (windows-tests.cmake).
set(TESTED_EMULATOR "" CACHE STRING "The command, as a list, that runs the tested Windows programs")
if(NOT TESTED_EMULATOR)
  message(FATAL_ERROR "Give TESTED_EMULATOR, the command that runs the programs of TESTED_BUILD")
endif()
target_compile_definitions(
  process_support
  PRIVATE TESTING_WINDOWS_PROGRAMS PROGRAM_DIR="${TESTED_BUILD}/bin" PROGRAM_SUFFIX=".exe"
          PROGRAM_LINE_END="\\r\\n" SMALL_STACK_DIR="${TESTED_BUILD}/tests/small-stack"
          SRAND_DRAWS_PROGRAM="${TESTED_BUILD}/tests/srand_draws.exe")
set(program_emulator ${TESTED_EMULATOR})

# The clock is set in wine itself, a 64-bit or a 32-bit Linux program (the
# 64-bit programs run under wine64's loader, the 32-bit ones under 32-bit
# wine, and a wine command given as TESTED_EMULATOR may start either through
# 32-bit wine): the library is built for both, in the
# folders that the loader's $LIB names on Debian, and preloaded as
# clock/$LIB/fixed_clock.so, so that each process loads its own.
set(clock_dir ${CMAKE_CURRENT_BINARY_DIR}/clock)
add_library(fixed_clock MODULE support/fixed_clock.cpp)
target_link_libraries(fixed_clock PRIVATE project_options ${CMAKE_DL_LIBS})
set_target_properties(fixed_clock PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY
                                                       ${clock_dir}/lib/x86_64-linux-gnu)
find_program(I686_LINUX_CXX i686-linux-gnu-g++)
if(NOT I686_LINUX_CXX)
  message(FATAL_ERROR "The tests of Windows programs need i686-linux-gnu-g++ (Debian package "
                      "g++-i686-linux-gnu) to build the clock library for 32-bit wine")
endif()
set(clock_32 ${clock_dir}/lib/i386-linux-gnu/fixed_clock.so)
# Not a generator expression: one that gives nothing would reach the compiler
# as an empty word.
set(clock_werror "")
if(WARNINGS_AS_ERRORS)
  set(clock_werror -Werror)
endif()
add_custom_command(
  OUTPUT ${clock_32}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${clock_dir}/lib/i386-linux-gnu
  COMMAND ${I686_LINUX_CXX} -std=c++20 -O2 -shared -fPIC -Wall -Wextra -Wpedantic
          ${clock_werror} -o ${clock_32}
          ${CMAKE_CURRENT_SOURCE_DIR}/support/fixed_clock.cpp
  DEPENDS support/fixed_clock.cpp
  COMMENT "Building the clock library for 32-bit wine"
  VERBATIM)
add_custom_target(fixed_clock_for_wine DEPENDS fixed_clock ${clock_32})
set(tested_build_support fixed_clock_for_wine)
target_compile_definitions(process_support PRIVATE WINE_FIXED_CLOCK_DIR="${clock_dir}")
