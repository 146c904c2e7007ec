// Stacks of image slices read and drawn in the program's window, with the heap of the whole
// program measured at its peak: two volume boxes whose paths are typed into their rows, each
// drawn by the 3D view as the program's own loop brings it about. Screenshots go under the
// temporary folder (hv_app_shots/).
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/ribbon/toolbar.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "APP/RenderWindowFixture.h"
#include "MAINCANVAS/PROPERTY/clsPropertyObject.h"
#include "PREFERENCE/clsPreference.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/clsVolumeFoRender.h"
#include "SIMDATA/clsVolumeSequence.h"
#include "SIMDATA/clsVolumeSnap.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "clsRibbonUI.h"
#include "support/AllocationCount.h"
#include "support/PngFixture.h"
#include "support/TestUtil.h"

namespace {

class StackBudgetWindow : public RenderWindowFixture {
protected:
    // A volume box from the ribbon, "ZStack" ticked on its object page.
    VolumeBox_cls* NewStackBoxFromTheRibbon()
    {
        SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
        const size_t before = scene->mLpCChild.size();
        wxRibbonToolBar* tools = nullptr;
        for (RibbonPage_cls* page : mpFrame->mpCRibbonUI->mVpCPage)
            for (wxRibbonToolBar* bar : page->mVpCToolBar)
                if (bar->FindById(ID_RBN_VOLUMEBOX)) tools = bar;
        if (!tools) return nullptr;
        const wxRect tool = tools->GetToolRect(ID_RBN_VOLUMEBOX);
        mMouse.Click(tools, wxPoint(tool.x + tool.width / 2, tool.y + tool.height / 2));
        if (!hvtest::WaitUntil([&] {
                wtest::Pump(30);
                return scene->mLpCChild.size() == before + 1;
            }))
            return nullptr;
        auto* box = dynamic_cast<VolumeBox_cls*>(scene->mLpCChild.back());
        MultiInputPanel_cls* panel = Row(box);
        auto* zStack = panel ? dynamic_cast<wxCheckBox*>(panel->GetPCInputItem(&box->mCZStack)->mpCWindow) : nullptr;
        if (!zStack) return nullptr;
        wtest::Reveal(mpProperty, zStack);
        mMouse.Click(zStack, wxPoint(8, zStack->GetSize().y / 2));
        hvtest::WaitUntil([&] {
            wtest::Pump(30);
            return box->mCZStack.GetBodyBOOL();
        });
        return box;
    }
    MultiInputPanel_cls* Row(VolumeBox_cls* box)
    {
        ShowPage(PROPERTY_PAGE_OBJECT);
        return box ? mpProperty->mpCObject->mpCMNumPain->GetPCMNum(box->GetStrName()) : nullptr;
    }
    // The box picked in the outliner, its first slice typed into "File Path" and Return; the
    // events that follow are left to the caller.
    void TypePath(VolumeBox_cls* box, const std::string& path)
    {
        Pick(box->GetStrName());
        wxTextCtrl* field = PathField(*box);
        ASSERT_NE(field, nullptr);
        TypeAndReturn(field, path);
    }
    static bool Drawn(VolumeBox_cls* box, int w)
    {
        return box->mpCCurrent->mTextureID != 0 && box->mpCCurrent->mNumX == w;
    }
    static bool Refused(VolumeBox_cls* box)
    {
        VolumeSnap_cls* snap = box->GetPCCurrentSnap();
        return snap && snap->IsReadFailed() && !snap->mStrReadError.empty();
    }
    static long long Held()
    {
        long long held = 0;
        ClassProvider_cls::GetPCSceneObjCtrl()->GetTotalUsedMemoryByte(held);
        return held;
    }
};

// Two boxes on one stack, under a limit of its figure: the first is read and drawn, the second
// is refused with the figures, and the program's heap stays within the limit all the while, the
// 3D view's drawing (and what software GL builds to draw a new kind of texture) included. The
// first box was refused under a limit of 1 MB (which gives the figure) and is weighed again
// once the limit is raised, without its path being typed again.
TEST_F(StackBudgetWindow, TwoBoxesOnOneStackStayWithinTheLimitInTheProgramsWindow)
{
    if (!hvtest::PeakHeap::IsCounting()) GTEST_SKIP() << "the sanitizer keeps its own allocator";
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    scene->GetPCFromName("Box")->mCVisible.SetBodyFromData(0LL);  // it would hide the volume
    // 60 slices of 700 x 700: slices whose decode weighs less than the drawing's working memory.
    hvtest::TempDir dir;
    const int W = 700, Z = 60;
    std::vector<unsigned short> px((size_t)W * W);
    for (int i = 0; i < W * W; ++i) {
        const int x = i % W - W / 2, y = i / W - W / 2;
        px[(size_t)i] = x * x + y * y < W * W / 9 ? 220 : (unsigned short)(i % 7);
    }
    const std::string first = dir.File("s_0000.png");
    ASSERT_TRUE(pngfix::Write(first, W, W, 8, PNG_COLOR_TYPE_GRAY, px));
    for (int z = 1; z < Z; ++z) {
        char name[32];
        std::snprintf(name, sizeof name, "s_%04d.png", z);
        ASSERT_TRUE(wxCopyFile(first, dir.File(name)));
    }
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    pref->mCMemoryLimitMB.SetBodyFromData(1LL);
    VolumeBox_cls* a = NewStackBoxFromTheRibbon();
    VolumeBox_cls* b = NewStackBoxFromTheRibbon();
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->mCZStack.GetBodyBOOL() && b->mCZStack.GetBodyBOOL());
    TypePath(a, first);
    ASSERT_TRUE(apptest::RunMainLoopUntil([&] { return Refused(a); }));
    const wxString refusal = a->GetPCCurrentSnap()->mStrReadError;
    const int at = refusal.Find(" needs ");
    ASSERT_NE(at, wxNOT_FOUND) << refusal;
    const long long mb = std::atoll(refusal.Mid((size_t)at + 7).ToStdString().c_str());
    ASSERT_GT(mb, 1) << refusal;
    apptest::RunMainLoopUntil([] { return false; }, 500);  // the program at rest, as before an edit

