# What a Windows build installs beside bin/NAME.exe, and the ZIP that
# cpack -G ZIP makes of it: the manual pages as HTML and as plain text,
# LICENSE.txt and CHANGELOG.txt, every text file with CRLF line ends, so that
# any Windows editor shows it. Included from the top CMakeLists.txt for
# Windows builds only.
find_program(GROFF_PROGRAM groff REQUIRED)
set(windows_documents ${PROJECT_BINARY_DIR}/windows-documents)
set(windows_text_script ${PROJECT_SOURCE_DIR}/cmake/windows-text.cmake)

# windows_text(KIND SOURCE NAME): windows_documents/NAME made from SOURCE,
# KIND being html or text for a manual page, copy for a text file.
set(windows_text_files "")
function(windows_text kind source name)
  set(output ${windows_documents}/${name})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DKIND=${kind} -DSOURCE=${source} -DOUTPUT=${output}
            -DGROFF=${GROFF_PROGRAM} -P ${windows_text_script}
    DEPENDS ${source} ${windows_text_script}
    COMMENT "Writing ${name} for Windows"
    VERBATIM)
  set(windows_text_files ${windows_text_files} ${output} PARENT_SCOPE)
endfunction()

# One manual page for each program that add_program names, and none besides.
get_property(programs GLOBAL PROPERTY PROGRAMS)
file(GLOB manual_pages RELATIVE ${PROJECT_SOURCE_DIR}/man ${PROJECT_SOURCE_DIR}/man/*.1)
list(TRANSFORM manual_pages REPLACE "\\.1$" "")
set(pageless ${programs})
list(REMOVE_ITEM pageless ${manual_pages})
set(unlisted ${manual_pages})
list(REMOVE_ITEM unlisted ${programs})
if(pageless OR unlisted)
  message(FATAL_ERROR "Each program needs its manual page man/NAME.1, and each page a program: "
                      "no page for '${pageless}', no add_program for '${unlisted}'")
endif()
foreach(program IN LISTS programs)
  set(page ${PROJECT_SOURCE_DIR}/man/${program}.1)
  windows_text(html ${page} man/${program}.html)
  windows_text(text ${page} man/${program}.txt)
endforeach()
windows_text(copy ${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)
windows_text(copy ${PROJECT_CHANGELOG} CHANGELOG.txt)
add_custom_target(windows_documents ALL DEPENDS ${windows_text_files})

install(DIRECTORY ${windows_documents}/man DESTINATION .)
install(FILES ${windows_documents}/LICENSE.txt ${windows_documents}/CHANGELOG.txt DESTINATION .)

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console programs of elementary number theory")
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_SYSTEM_NAME win32)
endif()
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_GENERATOR ZIP)
# bin/, man/ and the two text files at the top of the ZIP.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 1)
# Read by the scripts below when cpack runs.
set(CPACK_PROJECT_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CHANGELOG ${PROJECT_CHANGELOG})
# Fixed modes and one date on every staged file, then the ZIP's members put in
# order and dated alike, so that one commit gives the same bytes.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/windows-package-config.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/windows-package-staging.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/windows-package-members.cmake)
include(CPack)
