// The main controller without windows: recent paths and the two small files beside the
// executable, opening and saving projects (failures included), the refresh queue, the
// parameter and key commands, and the default scene.
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "CORE/clsQueue.h"
#include "FILEIO/clsProjectReader.h"
#include "FILTER/clsFilterCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "PREFERENCE/clsPreference.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsUndoManager.h"
#include "clsMain.h"
#include "CORE/clsModelHooks.h"
#include "support/HookSwap.h"
#include "support/RegistryFixture.h"
#include "support/PrintWx.h"
#include "support/TestUtil.h"

namespace {

// Collects the warnings the controller would show.
std::vector<wxString> gWarnings;
void CollectWarning(const wxString& text) { gWarnings.push_back(text); }

class MainTest : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        mStartCwd = wxGetCwd();
        mpMain->mstrExeDir = wxString(mExe.Path());
        mOldWarn = Main_cls::msfnWarn;
        Main_cls::msfnWarn = CollectWarning;
        gWarnings.clear();
        mpScene = ClassProvider_cls::GetPCSceneObjCtrl();
    }
    void TearDown() override
    {
        Main_cls::msfnWarn = mOldWarn;
        wxSetWorkingDirectory(mStartCwd);
        RegistryFixture::TearDown();
    }
    wxString Recent()
    {
        wxString out;
        for (const wxString& r : mpMain->mastrRecentFile) out << r << ",";
        return out;
    }
    void Push(std::initializer_list<const char*> paths)
    {
        for (const char* p : paths) mpMain->PushBackRecent(p);
    }

    hvtest::TempDir mExe;
    hvtest::TempDir mWork;
    wxString mStartCwd;
    void (*mOldWarn)(const wxString&) = nullptr;
    SceneObjCtrl_cls* mpScene = nullptr;
};

TEST_F(MainTest, RecentPathsMoveToTheTopAndTheEleventhDropsTheOldest)
{
    Push({"p9", "p8", "p7", "p6", "p5", "p4", "p3", "p2", "p1", "p0"});
    EXPECT_EQ(Recent(), "p0,p1,p2,p3,p4,p5,p6,p7,p8,p9,");
    mpMain->PushBackRecent("p4");
    EXPECT_EQ(Recent(), "p4,p0,p1,p2,p3,p5,p6,p7,p8,p9,");
    mpMain->PushBackRecent("p4");
    EXPECT_EQ(Recent(), "p4,p0,p1,p2,p3,p5,p6,p7,p8,p9,");
    mpMain->PushBackRecent("new");
    EXPECT_EQ(Recent(), "new,p4,p0,p1,p2,p3,p5,p6,p7,p8,");
}

TEST_F(MainTest, RecentFileKeepsTenLinesMostRecentFirst)
{
    Push({"/b.hvp", "/a.hvp"});
    const wxString path = mpMain->GetStrRecentPath();
    mpMain->SaveRecentFile(path);
    EXPECT_EQ(hvtest::ReadFileBytes(path.ToStdString()), "/a.hvp\n/b.hvp\n");

    // Fifteen lines fill ten entries; an empty line is an empty entry; trailing blanks go.
    std::string text;
    for (int i = 0; i < 15; ++i) text += i == 2 ? "\n" : "f" + std::to_string(i) + ".hvp  \n";
    for (wxString& r : mpMain->mastrRecentFile) r = "old";
    mpMain->OpenRecentFile(mExe.Write("list.txt", text));
    EXPECT_EQ(Recent(), "f0.hvp,f1.hvp,,f3.hvp,f4.hvp,f5.hvp,f6.hvp,f7.hvp,f8.hvp,f9.hvp,");
    // Fewer lines leave the later entries; a missing file changes nothing.
    mpMain->OpenRecentFile(mExe.Write("short.txt", "x.hvp\n"));
    EXPECT_EQ(mpMain->mastrRecentFile[0], "x.hvp");
    EXPECT_EQ(mpMain->mastrRecentFile[1], "f1.hvp");
    mpMain->OpenRecentFile(mExe.File("missing.txt"));
    EXPECT_EQ(mpMain->mastrRecentFile[0], "x.hvp");
}

