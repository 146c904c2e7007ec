// Opening a project of many objects, a console chunk that adds many, an undo and a redo step
// that bring many back and take them away, and quitting, in the program's window: the window
// ends as the objects' lines leave it one by one (the project's active object active and alone
// selected, every object-bound page linked to it, built, refreshed and showing it, the outliner
// and the timeline listing the objects, the undo list), and the property pages are not built
// for each object selected or deleted on the way: every notice still reaches the property
// window at once, which empties its pages then and builds them once when the read, the chunk,
// the step or the clearing of the scene ends.
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "CORE/clsModelHooks.h"
#include "CORE/clsNoticeBatch.h"
#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "MAINCANVAS/PROPERTY/clsPropertyBase.h"
#include "MAINCANVAS/PROPERTY/clsPropertyInfo.h"
#include "MAINCANVAS/PROPERTY/clsPropertyObject.h"
#include "MAINCANVAS/clsOutliner.h"
#include "MAINCANVAS/clsOutlinerMain.h"
#include "PARAMETER/clsParamGroup.h"
#include "ProgramWindowFixture.h"
#include "GLCANVAS/clsView3D.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsUndoManager.h"
#include "TIMELINE/clsTimeline.h"
#include "TIMELINE/clsTimelineParam.h"
#include "WIDGETCTRL/TEXT/clsConsoleCtrl.h"

