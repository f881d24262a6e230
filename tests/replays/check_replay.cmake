# Replays RECORDING with BINARY --abspielen and compares its three lines with
# the expectation file beside the recording.
string(REGEX REPLACE "\\.aufzeichnung$" ".erwartet" expected_file "${RECORDING}")
file(READ "${expected_file}" expected)
execute_process(COMMAND "${BINARY}" --abspielen "${RECORDING}"
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 600)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The replay ended with ${status}: ${errors}\n${output}")
endif()
if(NOT output STREQUAL expected)
    message(FATAL_ERROR "The replay reached\n${output}instead of\n${expected}${errors}")
endif()
message(STATUS "${output}")
