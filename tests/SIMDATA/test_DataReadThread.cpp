// The data reader thread base: the sequence's reading count, the done flag, and the thread
// itself, whether the read runs on its own thread or on the caller's.
#include <gtest/gtest.h>

#include <wx/utils.h>

#include <atomic>
#include <thread>

#include "CORE/clsThreadCommon.h"
#include "SIMDATA/READTHREAD/clsDataReadThread.h"
#include "SIMDATA/clsImageSequence.h"
#include "support/ModelRegistryFixture.h"
#include "support/TestUtil.h"

namespace {

// A read that waits until the test lets it go, and says on which thread it ran.
class GatedRead : public DataReadThread_cls {
public:
    GatedRead(DataSequence_cls* sequence, std::atomic<bool>* done, std::atomic<bool>* gate,
              std::thread::id* ranOn)
        : mpSequence(sequence), mpDone(done), mpGate(gate), mpRanOn(ranOn)
    {
    }
    void DummyEntry() override
    {
        while (!mpGate->load()) wxMilliSleep(1);
        *mpRanOn = std::this_thread::get_id();
    }

protected:
    ExitCode Entry() override
    {
        DummyEntry();
        FinishBackground(mpSequence, mpDone);
        return 0;
    }

private:
    DataSequence_cls* mpSequence;
    std::atomic<bool>* mpDone;
    std::atomic<bool>* mpGate;
    std::thread::id* mpRanOn;
};

// The same read whose created thread is refused its start.
class RefusedRead : public GatedRead {
public:
    using GatedRead::GatedRead;

protected:
    wxThreadError StartSystemThread() override { return wxTHREAD_MISC_ERROR; }
};

using DataReadThreadTest = ModelRegistryFixture;

TEST_F(DataReadThreadTest, BackgroundReadHoldsTheCountAndIsWaitedForAtTheEnd)
{
    ImageSequence_cls sequence;
    std::atomic<bool> done{false}, gate{false};
    std::thread::id ranOn;
    auto* reader = new GatedRead(&sequence, &done, &gate, &ranOn);
    ASSERT_TRUE(reader->StartOrRunHere(&sequence, &done));
    EXPECT_EQ(sequence.mReadingLock.load(), 1);
    // The program's last wait before wx shuts down sees the running read.
    EXPECT_FALSE(ThreadInstanceBase_cls::WaitUntilAllEnded(20));
    EXPECT_FALSE(done.load());
    gate = true;
    EXPECT_TRUE(ThreadInstanceBase_cls::WaitUntilAllEnded(hvtest::kHangGuardMs));
    EXPECT_TRUE(done.load());
    EXPECT_EQ(sequence.mReadingLock.load(), 0);
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST_F(DataReadThreadTest, ReadRunsHereWhenItsThreadCannotStart)
{
    ASSERT_TRUE(ThreadInstanceBase_cls::WaitUntilAllEnded(hvtest::kHangGuardMs));
    const int before = hvtest::ThreadCount();
    ImageSequence_cls sequence;
    std::atomic<bool> done{false}, gate{true};
    std::thread::id ranOn;
    auto* reader = new RefusedRead(&sequence, &done, &gate, &ranOn);
    EXPECT_FALSE(reader->StartOrRunHere(&sequence, &done));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(done.load());
    EXPECT_EQ(sequence.mReadingLock.load(), 0);
    // The thread that was made for the read and never ran ends too.
    EXPECT_TRUE(ThreadInstanceBase_cls::WaitUntilAllEnded(hvtest::kHangGuardMs));
    EXPECT_TRUE(hvtest::ThreadCountFallsTo(before));
}

}  // namespace
