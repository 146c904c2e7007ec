/*
 * Tests the attribute base class. Serialize writes a text block: a ReadAttribute header, the
 * config list, one block per parameter group, and an End line. Reading that block back restores
 * items and groups, declines foreign headers, skips groups and lists that are not its own, and
 * copes with input that is cut off. Clone makes snapshots that keep their values while the live
 * attribute changes, and Delete destroys any class through the base. The sync methods turn item
 * values into undoable key commands and turn group values back into item text. AttributeSync
 * registers its Sample in hvtest::AttribRoutes for each test and empties the routes in TearDown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#define HV_ATTRIB_TEST_RECEIVER_IMPL
#include "support/ModelRegistryFixture.h"
#include "PARAMETER/ParamTestKeys.h"
#include "SCENEOBJ/AttribTestReceiver.h"
#include "SCENEOBJ/BlockTestRead.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "support/LogCapture.h"

namespace {

// An attribute as derived classes build one: two items and two groups.
struct Sample : Attribute_cls {
    // The default class and name give the header "Sample_cls::Mat", which the reading tests match
    // against.
    explicit Sample(const wxString& name = "Mat", const wxString& cls = "Sample_cls") : Attribute_cls(cls, name)
    {
        // The default "1.5" is how the tests show that a Size= line was not read.
        mCConfList.Add(&mCSize, "Size=", "1.5", "VIEW3D");
        mCConfList.Add(&mCColor, "Color=", "1 0.5 0", "VIEW3D");
        // Tags the list "SceneObj::Box::Mat": with ("Blur", "Cam") the test below gets
        // "SceneObj::Cam::Blur", so the second argument comes first in the tag.
        SetConfListTagForSceneObjAttribute(name, "Box");
        // Ambient is pushed first, with members r, g and b at 0.2, and Alpha second, with one
        // member a at 1.0. The swap test relies on this order of two groups.
        InitializeAndPushParam(GetPCNewParamGroup("Ambient", "r", "g", "b"), 0.2, 0.2, 0.2);
        AddOneDimParam("Alpha", "a", 1.0);
    }
    ConfItemFLOAT_cls mCSize;
    ConfItemFLOATARRAY_cls mCColor;
};

// Serializes into a fresh string, so two attributes can be compared as whole blocks.
wxString Text(Attribute_cls& a)
{
    wxString s;
    a.Serialize(s);
    return s;
}


// Collects whatever the reader left unread, with newlines put back, to show exactly where reading
// stopped.
std::wstring Remaining(std::wistringstream& in)
{
    std::wstring rest, line;
    while (std::getline(in, line)) rest += line + L"\n";
    return rest;
}

// The group must exist, because GetPCParamGroup's result is used without a check.
double Value(Attribute_cls& a, const char* group, size_t member, double t = 0.0)
{
    return a.GetPCParamGroup(group)->mVCParameter[member].GetValue(t);
}

TEST(AttributeBlock, WithoutGroupsIsHeaderListAndEnd)
{
    Attribute_cls a("Blur_cls", "Blur");
    a.SetConfListTagForSceneObjAttribute("Blur", "Cam");
    // Even a bare attribute writes its list, holding the inherited Shy= item at 0.
    EXPECT_EQ(Text(a), "ReadAttribute::Blur_cls::Blur::Begin\n"
                       "ConfItemList::Begin::SceneObj::Cam::Blur\n"
                       "Shy=0\n"
                       "ConfItemList::End\n"
                       "ReadAttribute::End\n");
}

TEST(AttributeBlock, RoundTripRestoresItemsAndGroupsInAnyGroupOrder)
{
    Sample src;
    src.mCSize.SetBodyFromData("2.25");
    src.mCShy.SetBodyFromData("1");
    src.GetPCParamGroup("Ambient")->SetInitValue(0.1, 0.3, 0.7, 0);
    src.GetPCParamGroup("Alpha")->SetInitValue(0.5, 0, 0, 0);
    // Write the groups in the other order: the reader finds them by name.
    std::swap(src.mVpCParamGroup[0], src.mVpCParamGroup[1]);
    const wxString text = Text(src);
    // Swapping back restores the order, so src's own text can be compared with dst's below.
    std::swap(src.mVpCParamGroup[0], src.mVpCParamGroup[1]);

    Sample dst;
    std::wistringstream in;
    // The trailing "Next::Line" must stay in the stream: the reader stops right after
    // ReadAttribute::End.
    EXPECT_TRUE(hvtest::ReadBlock(dst, text + "Next::Line\n", in));
    EXPECT_EQ(Remaining(in), L"Next::Line\n");
    // Equal text after the round trip shows that every item and group value came across, including
    // Shy=1.
    EXPECT_EQ(Text(dst), Text(src));
    EXPECT_DOUBLE_EQ(Value(dst, "Ambient", 2), 0.7);
    EXPECT_DOUBLE_EQ(Value(dst, "Alpha", 0), 0.5);
}

TEST(AttributeBlock, DeclinesOtherClassOrNameWithoutReading)
{
    Sample other("Other");
    // other has another name and the same class; same has the same name and another class. Each
    // should be refused.
    Sample same("Mat", "Other_cls");
    for (Attribute_cls* writer : {static_cast<Attribute_cls*>(&other), static_cast<Attribute_cls*>(&same)}) {
        Sample reader;
        std::wistringstream in;
        const wxString text = Text(*writer);
        // A refused block fails and consumes only its header line.
        EXPECT_FALSE(hvtest::ReadBlock(reader, text, in));
        // Everything after the header is still there for the next attribute.
        wxString rest = text.AfterFirst('\n');
        EXPECT_EQ(wxString(Remaining(in)), rest);
    }
    // Headers cut at their first two "::": only "<class>::<name>::Begin" opens the block.
    struct Case {
        const char* header;
        bool taken;
    };
    // The refused cases are: no Begin, an extra part, a shorter name, a suffix on Begin, a single
    // colon, and an empty class.
    const Case cases[] = {{"Sample_cls::Mat::Begin", true}, {"Sample_cls::Mat", false},
                          {"Sample_cls", false},           {"Sample_cls::Mat::Begin::x", false},
                          {"Sample_cls::Ma::Begin", false}, {"Sample_cls::Mat::Beginx", false},
                          {"Sample_cls:Mat::Begin", false}, {"::Mat::Begin", false}};
    for (const Case& c : cases) {
        Sample reader;
        std::wistringstream in(
            L"ConfItemList::Begin::SceneObj::Box::Mat\nSize=2.5\nConfItemList::End\nReadAttribute::End\n");
        // A taken header reads the list that follows from the stream, so Size becomes 2.5. A
        // declined one reads nothing, so Size keeps its 1.5.
        EXPECT_EQ(reader.ReadStrLine(in, "ReadAttribute", c.header), c.taken) << c.header;
        EXPECT_EQ(reader.mCSize.mstrBody, c.taken ? "2.5" : "1.5") << c.header;
    }
}

TEST(AttributeBlock, SkipsUnknownGroupsAndForeignListsButKeepsReading)
{
    wxArrayString members;
    members.Add("a");
    // A group the reader lacks, holding a list block of the reader's own tag that must not
    // be taken, then a group it has.
    ParamGroup_cls unknown("Unknown", members);
    unknown.mCConfList.SetTag("SceneObj::Box::Mat");
    unknown.SetInitValue(4, 0, 0, 0);
    ParamGroup_cls alpha("Alpha", members);
    alpha.SetInitValue(0.25, 0, 0, 0);
    // The first list carries another object's tag (Other), so its Size=9 is skipped and Size keeps
    // 1.5.
    wxString text = "ReadAttribute::Sample_cls::Mat::Begin\n"
                    "ConfItemList::Begin::SceneObj::Other::Mat\n"
                    "Size=9\n"
                    "ConfItemList::End\n";
    unknown.Serialize(text);
    alpha.Serialize(text);
    // The list with the reader's own tag comes after both groups, so Color=0 0 1 shows that
    // reading went on past the unknown group.
    text << "ConfItemList::Begin::SceneObj::Box::Mat\n"
            "Color=0 0 1\n"
            "ConfItemList::End\n"
            "ReadAttribute::End\n";
    Sample reader;
    std::wistringstream in;
    EXPECT_TRUE(hvtest::ReadBlock(reader, text, in));
    EXPECT_EQ(reader.mCSize.GetBodySTR(), "1.5");
    EXPECT_EQ(reader.mCColor.GetBodySTR(), "0 0 1");
    EXPECT_DOUBLE_EQ(Value(reader, "Alpha", 0), 0.25);
}

TEST(AttributeBlock, CutOffBlockKeepsValuesButIsNotSuccess)
{
    // Both texts end before ReadAttribute::End: one after a complete list, the other inside a
    // group block.
    const wxString cut[] = {"ReadAttribute::Sample_cls::Mat::Begin\n"
                            "ConfItemList::Begin::SceneObj::Box::Mat\n"
                            "Size=4\n"
                            "ConfItemList::End\n",
                            // Inside a group block.
                            "ReadAttribute::Sample_cls::Mat::Begin\n"
                            "ConfItemList::Begin::SceneObj::Box::Mat\n"
                            "Size=4\n"
                            "ConfItemList::End\n"
                            "ReadParamGroup::Alpha\n"
                            "Name=a\n"};
    for (const wxString& text : cut) {
        hvtest::LogCapture log;
        Sample reader;
        std::wistringstream in;
        // Values read before the cut stay (Size becomes 4), yet the result is false and the log
        // mentions "cut off".
        EXPECT_FALSE(hvtest::ReadBlock(reader, text, in));
        EXPECT_EQ(reader.mCSize.GetBodySTR(), "4");
        EXPECT_TRUE(log.All().Contains("cut off")) << log.All();
    }
}

TEST(AttributeBlock, GroupBlockWithoutEndStopsAtTheAttributeEnd)
{
    hvtest::LogCapture log;
    Sample reader;
    std::wistringstream in;
    // ReadParamGroup::Alpha never gets an end line of its own. ReadAttribute::End still closes
    // both the group and the attribute, and the read succeeds with a log entry.
    EXPECT_TRUE(hvtest::ReadBlock(reader,
                     "ReadAttribute::Sample_cls::Mat::Begin\n"
                     "ReadParamGroup::Alpha\n"
                     "ConfItemList::Begin::Alpha\n"
                     "Linked=1\n"
                     "ConfItemList::End\n"
                     "ReadAttribute::End\n"
                     "ConfItemList::Begin::SceneObj::Box::Mat\n"
                     "Size=8\n"
                     "ConfItemList::End\n",
                     in));
    // The next block is not swallowed by this attribute.
    EXPECT_EQ(reader.mCSize.GetBodySTR(), "1.5");
    // The list after the attribute's end is left in the stream for whoever reads next.
    EXPECT_TRUE(Remaining(in).find(L"Size=8") != std::wstring::npos);
    EXPECT_FALSE(log.All().empty());
}

TEST(AttributeBase, GroupsValidityAndCurveGroup)
{
    Attribute_cls a("Sample_cls", "A");
    // Empty member names are left out: ("R", "", "B") gives two members, R and B, yet all three
    // empty still gives one member. The caller owns the returned group and deletes it.
    ParamGroup_cls* g = a.GetPCNewParamGroup("Color", "R", "", "B");
    ASSERT_EQ(g->mVCParameter.size(), 2u);
    EXPECT_EQ(g->mVCParameter[1].GetStrName(), "B");
    delete g;
    g = a.GetPCNewParamGroup("One", "", "", "");
    EXPECT_EQ(g->mVCParameter.size(), 1u);
    delete g;

    ConfItemBOOL_cls validity;
    // The Validity= item is added by hand. IsAttributeValidAndSameAs needs it true and the class
    // name to match in full, so "Sample" does not match "Sample_cls".
    a.mCConfList.Add(&validity, "Validity=", "0", "");
    EXPECT_FALSE(a.IsAttributeValidAndSameAs("Sample_cls"));
    validity.SetBodyFromData("1");
    EXPECT_TRUE(a.IsAttributeValidAndSameAs("Sample_cls"));
    EXPECT_FALSE(a.IsAttributeValidAndSameAs("Sample"));

    wxArrayString channels;
    channels.Add("R");
    channels.Add("A");
    std::unique_ptr<Attribute_cls> curve(new ColorCurve_cls("Heat", channels));
    // A ColorCurve_cls is itself a group: looking up its own name returns the object as a
    // ParamGroup_cls.
    EXPECT_EQ(curve->GetPCParamGroup("Heat"), static_cast<ParamGroup_cls*>(static_cast<ColorCurve_cls*>(curve.get())));
    // The name alone makes no group of a class that is not one.
    Attribute_cls fake("ColorCurve_cls", "Heat");
    EXPECT_EQ(fake.GetPCParamGroup("Heat"), nullptr);
    // The attribute's own name is not the name of a group.
    EXPECT_EQ(a.GetPCParamGroup("A"), nullptr);

    // A panel copy takes the names and "Shy=" but neither the list nor the groups.
    Sample source;
    source.mCShy.SetBodyFromData("1");
    Attribute_cls copy(source);
    EXPECT_EQ(copy.GetStrAttributeName(), "Sample_cls");
    EXPECT_EQ(copy.GetStrName(), "Mat");
    EXPECT_EQ(copy.mCShy.GetBodySTR(), "1");
    EXPECT_EQ(copy.mCShy.mstrUpdateTag, "TIMELINE");
    EXPECT_TRUE(copy.mCConfList.mVpCItem.empty());
    EXPECT_TRUE(copy.mVpCParamGroup.empty());
}

// ---------------------------------------------------------------------------------------------
// Snapshots

TEST(AttributeSnapshot, CopiesValuesAndCountersAndIgnoresLaterEdits)
{
    Attribute_cls bare("Plain_cls", "P");
    AttributeClone_cls bareClone;
    // A clone of a bare attribute has no groups, and its process counter equals the source list's.
    bare.Clone(bareClone);
    EXPECT_TRUE(bareClone.mVCParamGroup.empty());
    EXPECT_EQ(bareClone.GetStrProcCounter(), bare.mCConfList.GetStrProcCounter());

    Sample live;
    ConfItemBOOL_cls validity;
    live.mCConfList.Add(&validity, "Validity=", "0", "");
    live.mCSize.SetBodyFromData("2");
    auto snapshot = std::make_unique<AttributeClone_cls>();
    live.Clone(*snapshot);
    EXPECT_EQ(snapshot->GetStrName(), "Mat");
    EXPECT_EQ(snapshot->GetStrAttributeName(), "Sample_cls");
    // Validity "0" is copied, so the snapshot reports itself invalid.
    EXPECT_FALSE(snapshot->IsAttributeValidAndSameAs("Sample_cls"));
    const wxString counter = snapshot->GetStrProcCounter();

    live.mCSize.SetBodyFromData("7");
    live.GetPCParamGroup("Alpha")->SetInitValue(0.1, 0, 0, 0);
    // Edits to live after cloning leave the snapshot's Size at "2", its Alpha at the initial 1.0,
    // and its counter unchanged.
    EXPECT_EQ(snapshot->GetPCItem("Size=")->GetBodySTR(), "2");
    EXPECT_DOUBLE_EQ(snapshot->GetPCParamGroup("Alpha")->mVCParameter[0].GetValue(0), 1.0);
    EXPECT_EQ(snapshot->GetStrProcCounter(), counter);

    AttributeClone_cls later;
    live.Clone(later);
    // A clone taken after the edits carries a different counter from the earlier one.
    EXPECT_NE(later.GetStrProcCounter(), counter);
}

TEST(AttributeSnapshot, CurveGroupIsCopiedAndExpressionsRunOnTheCopy)
{
    wxArrayString channels;
    channels.Add("R");
    channels.Add("A");
    ColorCurve_cls curve("Heat", channels);
    // The first key of channel R is set to 0.25, and the copy must show the same value.
    curve.mVCParameter[0].mVCKey[0].mdValue = 0.25;
    AttributeClone_cls clone;
    // Calls the base Clone explicitly, through the curve's Attribute_cls part.
    curve.Attribute_cls::Clone(clone);
    ParamGroup_cls* copy = clone.GetPCParamGroup("Heat");
    ASSERT_NE(copy, nullptr);
    // The clone holds a group object of its own, distinct from the curve.
    EXPECT_NE(copy, static_cast<ParamGroup_cls*>(&curve));
    EXPECT_DOUBLE_EQ(copy->mVCParameter[0].GetValue(0), 0.25);
    // The copy's list holds only its own items, never the live curve's.
    for (ConfItem_cls* item : copy->mCConfList.mVpCItem) EXPECT_NE(item, &curve.Attribute_cls::mCShy);

    Sample live;
    ParamGroup_cls* alpha = live.GetPCParamGroup("Alpha");
    // With the expression on, "return a * 3" applied to a = 1.0 gives the 3.0 checked below.
    alpha->mCUseExpr.SetBodyFromData("1");
    alpha->mCExpression.SetBodyFromData("return a * 3");
    AttributeClone_cls snap;
    live.Clone(snap);
    // A group driven by an expression makes the snapshot count as time dependent.
    EXPECT_TRUE(snap.IsParamGroupTimeDepend());
    std::vector<double> v = snap.GetPCParamGroup("Alpha")->GetVInterpolatedValue(0.0, true, nullptr, false);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_DOUBLE_EQ(v[0], 3.0);
    // Evaluating the copy opened no state of the live group.
    EXPECT_EQ(alpha->mstrExpressionRecord, "");
}

TEST(AttributeDelete, DestroysEveryClassThroughTheBase)
{
    wxArrayString channels;
    channels.Add("R");
    // Covers four kinds: the derived Sample, a curve, an empty class and name, and an unknown
    // class name.
    Attribute_cls* attributes[] = {new Sample, new ColorCurve_cls("C", channels), new Attribute_cls("", ""),
                                   new Attribute_cls("Unknown_cls", "U")};
    // Under the sanitizers a destruction as the wrong class, or a leak, fails the run.
    for (Attribute_cls* a : attributes) Attribute_cls::Delete(a);
}

// ---------------------------------------------------------------------------------------------
// Items and groups

class AttributeSync : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        mpUndo = ClassProvider_cls::GetPCUndo();
        // During a test the routes hold only mSample. TearDown empties them, so no pointer to the
        // fixture's member outlives it.
        hvtest::AttribRoutes() = {&mSample};
    }
    void TearDown() override
    {
        hvtest::AttribRoutes().clear();
        ModelRegistryFixture::TearDown();
    }
    std::vector<wxString> Pairs(size_t from = 0) { return hvtest::UndoPairs(mpUndo, from); }
    // The frame is set through the time controller's text command, as a frame number in text.
    void SetTime(int frame) { ClassProvider_cls::GetPCTimeCtrl()->ProcSetFrameCurrent(wxString::Format("%d", frame)); }
    UndoManager_cls* mpUndo = nullptr;
    Sample mSample;
    Sample* mpSample = &mSample;
};

TEST_F(AttributeSync, ItemFormsCompareInSinglePrecision)
{
    // "1.00000001" equals 1.0 in single precision, so it matches the group's 1.0 and nothing is
    // recorded.
    ConfItemFLOAT_cls item("Alpha=", "1.00000001");
    mpSample->SyncronizeParamAndConf("Box", "Alpha", item);
    EXPECT_TRUE(Pairs().empty());

    item.SetBodyFromData("0.5");
    mpSample->SyncronizeParamAndConf("Box", "Alpha", item);
    // A constant parameter takes the value as its constant, not as a new key.
    EXPECT_EQ(Pairs(), (std::vector<wxString>{"SceneObjCtrl::Obj::Box::Mat::Alpha::a::Key::0::SetValue::1 | "
                                              "SceneObjCtrl::Obj::Box::Mat::Alpha::a::Key::0::SetValue::0.5"}));
    // Key 0 now holds 0.5, and no second key was added.
    EXPECT_DOUBLE_EQ(Value(*mpSample, "Alpha", 0), 0.5);
    EXPECT_EQ(mpSample->GetPCParamGroup("Alpha")->mVCParameter[0].mVCKey.size(), 1u);
}

TEST_F(AttributeSync, TwoItemsKeyOnlyTheChangedMemberAndArraysCoverThree)
{
    ParamGroup_cls* ambient = mpSample->GetPCParamGroup("Ambient");
    ConfItemFLOAT_cls first("A=", "0.2"), second("B=", "0.9");
    // The first item's 0.2 matches r, while 0.9 differs from g's 0.2, so only g gets a key.
    mpSample->SyncronizeParamAndConf2("Box", "Ambient", first, second);
    ASSERT_EQ(Pairs().size(), 1u);
    EXPECT_TRUE(Pairs()[0].EndsWith("Ambient::g::Key::0::SetValue::0.9"));

    ConfItemFLOATARRAY_cls rgb("Rgb=", "0.3 0.9 0.4");
    // Pairs are counted from index 1: r moves from 0.2 to 0.3 and b from 0.2 to 0.4, while g
    // already holds 0.9. That gives two pairs.
    mpSample->SyncronizeParamAndConf3("Box", "Ambient", rgb);
    EXPECT_EQ(Pairs(1).size(), 2u);
    EXPECT_DOUBLE_EQ(ambient->mVCParameter[2].GetValue(0), 0.4);

    // Not-a-number text never becomes a key.
    ConfItemFLOAT_cls bad("A=", "nan");
    mpSample->SyncronizeParamAndConf("Box", "Ambient", bad);
    // Nothing is recorded past the three earlier pairs.
    EXPECT_EQ(Pairs(3).size(), 0u);
}

TEST_F(AttributeSync, AnimatedMemberGetsItsKeyAtTheCurrentTimeUpdatedNotDuplicated)
{
    ClassProvider_cls::GetPCTimeCtrl()->ProcSetFrameMax("100");
    Parameter_cls& a = mpSample->GetPCParamGroup("Alpha")->mVCParameter[0];
    // The keys sit at x 0 and 0.5. With 100 frames, frame 50 is time 0.5, the second key's place.
    hvtest::SetKeys(a, {{0.0, 1.0, 1, 1}, {0.5, 2.0, 1, 1}});
    SetTime(50);
    ConfItemFLOAT_cls item("Alpha=", "3");
    // At a key's own time, the value replaces that key: there are still two keys, and the second
    // now holds 3.
    mpSample->SyncronizeParamAndConf("Box", "Alpha", item);
    EXPECT_EQ(a.mVCKey.size(), 2u);
    EXPECT_DOUBLE_EQ(a.mVCKey[1].mdValue, 3.0);

    SetTime(25);
    // Time 0.25 has no key, so a third one is inserted, and one Undo removes it again.
    mpSample->SyncronizeParamAndConf("Box", "Alpha", item);
    EXPECT_EQ(a.mVCKey.size(), 3u);
    EXPECT_DOUBLE_EQ(a.GetValue(0.25), 3.0);
    mpUndo->Undo();
    EXPECT_EQ(a.mVCKey.size(), 2u);
}

TEST_F(AttributeSync, FilterFormKeysAtHalfAMillionthAndUsesTheFilterAddress)
{
    Sample filter("Glow");
    hvtest::AttribRoutes().push_back(&filter);
    // Command texts carry six significant digits: near 0 the step itself is exact.
    const double base = 0.0;
    filter.GetPCParamGroup("Alpha")->SetInitValue(base, 0, 0, 0);
    struct Case {
        double delta;
        bool keyed;
    } cases[] = {{4e-7, false}, {-4e-7, false}, {6e-7, true}};
    for (const Case& c : cases) {
        filter.GetPCParamGroup("Alpha")->SetInitValue(base, 0, 0, 0);
        const size_t before = mpUndo->mVstrDo.size();
        filter.SyncronizeParamForFilter("Alpha", {(float)(base + c.delta)});
        EXPECT_EQ(mpUndo->mVstrDo.size() - before, c.keyed ? 1u : 0u) << c.delta;
    }
    // Filter commands are addressed through FilterCtrl by the filter's name, not by an object
    // path.
    EXPECT_TRUE(Pairs().back().StartsWith("FilterCtrl::Glow::Alpha::a::Key::0::SetValue::"));
    EXPECT_DOUBLE_EQ(Value(filter, "Alpha", 0), 6e-7);
}

TEST_F(AttributeSync, GroupsToItemsAndRescale)
{
    ParamGroup_cls* ambient = mpSample->GetPCParamGroup("Ambient");
    ambient->SetInitValue(0.1, 0.5, 2, 0);
    ConfItemFLOAT_cls all("All=", "0");
    // A single item takes all three members, joined by spaces: "0.1 0.5 2".
    mpSample->SyncronizeConfAndParam(0.0, "Ambient", all);
    EXPECT_EQ(all.GetBodySTR(), "0.1 0.5 2");
    ConfItemFLOAT_cls r("R=", "0"), g("G=", "0");
    // Two items take the first two members, one each.
    mpSample->SyncronizeConfAndParam2(0.0, "Ambient", r, g);
    EXPECT_EQ(r.GetBodySTR(), "0.1");
    EXPECT_EQ(g.GetBodySTR(), "0.5");

    ClassProvider_cls::GetPCTimeCtrl()->ProcSetFrameMax("100");
    Parameter_cls& red = ambient->mVCParameter[0];
    hvtest::SetKeys(red, {{0.0, 0.0, 1, 1}, {0.4, 1.0, 1, 1}});
    // Rescaling by 2 moves the key at x 0.4 to 0.8. Its command is addressed by the given object
    // path plus the attribute, group and member names.
    mpSample->RescaleParametersCommand("SceneObjCtrl::Obj::Box", 2.0);
    EXPECT_DOUBLE_EQ(red.mVCKey[1].mdX, 0.8);
    bool addressed = false;
    for (const wxString& pair : Pairs()) addressed = addressed || pair.Contains("SceneObjCtrl::Obj::Box::Mat::Ambient::r::");
    EXPECT_TRUE(addressed);
}

}  // namespace
