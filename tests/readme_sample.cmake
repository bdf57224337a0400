# The README's reports against the programs' output, byte for byte:
#   cmake -DREADME=README.md -DPROGRAM_DIR=DIR -DPROGRAMS=NAME,... -DENTER=FILE
#         -DFIXED_CLOCK=LIBRARY -P readme_sample.cmake
# A report is the text block whose fence reads ```text NAME, or
# ```text NAME clock=SECONDS for a program that draws from the clock: the
# program then runs with FIXED_CLOCK (tests/support/fixed_clock.cpp)
# preloaded. The block holds the report up to the line feed before its
# closing fence; a line "..." alone stands for lines left out, so that the
# report begins with the lines before it and ends with those after it.
foreach(variable README PROGRAM_DIR PROGRAMS ENTER)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "Give ${variable}: see readme_sample.cmake's opening comment")
  endif()
endforeach()
string(REPLACE "," ";" PROGRAMS "${PROGRAMS}")
file(READ ${README} readme)
# Enter, which ends the wait, from a file written where the caller says.
file(WRITE ${ENTER} "\n")

foreach(program IN LISTS PROGRAMS)
  # The block's fence and the rest of its line.
  set(fence "\n```text ${program}")
  string(FIND "${readme}" "${fence}\n" start)
  if(start EQUAL -1)
    string(FIND "${readme}" "${fence} " start)
  endif()
  if(start EQUAL -1)
    message(FATAL_ERROR "${README} has no report of ${program} (a block that opens with"
                        " \"```text ${program}\")")
  endif()
  string(SUBSTRING "${readme}" ${start} -1 block)
  string(LENGTH "${fence}" fence_length)
  string(SUBSTRING "${block}" ${fence_length} -1 block)
  string(FIND "${block}" "\n" line_end)
  string(SUBSTRING "${block}" 0 ${line_end} fence_words)
  math(EXPR line_end "${line_end} + 1")
  string(SUBSTRING "${block}" ${line_end} -1 block)
  string(FIND "${block}" "\n```\n" end)
  if(end EQUAL -1)
    message(FATAL_ERROR "The report of ${program} in ${README} has no closing fence")
  endif()
  string(SUBSTRING "${block}" 0 ${end} sample)

  set(command ${PROGRAM_DIR}/${program})
  if(fence_words MATCHES "clock=([0-9]+)")
    if(NOT FIXED_CLOCK)
      message(FATAL_ERROR "The report of ${program} is at a fixed clock: give FIXED_CLOCK")
    endif()
    # By name from its folder, as the loader splits LD_PRELOAD at spaces;
    # AddressSanitizer, which would be loaded first, lets it come before.
    get_filename_component(clock_folder ${FIXED_CLOCK} DIRECTORY)
    get_filename_component(clock_name ${FIXED_CLOCK} NAME)
    set(asan_options verify_asan_link_order=0)
    if(NOT "$ENV{ASAN_OPTIONS}" STREQUAL "")
      string(APPEND asan_options ":$ENV{ASAN_OPTIONS}")
    endif()
    set(command ${CMAKE_COMMAND} -E env FIXED_CLOCK_SECONDS=${CMAKE_MATCH_1}
                LD_PRELOAD=${clock_name} "LD_LIBRARY_PATH=${clock_folder}:$ENV{LD_LIBRARY_PATH}"
                ASAN_OPTIONS=${asan_options} ${command})
  elseif(NOT fence_words STREQUAL "")
    message(FATAL_ERROR "The report of ${program} opens with \"```text ${program}${fence_words}\":"
                        " only clock=SECONDS may follow the name")
  endif()
  execute_process(
    COMMAND ${command}
    INPUT_FILE ${ENTER}
    OUTPUT_VARIABLE report
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "${program} ended with ${status}, writing on standard error:\n${errors}")
  endif()

  string(FIND "${sample}" "\n...\n" elision)
  if(elision EQUAL -1)
    set(matches FALSE)
    if(report STREQUAL sample)
      set(matches TRUE)
    endif()
  else()
    math(EXPR head_length "${elision} + 1")
    string(SUBSTRING "${sample}" 0 ${head_length} head)
    math(EXPR tail_start "${elision} + 5")
    string(SUBSTRING "${sample}" ${tail_start} -1 tail)
    string(LENGTH "${report}" report_length)
    string(LENGTH "${tail}" tail_length)
    set(matches FALSE)
    if(report_length GREATER_EQUAL head_length AND report_length GREATER_EQUAL tail_length)
      string(SUBSTRING "${report}" 0 ${head_length} report_head)
      math(EXPR report_tail_start "${report_length} - ${tail_length}")
      string(SUBSTRING "${report}" ${report_tail_start} -1 report_tail)
      if(report_head STREQUAL head AND report_tail STREQUAL tail)
        set(matches TRUE)
      endif()
    endif()
  endif()
  if(NOT matches)
    message(FATAL_ERROR "The report of ${program} in ${README}:\n[${sample}]\n"
                        "is not what ${program} prints:\n[${report}]")
  endif()
  message(STATUS "${program}: the README's report is the program's")
endforeach()
