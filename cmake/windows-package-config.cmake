# Read by cpack before it makes the Windows ZIP (CPACK_PROJECT_CONFIG_FILE),
# so that two builds of one commit give the same bytes, whoever builds them
# and wherever.

# Every date in the ZIP is SOURCE_DATE_EPOCH, so that two builds of one commit
# give the same bytes. Where it is unset: the date of the last commit, or,
# outside a git clone, that of the newest changelog entry.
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
      message(WARNING "git gave no date for the last commit: the ZIP is dated from the newest "
                      "changelog entry")
    endif()
    # The entry's closing line: " -- NAME <ADDRESS>  DATE".
    file(STRINGS ${CPACK_PROJECT_CHANGELOG} closing_lines REGEX "^ -- .*  [A-Z][a-z][a-z], ")
    list(GET closing_lines 0 newest)
    string(REGEX REPLACE "^.*  " "" entry_date "${newest}")
    execute_process(
      COMMAND date -u -d "${entry_date}" +%s
      OUTPUT_VARIABLE source_date
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT source_date MATCHES "^[0-9]+$")
    message(FATAL_ERROR "No date for the ZIP: set SOURCE_DATE_EPOCH")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${source_date})
endif()
