// The filter stack without GL: its section of the project text and the nine filters' settings,
// the lines it reads, its undoable commands and the paths to its filters' keyed values.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "FILEIO/clsProjectReader.h"
#include "FILTER/clsBlur.h"
#include "FILTER/clsFilterBase.h"
#include "FILTER/clsFilterCtrl.h"
#include "FILTER/clsFilterDepth.h"
#include "PARAMETER/clsKeyFrame.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "support/ModelRegistryFixture.h"

namespace {

// The whole section an empty stack writes: its own Begin and End around a ConfItemList block that
// holds only DUMMYNONE. The first test expects exactly this text from Serialize and finds it
// inside the project text.
const char* const kEmptySection =
    "FilterCtrl::Begin\nConfItemList::Begin::FilterCtrl\nDUMMYNONE\nConfItemList::End\nFilterCtrl::End\n";
// The update tag a handled line leaves in the main window's pending updates. Refreshed() looks for
// it, and lines the stack does not handle must not leave it.
const char* const kRefresh = "VIEW3D::TIMELINE::PROPERTY_SCENE";

// Each test reaches the stack and the undo manager through ClassProvider_cls, and drives them
// either with project text or with their command methods.
class FilterStack : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        // Both pointers are fetched after the base SetUp. Every helper below works through them,
        // and the fixture never deletes them.
        mpStack = ClassProvider_cls::GetPCFilterCtrl();
        mpUndo = ClassProvider_cls::GetPCUndo();
    }
    // The text as a project file or an undo step is read.
    static void Read(const wxString& text)
    {
        const wxScopedCharBuffer bytes = text.utf8_str();
        unsigned char* buf = new unsigned char[bytes.length() + 1];  // the reader frees it
        // The copy takes length() + 1 bytes, so the terminating zero of the UTF-8 buffer goes
        // along with the text.
        std::memcpy(buf, bytes.data(), bytes.length() + 1);
        ClassProvider_cls::GetPCProjectReader()->ReadProject(buf, false);
    }
    // One line straight to the stack, with what follows it in the stream.
    bool ReadLine(const wxString& tag, const wxString& line, const wxString& following = "")
    {
        // The stack reads the lines of a block from this stream, up to its End line; the test at
        // the block read shows this. The result tells whether the stack handled the line.
        std::wistringstream in(following.ToStdWstring());
        return mpStack->ReadStrLine(in, tag, line);
    }
    wxString Text()
    {
        wxString text;
        // Serialize appends the stack's section to the string, so an empty stack gives
        // kEmptySection.
        mpStack->Serialize(text);
        return text;
    }
    wxString Names()
    {
        wxString out;
        // The names in stack order, joined by commas, for example "A,B,C". The result is empty
        // when the stack holds no filter.
        for (FilterBase_cls* f : mpStack->mLpCFilter) out << (out.empty() ? "" : ",") << f->GetStrName();
        return out;
    }
    void Stack(std::initializer_list<const char*> names)
    {
        // Each name becomes a Blur filter through its own New line, added in the order given.
        for (const char* n : names) Read(wxString("FilterCtrl::New::Blur_cls::") + n);
    }
    // Tests clear the pending updates before the line they check, so a hit means that very line
    // asked for the refresh.
    bool Refreshed() { return mpMain->mastrPendingUpdate.Index(kRefresh) != wxNOT_FOUND; }
    // The full path is the filter, then its Width group, then the group's member W.
    Parameter_cls* Width(const wxString& filter) { return mpStack->GetPCParameter(filter + "::Width::W"); }
    // A key on the width of the filter at t, made as the timeline makes it (the width becomes
    // time-dependent first; its initial key stays at 0).
    void KeyWidth(const wxString& filter, double t, double value)
    {
        Read("FilterCtrl::" + filter + "::Width::W::TimeDepend=1");
        // Later tests rely on the keys interpolating. Keys of 0.05 at 0.25 and 0.1 at 0.75 give
        // 0.075 at 0.5, and the initial key at 0 does not affect that value.
        Width(filter)->SetNewKeyCommand(value, t, "FilterCtrl::" + filter + "::Width::W", 1, 1.0, true);
    }

    // Set in SetUp and used by every test; neither stays null once SetUp has run.
    FilterCtrl_cls* mpStack = nullptr;
    UndoManager_cls* mpUndo = nullptr;
};

