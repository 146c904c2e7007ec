// Playing a data viewer's files frame by frame under a memory budget, through the main window's
// idle step alone or with the draw's preparation too. Shared by the particle, volume-box and
// streamline tests; hooks say what differs between the objects.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "CORE/clsThreadCommon.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsDataSequence.h"
#include "support/TestUtil.h"

namespace budgetplay {

// Until settled() holds and every worker thread has ended: a reader lets go of its sequence
// before it sets its snapshot's done flag, so the first alone does not mean the read is over.
inline bool Settle(const std::function<bool()>& settled)
{
    return hvtest::WaitUntil(settled) && ThreadInstanceBase_cls::WaitUntilAllEnded(hvtest::kHangGuardMs);
}

// Through the idle step alone: the data held never pass the budget, each frame is read ahead
// when it comes (loaded(frame) says so once nothing is being read; settled() says that), and
// the process's peak resident memory stays within the budget and a fifth of it above what it
// held before. afterFrame, when given, checks or marks a frame once it is read. The idle steps
// go on until the frame is read, for as long as a hang's time, however slowly the readers run.
inline void PlayThroughTheIdleStep(SceneObjCtrl_cls* scene, int frames, long long limit, const std::function<bool()>& settled,
                                   const std::function<bool(int frame)>& loaded,
                                   const std::function<void(int frame)>& afterFrame = {})
{
    ASSERT_TRUE(hvtest::ResetPeakResident());
    const long long baseline = hvtest::PeakResidentBytes();
    ASSERT_GT(baseline, 0);
    for (int f = 0; f < frames; f++) {
        simtest::SetClock(100, f);
        bool done = false;
        const auto start = std::chrono::steady_clock::now();
        for (int step = 0; !done && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(hvtest::kHangGuardMs);
             step++) {
            int heldMB = 0;
            scene->KeepMemoryBudget(true, heldMB);
            long long held = 0;
            scene->GetTotalUsedMemoryByte(held);
            ASSERT_LE(held, limit) << "frame " << f << " step " << step;
            ASSERT_TRUE(Settle(settled)) << "frame " << f;
            done = loaded(f);
        }
        ASSERT_TRUE(done) << "frame " << f << " was not read ahead";
        if (afterFrame) afterFrame(f);
    }
    const long long peak = hvtest::PeakResidentBytes() - baseline;
    EXPECT_LE(peak, limit * 6 / 5) << "peak resident memory " << (peak >> 20) << " MiB above the baseline";
}

struct Hooks {
    std::function<void()> reload;                  // reads the files again, render buffers empty
    std::function<DataSequence_cls*()> sequence;   // the object's sequence after the reload
    std::function<long long(int slot)> snapBytes;  // what the snapshot in a slot holds
    std::function<long long()> renderBytes;        // what the object's render buffers hold
    std::function<long long()> drawRenderBytes;    // the part of those one draw needs
    std::function<void()> prepareDraw;             // the view's per-frame preparation
    std::function<bool()> settled;                 // no read or preparation still running
    std::function<bool()> prepared;                // the draw has data to show
};

// The render buffers count in what the object reports, the read-ahead reads nothing past the
// budget, the snapshots of the frame drawn stay, and the data held keep within the budget or,
// when one draw needs more, within what it needs, a fifth over either.
inline void PlayAndDrawWithinTheBudget(SceneObjCtrl_cls* scene, int frames, const Hooks& h)
{
    for (long long limitMB : {64, 320}) {
        SCOPED_TRACE(::testing::Message() << "MemoryLimitMB=" << limitMB);
        const long long limit = limitMB << 20;
        simtest::SetPrefInt("MemoryLimitMB=", limitMB);
        h.reload();
        DataSequence_cls* seq = h.sequence();
        auto heldByObject = [&] {
            long long total = h.renderBytes();
            for (int s = 0; s < seq->GetNumSlot(); s++) total += h.snapBytes(s);
            return total;
        };
        auto slotBytes = [&] {
            std::vector<long long> bytes;
            for (int s = 0; s < seq->GetNumSlot(); s++) bytes.push_back(h.snapBytes(s));
            return bytes;
        };
        ASSERT_TRUE(hvtest::ResetPeakResident());
        const long long baseline = hvtest::PeakResidentBytes();
        long long drawNeed = 0, heldMax = 0, snapMax = 0;
        int readAhead = 0;
        for (int f = 0; f < frames; f++) {
            simtest::SetClock(100, f);
            scene->InitializeStatusForDrawing();
            scene->CheckStatusForDrawing();
            // A snapshot read beyond the frames of the draw is read ahead.
            auto readAheadWithin = [&](const std::vector<long long>& before, const std::vector<int>& drawn, const char* where) {
                long long held = 0;
                scene->GetTotalUsedMemoryByte(held);
                for (int s = 0; s < seq->GetNumSlot(); s++) {
                    // The first draw makes the slots.
                    if (((size_t)s < before.size() && before[(size_t)s] > 0) || h.snapBytes(s) == 0) continue;
                    if (std::find(drawn.begin(), drawn.end(), s) != drawn.end()) continue;
                    readAhead++;
                    EXPECT_LE(held, limit) << "frame " << f << ": slot " << s << " read past the budget " << where;
                }
            };
            std::vector<long long> before = slotBytes();
            h.prepareDraw();
            ASSERT_TRUE(Settle(h.settled)) << "frame " << f;
            ASSERT_TRUE(h.prepared()) << "frame " << f;
            const std::vector<int> drawn = seq->mVDrawSlot[0];
            long long need = h.drawRenderBytes();
            for (int s : drawn) need += h.snapBytes(s);
            drawNeed = std::max(drawNeed, need);
            for (int s = 0; s < seq->GetNumSlot(); s++) snapMax = std::max(snapMax, h.snapBytes(s));
            readAheadWithin(before, drawn, "by the draw");
            for (int step = 0; step < 20; step++) {
                before = slotBytes();
                int heldMB = 0;
                scene->KeepMemoryBudget(true, heldMB);
                long long held = 0;
                scene->GetTotalUsedMemoryByte(held);
                ASSERT_EQ(held, heldByObject()) << "frame " << f << " step " << step;
                heldMax = std::max(heldMax, held);
                readAheadWithin(before, {}, "by the idle step");
                for (int s : drawn) {
                    ASSERT_GT(h.snapBytes(s), 0) << "frame " << f << ": drawn slot " << s << " released";
                }
                ASSERT_TRUE(Settle(h.settled)) << "frame " << f;
            }
        }
        const long long bound = std::max(limit, drawNeed) * 6 / 5;
        const long long peak = hvtest::PeakResidentBytes() - baseline;
        std::printf("limit %lld MiB: draw needs %lld MiB, held at most %lld MiB, peak %lld MiB above the start, %d reads ahead\n",
                    limitMB, drawNeed >> 20, heldMax >> 20, peak >> 20, readAhead);
        EXPECT_LE(heldMax, bound) << "held " << (heldMax >> 20) << " MiB, one draw needs " << (drawNeed >> 20) << " MiB";
        EXPECT_LE(peak, bound) << "peak resident memory " << (peak >> 20) << " MiB above the baseline";
        if (limit - drawNeed > snapMax) {
            EXPECT_GT(readAhead, 0) << "the room the draw leaves is not read into";
        }
    }
}

}  // namespace budgetplay
