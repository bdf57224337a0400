# What a Windows build adds to its tests: wine's prefix in the build folder,
# the programs' small-stack copies, and the process tests, built for Linux in
# a build of their own that runs this build's programs through wine.

# wine keeps its prefix in the build folder, made once, before the first test
# program is run (test discovery runs each one as it is built).
set(wine_prefix ${CMAKE_BINARY_DIR}/wine)
add_custom_command(
  OUTPUT ${wine_prefix}/system.reg
  COMMAND ${CMAKE_COMMAND} -E make_directory ${wine_prefix}
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
  COMMENT "Making the wine prefix"
  VERBATIM)
add_custom_target(wine_prefix DEPENDS ${wine_prefix}/system.reg)
get_property(test_targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
foreach(target IN LISTS test_targets)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    add_dependencies(${target} wine_prefix)
  endif()
endforeach()

# A Windows program takes its stack size from its .exe header, and a limit
# set around it does nothing: the small-stack tests run these copies, linked
# with a 256 KiB stack, in place of the programs.
set(small_stack_targets "")
foreach(program IN LISTS all_programs)
  set(copy small-stack-${program})
  add_executable(${copy} ${PROJECT_SOURCE_DIR}/programs/${program}/main.cpp)
  if(TARGET ${program}-routines)
    target_link_libraries(${copy} PRIVATE ${program}-routines)
  else()
    target_link_libraries(${copy} PRIVATE common)
  endif()
  target_link_options(${copy} PRIVATE LINKER:--stack,262144)
  set_target_properties(${copy} PROPERTIES OUTPUT_NAME ${program} RUNTIME_OUTPUT_DIRECTORY
                                                                   ${CMAKE_CURRENT_BINARY_DIR}/small-stack)
  list(APPEND small_stack_targets ${copy})
endforeach()

# The process tests: a Linux build of the harness alone, configured and built
# as part of this build, whose tests CTest runs with this build's own.
include(ExternalProject)
set(PROCESS_TESTS_COMPILER g++ CACHE STRING "The Linux compiler of the process tests")
set(process_tests_dir ${CMAKE_CURRENT_BINARY_DIR}/process-tests)
# Make's own command shares its job slots; other generators build on their own.
if(CMAKE_GENERATOR MATCHES "Make")
  set(process_tests_build $(MAKE) process_tests)
else()
  set(process_tests_build ${CMAKE_COMMAND} --build ${process_tests_dir} --target process_tests)
endif()
ExternalProject_Add(
  process_tests
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${process_tests_dir}
  CMAKE_CACHE_ARGS -DCMAKE_CXX_COMPILER:STRING=${PROCESS_TESTS_COMPILER}
                   -DCMAKE_BUILD_TYPE:STRING=Release
                   -DWARNINGS_AS_ERRORS:BOOL=${WARNINGS_AS_ERRORS}
                   -DBUILD_BENCHMARKS:BOOL=OFF
                   -DTESTED_BUILD:PATH=${CMAKE_BINARY_DIR}
                   -DTESTED_EMULATOR:STRING=${CMAKE_CROSSCOMPILING_EMULATOR}
  BUILD_COMMAND ${process_tests_build}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  DEPENDS ${all_programs} ${small_stack_targets} srand_draws wine_prefix)

# CTest reads the process tests from their build's folder; without it, a test
# that fails says so, rather than a run that passes without them.
set(process_tests_list ${process_tests_dir}/tests/CTestTestfile.cmake)
file(
  WRITE ${CMAKE_CURRENT_BINARY_DIR}/process-tests.cmake
  "if(EXISTS \"${process_tests_list}\")\n"
  "  include(\"${process_tests_list}\")\n"
  "else()\n"
  "  add_test(ProcessTests.Built \"${CMAKE_COMMAND}\" -E false)\n"
  "endif()\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/process-tests.cmake)