// "key=value|update tag" of every item after "Shy=" and "Validity=".
wxString OwnItems(FilterBase_cls* f)
{
    wxString out;
    const auto& items = f->mCConfList.mVpCItem;
    // The loop starts at 2 because the test on the nine filters checks that items 0 and 1 are
    // always "Shy=" and "Validity=". A filter with no other item gives an empty text.
    for (size_t i = 2; i < items.size(); ++i)
        out << items[i]->mstrKey << items[i]->mstrBody << "|" << items[i]->mstrUpdateTag << " ";
    return out;
}

// "group:member=value,..." of every group, values at time 0.
wxString Groups(FilterBase_cls* f)
{
    wxString out;
    for (ParamGroup_cls* g : f->mVpCParamGroup) {
        out << g->GetStrName() << ":";
        // The values are read at time 0 and written with StrG, so a default width shows as
        // "W=0.01". A comma follows each member and a space follows each group.
        for (Parameter_cls& p : g->mVCParameter) out << p.GetStrName() << "=" << KeyFrame_cls::StrG(p.GetValue(0)) << ",";
        out << " ";
    }
    return out;
}

}  // namespace

TEST_F(FilterStack, AnEmptyStackWritesItsOwnBlockOnlyAndReadingItCreatesNothing)
{
    EXPECT_EQ(Text(), kEmptySection);
    EXPECT_NE(ClassProvider_cls::GetPCProjectReader()->GetStrProject().Find(kEmptySection), wxNOT_FOUND);
    Read(kEmptySection);
    EXPECT_TRUE(mpStack->mLpCFilter.empty());
    EXPECT_EQ(mpStack->mpCActive, nullptr);
    EXPECT_EQ(Text(), kEmptySection);
}

TEST_F(FilterStack, ABlurWritesItsNewLineAndItsAttributeBlock)
{
    // A single New line is enough. The filter starts with its default items and its Width group,
    // and it becomes the active filter.
    Read("FilterCtrl::New::Blur_cls::Blur");
    ASSERT_EQ(Names(), "Blur");
    wxString width;
    // The group's text comes from its own Serialize, so the expected section fixes only the first
    // line of the group's text.
    mpStack->GetPCParamGroup("Blur::Width")->Serialize(width);
    EXPECT_TRUE(width.StartsWith("ReadParamGroup::Width\n"));
    EXPECT_EQ(Text(), wxString("FilterCtrl::Begin\nConfItemList::Begin::FilterCtrl\nDUMMYNONE\nConfItemList::End\n"
                               "FilterCtrl::New::Blur_cls::Blur\n"
                               "ReadAttribute::Blur_cls::Blur::Begin\n"
                               "ConfItemList::Begin::FilterCtrl::Blur\nShy=0\nValidity=1\nType=0\nKernel=1\nQuality=3\n"
                               "UseGamma=1\nConfItemList::End\n") +
                          width + "ReadAttribute::End\nFilterCtrl::End\n");
    EXPECT_EQ(mpStack->mpCActive, mpStack->GetPCFromName("Blur"));  // a new filter is selected alone
}

