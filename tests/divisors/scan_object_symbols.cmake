# Fails when the object file of a scan built with an instruction set's flags
# defines any global or weak symbol but its entry point, which the linker
# could hand to another file's callers (common/divisors/CMakeLists.txt says
# why).
#
#   cmake -DNM=nm -DSCANS=write_divisors_avx2=avx2.o;... -P scan_object_symbols.cmake
#
# SCANS pairs each scan's entry point with its object file. Where there is no
# nm it says SKIPPED, which the test counts as skipped.
if(NOT NM OR NOT EXISTS "${NM}")
  message(FATAL_ERROR "SKIPPED: no nm to read the scans' object files with")
endif()

set(failures 0)
foreach(scan IN LISTS SCANS)
  string(REPLACE "=" ";" scan "${scan}")
  list(GET scan 0 entry)
  list(GET scan 1 object)
  get_filename_component(source "${object}" NAME_WE)
  # Portable format, one "name type [value size]" a line, names not demangled.
  execute_process(COMMAND "${NM}" -P --defined-only "${object}" OUTPUT_VARIABLE listing
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "${NM} could not read ${object}")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(found_entry OFF)
  set(failures_before ${failures})
  foreach(line IN LISTS lines)
    # Global (upper case) and weak (V, v, W, w) symbols, and GNU unique ones.
    if(NOT line MATCHES "^([^ ]+) ([A-Zvwu]) ")
      continue()
    endif()
    set(symbol "${CMAKE_MATCH_1}")
    set(type "${CMAKE_MATCH_2}")
    if(symbol MATCHES "${entry}")
      set(found_entry ON)
    elseif(symbol MATCHES "^__x86\\.get_pc_thunk\\.")
      # 32-bit x86's thunk for position-independent code: a load of the
      # return address and a return, the same instructions on any x86 CPU.
    elseif(symbol MATCHES "^\\.refptr\\.")
      # mingw-w64's pointer to a variable of another file (trial_divisors),
      # which every file that reads it may emit: data, not code.
    elseif(symbol MATCHES "^DW\\.ref\\.")
      # A word of the unwind tables that points to the C++ runtime's
      # personality routine (sanitizer builds): data, not code.
    else()
      message(SEND_ERROR "${source}: ${object} defines ${symbol} (type "
                         "${type}), which another file may link to")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
  if(NOT found_entry)
    message(SEND_ERROR "${source}: ${object} does not define its entry point ${entry}")
    math(EXPR failures "${failures} + 1")
  endif()
  if(failures EQUAL failures_before)
    message("${source}: ${entry} is its only global symbol")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} symbols in the scans' object files that another file may link to")
endif()
