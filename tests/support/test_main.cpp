// The test program's main: as GoogleTest's own, except that a run in which
// every test was skipped (a real-terminal suite without tmux, say) ends with
// kSkippedExitCode, which ctest reports as skipped rather than passed.
#include <gtest/gtest.h>

namespace {
constexpr int kSkippedExitCode = 77;  // SKIP_RETURN_CODE in tests/add_suites.cmake
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (status == 0 && run.successful_test_count() == 0 && run.skipped_test_count() > 0)
        return kSkippedExitCode;
    return status;
}