TEST_F(FilterStack, TheNineFiltersCarryTheirItemsAndGroups)
{
    // Most items carry this update tag. RemoveAlpha's items carry "VIEW3D" alone, and Validity
    // carries none.
    const wxString tag = "|VIEW3D::PROPERTY_SCENE ";
    struct Model {
        const char* cls;
        wxString items, groups;
    };
    const Model models[] = {
        {"Exposure_cls", "", "Level:Min=0,Max=1, Gamma:G=1, Hue:H=0, Saturation:S=0, "},
        {"Blur_cls", "Type=0" + tag + "Kernel=1" + tag + "Quality=3" + tag + "UseGamma=1" + tag, "Width:W=0.01, "},
        {"FocalBlur_cls", "Quality=3" + tag + "Type=1" + tag + "UseGamma=1" + tag, ""},
        {"Glare_cls", "Type=0" + tag + "Quality=3" + tag + "Number=3" + tag,
         "Width:W=0.01, Offset:O=0, Crit:C=0.7, Enh./Fade:En=1,Fa=0.9, "},
        {"RemoveAlpha_cls", "ExtremeAlpha=0|VIEW3D Convert=0|VIEW3D BackgroundTile=0|VIEW3D ", ""},
        {"Overlay_cls", "strPath=NONE" + tag + "sequenceOffset=0" + tag + "Sequence=0" + tag + "Fit=0" + tag,
         "Alpha:A=0.5, "},
        {"Legend_cls",
         "Target=None" + tag + "TextFontDesc=Arial 24" + tag + "UseTime=1" + tag + "FormatTime=Time=%f" + tag +
             "TimeOffsetX=0.03" + tag + "TimeOffsetY=0.03" + tag + "TimeScale=1" + tag + "UseClrCurve=1" + tag +
             "ClrCurveOffsetX=0.6" + tag + "ClrCurveOffsetY=0.03" + tag + "ClrCurveScaleX=1" + tag +
             "ClrCurveScaleY=1" + tag + "ClrCurveTicFontSize=2" + tag + "ClrCurveTicScale=1" + tag,
         ""},
        {"SSAO_cls", "Quality=3" + tag + "Factor=0.5" + tag + "Radius=1" + tag + "Type=0" + tag, "BaseColor:R=0,G=0,B=0, "},
        {"FilterDepth_cls", "", "DepthMax:M=1, "},
    };
    for (const Model& m : models) {
        // The filter's name is the class name cut at its last underscore, so "SSAO_cls" becomes
        // "SSAO".
        const wxString name = wxString(m.cls).BeforeLast('_');
        Read("FilterCtrl::New::" + wxString(m.cls) + "::" + name);
        FilterBase_cls* f = mpStack->GetPCFromName(name);
        ASSERT_NE(f, nullptr) << m.cls;
        EXPECT_EQ(f->GetStrAttributeName(), m.cls);
        EXPECT_EQ(f->mCConfList.mstrTag, "FilterCtrl::" + name);
        ASSERT_GE(f->mCConfList.mVpCItem.size(), 2u);
        EXPECT_EQ(f->mCConfList.mVpCItem[0]->mstrKey, "Shy=");
        EXPECT_EQ(f->mCConfList.mVpCItem[1]->mstrKey + f->mCConfList.mVpCItem[1]->mstrBody + "|" +
                      f->mCConfList.mVpCItem[1]->mstrUpdateTag,
                  "Validity=1|");
        EXPECT_EQ(OwnItems(f), m.items) << m.cls;
        EXPECT_EQ(Groups(f), m.groups) << m.cls;
    }
    // The nine names differ, so the loop leaves nine filters, one of each kind.
    EXPECT_EQ(mpStack->mLpCFilter.size(), 9u);
}

TEST_F(FilterStack, WriteClearReadWriteGivesTheSameBytes)
{
    // Every kind of filter is added through the command form, with the same names the nine-filter
    // test uses.
    for (const char* cls : {"Exposure_cls", "Blur_cls", "FocalBlur_cls", "Glare_cls", "RemoveAlpha_cls", "Overlay_cls",
                            "Legend_cls", "SSAO_cls", "FilterDepth_cls"})
        mpStack->AddFilterCommand(cls, wxString(cls).BeforeLast('_'));
    // A second Blur takes the name Blur.001 because Blur already exists. Its two keys, Glare
    // switched off and Legend's changed format make the text carry values that are not defaults.
    mpStack->AddFilterCommand("Blur_cls", "Blur");
    KeyWidth("Blur.001", 0.25, 0.05);
    KeyWidth("Blur.001", 0.75, 0.1);
    mpStack->SetFilterValidityCommand("Glare", false);
    mpStack->GetPCFromName("Legend")->GetPCItem("FormatTime=")->PushCommandPair("t = %.2f s");
    const wxString before = Text();
    EXPECT_NE(before.Find("Validity=0"), wxNOT_FOUND);

    mpStack->Clear();
    EXPECT_EQ(Text(), kEmptySection);
    // Reading the saved text into the cleared stack must give the same bytes and the same order. A
    // width of 0.075 at 0.5, halfway between 0.05 and 0.1, shows the keys came back.
    Read(before);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(Names(), "Exposure,Blur,FocalBlur,Glare,RemoveAlpha,Overlay,Legend,SSAO,FilterDepth,Blur.001");
    EXPECT_NEAR(Width("Blur.001")->GetValue(0.5), 0.075, 1e-9);
}

