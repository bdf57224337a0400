# Run by cpack on each package it has made (CPACK_POST_BUILD_SCRIPTS).

# cpack gives the members of a .deb (debian-binary, control.tar.*,
# data.tar.*) the modes its own temporary files got from the builder's umask.
# Each is written 0644 instead, as dpkg-deb writes them: the mode is the
# 8-character field at offset 40 of each 60-byte member header, after the
# 8-byte archive magic.
set(member_mode "100644  ")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE ${package} package_size)
  set(offset 8)
  while(offset LESS package_size)
    file(READ ${package} header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 40 8 mode)
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$" OR NOT mode MATCHES "^100[0-7][0-7][0-7]  $")
      message(FATAL_ERROR "${package}: no member header at offset ${offset}")
    endif()
    if(NOT mode STREQUAL member_mode)
      math(EXPR mode_offset "${offset} + 40")
      execute_process(COMMAND printf "${member_mode}"
                      COMMAND dd of=${package} bs=1 seek=${mode_offset} conv=notrunc status=none
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()
    # Members start on even offsets.
    math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
