# gw_add_test_suites(<target> PREFIX <prefix> [LABELS <label>] [ENVIRONMENT <VAR=value>...])
#
# Registers one ctest test per GoogleTest suite of <target>, named
# <prefix><Suite> and running `<target> --gtest_filter=<Suite>.*`. The suites
# are listed when ctest starts (`--gtest_list_tests`), so a new suite needs no
# new CMake line. A process per suite rather than per test: starting Qt (and
# the sanitizers' runtime) a thousand times cost more than the tests.
# `ctest -R <prefix><Suite>` runs a suite; `<target> --gtest_filter=Suite.Test`
# runs one test.
function(gw_add_test_suites target)
  cmake_parse_arguments(arg "" "PREFIX;LABELS" "ENVIRONMENT" ${ARGN})
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  string(REPLACE ";" "\\;" environment "${arg_ENVIRONMENT}")
  file(GENERATE OUTPUT "${script}" CONTENT
"set(gw_exe [==[$<TARGET_FILE:${target}>]==])
set(gw_prefix [==[${arg_PREFIX}]==])
set(gw_labels [==[${arg_LABELS}]==])
set(gw_environment [==[${environment}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/TestSuitesList.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
