# Registers one CTest test per GoogleTest suite of TEST_EXECUTABLE, writing the
# add_test calls to CTEST_FILE. Each suite leaves its results as XML in RESULTS_DIR;
# a suite whose every test was skipped exits with 77 (support/test_main.cpp).
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed: ${status}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
    # Suites stand at the start of a line and end in a point; their tests are indented.
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( .*)?$")
        set(suite "${CMAKE_MATCH_1}")
        string(REPLACE "/" "_" file "${suite}")
        string(APPEND content
            "add_test([==[${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==]"
            " [==[--gtest_output=xml:${RESULTS_DIR}/${file}.xml]==])\n"
            "set_tests_properties([==[${suite}]==] PROPERTIES TIMEOUT ${SUITE_TIMEOUT}"
            " SKIP_RETURN_CODE 77)\n")
    endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${content}")
