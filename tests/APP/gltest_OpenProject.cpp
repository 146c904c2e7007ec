// Opening a project of many objects, and a console chunk that adds many, in the program's
// window: the window ends as the objects' lines leave it one by one (the project's active
// object active and alone selected, every object-bound page linked to it and showing it, the
// outliner and the timeline listing the objects, the undo list), and the property pages are
// not built for each object selected on the way: every selection still reaches the property
// window at once, which empties its pages then and builds them once when the read or the
// chunk ends.
#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "CORE/clsModelHooks.h"
#include "CORE/clsNoticeBatch.h"
#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "MAINCANVAS/PROPERTY/clsPropertyBase.h"
#include "MAINCANVAS/clsOutliner.h"
#include "MAINCANVAS/clsOutlinerMain.h"
#include "PARAMETER/clsParamGroup.h"
#include "ProgramWindowFixture.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsUndoManager.h"
#include "TIMELINE/clsTimeline.h"
#include "TIMELINE/clsTimelineParam.h"
#include "WIDGETCTRL/TEXT/clsConsoleCtrl.h"

namespace {

// Watches the notifications as the panels get them: after each "SelectObject", whether the
// property window's object page held a built pane (the window the first frame shows then: a
// project's layout replaces the panels).
class SelectWatch {
public:
    SelectWatch() : mpOld(ModelHooks_cls::Get())
    {
        msp = this;
        mHooks = *mpOld;
        mHooks.mpProcAfterMath = [](const wxString& word, const wxString& argument) {
            msp->mpOld->mpProcAfterMath(word, argument);
            if (word != "SelectObject") return;
            msp->mnSelects++;
            FrameMain_cls* frame = ClassProvider_cls::GetPCFrameMain(0);
            SplittableWindow_cls* leaf = frame ? apptest::LeafOfType(frame->mpCSplittableWindow, _PANEL_PROPERTY) : nullptr;
            auto* property = leaf ? static_cast<Property_cls*>(leaf->GetPCPanel()) : nullptr;
            PropertyBase_cls* page = property ? property->GetPCPageBase(PROPERTY_PAGE_OBJECT) : nullptr;
            if (!property) msp->mnNoWindow++;
            if (page && page->mpCMNumPain) msp->mnBuilt++;
        };
        ModelHooks_cls::Set(&mHooks);
    }
    ~SelectWatch()
    {
        ModelHooks_cls::Set(mpOld);
        msp = nullptr;
    }
    int mnSelects = 0;
    int mnBuilt = 0;
    int mnNoWindow = 0;

private:
    static inline SelectWatch* msp = nullptr;
    const ModelHooks_cls* mpOld;
    ModelHooks_cls mHooks;
};

class OpenProjectWindow : public ProgramWindowFixture {
protected:
    SceneObjCtrl_cls* Scene() { return ClassProvider_cls::GetPCSceneObjCtrl(); }
    Property_cls* Property() { return PanelOfType<Property_cls>(_PANEL_PROPERTY); }

    // Spheres S1 ... Sn, each with a key on its position at frame 0, added with the window's
    // commands.
    void AddKeyedSpheres(int n)
    {
        NoticeBatch_cls batch;
        for (int i = 1; i <= n; ++i) {
            const wxString name = wxString::Format("S%d", i);
            Scene()->AppendPrimitiveCommand(Primitive_cls::GetTypeFromStr("Sphere"), name);
            ParamGroup_cls* group = mpMain->GetPCParamGroup(name + "::Position");
            ASSERT_TRUE(group);
            const wxString address = "SceneObjCtrl::Obj::" + name + "::Position::";
            for (size_t k = 0; k < group->mVCParameter.size(); ++k)
                group->mVCParameter[k].SetValueAtCommand(0.0, (double)i, address + group->mVCParameter[k].GetStrName(),
                                                         -1, 1.0);
        }
    }

    // What a user sees of the selection: the active object alone selected, every
    // object-bound page linked to it, the object and material pages built for it.
    void ExpectShows(const wxString& name)
    {
        ASSERT_TRUE(Scene()->GetPCActive());
        EXPECT_EQ(Scene()->GetActiveObjectName(), name);
        ASSERT_EQ(Scene()->mVpCSelected.size(), 1u);
        EXPECT_EQ(Scene()->mVpCSelected[0], Scene()->GetPCActive());
        for (int index : {PROPERTY_PAGE_OBJECT, PROPERTY_PAGE_MATERIAL, PROPERTY_PAGE_MODIFIER, PROPERTY_PAGE_DATAPROC,
                          PROPERTY_PAGE_FORMAT, PROPERTY_PAGE_INFO}) {
            PropertyBase_cls* page = Property()->GetPCPageBase(index);
            ASSERT_TRUE(page) << index;
            EXPECT_EQ(page->mCLinkedObject.GetBodySTR(), "SceneObjCtrl::Obj::" + name) << index;
            EXPECT_EQ(page->GetPCLinkedObj(), Scene()->GetPCActive()) << index;
            ASSERT_TRUE(page->mpCObjName) << index;
            EXPECT_EQ(page->mpCObjName->GetLabel(), "SceneObjCtrl::Obj::" + name) << index;
        }
        EXPECT_TRUE(Property()->GetPCPageBase(PROPERTY_PAGE_OBJECT)->mpCMNumPain);
        EXPECT_TRUE(Property()->GetPCPageBase(PROPERTY_PAGE_MATERIAL)->mpCMNumPain);
    }

