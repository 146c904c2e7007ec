// The modifier classes by name (menus, factory, commands with real classes, saved text) and
// their panel copies: loading from the source and writing edits back as undoable commands.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <vector>

#include "MODIFIER/clsArrayCopy.h"
#include "MODIFIER/clsNestedVolume.h"
#include "MODIFIER/clsModifierTable.h"
#include "MODIFIER/clsParticleBoolean.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "MODIFIER/clsStreamFiltering.h"
#include "MODIFIER/clsStreamTransform.h"
#include "MODIFIER/clsTexSpaceMod.h"
#include "MODIFIER/clsTracking.h"
#include "MODIFIER/clsTrimming.h"
#include "MODIFIER/clsVolumeBoolean.h"
#include "MODIFIER/clsVolumeCoord.h"
#include "MODIFIER/clsVolumeDownsize.h"
#include "PARAMETER/ParamTestKeys.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/SceneFixture.h"
#include "TIME/clsTimeCtrl.h"

namespace {

// Checks the whole modifier table: each row's menu id, class, label, default name and list, and
// the add menus built from it.
TEST(ModifierTable, MenuIdsLabelsAndMenusByObjectClass)
{
    // Menu ids follow the table order inside the add-menu range; the rows of the modifier
    // lists come before those of the data processes.
    const auto& rows = ModifierTable_cls::GetVRows();
    ASSERT_FALSE(rows.empty());
    // Every row's id must fall inside the reserved add-menu range.
    ASSERT_LE(ID_MENU_ADD_MODIFIER_FIRST + (int)rows.size() - 1, (int)ID_MENU_ADD_MODIFIER_LAST);
    // The add menus' ids as saved shortcut and event tables know them: 6141 Tracking to
    // 6161 Streamline Transform, one per kind.
    EXPECT_EQ(ID_MENU_ADD_MODIFIER_FIRST, 6141);
    // With 21 rows starting at 6141, the last id is 6141 + 21 - 1 = 6161.
    EXPECT_EQ(ID_MENU_ADD_MODIFIER_FIRST + (int)rows.size() - 1, 6161);
    // Each id with its own row: the class it adds, the label a person sees, the saved default
    // name and its list.
    const struct {
        int id;
        const char* cls;
        const char* label;
        const char* name;
        bool dataProc;
    } byId[] = {{6141, "Tracking_cls", "Tracking", "Tracking", false},
                {6142, "ArrayCopy_cls", "ArrayCopy", "ArrayCopy", false},
                {6143, "ModifyApparentSize_cls", "Modify Apparent Size", "ModifyApparentSize", false},
                {6144, "ModifyParticleSize_cls", "Modify Particle Size or Alpha", "ModifyParticleSizeOrAlpha", false},
                {6145, "NestedVolume_cls", "Nested Volume", "NestedVolume", false},
                {6146, "ParticleBoolean_cls", "Particle Boolean", "ParticleBoolean", false},
                {6147, "ParticleFiltering_cls", "Particle Filtering", "ParticleFiltering", false},
                {6148, "ParticleTweak_cls", "Particle Tweak", "ParticleTweak", false},
                {6149, "Trimming_cls", "Trimming", "Trimming", false},
                {6150, "TexSpaceMod_cls", "Texture Space Modifier", "TextureSpaceModifier", false},
                {6151, "SequenceRemap_cls", "Sequence Remap", "SequenceRemap", false},
                {6152, "VolumeCoord_cls", "Volume Coordinates", "VolumeCoordinate", false},
                {6153, "VolumeMask_cls", "Volume Mask", "VolumeMask", false},
                {6154, "VolumeBoolean_cls", "Volume Boolean", "VolumeBoolean", true},
                {6155, "VolumeDownsize_cls", "Volume Downsize", "VolumeDownsize", true},
                {6156, "ParticleDownsizing_cls", "Particle Downsizing", "ParticleDownsizing", true},
                {6157, "ParticleExclude_cls", "Particle Exclude", "ParticleExclude", true},
                {6158, "ParticleMerge_cls", "Particle Merge", "ParticleMerge", true},
                {6159, "StreamFiltering_cls", "Streamline Filtering", "StreamFiltering", true},
                {6160, "StreamSetAlpha_cls", "Streamline SetAlph", "StreamSetAlpha", true},
                {6161, "StreamTransform_cls", "Streamline Transform", "StreamTransform", true}};
    // The table has exactly as many rows as byId, so every row is named below.
    ASSERT_EQ(rows.size(), std::size(byId));
    for (const auto& r : byId) {
        const ModifierClassRow_cls* row = ModifierTable_cls::GetPCRowFromMenuId(r.id);
        ASSERT_NE(row, nullptr) << r.id;
        EXPECT_STREQ(row->mpClassName, r.cls) << r.id;
        EXPECT_STREQ(row->mpLabel, r.label) << r.id;
        EXPECT_STREQ(row->mpDefaultName, r.name) << r.id;
        EXPECT_EQ(row->mbDataProc, r.dataProc) << r.id;
        EXPECT_EQ(row->mMenuId, r.id) << r.cls;
    }
    // Row i gets id FIRST + i; for example, row 13, VolumeBoolean_cls, gets 6154. Looking up by id
    // and by class name must both return that row's own address, not an equal copy.
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].mMenuId, ID_MENU_ADD_MODIFIER_FIRST + (int)i);
        EXPECT_EQ(ModifierTable_cls::GetPCRowFromMenuId(rows[i].mMenuId), &rows[i]);
        EXPECT_EQ(ModifierTable_cls::GetPCRow(rows[i].mpClassName), &rows[i]);
    }
    // An unknown class name, and ids one past either end of the range, give null.
    EXPECT_EQ(ModifierTable_cls::GetPCRow("Foo_cls"), nullptr);
    EXPECT_EQ(ModifierTable_cls::GetPCRowFromMenuId(ID_MENU_ADD_MODIFIER_FIRST + (int)rows.size()), nullptr);
    EXPECT_EQ(ModifierTable_cls::GetPCRowFromMenuId(ID_MENU_ADD_MODIFIER_FIRST - 1), nullptr);

    // Joins the labels with a comma after each, including the last, so the expected strings end
    // with ",".
    auto names = [](const wxString& cls, bool dataProc) {
        wxString out;
        for (const ModifierClassRow_cls* r : ModifierTable_cls::GetVMenu(cls, dataProc)) out << r->mpLabel << ",";
        return out;
    };
    EXPECT_EQ(names("Camera_cls", false), "Tracking,ArrayCopy,");
    EXPECT_EQ(names("Primitive_cls", false), "Tracking,ArrayCopy,Texture Space Modifier,Sequence Remap,");
    EXPECT_EQ(names("Particle_cls", false),
              "Tracking,ArrayCopy,Particle Boolean,Particle Filtering,Particle Tweak,Modify Apparent Size,"
              "Modify Particle Size or Alpha,Sequence Remap,");
    EXPECT_EQ(names("VolumeBox_cls", false),
              "Tracking,ArrayCopy,Trimming,Texture Space Modifier,Sequence Remap,Volume Mask,Volume Coordinates,"
              "Nested Volume,");
    EXPECT_EQ(names("Streamline_cls", true), "Streamline Filtering,Streamline SetAlph,Streamline Transform,");
    // Primitive_cls has no data process entries.
    EXPECT_EQ(names("Primitive_cls", true), "");
}