// What the list writes reads back as the same entries, whatever encoding the file it read had:
// a byte-order mark that remains inside the text is not kept as the start of a path.
TEST_F(MainTest, RecentFileReadsBackWhatItWrites)
{
    // UTF-16 big-endian: the mark, then "\uFEFF/a", a line feed and "\uFEFF/b".
    const unsigned char bytes[] = {0xFE, 0xFF, 0xFE, 0xFF, 0, '/', 0, 'a', 0, '\n', 0xFE, 0xFF, 0, '/', 0, 'b'};
    const std::string utf16((const char*)bytes, sizeof bytes);
    mpMain->OpenRecentFile(mExe.Write("utf16.txt", utf16));
    EXPECT_EQ(mpMain->mastrRecentFile[0], "/a");
    EXPECT_EQ(mpMain->mastrRecentFile[1], "/b");
    const wxString path = mpMain->GetStrRecentPath();
    mpMain->SaveRecentFile(path);
    for (wxString& r : mpMain->mastrRecentFile) r.clear();
    mpMain->OpenRecentFile(path);
    EXPECT_EQ(mpMain->mastrRecentFile[0], "/a");
    EXPECT_EQ(mpMain->mastrRecentFile[1], "/b");
}

TEST_F(MainTest, QuitClearsTheSceneAndWritesBothFilesBesideTheExecutable)
{
    mpScene->AppendPrimitiveCommand(1, "");
    mpMain->PushBackRecent("/p/a.hvp");
    mpMain->ProcAfterMath("Quit", "");
    EXPECT_EQ(mpScene->GetChildNum(), 0);
    EXPECT_EQ(hvtest::ReadFileBytes(mExe.File("Helvoran4Recent.txt")), "/p/a.hvp\n");
    const std::string conf = hvtest::ReadFileBytes(mExe.File("Helvoran4Configure.txt"));
    EXPECT_EQ(conf,
              "ConfItemList::Begin::MainConfList\nLastFileHVP=NONE\nLastFileIMG=NONE\nLastFilePARTICLE=NONE\n"
              "LastFileVOLUME=NONE\nLastFileMESH=NONE\nLastFileHF=NONE\nLastFileSTREAM=NONE\nVersionProject=" +
                  Main_cls::GetStrVersion().ToStdString() + "\nConfItemList::End\n");

    // The configuration file is read back without touching the recent list.
    mpMain->mCLastFileIMG.SetBodyFromData(wxString(mWork.File("x.png")));
    mpMain->SaveConfigureFile(mpMain->GetStrConfigurePath());
    mpMain->mCLastFileIMG.SetBodyFromData("NONE");
    ASSERT_EQ(mpMain->OpenProjectMain(mpMain->GetStrConfigurePath(), false), 1);
    EXPECT_EQ(mpMain->mCLastFileIMG.GetBodySTR(), wxString(mWork.File("x.png")));
    EXPECT_EQ(mpMain->mastrRecentFile[0], "/p/a.hvp");
}

// A folder the program may not write in (here a file where the folder should be, which even
// root cannot write through): quitting still ends, and both failures are told with the reason.
TEST_F(MainTest, QuitTellsWhyTheSettingsAndTheRecentListCouldNotBeSaved)
{
    const std::string notDir = mWork.Write("not-a-folder", "x");
    mpMain->mstrExeDir = wxString(notDir);
    mpMain->PushBackRecent("/p/a.hvp");
    mpMain->ProcAfterMath("Quit", "");
    ASSERT_EQ(gWarnings.size(), 2u);
    EXPECT_EQ(gWarnings[0], "The list of recent projects could not be saved: " + notDir + "/Helvoran4Recent.txt\nthe folder may not be written: " +
                                std::string(std::strerror(ENOTDIR)));
    EXPECT_EQ(gWarnings[1], "The settings could not be saved: " + notDir + "/Helvoran4Configure.txt\nthe folder may not be written: " +
                                std::string(std::strerror(ENOTDIR)));
    EXPECT_EQ(hvtest::ReadFileBytes(notDir), "x");
}

