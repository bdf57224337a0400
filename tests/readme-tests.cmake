# The README's reports are the programs' own, byte for byte (perfect-search's
# whole run is slow), its table, the manual pages and debian/control say of
# each program what add_program says (programs/CMakeLists.txt), and the README
# and the guides give the project's version. Included by tests/CMakeLists.txt
# in a native build, after the fixed_clock library.
get_property(readme_programs GLOBAL PROPERTY PROGRAMS)
set(program_list "")
foreach(program IN LISTS readme_programs)
  get_property(waits GLOBAL PROPERTY PROGRAM_WAITS_${program})
  get_property(description GLOBAL PROPERTY PROGRAM_DESCRIPTION_${program})
  string(APPEND program_list "${program}\t${waits}\t${description}\n")
endforeach()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/programs.txt "${program_list}")

add_test(NAME Readme.ProgramsAreThoseOfAddProgram
         COMMAND ${CMAKE_COMMAND} -DPROGRAM_LIST=${CMAKE_CURRENT_BINARY_DIR}/programs.txt
                 -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P
                 ${CMAKE_CURRENT_SOURCE_DIR}/readme_programs.cmake)

add_test(NAME Readme.VersionIsTheProjects
         COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P
                 ${CMAKE_CURRENT_SOURCE_DIR}/readme_version.cmake)

# readme_test(NAME PROGRAM...): the README's reports of these programs.
function(readme_test name)
  # Commas, as a semicolon would split the argument.
  string(REPLACE ";" "," programs "${ARGN}")
  add_test(NAME Readme.${name}
           COMMAND ${CMAKE_COMMAND} -DREADME=${PROJECT_SOURCE_DIR}/README.md
                   -DPROGRAM_DIR=$<TARGET_FILE_DIR:factor-gcd-lcm> -DPROGRAMS=${programs}
                   -DFIXED_CLOCK=$<TARGET_FILE:fixed_clock>
                   -DENTER=${CMAKE_CURRENT_BINARY_DIR}/readme-${name}-enter.txt -P
                   ${CMAKE_CURRENT_SOURCE_DIR}/readme_sample.cmake)
endfunction()

list(REMOVE_ITEM readme_programs perfect-search)
readme_test(ReportsAreTheProgramsOwn ${readme_programs})
# An unoptimised build's whole run would only repeat its whole-run tests'.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  readme_test(PerfectSearchReportIsItsOwn perfect-search)
  set_tests_properties(Readme.PerfectSearchReportIsItsOwn PROPERTIES LABELS slow)
endif()