// Each test gets a Primitive_cls named "Box" to hold the modifiers and data processes it adds.
class ModifierBuffers : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        mpBox = Add("Primitive_cls", "Box");
        ASSERT_NE(mpBox, nullptr);
    }
    // Returns the last entry of the matching list. This relies on the add command appending the
    // new attribute to the end of that list.
    Attribute_cls* AddModifier(const char* cls, const char* name, bool dataProc = false)
    {
        if (dataProc) {
            mpBox->AddDataProcCommand(cls, name);
            return mpBox->mLpCDataProc.back();
        }
        mpBox->AddModifierCommand(cls, name);
        return mpBox->mLpCAttribute.back();
    }
    // A panel copy as the modifier page makes and loads it.
    std::unique_ptr<Attribute_cls, void (*)(Attribute_cls*)> Copy(Attribute_cls* source)
    {
        // GetPCNewBuffer can return null, so the load runs only on a real copy. The deleter is
        // Attribute_cls::DeleteBuffer rather than plain delete, and an empty holder tests false.
        Attribute_cls* copy = ModifierTable_cls::GetPCNewBuffer(source);
        if (copy) copy->SyncBufferFromSrc();
        return {copy, &Attribute_cls::DeleteBuffer};
    }
    // Sets the current frame; copies read keyed values at this frame when they load.
    void SetTime(int frame) { ClassProvider_cls::GetPCTimeCtrl()->mCFrameCurrent.SetBodyFromData(frame); }
    SceneObj_cls* mpBox = nullptr;
};

