/*
 * Tests the particle format object: its default list text and reading that text back, the byte,
 * line and code figures a clone derives from the header and body token lists, token lookups, and
 * the edit commands. Clones are built with a local helper and then read only through their
 * getters. Command tests use a fixture that registers the format in hvtest::FormatRoutes under its
 * object name. After a rename the format is registered again before commands use the new name.
 * Each command is checked to record exactly one undo step, or none when nothing changes.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#define HV_FORMAT_TEST_RECEIVER_IMPL
#include "support/ModelRegistryFixture.h"
#include "SIMDATA/FormatTestReceiver.h"
#include "SIMDATA/clsParticleFormat.h"
#include "TIME/clsUndoManager.h"
#include "support/LogCapture.h"

namespace {

// Joins the entries with commas and no spaces, so a whole list compares as one string; an empty
// list gives an empty string.
wxString Joined(const wxArrayString& list)
{
    wxString s;
    for (size_t i = 0; i < list.size(); i++) s += (i ? "," : "") + list[i];
    return s;
}

// Replaces all entries with the tokens in order; an empty initializer leaves the list empty.
void SetList(wxArrayString& list, std::vector<const char*> tokens)
{
    list.Clear();
    for (const char* t : tokens) list.Add(t);
}

// The caller owns the returned clone, which the tests hold in unique_ptr; byID goes straight to
// CloneFromFormat.
ParticleFormatClone_cls* Clone(ParticleFormat_cls& format, bool byID = false)
{
    ParticleFormatClone_cls* c = new ParticleFormatClone_cls;
    c->CloneFromFormat(format, byID);
    return c;
}

}  // namespace

TEST(ParticleFormat, DefaultListText)
{
    ParticleFormat_cls format(nullptr, "Particle");
    wxString text;
    format.Serialize(text);
    EXPECT_EQ(text,
              "ConfItemList::Begin::SceneObj::Particle::Format\n"
              "DataType=1\n"
              "ArrayDirection=0\n"
              "PreSortByID=0\n"
              "RemoveDupli=0\n"
              "ParticleFormatHeader=ParticleNumber::##::Time\n"
              "ParticleFormatBodyBinary=XYZ(float)::##::Type(int)::##::Size(float)\n"
              "ParticleFormatBodyAscii=XYZ::##::Type::##::Size\n"
              "ConfItemList::End\n");
    // Only the data type item carries the PROPERTY_FORMAT update tag; the direction item's tag is
    // empty.
    EXPECT_EQ(format.mCArrayDirection.mstrUpdateTag, "");
    EXPECT_EQ(format.mCDataType.mstrUpdateTag, "PROPERTY_FORMAT");
    // No row items exist yet; the row-choice test pushes items and sets these counts itself.
    EXPECT_EQ(format.mNumHeaderRow, 0);
    EXPECT_EQ(format.mNumBodyRow, 0);

    // The list text reads back into the token lists, and a renamed object keeps addressing it.
    ParticleFormat_cls other(nullptr, "Particle");
    // Emptied first, so the header check shows the tokens came from the text and not from the
    // defaults.
    SetList(other.mAstrHeader, {});
    // The stream starts after the Begin line, because the item name and its tag are passed to
    // ReadStrLine as arguments.
    std::wistringstream rest(text.AfterFirst('\n').ToStdWstring());
    EXPECT_TRUE(other.ReadStrLine(rest, "ConfItemList", "Begin::SceneObj::Particle::Format"));
    EXPECT_EQ(Joined(other.mAstrHeader), "ParticleNumber,Time");
    // The list tag is rebuilt from the new object name: Renamed gives SceneObj::Renamed::Format.
    other.SyncConfListTag("Renamed");
    EXPECT_EQ(other.mCConfList.mstrTag, "SceneObj::Renamed::Format");
}

TEST(ParticleFormat, SizesCodesAndFlags)
{
    ParticleFormat_cls format(nullptr, "P");
    std::unique_ptr<ParticleFormatClone_cls> def(Clone(format, true));
    // The two default header tokens give 8 bytes on 2 lines. The 20 body bytes split as 12 for
    // XYZ(float) and 4 each for Type(int) and Size(float). The same split gives 32 below: 12 for
    // XYZ, 12 for VXVYVZ and 8 for the long long ID.
    EXPECT_EQ(def->GetHeaderByte(), 8);
    EXPECT_EQ(def->GetHeaderLine(), 2);
    EXPECT_EQ(def->GetBodyParticleByte(), 20);
    EXPECT_EQ(def->GetBodyParticleLineAsciiVertical(), 3);
    // Body index 1 is the binary list, the default data type's value, and 0 is the text list;
    // index 2 has no list, so it has no codes and no tokens.
    EXPECT_EQ(def->GetVFormatHeader(), (std::vector<int>{0, 1}));
    EXPECT_EQ(def->GetVFormatBody(1), (std::vector<int>{0, 2, 3}));
    EXPECT_TRUE(def->GetVFormatBody(2).empty());
    EXPECT_FALSE(def->DoesExistInBody("XYZ", 2));
    // (20,008 - 8) / 20 and (20,019 - 8) / 20 both give 1,000 records.
    EXPECT_EQ((20008 - def->GetHeaderByte()) / def->GetBodyParticleByte(), 1000);
    EXPECT_EQ((20019 - def->GetHeaderByte()) / def->GetBodyParticleByte(), 1000);

    SetList(format.mAstrBodyBinary, {"XYZ(float)", "VXVYVZ(float)", "ID(long long)"});
    SetList(format.mAstrBodyAscii, {"X", "Y", "Z", "VZ"});
    SetList(format.mAstrHeader, {"Dummyx10", "Bogus", "Time", "Time"});
    std::unique_ptr<ParticleFormatClone_cls> c(Clone(format, true));
    EXPECT_EQ(c->GetBodyParticleByte(), 32);
    bool f[9];
    // Nine flags, in the order the pointers are passed; the three binary tokens set exactly three
    // of them.
    c->GetInfoBinary(&f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], &f[8]);
    EXPECT_EQ(std::vector<bool>(f, f + 9), (std::vector<bool>{true, false, false, false, true, true, false, false, false}));
    EXPECT_EQ(c->GetVFormatBody(0), (std::vector<int>{12, 13, 14, 17}));
    EXPECT_EQ(c->GetBodyParticleLineAsciiVertical(), 4);
    // The same nine slots are reused; separate X, Y and Z tokens still set the first flag.
    c->GetInfoAscii(&f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], &f[8]);
    EXPECT_TRUE(f[0]);
    EXPECT_FALSE(f[1] || f[2] || f[3] || f[4]);
    // Unknown tokens drop out of the codes and count nothing; duplicates count each time.
    EXPECT_EQ(c->GetVFormatHeader(), (std::vector<int>{4, 1, 1}));
    // Dummyx10 adds 40 bytes and 10 lines to the 8 bytes and 2 lines of the two Time tokens, and
    // Bogus adds none.
    EXPECT_EQ(c->GetHeaderByte(), 48);
    EXPECT_EQ(c->GetHeaderLine(), 12);

    SetList(format.mAstrBodyAscii, {"Dummyx3", "XYZ"});
    std::unique_ptr<ParticleFormatClone_cls> d(Clone(format));
    // Dummyx3 counts three text lines and XYZ one, giving 4; this clone is made with byID left
    // false.
    EXPECT_EQ(d->GetBodyParticleLineAsciiVertical(), 4);

    // The clone is a value copy: later edits of the format do not reach it.
    format.mCDataType.SetBodyFromData(0);
    SetList(format.mAstrHeader, {});
    EXPECT_EQ(d->GetIntSetting("DataType=", -1), 1);
    EXPECT_EQ(d->GetHeaderLine(), 12);
}

TEST(ParticleFormat, TokenLookups)
{
    ParticleFormat_cls format(nullptr, "P");
    EXPECT_EQ(format.GetTypeIndexBody("XYZ", 1), 11);
    EXPECT_EQ(format.GetTypeIndexBody("XYZ(float)", 0), 17);
    EXPECT_EQ(format.GetTypeIndexBody("ID(long long)", 0), 5);
    EXPECT_EQ(format.GetTypeIndexBody("ID(long long)", 1), 5);
    EXPECT_EQ(format.GetTypeIndexHeader("Dummyx3"), 3);
    EXPECT_EQ(format.GetTypeIndexHeader("time"), 4);
    EXPECT_EQ(format.GetStrBodyFromIndex(17, 0), "VZ");
    EXPECT_EQ(format.GetStrBodyFromIndex(12, 1), "");
    EXPECT_EQ(format.GetStrHeaderFromIndex(5), "");
    EXPECT_TRUE(format.DoesExistInBody("Type(int)", 1));
    EXPECT_FALSE(format.DoesExistInBody("Type(int)", 0));
}

// TearDown clears the routes before deleting the format, so no route is left pointing at the freed
// object.
class ParticleFormatCommand : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        mpFormat = new ParticleFormat_cls(nullptr, "Dust");
        hvtest::FormatRoutes()["Dust"] = mpFormat;
    }
    void TearDown() override
    {
        hvtest::FormatRoutes().clear();
        delete mpFormat;
        ModelRegistryFixture::TearDown();
    }
    UndoManager_cls* Undo() { return ClassProvider_cls::GetPCUndo(); }
    ParticleFormat_cls* mpFormat = nullptr;
};

TEST_F(ParticleFormatCommand, EditsAreOneUndoStepEach)
{
    ParticleFormat_cls& f = *mpFormat;
    // Moves row 0 down one place. The undo text holds only the header line as it stood before the
    // move. It is wrapped in the SceneObjCtrl object address and the list's Begin and End lines.
    f.UpDownHeaderCommand(0, "Dust", +1);
    EXPECT_EQ(Joined(f.mAstrHeader), "Time,ParticleNumber");
    ASSERT_EQ(Undo()->mVstrDo.size(), 1u);
    EXPECT_EQ(Undo()->mVstrUndo[0],
              "SceneObjCtrl::Obj::Dust::ConfItemList::Begin::SceneObj::Dust::Format\n"
              "ParticleFormatHeader=ParticleNumber::##::Time\n"
              "ConfItemList::End\n");
    EXPECT_EQ(Undo()->mCurrent, 1);
    Undo()->Undo();
    EXPECT_EQ(Joined(f.mAstrHeader), "ParticleNumber,Time");
    Undo()->Redo();
    EXPECT_EQ(Joined(f.mAstrHeader), "Time,ParticleNumber");

    SetList(f.mAstrHeader, {"ParticleNumber", "Time", "Dummy"});
    // Adding at row 2 duplicates that row's token; repeated Dummy tokens do not count as
    // duplicates, unlike the repeated Type(int) in the next test.
    f.AddHeaderCommand(2, "Dust");
    EXPECT_EQ(Joined(f.mAstrHeader), "ParticleNumber,Time,Dummy,Dummy");
    EXPECT_FALSE(ParticleFormat_cls::HasDuplicatedToken(f.mAstrHeader));
    f.DeleteHeaderCommand(0, "Dust");
    EXPECT_EQ(Joined(f.mAstrHeader), "Time,Dummy,Dummy");
    Undo()->Undo();
    EXPECT_EQ(Joined(f.mAstrHeader), "ParticleNumber,Time,Dummy,Dummy");

    // Lone "+" of empty lists.
    SetList(f.mAstrHeader, {});
    // On an empty list, an add inserts a first token: Time for the header, XYZ(float) for the
    // binary body and XYZ for the text body.
    f.AddHeaderCommand(0, "Dust");
    EXPECT_EQ(Joined(f.mAstrHeader), "Time");
    SetList(f.mAstrBodyBinary, {});
    f.AddBodyCommand(0, "Dust");
    EXPECT_EQ(Joined(f.mAstrBodyBinary), "XYZ(float)");
    f.mCDataType.SetBodyFromData(0);
    SetList(f.mAstrBodyAscii, {});
    f.AddBodyCommand(0, "Dust");
    EXPECT_EQ(Joined(f.mAstrBodyAscii), "XYZ");
    // Text type: body commands touch only the text list.
    f.UpDownBodyCommand(0, "Dust", +1);  // no neighbour: nothing recorded
    f.AddBodyCommand(0, "Dust");
    EXPECT_EQ(Joined(f.mAstrBodyAscii), "XYZ,XYZ");
    EXPECT_EQ(Joined(f.mAstrBodyBinary), "XYZ(float)");
    Undo()->Undo();
    EXPECT_EQ(Joined(f.mAstrBodyAscii), "XYZ");
    // Another data type changes no list.
    f.mCDataType.SetBodyFromData(2);
    const size_t steps = Undo()->mVstrDo.size();
    f.AddBodyCommand(0, "Dust");
    f.DeleteBodyCommand(0, "Dust");
    // The unchanged step count shows that the commands recorded nothing.
    EXPECT_EQ(Undo()->mVstrDo.size(), steps);
}

TEST_F(ParticleFormatCommand, RowChoicesRebuildTheListAndNamesFollowRenames)
{
    ParticleFormat_cls& f = *mpFormat;
    // Header codes 1, 0 and 3 become Time, ParticleNumber and Dummyx3, in row order.
    for (int code : {1, 0, 3}) {
        f.mVCItemHeader.emplace_back(new ConfItemUINT_cls);
        f.mVCItemHeader.back()->SetBodyFromData(code);
    }
    f.mNumHeaderRow = 3;
    f.UpdateHeaderCommand("Dust");
    EXPECT_EQ(Joined(f.mAstrHeader), "Time,ParticleNumber,Dummyx3");
    for (int code : {0, 2, 2}) {
        f.mVCItemBody.emplace_back(new ConfItemUINT_cls);
        f.mVCItemBody.back()->SetBodyFromData(code);
    }
    f.mNumBodyRow = 3;
    // With the data type still 1, body codes 0, 2 and 2 rebuild the binary list; the repeated
    // Type(int) is kept even though it is reported as a duplicate.
    f.UpdateBodyCommand("Dust");
    EXPECT_EQ(Joined(f.mAstrBodyBinary), "XYZ(float),Type(int),Type(int)");
    EXPECT_TRUE(ParticleFormat_cls::HasDuplicatedToken(f.mAstrBodyBinary));
    // A single undo restores the default binary body, so the rebuild was one step.
    Undo()->Undo();
    EXPECT_EQ(Joined(f.mAstrBodyBinary), "XYZ(float),Type(int),Size(float)");

    f.SyncConfListTag("Smoke");
    hvtest::FormatRoutes()["Smoke"] = mpFormat;
    f.DeleteHeaderCommand(0, "Smoke");
    // The recorded step addresses the new name in both the object part and the list tag.
    EXPECT_TRUE(Undo()->mVstrDo.back().StartsWith(
        "SceneObjCtrl::Obj::Smoke::ConfItemList::Begin::SceneObj::Smoke::Format\n"));
    Undo()->Undo();
    EXPECT_EQ(Joined(f.mAstrHeader), "Time,ParticleNumber,Dummyx3");
}

TEST_F(ParticleFormatCommand, ListsStayWithinTheRowsThePanelsCanAddress)
{
    ParticleFormat_cls& f = *mpFormat;
    SetList(f.mAstrHeader, {"Dummy", "Dummy", "Dummy", "Dummy", "Dummy", "Dummy", "Dummy", "Dummy", "Dummy"});
    // Nine rows grow to ten, which is the most a list takes; the next add leaves both the list and
    // the undo stack unchanged.
    f.AddHeaderCommand(0, "Dust");
    EXPECT_EQ(f.mAstrHeader.size(), 10u);
    const size_t steps = Undo()->mVstrDo.size();
    f.AddHeaderCommand(0, "Dust");
    EXPECT_EQ(f.mAstrHeader.size(), 10u);
    EXPECT_EQ(Undo()->mVstrDo.size(), steps);
    // Rows outside the list change nothing.
    f.DeleteHeaderCommand(10, "Dust");
    f.UpDownHeaderCommand(9, "Dust", +1);
    EXPECT_EQ(Undo()->mVstrDo.size(), steps);
}
