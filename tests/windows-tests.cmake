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

# The process tests: a Linux build of the harness alone, which runs this
# build's programs through wine.
include(${CMAKE_CURRENT_LIST_DIR}/linux-process-tests.cmake)
add_linux_process_tests(
  ${CMAKE_CURRENT_BINARY_DIR}/process-tests "${CMAKE_CROSSCOMPILING_EMULATOR}" ""
  TARGETS process_tests
  DEPENDS ${all_programs} ${small_stack_targets} srand_draws wine_prefix)
