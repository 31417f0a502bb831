# Writes the bash completion script of gridwright-cli: cmake -DTOOL=... -DOUTPUT=... -P WriteCompletion.cmake
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${TOOL}" --completion bash
  OUTPUT_FILE "${OUTPUT}.new" RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}.new")
  message(FATAL_ERROR "gridwright-cli --completion bash failed (${result}): ${errors}")
endif()
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