TEST_F(MainTest, OpeningReplacesTheSceneOnlyWhenTheFileIsGood)
{
    mpScene->AppendPrimitiveCommand(1, "");
    ASSERT_EQ(mpMain->SaveProjectMain(wxString(mWork.File("a.hvp"))), 1);
    mpScene->AppendPrimitiveCommand(2, "");
    mpMain->mastrRecentFile[0] = "kept";
    mpMain->mCLastFileHVP.mstrBody = "before";

    // Missing, present but not text in any encoding, empty, text without a single project line
    // (a short one and 1,000,000 lines of junk), and a file whose reads fail: nothing changes,
    // the user is told why.
    const std::string bad = mWork.Write("bad.hvp", "TextDataCtrl::New::A\n\xff\xfe\xfd\n");
    const std::string empty = mWork.Write("empty.hvp", "");
    const std::string prose = mWork.Write("prose.hvp", "-- list\n\n/* A::B\n*/\na shopping list\n-- milk::2\n");
    std::string lines;
    for (int i = 0; i < 1000000; i++) lines += "junk " + std::to_string(i) + " : no project\n";
    const std::string junk = mWork.Write("junk.hvp", lines);
    struct Case {
        std::string path;
        wxString why;
    } cases[] = {
        {mWork.File("missing.hvp"), wxSysErrorMsgStr(ENOENT)},
        {bad, "the text is not valid in the current encoding. Line 2 is the first that is not"},
        {empty, "the file is empty"},
        {prose, "it holds no project line (a tag, \"::\" and what follows, as \"TimeCtrl::SetFrameCurrent::12\"); line 5, "
                "the first that is not a comment, begins: a shopping list"},
        {junk, "line 1, the first that is not a comment, begins: junk 0 : no project"},
        {"/proc/self/mem", "the file could not be read to its end: " + wxSysErrorMsgStr(EIO)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        gWarnings.clear();
        EXPECT_EQ(mpMain->OpenProjectMain(wxString(c.path), true), 0);
        EXPECT_EQ(mpScene->GetChildNum(), 2);
        EXPECT_EQ(mpMain->mastrRecentFile[0], "kept");
        EXPECT_EQ(mpMain->mCLastFileHVP.GetBodySTR(), "before");
        EXPECT_FALSE(mpMain->mbProjectFileOpened);
        ASSERT_EQ(gWarnings.size(), 1u);
        EXPECT_TRUE(gWarnings[0].StartsWith("The project could not be opened: " + wxString(c.path) + "\n")) << gWarnings[0];
        EXPECT_TRUE(gWarnings[0].Contains(c.why)) << gWarnings[0];
    }

    // A good file, here gzip-compressed, replaces the scene and becomes the project.
    const std::string plain = hvtest::ReadFileBytes(mWork.File("a.hvp"));
    const std::string gz = mWork.Write("b.hvp.gz", hvtest::GzipBytes(plain));
    ClassProvider_cls::GetPCUndo()->PushCommandPair("Skip", "Skip");
    EXPECT_EQ(mpMain->OpenProjectMain(wxString(gz), true), 1);
    EXPECT_EQ(mpScene->GetChildNum(), 1);
    EXPECT_EQ(mpMain->mastrRecentFile[0], wxString(gz));
    EXPECT_EQ(mpMain->mCLastFileHVP.GetBodySTR(), wxString(gz));
    EXPECT_TRUE(mpMain->mbProjectFileOpened);
    EXPECT_TRUE(ClassProvider_cls::GetPCUndo()->mVstrDo.empty());

    // The initial layout and the configuration file never enter the recent list.
    const std::string layout = mWork.Write("InitLayout.hvp", "");
    EXPECT_EQ(mpMain->OpenProjectMain(wxString(layout), false), 1);
    EXPECT_EQ(mpMain->mastrRecentFile[0], wxString(gz));
}

TEST_F(MainTest, AFailedSaveLeavesPathRecentListAndFolderAsTheyWere)
{
    mpMain->mastrRecentFile[0] = "kept";
    mpMain->mCLastFileHVP.mstrBody = "before";
    const wxString cwd = wxGetCwd();
    EXPECT_EQ(mpMain->SaveProjectMain(wxString(mWork.File("no/such/dir/a.hvp"))), 0);
    EXPECT_EQ(mpMain->mastrRecentFile[0], "kept");
    EXPECT_EQ(mpMain->mCLastFileHVP.GetBodySTR(), "before");
    EXPECT_EQ(wxGetCwd(), cwd);
    // The warning gives the reason too.
    ASSERT_EQ(gWarnings.size(), 1u);
    EXPECT_EQ(gWarnings[0], "The project could not be saved: " + wxString(mWork.File("no/such/dir/a.hvp")) +
                                "\nthe folder may not be written: " + wxSysErrorMsgStr(ENOENT));

    // Saving to the configuration file's name is no project save.
    EXPECT_EQ(mpMain->SaveProjectMain(wxString(mWork.File("Helvoran4Configure.txt"))), 1);
    EXPECT_EQ(mpMain->mastrRecentFile[0], "kept");
    EXPECT_EQ(wxGetCwd(), cwd);

    // A project save: the path, the top of the list and the working folder.
    const int counter = mpMain->mCLastFileHVP.mProcCounter;
    EXPECT_EQ(mpMain->SaveProjectMain(wxString(mWork.File("p.hvp"))), 1);
    EXPECT_EQ(mpMain->mCLastFileHVP.GetBodySTR(), wxString(mWork.File("p.hvp")));
    EXPECT_EQ(mpMain->mCLastFileHVP.mProcCounter, counter);
    EXPECT_EQ(mpMain->mastrRecentFile[0], wxString(mWork.File("p.hvp")));
    EXPECT_EQ(wxFileName::DirName(wxGetCwd()), wxFileName::DirName(wxString(mWork.Path())));
}

// A relative path names the file from the working folder of the moment it is given: saving
// and opening change that folder, and the path (kept for the next Save and in the recent list)
// must still name the same file afterwards.
TEST_F(MainTest, RelativeProjectPathsNameTheFileFromTheFolderOfTheirMoment)
{
    const std::string base = mWork.Path();
    ASSERT_TRUE(wxMkdir(wxString(mWork.File("mine"))));
    ASSERT_TRUE(wxMkdir(wxString(mWork.File("sub2"))));
    ASSERT_TRUE(wxSetWorkingDirectory(wxString(base)));
    mpScene->AppendPrimitiveCommand(1, "");
    ASSERT_EQ(mpMain->SaveProjectMain("mine/relsave.hvp"), 1);
    ASSERT_TRUE(wxSetWorkingDirectory(wxString(base)));
    ASSERT_EQ(mpMain->SaveProjectMain("sub2/../sub2/x.hvp"), 1) << (gWarnings.empty() ? wxString() : gWarnings[0]);
    EXPECT_TRUE(wxFileExists(wxString(mWork.File("mine/relsave.hvp"))));
    EXPECT_TRUE(wxFileExists(wxString(mWork.File("sub2/x.hvp"))));
    EXPECT_FALSE(wxDirExists(wxString(mWork.File("mine/mine"))));
    EXPECT_EQ(mpMain->mastrRecentFile[1], wxString(mWork.File("mine/relsave.hvp")));

    // Opened through a relative path, the project's own path stays the file's: a Save from the
    // folder the open moved to writes the same file.
    ASSERT_TRUE(wxSetWorkingDirectory(wxString(base)));
    mpScene->AppendPrimitiveCommand(2, "");
    ClassProvider_cls::GetPCUndo()->MarkSaved();
    mpMain->OpenProject("mine/relsave.hvp");
    EXPECT_EQ(mpScene->GetChildNum(), 1);
    EXPECT_EQ(mpMain->mCLastFileHVP.GetBodySTR(), wxString(mWork.File("mine/relsave.hvp")));
    EXPECT_EQ(mpMain->mastrRecentFile[0], wxString(mWork.File("mine/relsave.hvp")));
    EXPECT_EQ(wxFileName::DirName(wxGetCwd()), wxFileName::DirName(wxString(mWork.File("mine"))));
    mpScene->AppendPrimitiveCommand(2, "");
    ASSERT_EQ(mpMain->SaveProject(), 1);
    EXPECT_FALSE(wxDirExists(wxString(mWork.File("mine/mine"))));
    ASSERT_EQ(mpMain->OpenProjectMain(wxString(mWork.File("mine/relsave.hvp")), true), 1);
    EXPECT_EQ(mpScene->GetChildNum(), 2) << "the Save wrote the opened file";
    EXPECT_TRUE(gWarnings.empty()) << gWarnings[0];
}

// A name with a line end would split into two bogus entries of the recent-path file: it is
// saved and opened as any other, but kept out of the list.
TEST_F(MainTest, NamesWithALineEndStayOutOfTheRecentList)
{
    mpMain->PushBackRecent("/p/a.hvp");
    const std::string twoLines = mWork.File("two\nlines.hvp");
    const std::string back = mWork.File("back\rslash.hvp");
    ASSERT_EQ(mpMain->SaveProjectMain(wxString::FromUTF8(twoLines)), 1);
    ASSERT_EQ(mpMain->OpenProjectMain(wxString::FromUTF8(twoLines), true), 1);
    ASSERT_EQ(mpMain->SaveProjectMain(wxString::FromUTF8(back)), 1);
    EXPECT_EQ(mpMain->mCLastFileHVP.GetBodySTR(), wxString::FromUTF8(back));
    EXPECT_EQ(Recent(), "/p/a.hvp,,,,,,,,,,");
    // Nor does one that got into the list some other way reach the file.
    mpMain->mastrRecentFile[1] = wxString::FromUTF8(twoLines);
    mpMain->SaveRecentFile(mpMain->GetStrRecentPath());
    EXPECT_EQ(hvtest::ReadFileBytes(mpMain->GetStrRecentPath().ToStdString()), "/p/a.hvp\n");
}

// Records what the preference window is told, in order.
class TagRecorder : public PreferenceWindow_cls {
public:
    void UpdatePanels(wxString tag) override
    {
        mTags.push_back(tag);
        if (mpOnFirst) {
            auto f = mpOnFirst;
            mpOnFirst = nullptr;
            f();
        }
    }
    bool IsGUIShownOnScreen() override { return true; }
    void ShowGUI() override {}
    void RaiseGUI() override {}
    void DestroyGUI() override {}
    std::vector<wxString> mTags;
    std::function<void()> mpOnFirst;
};

TEST_F(MainTest, RefreshesAreQueuedOnceAndDeliveredLastQueuedFirst)
{
    static TagRecorder recorder;
    recorder.mTags.clear();
    hvtest::HookSwap<ModelHooks_cls> swap;
    swap.mHooks.mpNewPreferenceGUI = [](Preference_cls*) -> PreferenceWindow_cls* { return &recorder; };
    ClassProvider_cls::GetPCPreference()->InitGUI();
    auto flush = [&] {
        recorder.mTags.clear();
        mpMain->UpdatePanelsFlush();
        wxString out;
        for (const wxString& t : recorder.mTags) out << t << "|";
        return out;
    };
    struct Case {
        std::vector<const char*> queued;
        const char* delivered;
    } cases[] = {
        {{"TIMELINE", "TIMELINE", "TIMELINE"}, "TIMELINE|"},
        {{"VIEW3D", "OUTLINER"}, "OUTLINER|VIEW3D|"},
        {{"OUTLINER::TIMELINE::VIEW3D"}, "OUTLINER|TIMELINE|VIEW3D|"},
        {{"VIEW3D::::TIMELINE"}, "VIEW3D|"},
        {{"::VIEW3D"}, ""},
        {{"VIEW3D", "VIEW3D::TIMELINE"}, "VIEW3D|TIMELINE|VIEW3D|"},
    };
    for (const Case& c : cases) {
        for (const char* t : c.queued) mpMain->UpdatePanels(t);
        EXPECT_EQ(flush(), c.delivered) << c.queued[0];
        EXPECT_TRUE(mpMain->mastrPendingUpdate.empty());
    }
    // A refresh queued by a panel while the flush runs is delivered by the same flush.
    mpMain->UpdatePanels("A");
    recorder.mpOnFirst = [&] { mpMain->UpdatePanels("B"); };
    EXPECT_EQ(flush(), "A|B|");
    // An empty flush still clears the time-change marks.
    ClassProvider_cls::GetPCQueue()->mbFrameChanged = true;
    EXPECT_EQ(flush(), "");
    EXPECT_FALSE(ClassProvider_cls::GetPCQueue()->mbFrameChanged);
}

TEST_F(MainTest, ParameterSettingsBecomeUndoablePairsAddressedByTheGroup)
{
    mpScene->AppendPrimitiveCommand(1, "Box");
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    undo->Clear();

    struct {
        const char* path;
        const char* prefix;
    } prefixes[] = {
        {"Box::Position", "SceneObjCtrl::Obj::Box::Position::"},
        {"SceneObjCtrl::Obj::Box::Scale::y", "SceneObjCtrl::Obj::Box::Scale::"},
        {"SceneObjCtrl::Nope::Box::Position", ""},
        {"Box::NoSuchGroup", ""},
        {"Scene Filter::Blur::Size", ""},
    };
    for (const auto& p : prefixes) EXPECT_EQ(mpMain->GetStrCommandParamGroup(p.path), p.prefix) << p.path;

    ParamGroup_cls* position = mpMain->GetPCParamGroup("Box::Position");
    ASSERT_NE(position, nullptr);
    position->mCLinked.SetBodyFromData("0");
    mpMain->SetParameterConfCommand("SceneObjCtrl::Obj::Box::Position::x", "Locked=", true, false);
    ASSERT_EQ(undo->mVstrDo.size(), 1u);
    EXPECT_EQ(undo->mVstrDo[0], "SceneObjCtrl::Obj::Box::Position::x::Locked=1\n");
    EXPECT_EQ(undo->mVstrUndo[0], "SceneObjCtrl::Obj::Box::Position::x::Locked=0\n");
    EXPECT_TRUE(position->GetPCParameter("x")->GetPCItem("Locked=")->GetBodyBOOL());

    // Linked: nothing when every member already has the value; else one step for all.
    position->mCLinked.SetBodyFromData("1");
    undo->Clear();
    mpMain->SetParameterConfCommand("Box::Position::x", "Extrapolate=", false, false);
    EXPECT_TRUE(undo->mVstrDo.empty());
    position->GetPCParameter("y")->GetPCItem("Extrapolate=")->SetBodyFromData("1");
    mpMain->SetParameterConfCommand("Box::Position::x", "Extrapolate=", true, false);
    for (const char* m : {"x", "y", "z"}) EXPECT_TRUE(position->GetPCParameter(m)->GetPCItem("Extrapolate=")->GetBodyBOOL());
    undo->Undo();
    EXPECT_FALSE(position->GetPCParameter("x")->GetPCItem("Extrapolate=")->GetBodyBOOL());
    EXPECT_TRUE(position->GetPCParameter("y")->GetPCItem("Extrapolate=")->GetBodyBOOL());

    // A two-line expression travels as one line each way.
    undo->Clear();
    EXPECT_EQ(mpMain->SetParamGroupConfCommand("Box::Position", "Expression=", wxString("a=1\nb=2")), 1);
    ASSERT_EQ(undo->mVstrDo.size(), 1u);
    EXPECT_EQ(undo->mVstrDo[0], "SceneObjCtrl::Obj::Box::Position::Expression=a=1\\nb=2\n");
    EXPECT_EQ(position->mCExpression.GetBodySTR(), "a=1\nb=2");
    EXPECT_EQ(mpMain->SetParamGroupConfCommand("Nobody::Position", "Shy=", true), 0);
    EXPECT_EQ(mpMain->SetParamGroupConfCommand("Box::Position", "Shy=", true), 1);
    EXPECT_EQ(undo->mVstrDo.back(), "SceneObjCtrl::Obj::Box::Position::Shy=1\n");
    EXPECT_EQ(mpMain->SelectKeyFrame("Scene Filter::Blur::Size::x", 0, true, false, 0), 0);
}

TEST_F(MainTest, SelectedKeyCommandsMakeOneStepOrNone)
{
    mpScene->AppendPrimitiveCommand(1, "Box");
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    Parameter_cls* x = mpMain->GetPCParameter("Box::Position::x");
    ASSERT_NE(x, nullptr);
    x->SetNewKeyCommand(2.0, 0.5, "SceneObjCtrl::Obj::Box::Position::x", 1, 1.0, true);
    undo->Clear();
    mpMain->MoveSelectedTLKeyCommand(0.1, 0);
    EXPECT_EQ(undo->mCurrent, 0);  // nothing selected: the empty block is dropped
    ASSERT_EQ(mpMain->SelectKeyFrame("Box::Position::x", x->GetKeyIndex(0.5), true, false, 1e-6), 1);
    mpMain->SetSelectedTLKeyTypeCommand(0, 1.0);
    ASSERT_FALSE(undo->mVstrDo.empty());
    EXPECT_NE(undo->mVstrDo[0].Find("OpenBlock::SetSelectedTLKeyType_Main"), wxNOT_FOUND);
    undo->Undo();  // one step takes it all back
    EXPECT_EQ(undo->mCurrent, 0);
}

TEST_F(MainTest, FilterPathsAndKeysReachTheFilterStackWhichQuitAndRenewingEmpty)
{
    FilterCtrl_cls* filters = ClassProvider_cls::GetPCFilterCtrl();
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    filters->AddFilterCommand("Blur_cls", "Blur");
    ParamGroup_cls* width = mpMain->GetPCParamGroup("Scene Filter::Blur::Width");
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width, filters->GetPCParamGroup("Blur::Width"));
    Parameter_cls* w = mpMain->GetPCParameter("Scene Filter::Blur::Width::W");
    ASSERT_EQ(w, &width->mVCParameter[0]);
    EXPECT_EQ(mpMain->GetStrCommandParamGroup("Scene Filter::Blur::Width"), "FilterCtrl::Blur::Width::");
    EXPECT_EQ(mpMain->SetParamGroupConfCommand("Scene Filter::Blur::Width", "Shy=", true), 1);
    EXPECT_TRUE(width->mCShy.GetBodyBOOL());

    // A filter key selected through the controller moves in one step of the controller's.
    mpMain->SetParameterConfCommand("Scene Filter::Blur::Width::W", "TimeDepend=", true, false);
    EXPECT_TRUE(w->GetPCItem("TimeDepend=")->GetBodyBOOL());
    w->SetNewKeyCommand(0.02, 0.5, "FilterCtrl::Blur::Width::W", 1, 1.0, true);
    undo->Clear();
    const int key = w->GetKeyIndex(0.5);
    ASSERT_GE(key, 0);
    EXPECT_EQ(mpMain->ChangeKeyTypeByModKey("Scene Filter::Blur::Width::W", key, false, false, false), 0);
    ASSERT_EQ(mpMain->SelectKeyFrame("Scene Filter::Blur::Width::W", key, true, false, 1e-6), 1);
    mpMain->MoveSelectedTLKeyCommand(0.1, 0);
    EXPECT_EQ(w->GetKeyIndex(0.6), key);
    EXPECT_EQ(undo->mVstrDo.front(), "OpenBlock::MoveSelectedTLKey_Main\n");
    undo->Undo();
    EXPECT_EQ(undo->mCurrent, 0);
    EXPECT_EQ(w->GetKeyIndex(0.5), key);
    mpMain->DeselectKeyFrame("Box::Position");
    EXPECT_FALSE(filters->IsSelectedTLKeyExist());

    mpMain->ReInitialize();
    EXPECT_TRUE(filters->mLpCFilter.empty());
    filters->AddFilterCommand("FilterDepth_cls", "Depth Buffer");
    mpMain->ProcAfterMath("Quit", "");
    EXPECT_TRUE(filters->mLpCFilter.empty());
}

TEST(DefaultScene, CameraBoxLightAndWorldInReverseOrderOfCreation)
{
    Main_cls main;
    ClassProvider_cls::CreateSingleton();
    ClassProvider_cls::BuildDefaultScene();
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    wxArrayString names;
    scene->GetDirectChildrensName(names);
    EXPECT_EQ(wxJoin(names, ','), "World,Initial Light,Box,Camera");
    SceneObj_cls* light = scene->GetPCFromName("Initial Light");
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->IsSameAs("LightSource_cls"));
    const double want[2][3] = {{5, 5, 5}, {0, -45, 45}};
    const char* groups[2] = {"Position", "RotationEuler"};
    for (int g = 0; g < 2; ++g) {
        ParamGroup_cls* group = light->GetPCParamGroup(groups[g], "");
        ASSERT_NE(group, nullptr);
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(group->mVCParameter[(size_t)i].GetValue(0), want[g][i]);
    }
    ClassProvider_cls::DeleteSingleton();
}

}  // namespace