namespace {

// Watches the notifications as the panels get them, and the property window's object page as
// each "SelectObject" or "DeleteObject" comes (in the window the first frame shows then: a
// project's layout replaces the panels): whether the page held a built pane once the notice
// was handled (it was built for an object the stretch then moves on from), and, for every
// such notice after the first, whether it held one when the notice came (it was built in
// between, when an inner stretch such as one command's undo step ended).
class SelectWatch {
public:
    SelectWatch() : mpOld(ModelHooks_cls::Get())
    {
        msp = this;
        mHooks = *mpOld;
        mHooks.mpProcAfterMath = [](const wxString& word, const wxString& argument) {
            const bool watched = word == "SelectObject" || word == "DeleteObject";
            if (watched && msp->mnSelects + msp->mnDeletes > 0 && msp->IsPageBuilt()) msp->mnBuiltBetween++;
            msp->mpOld->mpProcAfterMath(word, argument);
            if (!watched) return;
            (word == "SelectObject" ? msp->mnSelects : msp->mnDeletes)++;
            if (!msp->PropertyNow()) msp->mnNoWindow++;
            if (word == "SelectObject" && msp->IsPageBuilt()) msp->mnBuilt++;
        };
        ModelHooks_cls::Set(&mHooks);
    }
    ~SelectWatch()
    {
        ModelHooks_cls::Set(mpOld);
        msp = nullptr;
    }
    int mnSelects = 0;
    int mnDeletes = 0;
    int mnBuilt = 0;
    int mnBuiltBetween = 0;
    int mnNoWindow = 0;

private:
    static Property_cls* PropertyNow()
    {
        FrameMain_cls* frame = ClassProvider_cls::GetPCFrameMain(0);
        SplittableWindow_cls* leaf = frame ? apptest::LeafOfType(frame->mpCSplittableWindow, _PANEL_PROPERTY) : nullptr;
        return leaf ? static_cast<Property_cls*>(leaf->GetPCPanel()) : nullptr;
    }
    bool IsPageBuilt() const
    {
        Property_cls* property = PropertyNow();
        PropertyBase_cls* page = property ? property->GetPCPageBase(PROPERTY_PAGE_OBJECT) : nullptr;
        return page && page->mpCMNumPain;
    }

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
    // object-bound page linked to it, the object and material pages built for it, the object
    // page's name field and, when the pages were refreshed since their rebuild (they are after
    // a selection, not after a deletion of another object), the information page's text.
    void ExpectShows(const wxString& name, bool refreshed = true)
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
        // The object page's name field, refreshed after its rebuild, names the object too.
        auto* object = static_cast<PropertyObject_cls*>(Property()->GetPCPageBase(PROPERTY_PAGE_OBJECT));
        ASSERT_TRUE(object->mpCMNumName && object->miRowName >= 0);
        auto* field = dynamic_cast<wxTextCtrl*>(object->mpCMNumName->mVCInputItem.at((size_t)object->miRowName).mpCWindow);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->GetValue(), name);
        auto* info = static_cast<PropertyInfo_cls*>(Property()->GetPCPageBase(PROPERTY_PAGE_INFO));
        ASSERT_TRUE(info->mpCStaticInfo);
        if (refreshed) {
            EXPECT_EQ(info->mpCStaticInfo->GetLabelText(), PropertyInfo_cls::GetStrInfoOf(Scene()->GetPCActive()));
        }
    }

    // What a user sees of an empty selection after objects went: every object-bound page
    // linked to nothing and empty.
    void ExpectShowsNothing()
    {
        EXPECT_FALSE(Scene()->GetPCActive());
        for (int index : {PROPERTY_PAGE_OBJECT, PROPERTY_PAGE_MATERIAL, PROPERTY_PAGE_MODIFIER, PROPERTY_PAGE_DATAPROC,
                          PROPERTY_PAGE_FORMAT, PROPERTY_PAGE_INFO}) {
            PropertyBase_cls* page = Property()->GetPCPageBase(index);
            ASSERT_TRUE(page) << index;
            EXPECT_EQ(page->mCLinkedObject.GetBodySTR(), "None") << index;
            ASSERT_TRUE(page->mpCObjName) << index;
            EXPECT_EQ(page->mpCObjName->GetLabel(), "None") << index;
            EXPECT_FALSE(page->mpCMNumPain) << index;
        }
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
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    auto run = [&](const wxString& line) {
        console->mStrCommand = line;
        console->ProcessOneLiner();
    };
    // The pages show a mesh first, whose information differs from a sphere's.
    run("Ops.AddMesh('Msh')");
    Property()->SelectPage(PROPERTY_PAGE_OBJECT);
    Property()->HideAndShow();
    wtest::Pump(200);
    ExpectShows("Msh");
    const size_t startObjects = Scene()->mLpCChild.size();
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
        EXPECT_EQ(watch.mnBuiltBetween, 0) << "the pages were built after each object's undo step";
    }
    wtest::Pump(400);
    ASSERT_EQ(Scene()->mLpCChild.size(), startObjects + 1 + n);
    ExpectShows("K40");
    ExpectOutlinerRows(startObjects + 1 + n);
    ExpectTimelineShows("K40");
    EXPECT_EQ(undo->mVstrDo.size(), before + perSphere * (n + 1));
    EXPECT_TRUE(mpMain->IsSceneModified());
    // A line that only selects changes nothing the panels are told to refresh for: the pages
    // show the object as their rebuild at the line's end left them.
    run("Ops.SelectObject('Msh')");
    wtest::Pump(300);
    ExpectShows("Msh");
    EXPECT_EQ(Property()->GetPageIndex(), PROPERTY_PAGE_OBJECT);
    apptest::SaveAppShot(mpFrame, "console_chunk_many");
}

