# What is installed beside the programs, and the Debian package that
# cpack -G DEB makes of it. Included from the top CMakeLists.txt.

# Manual pages and the changelog are installed as Debian wants them: gzip -9
# without the name or the time in the header, so that every build gives the
# same bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(documentation_dir ${PROJECT_BINARY_DIR}/documentation)
file(MAKE_DIRECTORY ${documentation_dir}/man1)

# compressed_copy(SOURCE NAME OUTPUT_VARIABLE): documentation_dir/NAME.gz
# built from SOURCE.
function(compressed_copy source name output_variable)
  set(copy ${documentation_dir}/${name})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${GZIP_PROGRAM} -9nf ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  set(${output_variable} ${copy}.gz PARENT_SCOPE)
endfunction()

file(GLOB manual_pages ${PROJECT_SOURCE_DIR}/man/*.1)
set(compressed_pages "")
foreach(page IN LISTS manual_pages)
  get_filename_component(page_name ${page} NAME)
  compressed_copy(${page} man1/${page_name} compressed_page)
  list(APPEND compressed_pages ${compressed_page})
endforeach()
# A native Debian package keeps its changelog as changelog.gz.
compressed_copy(${PROJECT_SOURCE_DIR}/CHANGELOG changelog compressed_changelog)
add_custom_target(documentation ALL DEPENDS ${compressed_pages} ${compressed_changelog})

# Both are read here: an edit of either configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE
                                                               ${PROJECT_SOURCE_DIR}/CHANGELOG)

# The machine-readable copyright file, its licence text taken from LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "LICENSE has no line 'Copyright (c) ...' followed by the licence text")
endif()
set(license_holders ${CMAKE_MATCH_1})
string(STRIP "${CMAKE_MATCH_2}" license_text)
# Continuation lines start with a space; an empty line is written " .".
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text " ${license_text}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/copyright.in ${documentation_dir}/copyright @ONLY)

install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${compressed_changelog} ${documentation_dir}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The newest changelog entry names the version being released.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^${PROJECT_NAME} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "CHANGELOG: the newest entry is not for version ${PROJECT_VERSION}: "
                      "${newest_entry}")
endif()

# The Debian name of the architecture the build targets, not of the build host.
execute_process(
  COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
  OUTPUT_VARIABLE compiler_triple
  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(debian_architecture "")
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(debian_architecture amd64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i[3-6]86|x86)$")
  set(debian_architecture i386)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
  set(debian_architecture arm64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
  # Debian's 32-bit ARM ports differ by float calling convention.
  if(compiler_triple MATCHES "gnueabi$")
    set(debian_architecture armel)
  else()
    set(debian_architecture armhf)
  endif()
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(ppc64le|powerpc64le)$")
  set(debian_architecture ppc64el)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(s390x|riscv64)$")
  set(debian_architecture ${CMAKE_SYSTEM_PROCESSOR})
endif()
if(NOT DEFINED CPACK_DEBIAN_PACKAGE_ARCHITECTURE AND debian_architecture)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${debian_architecture})
elseif(NOT DEFINED CPACK_DEBIAN_PACKAGE_ARCHITECTURE AND CMAKE_CROSSCOMPILING)
  message(WARNING "No Debian architecture is known for ${CMAKE_SYSTEM_PROCESSOR}: "
                  "set CPACK_DEBIAN_PACKAGE_ARCHITECTURE to package this build")
endif()

set(PACKAGE_MAINTAINER
    "Number-theory programs maintainers <maintainers@number-theory-programs.invalid>"
    CACHE STRING "Maintainer named in the Debian package")
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "eight console programs of elementary number theory")
set(CPACK_PACKAGE_DESCRIPTION
    "Prime factorisations, the greatest common divisor and least common multiple
by factorisation, by the binary method, by Euclid's remainders and by stepping
through multiples, divisor lists and a search for perfect numbers. Each program
computes from numbers built into it and prints a report with French labels for
a person at a text console.")
set(CPACK_PACKAGE_CONTACT "${PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# One compressing thread: the bytes do not depend on the builder's cores.
set(CPACK_THREADS 1)
# Depends comes from dpkg-shlibdeps, run for the package's architecture.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read by the two scripts below when cpack runs.
set(CPACK_PROJECT_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_STRIP ${CMAKE_STRIP})
# Sets SOURCE_DATE_EPOCH, which dates every member of the package, and the
# architecture that dpkg-shlibdeps looks up libraries for.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package-config.cmake)
# Tidies the staged files before they are archived.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package-staging.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package-members.cmake)
include(CPack)
