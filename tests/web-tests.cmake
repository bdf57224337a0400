# What the web build adds to its tests, included from cmake/web-site.cmake:
# the process tests, built for Linux in a build of their own that runs this
# build's modules under node (web/run-wasi, the page's own WASI host), as the
# Windows build's run its programs under wine; and a test of the page in
# headless Chromium. GoogleTest is not built for WebAssembly: the unit tests
# run in the native builds.
include(CTest)
if(NOT BUILD_TESTING)
  return()
endif()
find_program(NODE_PROGRAM node)
if(NOT NODE_PROGRAM)
  message(STATUS "node not found (node 20 or later): the web build's tests are left out")
  return()
endif()

# The target's draws of rand() after srand(clock), which random-lcm's
# expected reports are made from: WASI's C library has its own generator.
add_executable(srand_draws ${PROJECT_SOURCE_DIR}/tests/support/srand_draws.cpp)
target_link_libraries(srand_draws PRIVATE project_options)
set_target_properties(srand_draws PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

# The scans of the web build against the plain form, as a module under node.
add_executable(web_scan_check ${PROJECT_SOURCE_DIR}/tests/divisors/support/web_scan_check.cpp)
target_link_libraries(web_scan_check PRIVATE common divisor_scan_internals)
set_target_properties(web_scan_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_test(NAME WebScans.EveryScanListsWhatThePlainFormLists
         COMMAND ${PROJECT_SOURCE_DIR}/web/run-wasi $<TARGET_FILE:web_scan_check>)

include(${PROJECT_SOURCE_DIR}/tests/linux-process-tests.cmake)
set(process_tests_dir ${CMAKE_BINARY_DIR}/process-tests)
# The harness's build also builds the programs for Linux, whose reports the
# page's test compares with the page's.
add_linux_process_tests(
  ${process_tests_dir} ${PROJECT_SOURCE_DIR}/web/run-wasi web
  TARGETS process_tests ${web_programs}
  DEPENDS ${web_programs} srand_draws)

# The page in headless Chromium (Debian package chromium) and in headless
# Firefox (firefox-esr), one test each from the same file, driven by
# puppeteer-core from tests/web/node_modules (npm ci in tests/web): each
# program run from the page, its pane against the Linux program's report,
# and the page's keys, controls, layouts and failures. Without the browser
# or the driver a test is skipped, saying why, unless WEB_PAGE_TEST_REQUIRED=1
# is set, as CI sets it.
foreach(browser chromium firefox)
  if(browser STREQUAL "chromium")
    set(test_name WebPage.ChromiumRunsEachProgramAsAConsoleWould)
  else()
    set(test_name WebPage.FirefoxRunsEachProgramAsAConsoleWould)
  endif()
  add_test(NAME ${test_name}
           COMMAND ${NODE_PROGRAM} ${PROJECT_SOURCE_DIR}/tests/web/page_test.mjs ${site}
                   ${process_tests_dir}/bin $<TARGET_FILE:srand_draws> --browser
                   ${browser})
  set_tests_properties(${test_name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 1200 LABELS browser)
endforeach()

# A runner under node that cannot write its standard output ends as the
# programs do natively: status 1, one line on standard error.
add_test(NAME WebRunner.ReportsAWriteThatFails
         COMMAND sh ${PROJECT_SOURCE_DIR}/tests/web/runner_write_errors.sh ${NODE_PROGRAM}
                 ${PROJECT_SOURCE_DIR}/web $<TARGET_FILE:binary-gcd>)