    // The second box shows its test volume until its path is typed: the limit is the figure
    // beside it.
    const long long limitMB = mb + ((b->GetUsedMemoryByte() + (1 << 20) - 1) >> 20);
    const long long before = Held();
    long long peak = 0;
    {
        hvtest::PeakHeap heap;
        // The limit raised: the view's next draw weighs the first stack again.
        pref->mCMemoryLimitMB.SetBodyFromData(limitMB);
        mpView->mpCGLCanvas->mbRequestRedraw = true;
        mpView->mpCGLCanvas->Refresh();
        EXPECT_TRUE(apptest::RunMainLoopUntil([&] { return Drawn(a, W); })) << a->GetPCCurrentSnap()->mStrReadError;
        TypePath(b, first);
        EXPECT_TRUE(apptest::RunMainLoopUntil([&] { return Refused(b); }));
        apptest::RunMainLoopUntil([] { return false; }, 1000);
        peak = heap.GetPeakBytes();
    }
    const long long limit = limitMB << 20;
    EXPECT_LE(before + peak, limit) << ((before + peak) >> 20) << " MiB at the peak under a limit of " << limitMB << " MB";
    EXPECT_LE(Held(), limit);
    EXPECT_FALSE(a->GetPCCurrentSnap()->IsReadFailed()) << a->GetPCCurrentSnap()->mStrReadError;
    const long long heldByA = a->GetUsedMemoryByte();
    EXPECT_EQ(b->GetPCCurrentSnap()->mStrReadError,
              wxString(first) +
                  wxString::Format(": Stack of %d slices of %d x %d pixels needs %lld MB, more than the %lld MB the memory "
                                   "limit (MemoryLimitMB=%lld) leaves beside the %lld MB other objects hold and cannot "
                                   "let go of",
                                   Z, W, W, mb, (limit - heldByA) >> 20, limitMB, (heldByA + (1 << 20) - 1) >> 20));
    std::printf("figure %lld MB, limit %lld MB; heap at the peak %.1f MiB\n", mb, limitMB, (before + peak) / 1048576.0);
    ShowPage(PROPERTY_PAGE_INFO);
    apptest::SaveAppShot(mpFrame, "stack_budget_two_boxes");
}

}  // namespace