TEST_F(ModifierBuffers, CommandsWithRealClassesAndTheirText)
{
    // Clearing undo first makes Pairs() list only this test's steps.
    Undo()->Clear();
    AddModifier("SequenceRemap_cls", "SequenceRemap");
    // A second add with the same name becomes "SequenceRemap.001". Each add records one "Delete |
    // New" pair.
    AddModifier("SequenceRemap_cls", "SequenceRemap");
    AddModifier("ParticleMerge_cls", "ParticleMerge", true);
    EXPECT_EQ(Pairs(), (std::vector<wxString>{
                           "SceneObjCtrl::Obj::Box::Delete::Modifier::SequenceRemap | "
                           "SceneObjCtrl::Obj::Box::New::Modifier::SequenceRemap_cls::SequenceRemap",
                           "SceneObjCtrl::Obj::Box::Delete::Modifier::SequenceRemap.001 | "
                           "SceneObjCtrl::Obj::Box::New::Modifier::SequenceRemap_cls::SequenceRemap.001",
                           "SceneObjCtrl::Obj::Box::Delete::DataProc::ParticleMerge | "
                           "SceneObjCtrl::Obj::Box::New::DataProc::ParticleMerge_cls::ParticleMerge"}));

    // Settings and a key survive deleting and undoing, at the old place.
    auto* remap = dynamic_cast<SequenceRemap_cls*>(mpBox->GetPCAttribute("SequenceRemap", 0));
    ASSERT_NE(remap, nullptr);
    AddModifier("Tracking_cls", "Tracking");
    remap->mCClamp.SetBodyFromData("0");
    // Keys of value 0 at time 0 and value 9 at time 1 on the remap parameter.
    hvtest::SetKeys(remap->GetPCRemapGroup()->mVCParameter[0], {{0, 0, 1, 1}, {1, 9, 1, 1}});
    const wxString before = SceneText();
    // Pairs(from) lists only the steps recorded after this undo position.
    const size_t from = (size_t)Undo()->mCurrent;
    mpBox->DeleteModifierCommand("SequenceRemap");
    EXPECT_EQ(Pairs(from).size(), 5u);  // block, place, settings, delete
    EXPECT_EQ(mpBox->GetPCAttribute("SequenceRemap", 0), nullptr);
    // A single Undo brings back the whole deleted modifier, keys and settings included.
    Undo()->Undo();
    EXPECT_EQ(SceneText(), before);
    remap = dynamic_cast<SequenceRemap_cls*>(mpBox->GetPCAttribute("SequenceRemap", 0));
    ASSERT_NE(remap, nullptr);
    // The restored modifier sits back at the index GetIndexModifierInit returns, in front of
    // Tracking, which was added later.
    EXPECT_EQ(mpBox->GetIndexModifier(remap), mpBox->GetIndexModifierInit());
    // Frame 4 at time 0.5 comes from the restored keys, since the remap has no other keys.
    EXPECT_EQ(remap->GetRemappedFrame(0.5, 0, -1), 4);

    // Validity: the framed pair, nothing for the same value.
    mpBox->SetModifierValidityCommand("Tracking", true);
    const size_t afterSame = (size_t)Undo()->mCurrent;
    mpBox->SetModifierValidityCommand("Tracking", false);
    // The undo side holds Validity=1 and the redo side Validity=0. Each side is framed by
    // ConfItemList Begin and End lines that name the object and the modifier.
    EXPECT_EQ(Pairs(afterSame), (std::vector<wxString>{"ConfItemList::Begin::SceneObj::Box::Tracking\nValidity=1\n"
                                                      "ConfItemList::End | ConfItemList::Begin::SceneObj::Box::"
                                                      "Tracking\nValidity=0\nConfItemList::End"}));

    // The whole object reads back with its modifiers in order; unknown classes create nothing.
    mpBox->MoveModifierCommand("Tracking", 0);
    // A fresh ArrayCopy with a non-default X range, so the saved text holds more than defaults.
    auto* copies = dynamic_cast<ArrayCopy_cls*>(AddModifier("ArrayCopy_cls", "ArrayCopy"));
    // X Min/Max becomes -2 and 4, read back below as "-2 4".
    copies->GetPCParamGroup("X Min/Max")->SetInitValue(-2, 4, 0, 0);
    const wxString saved = SceneText();
    // Box is deleted first so that reading the saved text builds it from nothing.
    Read("SceneObjCtrl::Delete::Box\n");
    ASSERT_EQ(Obj("Box"), nullptr);
    // The extra Foo_cls line must add nothing, because the text read back equals what was saved.
    Read(saved + "SceneObjCtrl::Obj::Box::New::Modifier::Foo_cls::Foo\n");
    mpBox = Obj("Box");
    ASSERT_NE(mpBox, nullptr);
    EXPECT_EQ(SceneText(), saved);
    // Material comes first. Tracking, moved to modifier index 0, follows it, then the two remaps
    // and ArrayCopy in the order they were added.
    EXPECT_EQ(wxJoin(mpBox->GetAstrAttribList(), ','), "Material,Tracking,SequenceRemap,SequenceRemap.001,ArrayCopy");
    // The Validity=0 set earlier survives the save and the reload.
    EXPECT_FALSE(mpBox->GetPCItemInAttrib("Tracking", "Validity=")->GetBodyBOOL());
    EXPECT_EQ(mpBox->GetPCAttribute("ArrayCopy", 0)->GetPCParamGroup("X Min/Max")->GetStrValues(0, false), "-2 4");
}

