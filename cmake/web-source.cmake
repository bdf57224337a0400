# cmake -DSOURCES=FILE,FILE... -DROOT=SOURCE_DIR -DOUTPUT=PAGE.html
#       -DPROGRAM=NAME -P web-source.cmake
# Writes a program's source files, each under its path in the source tree,
# as one HTML page of the site, so that the page links a program's source
# whether or not the tree is beside it.
string(REPLACE "," ";" sources "${SOURCES}")
set(body "")
foreach(source IN LISTS sources)
  file(READ ${source} text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  file(RELATIVE_PATH path ${ROOT} ${source})
  string(APPEND body "<h2>${path}</h2>\n<pre class=\"source\">${text}</pre>\n")
endforeach()
file(
  WRITE ${OUTPUT}
  "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n\
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n\
<link rel=\"stylesheet\" href=\"../style.css\">\n<link rel=\"icon\" href=\"data:,\">\n\
<title>${PROGRAM}: source</title>\n</head>\n<body class=\"manual\">\n\
<nav><a href=\"../index.html#${PROGRAM}\">Back to the programs</a> (run ${PROGRAM})</nav>\n\
<h1>The source of ${PROGRAM}</h1>\n${body}</body>\n</html>\n")
