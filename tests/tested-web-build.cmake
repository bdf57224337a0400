# The process tests built for Linux, run against the WebAssembly modules of
# the build folder TESTED_BUILD under node (TESTED_EMULATOR, web/run-wasi,
# the page's own WASI host), as a cross build's tests run its programs
# through qemu. The web build configures this one itself (web-tests.cmake).
set(TESTED_EMULATOR "" CACHE STRING "The command, as a list, that runs the tested modules")
if(NOT TESTED_EMULATOR)
  message(FATAL_ERROR "Give TESTED_EMULATOR, the command that runs the modules of TESTED_BUILD")
endif()
target_compile_definitions(
  process_support
  PRIVATE TESTING_WEB_PROGRAMS PROGRAM_DIR="${TESTED_BUILD}/bin" PROGRAM_SUFFIX=".wasm"
          PROGRAM_LINE_END="\\n" SRAND_DRAWS_PROGRAM="${TESTED_BUILD}/tests/srand_draws.wasm")
set(program_emulator ${TESTED_EMULATOR})

# A module reads the wall clock through WASI's clock_time_get, which node
# answers with clock_gettime: the library, preloaded into node, sets it.
add_library(fixed_clock MODULE support/fixed_clock.cpp)
target_link_libraries(fixed_clock PRIVATE project_options ${CMAKE_DL_LIBS})
target_compile_definitions(process_support PRIVATE FIXED_CLOCK_LIBRARY="$<TARGET_FILE:fixed_clock>")
set(tested_build_support fixed_clock)