TEST_F(ModifierBuffers, EveryCopyReloadsAndAnUneditedOneRecordsNothing)
{
    struct {
        const char* cls;
        bool dataProc;
    } classes[] = {{"Tracking_cls", false}, {"ArrayCopy_cls", false},     {"ParticleBoolean_cls", false},
                   {"TexSpaceMod_cls", false}, {"SequenceRemap_cls", false}, {"VolumeBoolean_cls", true},
                   {"VolumeDownsize_cls", true}, {"NestedVolume_cls", false}, {"VolumeMask_cls", false},
                   {"VolumeCoord_cls", false},        {"ParticleTweak_cls", false},
                   {"ModifyApparentSize_cls", false}, {"ModifyParticleSize_cls", false},
                   {"ParticleFiltering_cls", false},  {"ParticleDownsizing_cls", true},
                   {"ParticleExclude_cls", true},     {"ParticleMerge_cls", true},
                   {"Trimming_cls", false},           {"StreamFiltering_cls", true},
                   {"StreamSetAlpha_cls", true},      {"StreamTransform_cls", true}};
    // The list covers the table's 21 classes, each with the list it belongs to.
    for (auto& c : classes) {
        // Every class reuses the name "M", since each pass deletes its attribute at the end.
        Attribute_cls* source = AddModifier(c.cls, "M", c.dataProc);
        // Keyed values with fractions a copy cannot show exactly, switches a copy never has.
        for (ParamGroup_cls* g : source->mVpCParamGroup)
            for (Parameter_cls& p : g->mVCParameter) hvtest::SetKeys(p, {{0, 2.7, 1, 1}, {1, 123.456789, 1, 1}});
        source->GetPCItem("Shy=")->SetBodyFromData("1");
        source->GetPCItem("Validity=")->SetBodyFromData("0");
        auto copy = Copy(source);
        ASSERT_TRUE(copy) << c.cls;
        EXPECT_EQ(copy->GetStrAttributeName(), c.cls);
        EXPECT_EQ(copy->GetStrName(), source->GetStrName());
        EXPECT_EQ(copy->mCConfList.mstrTag, source->mCConfList.mstrTag);
        // The copy holds no Shy= or Validity= item at all, rather than a default value.
        EXPECT_EQ(copy->GetPCItem("Shy="), nullptr);
        EXPECT_EQ(copy->GetPCItem("Validity="), nullptr);

        // At frame 30 and at frame 0, reloading and writing back without edits must record
        // nothing. Keyed values such as 123.456789, which the copy shows inexactly, must not count
        // as edits.
        for (int frame : {30, 0}) {
            SetTime(frame);
            copy->SyncBufferFromSrc();
            const size_t from = (size_t)Undo()->mCurrent;
            copy->SyncSrcFromBuffer(mpBox);
            EXPECT_TRUE(Pairs(from).empty()) << c.cls << " at frame " << frame;
        }
        // The source's own switches keep the values set above after both write-backs.
        EXPECT_EQ(source->GetPCItem("Shy=")->GetBodySTR(), "1");
        EXPECT_EQ(source->GetPCItem("Validity=")->GetBodySTR(), "0");
        if (c.dataProc)
            mpBox->DeleteDataProcCommand("M");
        else
            mpBox->DeleteModifierCommand("M");
    }
    // Classes without a copy yet, and attributes that only bear a copy's class name, get none.
    for (const ModifierClassRow_cls& row : ModifierTable_cls::GetVRows()) {
        // Rows with no copy creator are checked with a plain Attribute_cls of their class name,
        // and must get no copy.
        if (row.mpNewBuffer) continue;
        Attribute_cls bare(row.mpClassName, "B");
        EXPECT_FALSE(Copy(&bare)) << row.mpClassName;
    }
    // A plain Attribute_cls that only reports "Tracking_cls" as its class gets no copy. Both sync
    // calls on it must return without effect on the scene.
    Attribute_cls impostor("Tracking_cls", "T");
    EXPECT_FALSE(Copy(&impostor));
    impostor.SyncBufferFromSrc();
    impostor.SyncSrcFromBuffer(mpBox);
}

