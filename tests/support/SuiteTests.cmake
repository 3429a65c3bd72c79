# SPDX-License-Identifier: GPL-3.0-or-later
# One ctest entry a GoogleTest suite, not a case: a process costs more
# than most suites' cases together, and a failing entry's output still names
# its case. Each entry writes its cases' results to
# <build>/test-reports/<entry>.json, which scripts/count_tests.py counts.
#   lab3_add_suites(TARGET [TIMEOUT seconds] [ENVIRONMENT var=value...])
set(LAB3_SUITE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/AddSuiteTests.cmake")

function(lab3_add_suites target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "ENVIRONMENT" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT "${script}" CONTENT
"set(target \"${target}\")
set(binary \"$<TARGET_FILE:${target}>\")
set(emulator \"${CMAKE_CROSSCOMPILING_EMULATOR}\")
set(reports \"${CMAKE_BINARY_DIR}/test-reports\")
set(environment \"${ARG_ENVIRONMENT}\")
set(timeout ${ARG_TIMEOUT})
include(\"${LAB3_SUITE_SCRIPT}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
