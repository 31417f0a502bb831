# Run by ctest (through TEST_INCLUDE_FILES, see TestSuites.cmake): lists the
# suites of gw_exe and adds a test for each. A program that is missing or
# cannot list its tests becomes one failing test, so it is never passed over.
string(REPLACE "\\;" ";" gw_env_list "${gw_environment}")
foreach(gw_pair IN LISTS gw_env_list)
  string(REGEX MATCH "^([^=]+)=(.*)$" gw_ok "${gw_pair}")
  if(gw_ok)
    set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
  endif()
endforeach()

set(gw_suites "")
set(gw_error "")
if(NOT EXISTS "${gw_exe}")
  set(gw_error "not built: ${gw_exe}")
else()
  execute_process(COMMAND "${gw_exe}" --gtest_list_tests
    OUTPUT_VARIABLE gw_out ERROR_VARIABLE gw_err RESULT_VARIABLE gw_rc TIMEOUT 120)
  if(NOT gw_rc EQUAL 0)
    set(gw_error "listing the tests failed (${gw_rc}): ${gw_err}")
  else()
    # Suite lines start in the first column and end with a dot (a type or
    # value parameter may follow as a comment); test lines are indented.
    string(REGEX MATCHALL "(^|\n)[A-Za-z_][A-Za-z0-9_/]*\\." gw_lines "${gw_out}")
    foreach(gw_line IN LISTS gw_lines)
      string(STRIP "${gw_line}" gw_line)
      string(REGEX REPLACE "\\.$" "" gw_suite "${gw_line}")
      list(APPEND gw_suites "${gw_suite}")
    endforeach()
    list(REMOVE_DUPLICATES gw_suites)
    if(NOT gw_suites)
      set(gw_error "no tests listed")
    endif()
  endif()
endif()

if(gw_error)
  add_test("${gw_prefix}NOT_LISTED" sh -c "echo \"$1\" >&2; exit 1" sh "${gw_error}")
  set_tests_properties("${gw_prefix}NOT_LISTED" PROPERTIES LABELS "${gw_labels}")
  return()
endif()

foreach(gw_suite IN LISTS gw_suites)
  string(REPLACE "/" "." gw_name "${gw_suite}")
  add_test("${gw_prefix}${gw_name}" "${gw_exe}" "--gtest_filter=${gw_suite}.*")
  set_tests_properties("${gw_prefix}${gw_name}" PROPERTIES LABELS "${gw_labels}" ENVIRONMENT "${gw_env_list}")
endforeach()