TEST_F(ModifierBuffers, EveryRowIsCompleteAndMakesItsClass)
{
    std::set<wxString> classes, names;
    std::set<int> ids;
    for (const ModifierClassRow_cls& row : ModifierTable_cls::GetVRows()) {
        // A null class name becomes "", so the checks fail on that row instead of dereferencing
        // null.
        const wxString cls = row.mpClassName ? row.mpClassName : "";
        EXPECT_TRUE(cls.EndsWith("_cls")) << cls;
        // Inserting into sets catches a repeated class, menu id or default name in any two rows.
        EXPECT_TRUE(classes.insert(cls).second) << cls;
        EXPECT_TRUE(ids.insert(row.mMenuId).second) << cls;
        EXPECT_GE(row.mMenuId, (int)ID_MENU_ADD_MODIFIER_FIRST) << cls;
        EXPECT_LE(row.mMenuId, (int)ID_MENU_ADD_MODIFIER_LAST) << cls;
        ASSERT_TRUE(row.mpLabel && *row.mpLabel && row.mpDefaultName && *row.mpDefaultName && row.mpPanelTag) << cls;
        EXPECT_TRUE(names.insert(row.mpDefaultName).second) << cls;
        ASSERT_TRUE(row.mpNew && row.mpNewBuffer && row.mpSyncFromSrc && row.mpForceSrcToSyncBuffer) << cls;
        ASSERT_NE(row.mpPickKind, nullptr) << cls;
        // The pick kind must be one of the four kinds that GetStrPickKind can return.
        EXPECT_TRUE(wxString(row.mpPickKind).Matches("ALL") || wxString(row.mpPickKind).Matches("SOLID") ||
                    wxString(row.mpPickKind).Matches("VOLUME") || wxString(row.mpPickKind).Matches("PARTICLE"))
            << cls;
        EXPECT_TRUE(row.mFamily >= MODIFIER_FAMILY_OBJECT && row.mFamily <= MODIFIER_FAMILY_STREAMLINE) << cls;
        // Some add menu offers it; only particle kinds take part in the particle render data.
        EXPECT_FALSE(row.mVMenuPlace.empty()) << cls;
        for (const ModifierMenuPlace_cls& place : row.mVMenuPlace) {
            bool listed = false;
            // Every menu place a row declares must make that row appear in GetVMenu for that
            // object class and list.
            for (const ModifierClassRow_cls* r : ModifierTable_cls::GetVMenu(place.mpObjectClass, row.mbDataProc))
                listed = listed || r == &row;
            EXPECT_TRUE(listed) << cls << " in the menu of " << place.mpObjectClass;
        }
        // A row with a render key or size curve must be in the particle family.
        if (row.mpRenderKey || row.mpSizeCurve) {
            EXPECT_EQ(row.mFamily, MODIFIER_FAMILY_PARTICLE) << cls;
        }
        // Its creator makes an instance of its class.
        std::unique_ptr<Attribute_cls> direct(row.mpNew("D", "Box"));
        ASSERT_NE(direct, nullptr) << cls;
        EXPECT_EQ(direct->GetStrAttributeName(), cls);
        EXPECT_EQ(direct->GetStrName(), "D");
        // The project line makes an instance of the row's class in the row's list.
        Read("SceneObjCtrl::Obj::Box::New::" + wxString(row.mbDataProc ? "DataProc" : "Modifier") + "::" + cls + "::N\n");
        Attribute_cls* made = row.mbDataProc ? mpBox->GetPCDataProc("N", 0) : mpBox->GetPCAttribute("N", 0);
        ASSERT_NE(made, nullptr) << cls;
        EXPECT_EQ(made->GetStrAttributeName(), cls);
        EXPECT_TRUE(Copy(made)) << cls;
        // Deleting "N" lets the next row create under the same name.
        if (row.mbDataProc)
            mpBox->DeleteDataProcCommand("N");
        else
            mpBox->DeleteModifierCommand("N");
    }
}

TEST_F(ModifierBuffers, EditsBecomeItemCommandsAndKeys)
{
    auto* remap = dynamic_cast<SequenceRemap_cls*>(AddModifier("SequenceRemap_cls", "SequenceRemap"));
    auto copyOwner = Copy(remap);
    auto* copy = dynamic_cast<SequenceRemapBuffer_cls*>(copyOwner.get());
    ASSERT_NE(copy, nullptr);
    // The copy shows the unkeyed remap value as six-decimal text.
    EXPECT_EQ(copy->mCRemap.GetBodySTR(), "0.000000");
    Parameter_cls& idx = remap->GetPCRemapGroup()->mVCParameter[0];

    // An item: one framed pair, executed.
    size_t from = (size_t)Undo()->mCurrent;
    copy->mCClamp.SetBodyFromData("0");
    // Clamp goes from 1 to 0: one framed undo pair, and the source itself is changed.
    copy->SyncSrcFromBuffer(mpBox);
    EXPECT_EQ(Pairs(from), (std::vector<wxString>{"ConfItemList::Begin::SceneObj::Box::SequenceRemap\nClamp=1\n"
                                                  "ConfItemList::End | ConfItemList::Begin::SceneObj::Box::"
                                                  "SequenceRemap\nClamp=0\nConfItemList::End"}));
    EXPECT_FALSE(remap->mCClamp.GetBodyBOOL());

    // A value that is not time dependent: its single value, whatever the time.
    SetTime(40);
    copy->SyncBufferFromSrc();
    copy->mCRemap.SetBodyFromData("7");
    copy->SyncSrcFromBuffer(mpBox);
    EXPECT_EQ(hvtest::Keys(idx).size(), 1u);
    EXPECT_DOUBLE_EQ(idx.GetValue(0.9), 7);

    // Time dependent: a new key at the current time, or that key's value when one is there;
    // within 5e-7 nothing.
    hvtest::SetKeys(idx, {{0, 0, 1, 1}, {1, 10, 1, 1}});
    copy->SyncBufferFromSrc();
    copy->mCRemap.SetBodyFromData("2.5");
    copy->SyncSrcFromBuffer(mpBox);
    ASSERT_EQ(hvtest::Keys(idx).size(), 3u);
    EXPECT_DOUBLE_EQ(hvtest::Keys(idx)[1][0], 0.4);
    EXPECT_DOUBLE_EQ(hvtest::Keys(idx)[1][1], 2.5);
    // A second edit at the same time changes the existing key, so there are still three keys, now
    // with value 3.
    copy->SyncBufferFromSrc();
    copy->mCRemap.SetBodyFromData("3");
    copy->SyncSrcFromBuffer(mpBox);
    EXPECT_EQ(hvtest::Keys(idx).size(), 3u);
    EXPECT_DOUBLE_EQ(idx.GetValue(0.4), 3);
    copy->SyncBufferFromSrc();
    from = (size_t)Undo()->mCurrent;
    // 3.0000003 differs from 3 by 3e-7, below 5e-7, so no command is recorded.
    copy->mCRemap.SetBodyFromData("3.0000003");
    copy->SyncSrcFromBuffer(mpBox);
    EXPECT_TRUE(Pairs(from).empty());
    // This Undo reverts the change to 3, leaving 2.5. That confirms the tiny edit left no step of
    // its own.
    Undo()->Undo();
    EXPECT_DOUBLE_EQ(idx.GetValue(0.4), 2.5);
}

