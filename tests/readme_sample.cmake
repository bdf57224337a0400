# The README's sample report against the program's output, byte for byte:
#   cmake -DPROGRAM=path/to/factor-gcd-lcm -DREADME=README.md -DENTER=FILE -P readme_sample.cmake
# The sample is the text block that begins with the report's first line; the
# report ends without a line feed, and the block's closing fence follows its
# last line.
set(first_line " n1 = 541008\n")
file(READ ${README} readme)
string(FIND "${readme}" "```text\n${first_line}" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${README} has no text block that begins with \"${first_line}\"")
endif()
string(LENGTH "```text\n" fence_length)
math(EXPR start "${start} + ${fence_length}")
string(SUBSTRING "${readme}" ${start} -1 block)
string(FIND "${block}" "\n```\n" end)
if(end EQUAL -1)
  message(FATAL_ERROR "the sample in ${README} has no closing fence")
endif()
string(SUBSTRING "${block}" 0 ${end} sample)

# Enter, which ends the wait, from a file written where the caller says.
if(NOT ENTER)
  message(FATAL_ERROR "Give ENTER, a file to write one line feed in")
endif()
set(enter ${ENTER})
file(WRITE ${enter} "\n")
execute_process(
  COMMAND ${PROGRAM}
  INPUT_FILE ${enter}
  OUTPUT_VARIABLE report
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} ended with ${status}, writing on standard error:\n${errors}")
endif()
if(NOT report STREQUAL sample)
  message(FATAL_ERROR "The sample in ${README}:\n[${sample}]\nis not what ${PROGRAM} prints:\n"
                      "[${report}]")
endif()