TEST_F(FilterStack, OnlyHandledLinesAskForARefresh)
{
    Stack({"A"});
    struct Case {
        const char* tag;
        const char* line;
        bool handled;
    };
    // The unhandled cases are an unknown class, stale names, a wrong member path, Skip, Begin and
    // a foreign tag. The New and Delete of E come in that order, so after the loop only A stays.
    const Case cases[] = {
        {"FilterCtrl", "New::Foo_cls::X", false},
        {"FilterCtrl", "Delete::Nope", false},
        {"FilterCtrl", "Move::Nope::To::0", false},
        {"FilterCtrl", "ReadAttribute::Nope::Begin", false},
        {"FilterCtrl", "Skip", false},
        {"FilterCtrl", "Begin", false},
        {"FilterCtrl", "A::Nope::W::Key::0::SetValue::1", false},
        {"SceneObjCtrl", "New::Blur_cls::Y", false},
        {"FilterCtrl", "A::Width::Linked=0", true},
        {"FilterCtrl", "Move::A::To::0", true},
        {"FilterCtrl", "New::Exposure_cls::E", true},
        {"FilterCtrl", "Delete::E", true},
    };
    for (const Case& c : cases) {
        mpMain->mastrPendingUpdate.Clear();
        EXPECT_EQ(ReadLine(c.tag, c.line), c.handled) << c.line;
        EXPECT_EQ(Refreshed(), c.handled) << c.line;
    }
    EXPECT_EQ(Names(), "A");
    EXPECT_FALSE(mpStack->GetPCParamGroup("A::Width")->mCLinked.GetBodyBOOL());

    // A filter's own item block is read through the stack and refreshes as well.
    mpMain->mastrPendingUpdate.Clear();
    // The stack handles the item block that starts with this line: Quality=9 is read from the
    // stream, and the filter takes the value.
    EXPECT_TRUE(ReadLine("ConfItemList", "Begin::FilterCtrl::A", "Quality=9\nConfItemList::End\n"));
    EXPECT_TRUE(Refreshed());
    EXPECT_EQ(mpStack->GetPCFromName("A")->GetPCItem("Quality=")->GetBodySTR(), "9");
}

TEST_F(FilterStack, MovesPutTheFilterInFrontOfThePositionCountedBeforeTheMove)
{
    // B starts at index 1 of A,B,C,D and goes in front of the filter at the given index. Index 0
    // gives B,A,C,D, and index 1 or 2 gives no change. Index 3 puts B in front of D. Index 4,
    // out-of-range values and "x" all put B last.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "B,A,C,D"}, {"1", "A,B,C,D"}, {"2", "A,B,C,D"}, {"3", "A,C,B,D"},
        {"4", "A,C,D,B"}, {"99", "A,C,D,B"}, {"-1", "A,C,D,B"}, {"x", "A,C,D,B"},
    };
    for (const auto& c : cases) {
        // The stack is rebuilt for each case, so every move starts from A,B,C,D.
        mpStack->Clear();
        Stack({"A", "B", "C", "D"});
        Read(wxString("FilterCtrl::Move::B::To::") + c.first);
        EXPECT_EQ(Names(), c.second) << c.first;
    }
}

