# cmake -DSOURCE=PAGE.1 -DOUTPUT=PAGE.html -DGROFF=groff -P web-manual.cmake
# Writes a manual page as HTML for the web page, without the time of
# formatting, which would make each build differ, and with the viewport of
# a phone's screen.
execute_process(
  COMMAND ${GROFF} -man -Thtml ${SOURCE}
  OUTPUT_VARIABLE html
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "groff could not format ${SOURCE}")
endif()
string(REGEX REPLACE "<!-- CreationDate: [^\n]*-->\n" "" html "${html}")
# Readable on a phone as it is.
string(REPLACE "<head>" "<head>\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
               html "${html}")
file(WRITE ${OUTPUT} "${html}")
