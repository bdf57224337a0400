# Run by cpack on the Windows ZIP it has made (CPACK_POST_BUILD_SCRIPTS), to
# write it again in a fixed order and without what differs from one build to
# another, so that the ZIP is reproducible.

# cpack writes the members in the order the file system lists them, which
# differs from one folder to another, with extra fields that hold the files'
# access and change times and the builder's user. The ZIP is written again
# from the same staged files, in name order, with the one date that the
# staging gave them and without those fields (zip -X), dates read as UTC.
find_program(ZIP_PROGRAM zip)
if(NOT ZIP_PROGRAM)
  message(FATAL_ERROR "The Windows ZIP is put in order with zip (Debian package zip)")
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.zip$")
    continue()
  endif()
  file(GLOB_RECURSE members RELATIVE ${CPACK_TEMPORARY_DIRECTORY} ${CPACK_TEMPORARY_DIRECTORY}/*)
  list(SORT members)
  file(REMOVE ${package})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP_PROGRAM} -X -D -q -9 ${package} ${members}
    WORKING_DIRECTORY ${CPACK_TEMPORARY_DIRECTORY}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