// An undo step and a redo step that bring back and take away many objects at once (the
// deletion of a selection, one step), through Ctrl+Z and Ctrl+Y in the 3D view: every
// selection and deletion on the way reaches the property window at once, which builds its
// pages once, when the step ends, for the object then active.
TEST_F(OpenProjectWindow, AnUndoAndARedoOfManyObjectsBuildThePagesOnceWhereTheStepEnds)
{
    const int n = 30;
    Scene()->AppendSceneObjCommand("MeshObj", "Msh");
    const size_t startObjects = Scene()->mLpCChild.size();
    for (int i = 1; i <= n; ++i)
        Scene()->AppendPrimitiveCommand(Primitive_cls::GetTypeFromStr("Sphere"), wxString::Format("D%d", i));
    for (int i = 1; i <= n; ++i) Scene()->Select(wxString::Format("D%d", i), true, true, false);
    // The deletion's block runs backwards: the first object it deleted comes back last.
    const wxString comesBackLast = Scene()->mVpCSelected.front()->GetStrName();
    Property()->SelectPage(PROPERTY_PAGE_OBJECT);
    Property()->HideAndShow();
    Scene()->DeleteItemsCommand();
    // The pages show a mesh before the undo, whose information differs from a sphere's.
    Scene()->Select("Msh", false, true, false);
    wtest::Pump(200);
    ExpectShows("Msh");
    ASSERT_EQ(Scene()->mLpCChild.size(), startObjects);
    auto* view = PanelOfType<View3D_cls>(_PANEL_VIEW3D);
    ASSERT_TRUE(view && view->mpCGLCanvas);
    view->mpCGLCanvas->SetFocus();
    wtest::Pump(60);
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    const int position = undo->mCurrent;
    {
        SelectWatch watch;
        mMouse.Char('Z', wxMOD_CONTROL);
        ASSERT_LT(undo->mCurrent, position) << "Ctrl+Z undid nothing";
        EXPECT_EQ(watch.mnSelects, n);
        EXPECT_EQ(watch.mnBuilt, 0) << "the pages were built for objects brought back on the way";
        EXPECT_EQ(watch.mnBuiltBetween, 0);
    }
    wtest::Pump(300);
    ASSERT_EQ(Scene()->mLpCChild.size(), startObjects + n);
    ExpectShows(comesBackLast);
    EXPECT_EQ(Property()->GetPageIndex(), PROPERTY_PAGE_OBJECT);
    ExpectOutlinerRows(startObjects + n);

    // The pages show an object that stays while the redo deletes the others again.
    Scene()->Select("Box", false, true, false);
    wtest::Pump(200);
    ExpectShows("Box");
    view->mpCGLCanvas->SetFocus();
    wtest::Pump(60);
    {
        SelectWatch watch;
        mMouse.Char('Y', wxMOD_CONTROL);
        EXPECT_EQ(undo->mCurrent, position) << "Ctrl+Y redid another step";
        EXPECT_EQ(watch.mnDeletes, n);
        EXPECT_EQ(watch.mnBuiltBetween, 0) << "the pages were built again for every object deleted";
    }
    wtest::Pump(300);
    ASSERT_EQ(Scene()->mLpCChild.size(), startObjects);
    ExpectShows("Box", false);
    ExpectOutlinerRows(startObjects);
    apptest::SaveAppShot(mpFrame, "undo_redo_many");
}

// Quitting with many objects deletes them all, each deletion announced to the property window
// at once; its pages, which showed the object deleted last, are built once, for the empty
// scene, not again for every object deleted before it.
TEST_F(OpenProjectWindow, QuittingBuildsThePagesOnceForTheEmptyScene)
{
    const int n = 30;
    for (int i = 1; i <= n; ++i)
        Scene()->AppendPrimitiveCommand(Primitive_cls::GetTypeFromStr("Sphere"), wxString::Format("Q%d", i));
    // The first object is deleted last (the scene is cleared from its end).
    const wxString first = Scene()->mLpCChild.front()->GetStrName();
    Scene()->Select(first, false, true, false);
    Property()->SelectPage(PROPERTY_PAGE_OBJECT);
    Property()->HideAndShow();
    wtest::Pump(200);
    ExpectShows(first);
    const size_t objects = Scene()->mLpCChild.size();
    Main_cls::msfnAskSave = [](const wxString&) { return (int)wxID_NO; };
    {
        SelectWatch watch;
        ASSERT_TRUE(mpFrame->Close());
        EXPECT_EQ(watch.mnDeletes, (int)objects);
        EXPECT_EQ(watch.mnBuiltBetween, 0) << "the pages were built again for every object deleted";
    }
    // The frame goes when the program is next idle; what it shows until then:
    EXPECT_EQ(Scene()->mLpCChild.size(), 0u);
    ExpectShowsNothing();
    EXPECT_EQ(Property()->GetPageIndex(), PROPERTY_PAGE_OBJECT);
    wtest::Pump(200);
    mpFrame = nullptr;
}

}  // namespace