    // The outliner's rows: one per object, the active one among them.
    void ExpectOutlinerRows(size_t objects)
    {
        auto* outliner = PanelOfType<Outliner_cls>(_PANEL_OUTLINER);
        ASSERT_TRUE(outliner && outliner->mpCOutlinerMain);
        EXPECT_EQ(outliner->mpCOutlinerMain->mVDepth.size(), objects);
    }

    // The timeline lists the active object's rows.
    void ExpectTimelineShows(const wxString& name)
    {
        auto* timeline = PanelOfType<Timeline_cls>(_PANEL_TIMELINE);
        ASSERT_TRUE(timeline && timeline->mpCTimelineParam);
        TimelineParam_cls* rows = timeline->mpCTimelineParam;
        bool listed = false;
        for (int r = 0; r < rows->GetRowNum(); ++r) listed = listed || rows->GetRowTag(r).StartsWith(name);
        EXPECT_TRUE(listed) << "no timeline row of " << name;
    }
};

TEST_F(OpenProjectWindow, AProjectOfManyObjectsOpensAsItWasSavedWithItsPagesBuiltOnce)
{
    const int n = 60;
    const size_t startObjects = Scene()->mLpCChild.size();
    AddKeyedSpheres(n);
    // Saved with an object in the middle active and the object page shown.
    Scene()->Select("S7", false, true, false);
    Property()->SelectPage(PROPERTY_PAGE_OBJECT);
    Property()->HideAndShow();
    wtest::Pump(200);
    hvtest::TempDir dir;
    const wxString path = wxString(dir.File("spheres.hvp"));
    ASSERT_EQ(mpMain->SaveProjectMain(path), 1);

    Main_cls::msfnAskSave = [](const wxString&) { return (int)wxID_NO; };
    {
        SelectWatch watch;
        mpMain->OpenProject(path);
        EXPECT_GE(watch.mnSelects, n) << "every object read is selected and the property window hears of it";
        EXPECT_EQ(watch.mnNoWindow, 0);
        EXPECT_EQ(watch.mnBuilt, 0) << "the pages were built for objects selected on the way";
    }
    wxSetWorkingDirectory(mCwd);
    wtest::Pump(400);
    ASSERT_EQ(Scene()->mLpCChild.size(), startObjects + n);
    ExpectShows("S7");
    EXPECT_EQ(Property()->GetPageIndex(), PROPERTY_PAGE_OBJECT);
    ExpectOutlinerRows(startObjects + n);
    ExpectTimelineShows("S7");
    EXPECT_TRUE(ClassProvider_cls::GetPCUndo()->mVstrDo.empty());
    EXPECT_FALSE(mpMain->IsSceneModified());
    apptest::SaveAppShot(mpFrame, "open_project_many");
}

TEST_F(OpenProjectWindow, AConsoleChunkAddingManyObjectsEndsWithTheLastSelectedAndEveryAddUndoable)
{
    SplittableWindow_cls* leaf = apptest::LeafOfType(mpFrame->mpCSplittableWindow, _PANEL_VIEW3D);
    ASSERT_TRUE(leaf);
    leaf->SeparatePanel(true);
    wtest::Pump(200);
    leaf->mpCChildSWindow[1]->ChangePanelType(_PANEL_CONSOLE);
    wtest::Pump(200);
    auto* console = dynamic_cast<ConsoleCtrl_cls*>(leaf->mpCChildSWindow[1]->GetPCPanel());
    ASSERT_TRUE(console);
    const size_t startObjects = Scene()->mLpCChild.size();
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    auto run = [&](const wxString& line) {
        console->mStrCommand = line;
        console->ProcessOneLiner();
    };
    const auto keyed = [](const char* from, const char* to) {
        return wxString::Format("for i = %s, %s do local n = 'K' .. i Ops.AddPrimitive('Sphere', n) "
                                "ParamGroup.SetValueAt(n, 'Position', 0, i, 0, 0) end",
                                from, to);
    };
    // One sphere first: the undo entries one costs.
    const size_t before = undo->mVstrDo.size();
    run(keyed("41", "41"));
    const size_t perSphere = undo->mVstrDo.size() - before;
    ASSERT_GT(perSphere, 0u);

    const int n = 40;
    {
        SelectWatch watch;
        run(keyed("1", "40"));
        EXPECT_EQ(watch.mnSelects, n);
        EXPECT_EQ(watch.mnBuilt, 0) << "the pages were built for objects selected on the way";
    }
    wtest::Pump(400);
    ASSERT_EQ(Scene()->mLpCChild.size(), startObjects + 1 + n);
    ExpectShows("K40");
    ExpectOutlinerRows(startObjects + 1 + n);
    ExpectTimelineShows("K40");
    EXPECT_EQ(undo->mVstrDo.size(), before + perSphere * (n + 1));
    EXPECT_TRUE(mpMain->IsSceneModified());
    apptest::SaveAppShot(mpFrame, "console_chunk_many");
}

}  // namespace