TEST_F(ModifierBuffers, ACopyKeysOnlyTheRowThatWasEdited)
{
    auto* copies = dynamic_cast<ArrayCopy_cls*>(AddModifier("ArrayCopy_cls", "ArrayCopy"));
    Parameter_cls& max = copies->GetPCParamGroup("X Min/Max")->mVCParameter[1];
    // Max is keyed at 2.7 at both ends, so the copy loaded at frame 50 shows a value that differs
    // from the source.
    hvtest::SetKeys(max, {{0, 2.7, 1, 1}, {1, 2.7, 1, 1}});
    SetTime(50);
    auto owner = Copy(copies);
    auto* copy = dynamic_cast<ArrayCopyBuffer_cls*>(owner.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->mCXMax.GetBodySTR(), "2");  // shown truncated
    EXPECT_EQ(copy->mCAxisX.GetBodySTR(), "2.000000 0.000000 0.000000");

    // Another row's edit leaves the Max as keyed; the grid still reaches index 2.
    size_t from = (size_t)Undo()->mCurrent;
    // Only the axis is edited. If the copy's shown Max of 2 were written back, it would replace
    // 2.7. Instead exactly one command is recorded, for x of the axis.
    copy->mCAxisX.SetBodyFromData("3 0 0");
    copy->SyncSrcFromBuffer(mpBox);
    ASSERT_EQ(Pairs(from).size(), 1u);
    EXPECT_TRUE(Pairs(from)[0].EndsWith("::ArrayCopy::X' Axis::x::Key::0::SetValue::3")) << Pairs(from)[0];
    EXPECT_DOUBLE_EQ(max.GetValue(0.5), 2.7);
    // Editing the Max itself keys it; the Min keeps its value (a new key of a time-dependent
    // member keys the whole group at that time, as every keyed edit does).
    copy->SyncBufferFromSrc();
    // Editing Max keys it at time 0.5, the current frame 50, with value 5.
    copy->mCXMax.SetBodyFromData("5");
    copy->SyncSrcFromBuffer(mpBox);
    EXPECT_DOUBLE_EQ(max.GetValue(0.5), 5);
    EXPECT_DOUBLE_EQ(copies->GetPCParamGroup("X Min/Max")->mVCParameter[0].GetValue(0.5), 0);
    // Target and coordinates are plain items.
    copy->SyncBufferFromSrc();
    // Target and coordinates are written back as plain item values.
    copy->mCTarget.SetBodyFromData("Camera");
    copy->mCCoord.SetBodyFromData(1);
    copy->SyncSrcFromBuffer(mpBox);
    EXPECT_EQ(copies->mCTarget.GetBodySTR(), "Camera");
    EXPECT_EQ(copies->mCCoord.GetBodyINT(), 1);
}