TEST_F(FilterStack, LookupsNamesAndTheValidityTest)
{
    // Repeated names get the suffixes .001 and .002. The undo pair of an add deletes by name, and
    // its redo recreates the filter with the same class and name.
    for (int i = 0; i < 3; ++i) mpStack->AddFilterCommand("Blur_cls", "Blur");
    EXPECT_EQ(Names(), "Blur,Blur.001,Blur.002");
    EXPECT_EQ(mpUndo->mVstrUndo.back(), "FilterCtrl::Delete::Blur.002\n");
    EXPECT_EQ(mpUndo->mVstrDo.back(), "FilterCtrl::New::Blur_cls::Blur.002\n");
    mpUndo->Undo();
    EXPECT_EQ(Names(), "Blur,Blur.001");

    // Indexes run from 0 to the size minus one. After the undo the size is 2, so both -1 and 2
    // give null.
    EXPECT_EQ(mpStack->GetPCFromIndex(-1), nullptr);
    EXPECT_EQ(mpStack->GetPCFromIndex(2), nullptr);
    EXPECT_EQ(mpStack->GetPCFromIndex(1), mpStack->GetPCFromName("Blur.001"));
    EXPECT_EQ(mpStack->GetIndexFromPC(mpStack->GetPCFromName("Blur.001")), 1);
    EXPECT_EQ(mpStack->GetStrUniqueName("Glare"), "Glare");
    // Without a name a filter could not be addressed: its line creates nothing.
    Read("FilterCtrl::New::Glare_cls::");
    EXPECT_EQ(Names(), "Blur,Blur.001");

    Read("FilterCtrl::New::SSAO_cls::SSAO");
    // The check goes by class name and counts only valid filters, so switching SSAO off makes it
    // false.
    EXPECT_TRUE(mpStack->IsVaildFilterExist("SSAO_cls"));
    mpStack->SetFilterValidityCommand("SSAO", false);
    EXPECT_FALSE(mpStack->IsVaildFilterExist("SSAO_cls"));
    EXPECT_FALSE(mpStack->IsVaildFilterExist("FilterDepth_cls"));

    // Selecting the active filter again announces nothing; another one replaces the selection.
    mpStack->Select("Blur", false, false);
    // With the second argument true, Blur.001 is added to the selection, which then holds two
    // filters. The next call, with false, replaces the selection with SSAO alone.
    mpStack->Select("Blur.001", true, false);
    EXPECT_EQ(mpStack->mVpCSelected.size(), 2u);
    mpStack->Select("SSAO", false, false);
    EXPECT_EQ(mpStack->mVpCSelected.size(), 1u);
    EXPECT_TRUE(mpStack->IsSelected(mpStack->GetPCFromName("SSAO")));
}

TEST_F(FilterStack, ADuplicateNameFromAProjectIsRenamedWithItsOwnBlock)
{
    Read("FilterCtrl::New::Blur_cls::Blur\n"
         "ReadAttribute::Blur_cls::Blur::Begin\nConfItemList::Begin::FilterCtrl::Blur\nQuality=5\nConfItemList::End\n"
         "ReadAttribute::End\n"
         "FilterCtrl::New::Blur_cls::Blur\n"
         "ReadAttribute::Blur_cls::Blur::Begin\nConfItemList::Begin::FilterCtrl::Blur\nQuality=7\nConfItemList::End\n"
         "ReadAttribute::End\n"
         "FilterCtrl::New::Blur_cls::Blur\n"
         "FilterCtrl::Blur::Width::W::Key::0::SetValue::0.5\n");
    // The second "Blur" becomes Blur.001. Its block, still headed Blur, reaches the new filter:
    // Quality is 7 and the item tag is renamed. The first Blur keeps 5.
    EXPECT_EQ(Names(), "Blur,Blur.001,Blur.002");
    EXPECT_EQ(mpStack->GetPCFromName("Blur")->GetPCItem("Quality=")->GetBodySTR(), "5");
    EXPECT_EQ(mpStack->GetPCFromName("Blur.001")->GetPCItem("Quality=")->GetBodySTR(), "7");
    EXPECT_EQ(mpStack->GetPCFromName("Blur.001")->mCConfList.mstrTag, "FilterCtrl::Blur.001");
    // A line that is not the new filter's block goes on to the stack as usual.
    EXPECT_EQ(mpStack->GetPCFromName("Blur.002")->GetPCItem("Quality=")->GetBodySTR(), "3");
}

