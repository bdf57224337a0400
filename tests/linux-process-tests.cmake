# add_linux_process_tests(FOLDER EMULATOR PLATFORM TARGETS... DEPENDS ...):
# the process tests for a build whose programs do not run here as they are
# (Windows programs, WebAssembly modules): a Linux build of the harness in
# FOLDER, configured and built as part of this build, which runs this build's
# programs through EMULATOR and whose tests CTest runs with this build's own.
# PLATFORM is what the harness is told the build holds (TESTED_PLATFORM);
# TARGETS are what that build makes, DEPENDS what it waits for here.
include(ExternalProject)
set(PROCESS_TESTS_COMPILER g++ CACHE STRING "The Linux compiler of the process tests")

function(add_linux_process_tests folder emulator platform)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "TARGETS;DEPENDS")
  # Make's own command shares its job slots; other generators build on their own.
  if(CMAKE_GENERATOR MATCHES "Make")
    set(build $(MAKE) ${arg_TARGETS})
  else()
    set(build ${CMAKE_COMMAND} --build ${folder} --target ${arg_TARGETS})
  endif()
  ExternalProject_Add(
    process_tests
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${folder}
    CMAKE_CACHE_ARGS -DCMAKE_CXX_COMPILER:STRING=${PROCESS_TESTS_COMPILER}
                     -DCMAKE_BUILD_TYPE:STRING=Release
                     -DWARNINGS_AS_ERRORS:BOOL=${WARNINGS_AS_ERRORS}
                     -DBUILD_BENCHMARKS:BOOL=OFF
                     -DTESTED_BUILD:PATH=${CMAKE_BINARY_DIR}
                     -DTESTED_PLATFORM:STRING=${platform}
                     -DTESTED_EMULATOR:STRING=${emulator}
    BUILD_COMMAND ${build}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    DEPENDS ${arg_DEPENDS})

  # CTest reads the process tests from their build's folder; without it, a
  # test that fails says so, rather than a run that passes without them.
  set(listing ${folder}/tests/CTestTestfile.cmake)
  file(
    WRITE ${CMAKE_CURRENT_BINARY_DIR}/process-tests.cmake
    "if(EXISTS \"${listing}\")\n"
    "  include(\"${listing}\")\n"
    "else()\n"
    "  add_test(ProcessTests.Built \"${CMAKE_COMMAND}\" -E false)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
                                         ${CMAKE_CURRENT_BINARY_DIR}/process-tests.cmake)
endfunction()
