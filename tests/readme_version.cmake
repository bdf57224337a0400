# The version that the README and the guides give is the project's:
#   cmake -DVERSION=X.Y -DSOURCE_DIR=DIR -P readme_version.cmake
# The README says "This is version X.Y", and every package or ZIP that the
# README and doc/ name, number-theory-programs_X.Y or -X.Y, has that version,
# so that a new release cannot leave a guide's commands naming the old files.
cmake_minimum_required(VERSION 3.25)
foreach(variable VERSION SOURCE_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "Give ${variable}: see readme_version.cmake's opening comment")
  endif()
endforeach()

set(failures "")
file(READ ${SOURCE_DIR}/README.md readme)
string(REPLACE "\n" " " readme_words "${readme}")
string(FIND "${readme_words}" "This is version ${VERSION} " at)
if(at EQUAL -1)
  string(APPEND failures "\nREADME.md does not say \"This is version ${VERSION}\"")
endif()

file(GLOB guides ${SOURCE_DIR}/doc/*.md)
foreach(file ${SOURCE_DIR}/README.md ${guides})
  file(READ ${file} text)
  string(REGEX MATCHALL "number-theory-programs[-_][0-9][0-9.]*[0-9]" named "${text}")
  foreach(name IN LISTS named)
    string(REGEX REPLACE "^number-theory-programs.(.*)$" "\\1" version "${name}")
    if(NOT version STREQUAL VERSION)
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
      string(APPEND failures "\n${shown} names ${name}, not version ${VERSION}")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "The version given is not the project's (${VERSION}):${failures}")
endif()
