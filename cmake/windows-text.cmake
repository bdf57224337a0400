# cmake -DKIND=html|text|copy -DSOURCE=FILE -DOUTPUT=FILE [-DGROFF=groff]
#   -P windows-text.cmake
# Writes OUTPUT from SOURCE with CRLF line ends: a manual page formatted as
# HTML or as plain ASCII text (no overstriking), or a text file as it is.
if(KIND STREQUAL "copy")
  file(READ ${SOURCE} text)
else()
  if(KIND STREQUAL "html")
    set(device -Thtml)
  else()
    set(device -Tascii -P-cbou)
  endif()
  execute_process(
    COMMAND ${GROFF} -man ${device} ${SOURCE}
    OUTPUT_VARIABLE text
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "groff could not format ${SOURCE}")
  endif()
  # The time of formatting would make each build differ.
  string(REGEX REPLACE "<!-- CreationDate: [^\n]*-->\n" "" text "${text}")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