TEST_F(FilterStack, DeletingIsOneStepWhoseUndoBringsBackItemsKeysAndPlace)
{
    // B is given a changed item, a key and the selection, and the undo list is cleared, so the
    // deletion must restore all of these from its own entries.
    Stack({"A", "B", "C"});
    mpStack->GetPCFromName("B")->GetPCItem("Quality=")->PushCommandPair("8");
    KeyWidth("B", 0.5, 0.125);
    const size_t keys = Width("B")->mVCKey.size();
    mpStack->Select("B", false, false);
    mpUndo->Clear();

    mpStack->DeleteFilterCommand("B");
    EXPECT_EQ(Names(), "A,C");
    // The stack keeps no pointer to what it destroyed.
    EXPECT_EQ(mpStack->mpCActive, nullptr);
    EXPECT_TRUE(mpStack->mVpCSelected.empty());
    // Five pairs: the opening of the block, a move back to B's index 1, B's attribute block with
    // its items and keys, the New that recreates it, and the closing of the block.
    ASSERT_EQ(mpUndo->mVstrDo.size(), 5u);
    EXPECT_EQ(mpUndo->mVstrDo[0], "OpenBlock::FilterDelete\n");
    EXPECT_EQ(mpUndo->mVstrUndo[1], "FilterCtrl::Move::B::To::1\n");
    EXPECT_EQ(mpUndo->mVstrDo[1], "FilterCtrl::Skip\n");
    EXPECT_TRUE(mpUndo->mVstrUndo[2].StartsWith("FilterCtrl::ReadAttribute::Blur_cls::B::Begin\n"));
    EXPECT_TRUE(mpUndo->mVstrUndo[2].EndsWith("\nReadAttribute::End\n"));
    EXPECT_EQ(mpUndo->mVstrDo[2], "FilterCtrl::Skip\n");
    EXPECT_EQ(mpUndo->mVstrUndo[3], "FilterCtrl::New::Blur_cls::B\n");
    EXPECT_EQ(mpUndo->mVstrDo[3], "FilterCtrl::Delete::B\n");
    EXPECT_EQ(mpUndo->mVstrDo[4], "CloseBlock::FilterDelete\n");

    mpUndo->Undo();
    // One Undo brings the whole list back to 0, so the deletion is a single step.
    EXPECT_EQ(mpUndo->mCurrent, 0);
    EXPECT_EQ(Names(), "A,B,C");
    EXPECT_EQ(mpStack->GetPCFromName("B")->GetPCItem("Quality=")->GetBodySTR(), "8");
    ASSERT_NE(Width("B"), nullptr);
    EXPECT_EQ(Width("B")->mVCKey.size(), keys);
    EXPECT_DOUBLE_EQ(Width("B")->GetValue(0.5), 0.125);
    mpUndo->Redo();  // by name: the recreated filter goes again
    EXPECT_EQ(Names(), "A,C");

    // The last filter needs no move back: two pairs inside the block.
    mpUndo->Clear();
    mpStack->DeleteFilterCommand("C");
    // C stands last, so the block holds only the attribute pair and the New/Delete pair, inside
    // its opening and closing.
    EXPECT_EQ(mpUndo->mVstrDo.size(), 4u);
    mpUndo->Undo();
    EXPECT_EQ(Names(), "A,C");
}

TEST_F(FilterStack, MovesAndSwitchesPushOnlyWhatChangesAndUndoTheirWay)
{
    Stack({"A", "B", "C", "D"});
    mpUndo->Clear();
    struct Case {
        const char* name;
        int to;
        const char* after;
        const char* undo;
    };
    // Each undo string uses the same "in front of" rule. For example, B moved to 4 gives A,C,D,B,
    // and moving B to 1 puts it back in front of C.
    const Case cases[] = {{"D", 1, "A,D,B,C", "FilterCtrl::Move::D::To::4\n"},
                          {"A", 3, "B,C,A,D", "FilterCtrl::Move::A::To::0\n"},
                          {"B", 4, "A,C,D,B", "FilterCtrl::Move::B::To::1\n"}};
    for (const Case& c : cases) {
        mpStack->MoveFilterCommand(c.name, c.to);
        EXPECT_EQ(Names(), c.after) << c.name;
        EXPECT_EQ(mpUndo->mVstrUndo.back(), c.undo) << c.name;
        mpUndo->Undo();
        EXPECT_EQ(Names(), "A,B,C,D") << c.name;
    }
    mpUndo->Clear();
    // Indexes 1 and 2 leave B where it stands, and B is already valid, so these calls push
    // nothing.
    mpStack->MoveFilterCommand("B", 1);
    mpStack->MoveFilterCommand("B", 2);
    mpStack->SetFilterValidityCommand("B", true);
    // A stale name changes nothing and takes nothing down.
    mpStack->MoveFilterCommand("Nope", 0);
    mpStack->DeleteFilterCommand("Nope");
    mpStack->SetFilterValidityCommand("Nope", false);
    EXPECT_TRUE(mpUndo->mVstrDo.empty());
    EXPECT_EQ(Names(), "A,B,C,D");

    mpStack->SetFilterValidityCommand("B", false);
    ASSERT_EQ(mpUndo->mVstrDo.size(), 1u);
    // A change of validity is one ConfItemList pair on the filter's own tag, so its undo only sets
    // Validity back.
    EXPECT_EQ(mpUndo->mVstrUndo[0], "ConfItemList::Begin::FilterCtrl::B\nValidity=1\nConfItemList::End\n");
    EXPECT_EQ(mpUndo->mVstrDo[0], "ConfItemList::Begin::FilterCtrl::B\nValidity=0\nConfItemList::End\n");
    EXPECT_FALSE(mpStack->GetPCFromName("B")->IsValid());
    mpUndo->Undo();
    EXPECT_TRUE(mpStack->GetPCFromName("B")->IsValid());
}

