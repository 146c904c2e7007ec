// Notice batches: a held job runs once, when the outermost batch ends, in the order first held;
// outside a batch it runs at once; a forgotten key's job never runs.
#include <gtest/gtest.h>

#include <string>

#include "CORE/clsNoticeBatch.h"

TEST(NoticeBatch, HeldJobsRunOnceWhenTheOutermostBatchEndsInTheOrderFirstHeld)
{
    std::string log;
    int a = 0, b = 0, c = 0;
    NoticeBatch_cls::AtEnd(&a, [&] { log += "now "; });
    EXPECT_EQ(log, "now ") << "outside a batch the job runs at once";
    EXPECT_FALSE(NoticeBatch_cls::IsOpen());
    {
        NoticeBatch_cls outer;
        NoticeBatch_cls::AtEnd(&a, [&] { log += "a "; });
        {
            NoticeBatch_cls inner;
            NoticeBatch_cls::AtEnd(&b, [&] {
                log += "b ";
                // Held while the jobs run: at once, there is no batch any more.
                NoticeBatch_cls::AtEnd(&c, [&] { log += "c "; });
            });
            NoticeBatch_cls::AtEnd(&a, [&] { log += "a-again "; });
        }
        EXPECT_TRUE(NoticeBatch_cls::IsOpen());
        EXPECT_EQ(log, "now ") << "an inner batch's end runs nothing";
        NoticeBatch_cls::AtEnd(&c, [&] { log += "c-held "; });
        NoticeBatch_cls::Forget(&c);
    }
    EXPECT_FALSE(NoticeBatch_cls::IsOpen());
    EXPECT_EQ(log, "now a b c ");
}
