// A stack of image slices read and drawn by a volume box on the test program's GL context
// (software GL, which keeps the volume texture in main memory), its heap measured at the peak
// against the figure the stack was weighed by.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "SCENEOBJ/DATAVIEWER/DRAW/clsVolumeBoxDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/DRAW/clsVolumeFoRenderDraw.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsVolumeFoRender.h"
#include "SIMDATA/clsVolumeSequence.h"
#include "support/AllocationCount.h"
#include "support/GLRegistryFixture.h"
#include "support/OffscreenTarget.h"
#include "support/PngFixture.h"
#include "support/TestUtil.h"

namespace {

class StackDrawGL : public GLRegistryFixture {
protected:
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        InitializeShapes();
        simtest::SetClock(100, 0);
        VolumeFoRenderDraw_cls::ReadTextureShape();  // as the first view does with its context
        // The box seen whole from the front.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1.25, 1.25, -1.25, 1.25, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    SceneObjCtrl_cls* Scene() { return ClassProvider_cls::GetPCSceneObjCtrl(); }
    // The box reads its stack afresh under the limit, and is drawn once.
    void ReadAndDraw(VolumeBox_cls* box, const wxString& first, long long limitMB, hvtest::OffscreenTarget& target)
    {
        simtest::SetPrefInt("MemoryLimitMB=", limitMB);
        box->Reload();
        box->mpCCurrent->Clear();
        box->mCPath.SetBodyFromData(first);
        Draw(box, target);
    }
    static void Draw(VolumeBox_cls* box, hvtest::OffscreenTarget& target)
    {
        target.Bind();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        box->mProcessedMark = 0;
        box->PrepareDraw(0, 0, true);
        VolumeBoxDraw_cls::GLDraw(*box, true, false, 1, 0, 0);
        glFinish();
    }
    // Slices <stem>_0000.png ... of grey noise; the path of the first.
    wxString WriteStack(const std::string& stem, int w, int h, int slices, int depth)
    {
        for (int z = 0; z < slices; z++) {
            std::vector<unsigned short> px((size_t)w * h);
            for (size_t i = 0; i < px.size(); i++)
                px[i] = (unsigned short)(((i * 2654435761u) >> 8) + 37 * z) & (depth == 8 ? 255 : 65535);
            const std::string file = mDir.File(wxString::Format("%s_%04d.png", stem, z).ToStdString());
            if (!pngfix::Write(file, w, h, depth, PNG_COLOR_TYPE_GRAY, px)) return wxString();
        }
        return wxString::FromUTF8(mDir.File(stem + "_0000.png").c_str());
    }
    VolumeBox_cls* NewStackBox(const wxString& name)
    {
        ReadText("SceneObjCtrl::New::VolumeBox_cls::ANY::" + name + "\n");
        auto* box = static_cast<VolumeBox_cls*>(Scene()->GetPCFromName(name));
        if (box) box->mCZStack.SetBodyFromData(1LL);
        return box;
    }
    // The figure of a refusal ("... needs N MB, ..."), or 0.
    static long long NeededMB(const wxString& error)
    {
        const int at = error.Find(" needs ");
        return at == wxNOT_FOUND ? 0 : std::atoll(error.Mid((size_t)at + 7).ToStdString().c_str());
    }
    hvtest::TempDir mDir;
};

// A stack is weighed by all that its read and its drawing hold at once, the 3-D texture the
// drawing makes among them: read and drawn under a limit of its figure, its heap at the peak
// (the GL's texture included) stays within the limit and so does what the idle budget counts;
// one MB less refuses it with that figure. Read again and drawn anew, it stays within it too.
// Plain 8-bit and 16-bit slices (drawn from the snapshot's voxels), a boolean (a copy with its
// mask) and a downsizing (a smaller copy and a smaller texture).
TEST_F(StackDrawGL, ADrawnStackStaysWithinTheFigureItIsWeighedBy)
{
    if (!hvtest::PeakHeap::IsCounting()) GTEST_SKIP() << "the sanitizer keeps its own allocator";
    hvtest::OffscreenTarget target(64, 64);
    ASSERT_TRUE(target.mOk);
    const int w = 1000, h = 800, slices = 12;
    // What the GL takes for drawing the slices itself (its vertex and tile lists, some of it on
    // its own threads): less than a MiB here, and no weight of data holds it.
    const long long drawing = 1 << 20;
    const struct {
        const char* name;
        int depth;
        const char* process;  // a data process of the box, or none
    } cases[] = {{"grey", 8, nullptr},
                 {"wide", 16, nullptr},
                 {"cut", 8, "VolumeBoolean_cls::Cut"},
                 {"halved", 8, "VolumeDownsize_cls::Half"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stack, and a small one of the same kind (sizes no power of two either) whose
        // drawing has the GL build its code for such textures outside the count, and lets go
        // of textures deleted before.
        const wxString first = WriteStack(c.name, w, h, slices, c.depth);
        const wxString small = WriteStack(std::string(c.name) + "small", 10, 6, 3, c.depth);
        ASSERT_FALSE(first.empty() || small.empty());
        VolumeBox_cls* box = NewStackBox(c.name);
        VolumeBox_cls* warm = NewStackBox(wxString(c.name) + "small");
        ASSERT_TRUE(box && warm);
        if (c.process) ReadText(box->GetStrTag() + "::New::DataProc::" + c.process + "\n");

        // The figure, from a refusal; one MB less is refused with it.
        ReadAndDraw(box, first, 1, target);
        const long long mb = NeededMB(box->GetPCCurrentSnap()->mStrReadError);
        ASSERT_GT(mb, 1) << box->GetPCCurrentSnap()->mStrReadError;
        ReadAndDraw(box, first, mb - 1, target);
        VolumeSnap_cls* snap = box->GetPCCurrentSnap();
        ASSERT_NE(snap, nullptr);
        EXPECT_TRUE(snap->IsReadFailed());
        EXPECT_EQ(snap->mStrReadError,
                  first + wxString::Format(": Stack of %d slices of %d x %d pixels needs %lld MB, more than the memory "
                                           "limit (MemoryLimitMB=%lld)", slices, w, h, mb, mb - 1));
        EXPECT_EQ(box->mpCCurrent->mTextureID, 0u);

        ReadAndDraw(warm, small, mb, target);
        ASSERT_GT(warm->mpCCurrent->mTextureByte, 0);
        long long peak = 0;
        {
            hvtest::PeakHeap heap;
            ReadAndDraw(box, first, mb, target);
            peak = heap.GetPeakBytes();
        }
        snap = box->GetPCCurrentSnap();
        ASSERT_FALSE(snap->IsReadFailed()) << snap->mStrReadError;
        const long long volume = (long long)w * h * slices * (c.depth / 8);
        ASSERT_GT(box->mpCCurrent->mTextureByte, 0);  // drawn: the texture is made
        EXPECT_GE(peak, volume + box->mpCCurrent->mTextureByte);  // the count sees the GL's texture
        EXPECT_LE(peak, (mb << 20) + drawing) << (peak >> 20) << " MiB at the peak under a limit of " << mb << " MB";
        long long held = 0;
        Scene()->GetTotalUsedMemoryByte(held);
        EXPECT_LE(held, mb << 20) << "the idle budget counts " << (held >> 20) << " MiB";
        int heldMB = 0;
        EXPECT_FALSE(Scene()->KeepMemoryBudget(false, heldMB));  // nothing to release
        std::printf("%s: weighed %lld MB, heap peak %.1f MiB, the budget counts %.1f MiB\n", c.name, mb,
                    peak / 1048576.0, held / 1048576.0);
        // Read again (a reload) and drawn anew, from what it held: the new voxels go into
        // the texture it has, and the stack stays within its figure.
        long long again = 0;
        {
            hvtest::PeakHeap heap;
            box->Reload();
            Draw(box, target);
            again = heap.GetPeakBytes();
        }
        EXPECT_GT(box->mpCCurrent->mTextureByte, 0);
        EXPECT_LE(held + again, (mb << 20) + drawing) << ((held + again) >> 20) << " MiB at the peak of the reload";
        // Nothing of this case is held in the next.
        for (VolumeBox_cls* b : {box, warm}) {
            b->Reload();
            b->mpCCurrent->Clear();
            b->mpCCurrent->ClearTexture();
            EXPECT_EQ(b->GetUsedMemoryByte(), 0);
        }
    }
}

// Two boxes on one stack, each drawn: the second is weighed beside what the first holds, its
// voxels and the texture the GL keeps. Under a limit of the stack's figure it is refused with
// the figures and the heap stays within the limit; under a limit of what the first holds and
// the figure, both are read and drawn, and the heap at the peak of the second stays within it.
TEST_F(StackDrawGL, TwoBoxesOnOneStackStayWithinTheLimit)
{
    if (!hvtest::PeakHeap::IsCounting()) GTEST_SKIP() << "the sanitizer keeps its own allocator";
    hvtest::OffscreenTarget target(64, 64);
    ASSERT_TRUE(target.mOk);
    const int w = 1000, h = 800, slices = 12;
    const long long drawing = 1 << 20;  // the GL's own lists for drawing the slices
    const wxString first = WriteStack("shared", w, h, slices, 8);
    const wxString small = WriteStack("sharedsmall", 10, 6, 3, 8);
    ASSERT_FALSE(first.empty() || small.empty());
    VolumeBox_cls* a = NewStackBox("A");
    VolumeBox_cls* b = NewStackBox("B");
    VolumeBox_cls* warm = NewStackBox("Warm");
    ASSERT_TRUE(a && b && warm);
    ReadAndDraw(a, first, 1, target);
    const long long mb = NeededMB(a->GetPCCurrentSnap()->mStrReadError);
    ASSERT_GT(mb, 1) << a->GetPCCurrentSnap()->mStrReadError;
    ReadAndDraw(warm, small, mb, target);

    for (const bool both : {false, true}) {
        SCOPED_TRACE(both ? "a limit for both" : "a limit of one figure");
        ReadAndDraw(b, small, mb, target);  // nothing of the last round held
        b->Reload();
        b->mpCCurrent->Clear();
        b->mpCCurrent->ClearTexture();
        ReadAndDraw(a, first, mb, target);
        ASSERT_FALSE(a->GetPCCurrentSnap()->IsReadFailed()) << a->GetPCCurrentSnap()->mStrReadError;
        ASSERT_GT(a->mpCCurrent->mTextureByte, 0);
        long long held = 0;
        Scene()->GetTotalUsedMemoryByte(held);
        const long long limitMB = both ? mb + ((held + (1 << 20) - 1) >> 20) : mb;
        long long peak = 0;
        {
            hvtest::PeakHeap heap;
            ReadAndDraw(b, first, limitMB, target);
            peak = heap.GetPeakBytes();
        }
        VolumeSnap_cls* snap = b->GetPCCurrentSnap();
        ASSERT_NE(snap, nullptr);
        EXPECT_EQ(snap->IsReadFailed(), !both) << snap->mStrReadError;
        EXPECT_EQ(b->mpCCurrent->mTextureByte > 0, both);
        if (!both) {
            EXPECT_EQ(snap->mStrReadError,
                      first + wxString::Format(": Stack of %d slices of %d x %d pixels needs %lld MB, more than the %lld "
                                               "MB the memory limit (MemoryLimitMB=%lld) leaves beside the %lld MB other "
                                               "objects hold and cannot let go of",
                                               slices, w, h, mb, ((mb << 20) - held) >> 20, mb,
                                               (held + (1 << 20) - 1) >> 20));
        }
        EXPECT_LE(held + peak, (limitMB << 20) + drawing) << ((held + peak) >> 20) << " MiB at the peak under a limit of "
                                                          << limitMB << " MB";
        long long after = 0;
        Scene()->GetTotalUsedMemoryByte(after);
        EXPECT_LE(after, limitMB << 20);
        std::printf("%s: %lld MB each, limit %lld MB, heap at the peak %.1f MiB\n", both ? "both" : "one", mb, limitMB,
                    (held + peak) / 1048576.0);
    }
}

}  // namespace
