/*
 * Checks the duration texts of ExpectTime_cls: whole seconds as text, the elapsed time of its
 * stopwatch, the projected total from a percent of progress, and when StartSWIfNotYet restarts the
 * stopwatch. A subclass presets the elapsed milliseconds so no test waits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "CORE/clsExpectTime.h"

namespace {
// Sets the stopwatch to a chosen elapsed time instead of waiting.
class ExpectTimeAt : public ExpectTime_cls {
public:
    // Hands the wanted elapsed time to mSW.Start, so a test reads a fixed lapse, such as 61500 ms,
    // at once.
    void SetElapsedMs(long ms) { mSW.Start(ms); }
    long ElapsedMs() const { return mSW.Time(); }
};
}  // namespace

// Zero units are dropped but seconds always shown: 3609 gives 1hour9sec and 86400 gives 1day0sec.
TEST(ExpectTime, DurationTexts)
{
    struct Case {
        int sec;
        const char* text;
    } cases[] = {
        {0, "0sec"},         {40, "40sec"},           {60, "1min0sec"},
        {3903, "1hour5min3sec"}, {3609, "1hour9sec"}, {86399, "23hour59min59sec"},
        {86400, "1day0sec"}, {2 * 86400 + 7, "2day7sec"}, {90061, "1day1hour1min1sec"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpectTime_cls::GetStrDuration(c.sec), c.text) << c.sec;
}

TEST(ExpectTime, ElapsedAndEstimate)
{
    ExpectTimeAt et;
    et.SetElapsedMs(61500);
    EXPECT_EQ(et.GetStrCurrentLapseTime(), "1min1sec");
    // At 100 percent the projected total equals the elapsed 61 whole seconds, the half second
    // dropped.
    EXPECT_EQ(et.GetStrExpectedFinishTime(100.0), "1min1sec");
    et.SetElapsedMs(24L * 3600 * 1000);
    EXPECT_EQ(et.GetStrCurrentLapseTime(), "1day0sec");

    // Progress is a percent: 1000 ms at 0.2 gives 1 / 0.002 = 500 s, shown as 8min20sec.
    struct Case {
        long elapsedMs;
        double progress;
        const char* text;
    } cases[] = {
        {1000, 0.19, "estimating..."},
        {1000, 0.2, "8min20sec"},
        {10000, 50.0, "20sec"},  // the projected total, not the time left
        {0, 30.0, "0sec"},
        {5000, -3.0, "estimating..."},
        {5000, std::numeric_limits<double>::quiet_NaN(), "estimating..."},
    };
    for (const Case& c : cases) {
        et.SetElapsedMs(c.elapsedMs);
        EXPECT_EQ(et.GetStrExpectedFinishTime(c.progress), c.text) << c.elapsedMs << " ms, " << c.progress;
    }
}

TEST(ExpectTime, StartKeepsFirstStartUntilStopped)
{
    ExpectTimeAt et;
    et.StartSWIfNotYet();  // stopped after construction: restarts from zero
    EXPECT_LT(et.ElapsedMs(), 1000);
    et.SetElapsedMs(5000);
    et.StartSWIfNotYet();  // running: keeps the time
    EXPECT_GE(et.ElapsedMs(), 5000);
    et.StopSW();
    EXPECT_GE(et.ElapsedMs(), 5000);  // stopping does not reset the stopwatch
    et.StartSWIfNotYet();
    EXPECT_LT(et.ElapsedMs(), 1000);
}
