// The stop request: each of the three signals is recorded, not obeyed, and
// a second one of a kind ends the process as it would have without us.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>

#include <mfc/stop_request.h>

namespace {

TEST(StopRequest, EachStopSignalIsRecordedAndTheProcessGoesOn)
{
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        layer::ClearStopRequest();
        EXPECT_FALSE(layer::StopRequested());
        EXPECT_EQ(layer::StopSignal(), 0);
        layer::CatchStopSignals();
        raise(number);
        EXPECT_TRUE(layer::StopRequested());
        EXPECT_EQ(layer::StopSignal(), number);
    }
    layer::ClearStopRequest();
    for (int number : {SIGTERM, SIGINT, SIGHUP}) signal(number, SIG_DFL);
}

TEST(StopRequestDeathTest, ASecondSignalOfAKindEndsTheProcessAtOnce)
{
    EXPECT_EXIT(
        {
            layer::CatchStopSignals();
            raise(SIGTERM);
            raise(SIGTERM);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