TEST_F(FilterStack, PathsLeadToGroupsMembersAndFilters)
{
    Stack({"f", "h"});
    ParamGroup_cls* g = mpStack->GetPCFromName("f")->GetPCParamGroup("Width");
    // "Scene Filter::" and "FilterCtrl::" may each lead the path once, in that order. Parts after
    // the group, such as "::W::more", are ignored.
    for (const char* path : {"Scene Filter::f::Width", "FilterCtrl::f::Width", "f::Width",
                             "Scene Filter::FilterCtrl::f::Width", "f::Width::W::more"})
        EXPECT_EQ(mpStack->GetPCParamGroup(path), g) << path;
    for (const char* path : {"Scene Filter::x::Width", "f::Nope", "FilterCtrl::FilterCtrl::f::Width"})
        EXPECT_EQ(mpStack->GetPCParamGroup(path), nullptr) << path;

    Parameter_cls* w = &g->mVCParameter[0];
    EXPECT_EQ(mpStack->GetPCParameter("Scene Filter::f::Width::W"), w);
    EXPECT_EQ(mpStack->GetPCParameter("FilterCtrl::f::Width::W"), w);
    // A repeated group name before the member still reaches W. Yet both prefixes together, which
    // the group lookup accepts, give null here.
    EXPECT_EQ(mpStack->GetPCParameter("f::Width::Width::W"), w);
    EXPECT_EQ(mpStack->GetPCParameter("Scene Filter::FilterCtrl::f::Width::W"), nullptr);

    // An address of a filter needs the "Scene Filter::" prefix and must end at the filter's name.
    EXPECT_EQ(mpStack->GetPCFromAddress("Scene Filter::h"), mpStack->GetPCFromName("h"));
    EXPECT_EQ(mpStack->GetPCFromAddress("Scene Filter::h::Width"), nullptr);
    EXPECT_EQ(mpStack->GetPCFromAddress("h"), nullptr);

    std::vector<wxString> rows;
    mpStack->GetVstrParamTag(rows);
    // One row for each group member, with the prefix, in stack order.
    EXPECT_EQ(rows, (std::vector<wxString>{"Scene Filter::f::Width::W", "Scene Filter::h::Width::W"}));
}