TEST_F(ModifierBuffers, ThreeMemberRowsAndTheOtherCopies)
{
    auto* texture = dynamic_cast<TexSpaceMod_cls*>(AddModifier("TexSpaceMod_cls", "TextureSpaceModifier"));
    auto owner = Copy(texture);
    auto* copy = dynamic_cast<TexSpaceModBuffer_cls*>(owner.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->mCScale.GetBodySTR(), "1.000000 1.000000 1.000000");
    size_t from = (size_t)Undo()->mCurrent;
    // Only x of translate differs from the defaults, so it gets one command, alongside the
    // AdjustScale switch.
    copy->mCTranslate.SetBodyFromData("0.25 0 0");
    copy->mCAdjustScale.SetBodyFromData("0");
    copy->SyncSrcFromBuffer(mpBox);
    EXPECT_EQ(Pairs(from).size(), 2u);  // the switch, then x alone
    EXPECT_EQ(texture->GetPCParamGroup("translate")->GetStrValues(0, false), "0.25 0 0");
    EXPECT_FALSE(texture->mCAdjustScale.GetBodyBOOL());

    auto* tracking = dynamic_cast<Tracking_cls*>(AddModifier("Tracking_cls", "Tracking"));
    auto trackingOwner = Copy(tracking);
    auto* trackingCopy = dynamic_cast<TrackingBuffer_cls*>(trackingOwner.get());
    EXPECT_EQ(trackingCopy->mCInfluence.GetBodySTR(), "1.000000");
    // Influence is a group value and base direction an item. Both are written by one sync.
    trackingCopy->mCInfluence.SetBodyFromData("0.5");
    trackingCopy->mCBaseDirection.SetBodyFromData(2);
    trackingCopy->SyncSrcFromBuffer(mpBox);
    EXPECT_EQ(tracking->mCBaseDirection.GetBodyINT(), 2);
    EXPECT_EQ(tracking->GetPCParamGroup("Influence")->GetStrValues(0, false), "0.5");
    // The target is still "None" here.
    EXPECT_FALSE(trackingCopy->IsParticleTarget());
    // SelectObject records an undoable change, so one Undo restores "None".
    tracking->SelectObject("Box");
    EXPECT_EQ(tracking->mCTarget.GetBodySTR(), "Box");
    Undo()->Undo();
    EXPECT_EQ(tracking->mCTarget.GetBodySTR(), "None");

    auto* boolean = dynamic_cast<BooleanBase_cls*>(AddModifier("ParticleBoolean_cls", "ParticleBoolean"));
    auto booleanOwner = Copy(boolean);
    // Particle booleans are reached through the shared base classes of the source and the copy.
    auto* booleanCopy = dynamic_cast<BooleanBufferBase_cls*>(booleanOwner.get());
    ASSERT_NE(booleanCopy, nullptr);
    EXPECT_EQ(booleanCopy->mCR.GetBodySTR(), "1.000000");
    booleanCopy->mCYMax.SetBodyFromData("3");
    booleanCopy->mCBooleanShape.SetBodyFromData(1);
    from = (size_t)Undo()->mCurrent;
    booleanCopy->SyncSrcFromBuffer(mpBox);
    // One command for the Y max and one for the shape. Y min keeps 0, as the text below shows.
    EXPECT_EQ(Pairs(from).size(), 2u);
    EXPECT_EQ(boolean->GetPCParamGroup("Y Min/Max")->GetStrValues(0, false), "0 3");
    EXPECT_EQ(boolean->mCBooleanShape.GetBodyINT(), 1);
    boolean->SelectObject("Box");
    EXPECT_EQ(boolean->mCBooleanObject.GetBodySTR(), "Box");
    Undo()->Undo();
    EXPECT_EQ(boolean->mCBooleanObject.GetBodySTR(), "None");
}

// The volume modifiers' copies: an edit is one command per changed item, undone as one.
TEST_F(ModifierBuffers, VolumeCopiesCommitAndUndo)
{
    auto* downsize = dynamic_cast<VolumeDownsize_cls*>(AddModifier("VolumeDownsize_cls", "VolumeDownsize", true));
    ASSERT_NE(downsize, nullptr);
    auto owner = Copy(downsize);
    auto* copy = dynamic_cast<VolumeDownsizeBuffer_cls*>(owner.get());
    ASSERT_NE(copy, nullptr);
    // The copy loads the default of 2 per axis.
    EXPECT_EQ(copy->mCDownsizeX.GetBodyINT(), 2);
    // The counter text is recorded before the edit. The edit changes it, and the undo moves it on
    // again instead of restoring the earlier text.
    const wxString counter = downsize->mCConfList.GetStrProcCounter();
    copy->mCDownsizeY.SetBodyFromData(5);
    size_t from = (size_t)Undo()->mCurrent;
    copy->SyncSrcFromBuffer(mpBox);
    EXPECT_EQ(Pairs(from), (std::vector<wxString>{"ConfItemList::Begin::SceneObj::Box::VolumeDownsize\nDownsizeY=2\n"
                                                  "ConfItemList::End | ConfItemList::Begin::SceneObj::Box::"
                                                  "VolumeDownsize\nDownsizeY=5\nConfItemList::End"}));
    EXPECT_EQ(downsize->mCDownsizeY.GetBodyINT(), 5);
    const wxString edited = downsize->mCConfList.GetStrProcCounter();
    EXPECT_NE(edited, counter);
    Undo()->Undo();
    EXPECT_EQ(downsize->mCDownsizeY.GetBodyINT(), 2);
    EXPECT_NE(downsize->mCConfList.GetStrProcCounter(), edited);

    // A picked target is one command, undone to the former text.
    auto* nest = dynamic_cast<NestedVolume_cls*>(AddModifier("NestedVolume_cls", "NestedVolume"));
    ASSERT_NE(nest, nullptr);
    // The pick becomes "Box", and one Undo returns "None".
    nest->SelectObject("Box");
    EXPECT_EQ(nest->mCTarget.GetBodySTR(), "Box");
    Undo()->Undo();
    EXPECT_EQ(nest->mCTarget.GetBodySTR(), "None");

    // The coordinate copy: the kind as an item, the parameters keyed member by member.
    auto* coord = dynamic_cast<VolumeCoord_cls*>(AddModifier("VolumeCoord_cls", "VolumeCoordinate"));
    ASSERT_NE(coord, nullptr);
    auto coordOwner = Copy(coord);
    auto* coordCopy = dynamic_cast<VolumeCoordBuffer_cls*>(coordOwner.get());
    ASSERT_NE(coordCopy, nullptr);
    EXPECT_EQ(coordCopy->mCCustomParam.GetBodySTR(), "0.000000 0.000000 0.000000");
    // The kind and y of Custom change: two commands. R Min/Max keeps "0 1".
    coordCopy->mCCoordType.SetBodyFromData(1);
    coordCopy->mCCustomParam.SetBodyFromData("0 2 0");
    from = (size_t)Undo()->mCurrent;
    coordCopy->SyncSrcFromBuffer(mpBox);
    EXPECT_EQ(Pairs(from).size(), 2u);
    EXPECT_EQ(coord->mCCoordType.GetBodyINT(), 1);
    EXPECT_EQ(coord->GetPCParamGroup("Custom")->GetStrValues(0, false), "0 2 0");
    EXPECT_EQ(coord->GetPCParamGroup("R Min/Max")->GetStrValues(0, false), "0 1");
}

