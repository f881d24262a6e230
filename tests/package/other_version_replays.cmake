cmake_minimum_required(VERSION 3.25)
# The version of project() moves on, and the recordings made by earlier
# versions must still replay: their first line names the game version that
# made them, and only the format number there may refuse a recording.
file(READ "${RECORDING}" text)
string(REGEX REPLACE "^(KALMERANTO 1993 Aufzeichnung Format 1, Spiel )[^\n]*" "\\10.9" older "${text}")
if(older STREQUAL text)
    message(FATAL_ERROR "${RECORDING} has no version line of format 1")
endif()
string(REGEX REPLACE "\\.aufzeichnung$" ".erwartet" expected_file "${RECORDING}")
file(READ "${expected_file}" expected)
set(copy "${WORK_DIR}/aelter.aufzeichnung")
file(WRITE "${copy}" "${older}")
execute_process(COMMAND "${BINARY}" --abspielen "${copy}" OUTPUT_VARIABLE output
                ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 600)
file(REMOVE "${copy}")
if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
    message(FATAL_ERROR "Recorded by game version 0.9, it replays to (${status})\n${output}${errors}"
                        "instead of\n${expected}")
endif()
message(STATUS "A recording of game version 0.9 replays as recorded:\n${output}")
