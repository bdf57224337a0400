# Read by cpack before it makes a package (CPACK_PROJECT_CONFIG_FILE).

# Every date in the package is SOURCE_DATE_EPOCH, so that two builds of one
# commit give the same bytes. Where it is unset: the date of the last commit,
# or, outside a git clone, that of the newest changelog entry.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(source_date "")
  if(EXISTS ${CPACK_PROJECT_SOURCE_DIR}/.git)
    execute_process(
      COMMAND git -C ${CPACK_PROJECT_SOURCE_DIR} log -1 --format=%ct
      OUTPUT_VARIABLE source_date
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT source_date MATCHES "^[0-9]+$")
    if(EXISTS ${CPACK_PROJECT_SOURCE_DIR}/.git)
      message(WARNING "git gave no date for the last commit: the package is dated from the "
                      "newest CHANGELOG entry")
    endif()
    execute_process(
      COMMAND dpkg-parsechangelog -l ${CPACK_PROJECT_SOURCE_DIR}/CHANGELOG -S Timestamp
      OUTPUT_VARIABLE source_date
      OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  if(NOT source_date MATCHES "^[0-9]+$")
    message(FATAL_ERROR "No date for the package: set SOURCE_DATE_EPOCH, or install dpkg-dev "
                        "to read it from CHANGELOG")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${source_date})
endif()

if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
  # For a package of another architecture than the build host's,
  # dpkg-shlibdeps looks up the libraries that Debian's multiarch installs for
  # that architecture, and names their packages without the architecture.
  execute_process(
    COMMAND dpkg --print-architecture
    OUTPUT_VARIABLE build_architecture
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(architecture ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
  if(NOT architecture STREQUAL build_architecture AND NOT DEFINED ENV{DEB_HOST_ARCH})
    execute_process(
      COMMAND dpkg-query -W -f=\${Status} libc6:${architecture}
      OUTPUT_VARIABLE libc_status
      ERROR_QUIET)
    if(NOT libc_status MATCHES "install ok installed")
      message(
        FATAL_ERROR
          "The ${architecture} package's dependencies are read from the ${architecture} "
          "libraries, which are not installed. As root: dpkg --add-architecture ${architecture} "
          "&& apt-get update && apt-get install libc6:${architecture} "
          "libstdc++6:${architecture} libgcc-s1:${architecture}")
    endif()
    set(ENV{DEB_HOST_ARCH} ${architecture})
  endif()
endif()
