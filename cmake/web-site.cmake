# The web build's page, included from the top CMakeLists.txt for WebAssembly
# builds only, after the programs: the page in site/, which any static
# server serves as it is: index.html, its script, style and WASI host, each
# program as NAME.wasm and its manual page as man/NAME.html.
find_program(GROFF_PROGRAM groff REQUIRED)

set(web_programs factor-gcd-lcm factor-check factor-check-pow binary-gcd euclid-gcd random-lcm
                 divisor-table perfect-search)
set(site ${PROJECT_BINARY_DIR}/site)
set(site_files "")

foreach(program IN LISTS web_programs)
  add_custom_command(
    OUTPUT ${site}/${program}.wasm
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> ${site}/${program}.wasm
    DEPENDS ${program}
    VERBATIM)
  set(page ${PROJECT_SOURCE_DIR}/man/${program}.1)
  set(manual ${site}/man/${program}.html)
  add_custom_command(
    OUTPUT ${manual}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${page} -DOUTPUT=${manual} -DGROFF=${GROFF_PROGRAM} -P
            ${PROJECT_SOURCE_DIR}/cmake/web-manual.cmake
    DEPENDS ${page} ${PROJECT_SOURCE_DIR}/cmake/web-manual.cmake
    COMMENT "Writing the manual page of ${program} as HTML"
    VERBATIM)
  list(APPEND site_files ${site}/${program}.wasm ${manual})
endforeach()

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