TEST_F(FilterStack, KeyStepsActOnTheSelectedKeysOfAllFilters)
{
    Stack({"f", "h"});
    mpUndo->Clear();
    // Nothing selected: no rows of work, no steps, an empty clipboard text.
    EXPECT_FALSE(mpStack->IsSelectedTLKeyExist());
    mpStack->SetSelectedTLKeyTypeCommand(0, 1.0);
    mpStack->MoveSelectedTLKeyCommand(0.1, 0);
    mpStack->DeleteSelectedTLKeyCommand();
    EXPECT_TRUE(mpUndo->mVstrDo.empty());
    // With no key selected the copy text is only the offset header, and its offset is 1.
    EXPECT_EQ(mpStack->GetStrCopySelectedTLKey(), "CopySelectedKeys::Offset::1\n");
    EXPECT_FALSE(mpStack->ChangeKeyTypeByModKey("f::Width::W", 0, false, false, false));

    KeyWidth("f", 0.3, 0.02);
    KeyWidth("h", 0.2, 0.04);
    KeyWidth("h", 0.6, 0.05);
    EXPECT_TRUE(mpStack->SelectKeyFrame("f::Width::W", Width("f")->GetKeyIndex(0.3), true, false, 1e-6));
    EXPECT_TRUE(mpStack->SelectKeyFrame("h::Width::W", Width("h")->GetKeyIndex(0.2), true, false, 1e-6));
    // An unknown filter's path selects nothing and returns false.
    EXPECT_FALSE(mpStack->SelectKeyFrame("x::Width::W", 0, true, false, 1e-6));
    EXPECT_TRUE(mpStack->IsSelectedTLKeyExist());
    // Every filter's group with selected keys is copied, in stack order; the earliest key of
    // them all gives the offset.
    const wxString copied = mpStack->GetStrCopySelectedTLKey();
    // The earliest selected key, h's at 0.2, gives the offset. Each group lists only its selected
    // keys, so h's key at 0.6 is left out.
    EXPECT_EQ(copied, "CopySelectedKeys::Offset::0.2\n"
                      "CopyParamGroup::FilterCtrl::f::Width\ndim::0\n0.3::1::0.02::1::1\nend\nEndCopyParamGroup\n"
                      "CopyParamGroup::FilterCtrl::h::Width\ndim::0\n0.2::1::0.04::1::1\nend\nEndCopyParamGroup\n");

    struct Step {
        std::function<void()> run;
        const char* block;
    };
    const Step steps[] = {
        {[&] { mpStack->SetSelectedTLKeyTypeCommand(0, 1.0); }, "SetSelectedTLKeyType_Filter"},
        {[&] { mpStack->MoveSelectedTLKeyCommand(0.1, 0.0); }, "MoveSelectedTLKey_Filter"},
        {[&] { mpStack->DeleteSelectedTLKeyCommand(); }, "DeleteSelectedTLKey"},
    };
    // The three steps act on the same selection in turn: they set the type, move the keys by 0.1,
    // then delete them. Each step is wrapped in its own opening and closing block, and the redo
    // text must contain h's width path.
    for (const Step& s : steps) {
        mpUndo->Clear();
        s.run();
        ASSERT_FALSE(mpUndo->mVstrDo.empty()) << s.block;
        EXPECT_EQ(mpUndo->mVstrDo.front(), wxString("OpenBlock::") + s.block + "\n");
        EXPECT_EQ(mpUndo->mVstrDo.back(), wxString("CloseBlock::") + s.block + "\n");
        EXPECT_NE(mpUndo->GetStrRedoAll(100).Find("FilterCtrl::h::Width::W::"), wxNOT_FOUND) << s.block;
    }
    // After the deletion, f keeps its initial key, and h keeps its initial key and its unselected
    // key.
    EXPECT_EQ(Width("f")->mVCKey.size(), 1u);  // the initial keys stay
    EXPECT_EQ(Width("h")->mVCKey.size(), 2u);

    // The filter that the path names keeps the selection of its group.
    mpStack->SelectKeyFrame("h::Width::W", 1, true, false, 1e-6);
    mpStack->DeselectKeyFrame("Scene Filter::h::Width");
    EXPECT_TRUE(mpStack->IsSelectedTLKeyExist());
    mpStack->DeselectKeyFrame("Scene Filter::f::Width");
    EXPECT_FALSE(mpStack->IsSelectedTLKeyExist());
}

TEST_F(FilterStack, FiltersReadTheirGroupsWithTheExpression)
{
    Read("FilterCtrl::New::FilterDepth_cls::D\nFilterCtrl::D::DepthMax::UseExpr=1\n"
         "FilterCtrl::D::DepthMax::Expression=return M*3\n");
    FilterDepth_cls* d = dynamic_cast<FilterDepth_cls*>(mpStack->GetPCFromName("D"));
    ASSERT_NE(d, nullptr);
    // The group's member M defaults to 1, so with the expression taken the value is 1 * 3 = 3, and
    // without it the value stays 1. An unknown group gives an empty vector.
    EXPECT_EQ(d->GetVParam("DepthMax", 0.5, true), std::vector<float>{3.0f});
    EXPECT_EQ(d->GetVParam("DepthMax", 0.5, false), std::vector<float>{1.0f});
    EXPECT_TRUE(d->GetVParam("Nope", 0.5, true).empty());
}
