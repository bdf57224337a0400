# cmake -DSOURCE=PAGE.1 -DOUTPUT=PAGE.html -DGROFF=groff -DPROGRAM=NAME
#       -DPROGRAMS=NAME,NAME... -P web-manual.cmake
# Writes a manual page as HTML for the web page: groff's HTML with the
# page's style sheet and a link back to the program, the EXAMPLE as the
# program prints it (groff's HTML fills it as prose, collapsing its spaces),
# SEE ALSO as links, no path of the source tree, and nothing that differs
# from one build to the next (groff's time of formatting).
file(READ ${SOURCE} roff)

# Each .EX block becomes a marker line that groff passes through as text,
# replaced afterwards by the block's lines in a <pre>.
set(examples "")
set(count 0)
while(roff MATCHES "\n\\.EX\n(.*)$")
  string(FIND "${roff}" "\n.EX\n" begin)
  string(FIND "${roff}" "\n.EE\n" end)
  math(EXPR body_begin "${begin} + 5")
  math(EXPR body_length "${end} - ${body_begin}")
  math(EXPR after "${end} + 5")
  string(SUBSTRING "${roff}" ${body_begin} ${body_length} body)
  string(SUBSTRING "${roff}" 0 ${begin} head)
  string(SUBSTRING "${roff}" ${after} -1 tail)
  # The block's text: roff's escapes, then HTML's, the command in bold.
  string(REPLACE "\\&" "" body "${body}")
  string(REPLACE "\\-" "-" body "${body}")
  string(REPLACE "\\(ha" "^" body "${body}")
  string(REPLACE "&" "&amp;" body "${body}")
  string(REPLACE "<" "&lt;" body "${body}")
  string(REPLACE ">" "&gt;" body "${body}")
  string(REGEX REPLACE "\\\\fB([^\\\\]*)\\\\f[PR]" "<b>\\1</b>" body "${body}")
  string(REGEX REPLACE "\\\\f[BIRP]" "" body "${body}")
  string(REPLACE "\\e" "\\" body "${body}")
  set(example_${count} "${body}")
  set(roff "${head}\n.PP\nWEBEXAMPLE${count}\n.PP\n${tail}")
  math(EXPR count "${count} + 1")
endwhile()
# A path of the source tree means nothing beside the site: the page that
# names one (perfect-search's, of doc/speed.md) says the guide without it.
string(REGEX REPLACE ",\n\\.IR [a-z]+/[^ \n]* ,\n" "\n" roff "${roff}")

set(roff_copy ${OUTPUT}.roff)
file(WRITE ${roff_copy} "${roff}")
execute_process(
  COMMAND ${GROFF} -man -Thtml ${roff_copy}
  OUTPUT_VARIABLE html
  RESULT_VARIABLE failed)
file(REMOVE ${roff_copy})
if(failed)
  message(FATAL_ERROR "groff could not format ${SOURCE}")
endif()

foreach(i RANGE ${count})
  if(i LESS count)
    string(REGEX REPLACE "<p[^>]*>WEBEXAMPLE${i}</p>" "<pre class=\"example\">${example_${i}}</pre>"
                         html "${html}")
  endif()
endforeach()

# SEE ALSO: each of the programs a link to its page.
string(REPLACE "," ";" programs "${PROGRAMS}")
foreach(other IN LISTS programs)
  string(REPLACE "<b>${other}</b>(1)" "<a href=\"${other}.html\"><b>${other}</b>(1)</a>" html
                 "${html}")
endforeach()

# groff's head: an HTML 4 doctype, its own styles and its time of
# formatting, replaced by the page's.
string(REGEX REPLACE "^.*<head>\n" "" html "${html}")
string(REGEX REPLACE "<style type=\"text/css\">.*</style>\n" "" html "${html}")
string(REGEX REPLACE "<meta name=\"Content-Style\"[^\n]*\n" "" html "${html}")
string(REGEX REPLACE "<h1 align=\"center\">" "<h1>" html "${html}")
string(REPLACE "<body>"
               "<body class=\"manual\">\n<nav><a href=\"../index.html#${PROGRAM}\">Back to the programs</a> \
(run ${PROGRAM})</nav>"
               html "${html}")
file(
  WRITE ${OUTPUT}
  "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n\
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n\
<link rel=\"stylesheet\" href=\"../style.css\">\n<link rel=\"icon\" href=\"data:,\">\n${html}")