// The streamline processes' and the trimming's copies: items as commands, groups keyed where
// edited, and a list edit undone to the former text.
TEST_F(ModifierBuffers, StreamlineCopiesCommitAndUndo)
{
    // The position is taken before the add, so the one pair below is the add itself.
    size_t from = (size_t)Undo()->mCurrent;
    auto* filter = dynamic_cast<StreamFiltering_cls*>(AddModifier("StreamFiltering_cls", "StreamFiltering", true));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(Pairs(from), (std::vector<wxString>{"SceneObjCtrl::Obj::Box::Delete::DataProc::StreamFiltering | "
                                                  "SceneObjCtrl::Obj::Box::New::DataProc::StreamFiltering_cls::"
                                                  "StreamFiltering"}));
    auto filterOwner = Copy(filter);
    auto* filterCopy = dynamic_cast<StreamFilteringBuffer_cls*>(filterOwner.get());
    ASSERT_NE(filterCopy, nullptr);
    EXPECT_EQ(filterCopy->mCFilteringString.GetBodySTR(), "0");
    // The whole list text is one item, so one command, and Undo brings back "0".
    filterCopy->mCFilteringString.SetBodyFromData("1,3,5-7");
    from = (size_t)Undo()->mCurrent;
    filterCopy->SyncSrcFromBuffer(mpBox);
    EXPECT_EQ(Pairs(from).size(), 1u);
    EXPECT_EQ(filter->mCFilteringString.GetBodySTR(), "1,3,5-7");
    Undo()->Undo();
    EXPECT_EQ(filter->mCFilteringString.GetBodySTR(), "0");

    auto* transform = dynamic_cast<StreamTransform_cls*>(AddModifier("StreamTransform_cls", "StreamTransform", true));
    ASSERT_NE(transform, nullptr);
    auto transformOwner = Copy(transform);
    auto* transformCopy = dynamic_cast<StreamTransformBuffer_cls*>(transformOwner.get());
    ASSERT_NE(transformCopy, nullptr);
    EXPECT_EQ(transformCopy->mCScale.GetBodySTR(), "1.000000 1.000000 1.000000");
    transformCopy->mCRotate.SetBodyFromData("0 0 90");
    transformCopy->mCRotateOrder.SetBodyFromData(2);
    from = (size_t)Undo()->mCurrent;
    transformCopy->SyncSrcFromBuffer(mpBox);
    EXPECT_EQ(Pairs(from).size(), 2u);  // the order, then z of "Rotate" alone
    EXPECT_EQ(transform->GetPCParamGroup("Rotate")->GetStrValues(0, false), "0 0 90");
    // Offset was not edited and keeps its zeros.
    EXPECT_EQ(transform->GetPCParamGroup("Offset")->GetStrValues(0, false), "0 0 0");
    EXPECT_EQ(transform->mCRotateOrder.GetBodyINT(), 2);

    auto* trim = dynamic_cast<Trimming_cls*>(AddModifier("Trimming_cls", "Trimming"));
    ASSERT_NE(trim, nullptr);
    auto trimOwner = Copy(trim);
    auto* trimCopy = dynamic_cast<TrimmingBuffer_cls*>(trimOwner.get());
    ASSERT_NE(trimCopy, nullptr);
    // The trimming copy reports the class of the object that owns it.
    EXPECT_EQ(trimCopy->GetStrOwnerClass(), "Primitive_cls");
    EXPECT_EQ(trimCopy->mCSmoothWidth.GetBodySTR(), "0.100000");
    // A switch edit alone repaints the views.
    trimCopy->mCSmooth.SetBodyFromData(1);
    // The list is cleared so the check below sees only what this write-back asked for.
    mpMain->mastrPendingUpdate.clear();
    trimCopy->SyncSrcFromBuffer(mpBox);
    EXPECT_NE(wxJoin(mpMain->mastrPendingUpdate, ',').Find("VIEW3D"), wxNOT_FOUND);
    trimCopy->mCYRange.SetBodyFromData("0.25 0.75");
    from = (size_t)Undo()->mCurrent;
    trimCopy->SyncSrcFromBuffer(mpBox);
    EXPECT_EQ(Pairs(from).size(), 2u);  // both ends of the y range
    EXPECT_EQ(trim->GetPCParamGroup("Y Min/Max")->GetStrValues(0, false), "0.25 0.75");
    // The smooth switch set by the earlier write-back keeps its value.
    EXPECT_TRUE(trim->mCSmooth.GetBodyBOOL());
}

}  // namespace
