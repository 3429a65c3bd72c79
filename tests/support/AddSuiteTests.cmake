# SPDX-License-Identifier: GPL-3.0-or-later
# Read by ctest before it runs: the suites the test binary lists, one entry
# each (the variables come from lab3_add_suites).
if(NOT EXISTS "${binary}")
  add_test("${target}_not_built" "${target}_not_built")
  return()
endif()
set(ENV{QT_QPA_PLATFORM} offscreen)
# A cross-build's binary runs under its emulator (qemu-user).
execute_process(COMMAND ${emulator} "${binary}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${binary} did not list its tests (${status}): ${errors}")
endif()
# A suite's line starts at the margin and ends its name with a point; the
# cases below it are indented. Matched in the whole text, because a case's
# parameter may hold what a list would split on.
string(REGEX MATCHALL "(^|\n)[^ \n#][^ \n]*\\." suites "${listing}")
foreach(suite IN LISTS suites)
  string(STRIP "${suite}" suite)
  string(REGEX REPLACE "\\.$" "" suite "${suite}")
  add_test("${suite}" ${emulator} "${binary}" "--gtest_filter=${suite}.*"
           "--gtest_output=json:${reports}/${suite}.json")
  set_tests_properties("${suite}" PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${timeout}
                       LABELS gtest)
endforeach()
