# The web build's page, included from the top CMakeLists.txt for WebAssembly
# builds only, after the programs: the page in site/, which any static
# server serves as it is: index.html, its script, style and WASI host,
# programs.json (the list that add_program keeps), each program as NAME.wasm,
# its manual page as man/NAME.html and its source as source/NAME.html.
find_program(GROFF_PROGRAM groff REQUIRED)

get_property(web_programs GLOBAL PROPERTY PROGRAMS)
set(site ${PROJECT_BINARY_DIR}/site)
set(site_files "")
string(REPLACE ";" "," web_program_names "${web_programs}")

# A JSON string of text.
function(web_json_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

set(entries "")
foreach(program IN LISTS web_programs)
  get_property(waits GLOBAL PROPERTY PROGRAM_WAITS_${program})
  get_property(description GLOBAL PROPERTY PROGRAM_DESCRIPTION_${program})
  web_json_string(description_json "${description}")
  if(waits)
    set(waits_json true)
  else()
    set(waits_json false)
  endif()
  # A string, not a list: a description may hold a semicolon.
  if(NOT entries STREQUAL "")
    string(APPEND entries ",\n")
  endif()
  string(APPEND entries
         "    {\"name\": \"${program}\", \"waits\": ${waits_json}, \"description\": ${description_json}}")

  add_custom_command(
    OUTPUT ${site}/${program}.wasm
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> ${site}/${program}.wasm
    DEPENDS ${program}
    VERBATIM)
  set(page ${PROJECT_SOURCE_DIR}/man/${program}.1)
  set(manual ${site}/man/${program}.html)
  add_custom_command(
    OUTPUT ${manual}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${page} -DOUTPUT=${manual} -DGROFF=${GROFF_PROGRAM}
            -DPROGRAM=${program} -DPROGRAMS=${web_program_names} -P
            ${PROJECT_SOURCE_DIR}/cmake/web-manual.cmake
    DEPENDS ${page} ${PROJECT_SOURCE_DIR}/cmake/web-manual.cmake
    COMMENT "Writing the manual page of ${program} as HTML"
    VERBATIM)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/programs/${program}/*.cpp
       ${PROJECT_SOURCE_DIR}/programs/${program}/*.h)
  # main.cpp first: where a reader starts.
  list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/programs/${program}/main.cpp)
  list(PREPEND sources ${PROJECT_SOURCE_DIR}/programs/${program}/main.cpp)
  string(REPLACE ";" "," source_list "${sources}")
  set(source_page ${site}/source/${program}.html)
  add_custom_command(
    OUTPUT ${source_page}
    COMMAND ${CMAKE_COMMAND} -DSOURCES=${source_list} -DROOT=${PROJECT_SOURCE_DIR}
            -DOUTPUT=${source_page} -DPROGRAM=${program} -P
            ${PROJECT_SOURCE_DIR}/cmake/web-source.cmake
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/web-source.cmake
    COMMENT "Writing the source of ${program} as HTML"
    VERBATIM)
  list(APPEND site_files ${site}/${program}.wasm ${manual} ${source_page})
endforeach()

# Whether the modules hold SIMD128 instructions, which the page checks that
# the browser runs (common/CMakeLists.txt chooses the scans).
if(DIVISOR_KERNEL STREQUAL "portable" OR DIVISOR_SCAN STREQUAL "portable")
  set(needs_simd false)
else()
  set(needs_simd true)
endif()
file(
  GENERATE
  OUTPUT ${site}/programs.json
  CONTENT "{\n  \"needs_simd\": ${needs_simd},\n  \"programs\": [\n${entries}\n  ]\n}\n")
list(APPEND site_files ${site}/programs.json)

foreach(file index.html page.js worker.js wasi.js style.css)
  add_custom_command(
    OUTPUT ${site}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${file} ${site}/${file}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/${file}
    VERBATIM)
  list(APPEND site_files ${site}/${file})
endforeach()
add_custom_target(web_site ALL DEPENDS ${site_files})

include(${PROJECT_SOURCE_DIR}/tests/web-tests.cmake)
