/*
 * Tests an object's two attribute lists: modifiers, with materials in front, in mLpCAttribute, and
 * data processors in mLpCDataProc. ProcNew makes entries from "Class::Name" lines, and lookups go
 * by name, class or index. The *Command methods record do/undo pairs, and the Proc* methods
 * execute such lines. The fixture routes hvtest::AttribRoute to its TestAttribObj "Box", clearing
 * it before and after each test. AddMaterial puts a material at the front, as object construction
 * does. UndoAll and RedoAll walk the undo manager's current index to either end.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CORE/RegistryFixture.h"
#include "MODIFIER/clsModifierBase.h"
#include "PARAMETER/ParamTestKeys.h"
#include "SCENEOBJ/AttribTestReceiver.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsAttributeList.h"
#include "TIME/clsUndoManager.h"
#include "support/LogCapture.h"

namespace {

class AttributeListTest : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        mpUndo = ClassProvider_cls::GetPCUndo();
        hvtest::AttribRoute().Clear();
        hvtest::AttribRoute().objects.push_back(&mObj);
    }
    void TearDown() override
    {
        hvtest::AttribRoute().Clear();
        RegistryFixture::TearDown();
    }
    // A material in front, as an object's constructor adds one.
    Attribute_cls* AddMaterial(const wxString& name = "Material")
    {
        Attribute_cls* material = new Attribute_cls("Material_cls", name);
        material->SetConfListTagForSceneObjAttribute(name, "Box");
        // Pushing to the front keeps materials ahead of modifiers, so GetIndexModifierInit counts
        // past them: 0 with none, 1 after one material.
        mObj.mLpCAttribute.push_front(material);
        return material;
    }
    wxArrayString Names() { return mObj.GetAstrAttribList(); }
    std::vector<wxString> Pairs(size_t from = 0) { return hvtest::UndoPairs(mpUndo, from); }
    void UndoAll()
    {
        while (mpUndo->mCurrent > 0) mpUndo->Undo();
    }
    void RedoAll()
    {
        while (mpUndo->mCurrent < (int)mpUndo->mVstrDo.size()) mpUndo->Redo();
    }
    UndoManager_cls* mpUndo = nullptr;
    hvtest::TestAttribObj mObj{"Box"};
};

wxArrayString List(std::initializer_list<const char*> names)
{
    wxArrayString out;
    for (const char* n : names) out.Add(n);
    return out;
}

TEST_F(AttributeListTest, LookUpsCountMatchesAndBoundIndices)
{
    EXPECT_EQ(mObj.GetIndexModifierInit(), 0);
    Attribute_cls* material = AddMaterial();
    EXPECT_EQ(mObj.GetIndexModifierInit(), 1);
    EXPECT_TRUE(mObj.ProcNew("Modifier", "Tracking_cls::T"));
    EXPECT_TRUE(mObj.ProcNew("Modifier", "Tracking_cls::T"));
    EXPECT_TRUE(mObj.ProcNew("DataProc", "StreamFiltering_cls::F"));

    // Names lists mLpCAttribute only: the data processor F is absent, while the two modifiers
    // named T are both kept.
    EXPECT_EQ(Names(), List({"Material", "T", "T"}));
    EXPECT_EQ(mObj.GetIndexModifierInit(), 1);
    // The second argument picks among same-named entries from 0, so 2 is past both T's and gives
    // null.
    Attribute_cls* first = mObj.GetPCAttribute("T", 0);
    Attribute_cls* second = mObj.GetPCAttribute("T", 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(mObj.GetPCAttribute("T", 2), nullptr);
    EXPECT_EQ(mObj.GetPCAttributeFromAttribName("Tracking_cls", 1), second);
    EXPECT_EQ(mObj.GetNumAttribute("Tracking_cls"), 2);
    // The index counts the material: Material is 0, the first T is 1 and the second T is 2.
    EXPECT_EQ(mObj.GetIndexModifier(second), 2);
    EXPECT_EQ(mObj.GetPCAttributeFromIndex(0), material);
    // An index out of range on either side gives null, and the iterator form gives end().
    EXPECT_EQ(mObj.GetPCAttributeFromIndex(3), nullptr);
    EXPECT_EQ(mObj.GetPCAttributeFromIndex(-1), nullptr);
    EXPECT_TRUE(mObj.GetIterAttributeFromIndex(3) == mObj.mLpCAttribute.end());
    // The data processor list holds only F, at 0, so index 1 gives null.
    EXPECT_EQ(mObj.GetPCDataProcFromIndex(1), nullptr);
    EXPECT_EQ(mObj.GetPCDataProcFromIndex(-1), nullptr);
    EXPECT_TRUE(mObj.IsDataProcClsExist("StreamFiltering_cls"));
    // IsAttributeExist looks only in the modifier list, so the data processor F is not found.
    EXPECT_FALSE(mObj.IsAttributeExist("F"));
    // The new modifier is tagged for its object and switched on.
    EXPECT_EQ(first->mCConfList.mstrTag, "SceneObj::Box::T");
    EXPECT_EQ(mObj.GetPCItemInAttrib("T", "Validity=")->GetBodySTR(), "1");

    EXPECT_FALSE(AttributeList_cls::IsAttributeModifier("ColorCurve_cls"));
    EXPECT_FALSE(AttributeList_cls::IsAttributeModifier("CameraProp_cls"));
    // IsAttributeModifier turns down the listed non-modifier classes; any other name, even an
    // unknown one, counts as a modifier.
    EXPECT_TRUE(AttributeList_cls::IsAttributeModifier("NoSuchClass_cls"));
}

TEST_F(AttributeListTest, FactoryMakesEveryClassAndOnlyThose)
{
    const char* modifiers[] = {"Tracking_cls",        "ArrayCopy_cls",      "ModifyApparentSize_cls",
                               "ModifyParticleSize_cls", "NestedVolume_cls", "ParticleBoolean_cls",
                               "ParticleFiltering_cls", "ParticleTweak_cls", "Trimming_cls",
                               "TexSpaceMod_cls",     "SequenceRemap_cls",  "VolumeMask_cls",
                               "VolumeCoord_cls"};
    const char* dataProcs[] = {"VolumeBoolean_cls",  "VolumeDownsize_cls",  "ParticleDownsizing_cls",
                               "ParticleExclude_cls", "ParticleMerge_cls",  "StreamFiltering_cls",
                               "StreamSetAlpha_cls", "StreamTransform_cls"};
    int i = 0;
    for (const char* cls : modifiers) {
        // The counter i gives every new entry a distinct name.
        EXPECT_TRUE(mObj.ProcNew("Modifier", wxString(cls) + "::M" + wxString::Format("%d", i++))) << cls;
        EXPECT_EQ(mObj.mLpCAttribute.back()->GetStrAttributeName(), cls);
        // A modifier class is refused on the data processor side.
        EXPECT_FALSE(mObj.ProcNew("DataProc", wxString(cls) + "::X")) << cls;
    }
    for (const char* cls : dataProcs) {
        EXPECT_TRUE(mObj.ProcNew("DataProc", wxString(cls) + "::D" + wxString::Format("%d", i++))) << cls;
        EXPECT_EQ(mObj.mLpCDataProc.back()->GetStrAttributeName(), cls);
    }
    EXPECT_EQ(mObj.mLpCAttribute.size(), 13u);
    EXPECT_EQ(mObj.mLpCDataProc.size(), 8u);

    hvtest::LogCapture log;
    // The refused lines are: non-modifier classes, an unknown class, an unknown list name, an
    // empty name, and a name with an extra part.
    const char* refused[][2] = {{"Modifier", "CameraProp_cls::Cam"},   {"Modifier", "Foo_cls::F"},
                                {"ColorCurve", "Curve"},               {"MaterialParticle_cls", "M"},
                                {"Modifier", "MaterialParticle_cls::M"}, {"Foo", "Tracking_cls::T"},
                                {"Modifier", "Tracking_cls::"},        {"Modifier", "Tracking_cls::A::B"}};
    for (auto& line : refused) EXPECT_FALSE(mObj.ProcNew(line[0], line[1])) << line[0] << " " << line[1];
    EXPECT_EQ(mObj.mLpCAttribute.size(), 13u);
    // The lists' destructor deletes all 21 classes through their base (checked under ASan).
}

TEST_F(AttributeListTest, AddTakesAFreeNameAndUndoes)
{
    // The data processor already takes "Tracking", so the modifier gets "Tracking.001" and the
    // next data processor "Tracking.002". The free-name search covers both lists.
    mObj.ProcNew("DataProc", "ParticleMerge_cls::Tracking");
    mObj.AddModifierCommand("Tracking_cls", "Tracking");
    EXPECT_EQ(Pairs(), (std::vector<wxString>{"SceneObjCtrl::Obj::Box::Delete::Modifier::Tracking.001 | "
                                              "SceneObjCtrl::Obj::Box::New::Modifier::Tracking_cls::Tracking.001"}));
    EXPECT_EQ(Names(), List({"Tracking.001"}));
    mObj.AddDataProcCommand("VolumeDownsize_cls", "Tracking");
    EXPECT_TRUE(mObj.IsDataProcExist("Tracking.002"));
    // Undo removes only the two command-made entries. The data processor made by ProcNew was never
    // recorded, so it stays.
    UndoAll();
    EXPECT_TRUE(mObj.mLpCAttribute.empty());
    EXPECT_EQ(mObj.mLpCDataProc.size(), 1u);
    RedoAll();
    EXPECT_EQ(Names(), List({"Tracking.001"}));
    EXPECT_EQ(mObj.mLpCDataProc.size(), 2u);
}

TEST_F(AttributeListTest, DeleteRecordsPositionOnlyWhenNotLastAndUndoRestoresAll)
{
    AddMaterial();
    for (const char* line : {"Tracking_cls::A", "ArrayCopy_cls::B", "TexSpaceMod_cls::C"})
        mObj.ProcNew("Modifier", line);
    Attribute_cls* b = mObj.GetPCAttribute("B", 0);
    // B is changed from its defaults, so the restored text can show its whole state came back.
    b->GetPCItem("Validity=")->SetBodyFromData("0");
    b->mCShy.SetBodyFromData("1");
    wxString before;
    b->Serialize(before);

    mObj.DeleteModifierCommand("B");
    const std::vector<wxString> pairs = Pairs();
    // Deleting B, which is not last, records five pairs: block markers, a move back to position 2,
    // the saved attribute text, and the new/delete pair.
    ASSERT_EQ(pairs.size(), 5u);
    EXPECT_EQ(pairs[0], "CloseBlock::ModifierDelete | OpenBlock::ModifierDelete");
    // Position 2 is B's place in the full list: Material 0, A 1, B 2.
    EXPECT_EQ(pairs[1], "SceneObjCtrl::Obj::Box::Move::Modifier::B::To::2 | SceneObjCtrl::Obj::Box::Skip");
    EXPECT_TRUE(pairs[2].StartsWith("SceneObjCtrl::Obj::Box::ReadAttribute::ArrayCopy_cls::B::Begin\n"));
    EXPECT_TRUE(pairs[2].EndsWith("ReadAttribute::End | SceneObjCtrl::Obj::Box::Skip"));
    EXPECT_EQ(pairs[3], "SceneObjCtrl::Obj::Box::New::Modifier::ArrayCopy_cls::B | "
                        "SceneObjCtrl::Obj::Box::Delete::Modifier::B");
    // The last one needs no position.
    mObj.DeleteModifierCommand("C");
    // C is last, so the move pair is left out and four pairs remain.
    EXPECT_EQ(Pairs(5).size(), 4u);
    EXPECT_EQ(Names(), List({"Material", "A"}));

    // Each Undo reverses one whole delete, block included.
    mpUndo->Undo();
    EXPECT_EQ(Names(), List({"Material", "A", "C"}));
    mpUndo->Undo();
    EXPECT_EQ(Names(), List({"Material", "A", "B", "C"}));
    wxString after;
    mObj.GetPCAttribute("B", 0)->Serialize(after);
    // The restored B serializes exactly as it did before the delete, Validity and Shy included.
    EXPECT_EQ(after, before);
}

TEST_F(AttributeListTest, DataProcDeleteDependsOnItsOwnListOnly)
{
    mObj.ProcNew("Modifier", "Tracking_cls::T");
    mObj.ProcNew("DataProc", "StreamFiltering_cls::F1");
    mObj.ProcNew("DataProc", "StreamSetAlpha_cls::F2");
    mObj.DeleteDataProcCommand("F1");
    // F1's position, 0, is counted in the data processor list alone; the modifier T does not shift
    // it.
    EXPECT_EQ(Pairs().size(), 5u);
    EXPECT_EQ(Pairs()[0], "CloseBlock::DProcDelete | OpenBlock::DProcDelete");
    EXPECT_EQ(Pairs()[1], "SceneObjCtrl::Obj::Box::Move::DataProc::F1::To::0 | SceneObjCtrl::Obj::Box::Skip");
    mpUndo->Undo();
    EXPECT_EQ(mObj.GetPCDataProcFromIndex(0)->GetStrName(), "F1");
    EXPECT_EQ(mObj.mLpCDataProc.size(), 2u);
}

TEST_F(AttributeListTest, NonModifiersAreNotDeletedThroughTheModifierCommand)
{
    hvtest::LogCapture log;
    AddMaterial();
    // Material is not a modifier, so the command records nothing and the material stays.
    mObj.DeleteModifierCommand("Material");
    EXPECT_TRUE(mpUndo->mVstrDo.empty());
    EXPECT_EQ(Names(), List({"Material"}));
    // The executing side still takes any attribute by name.
    EXPECT_TRUE(mObj.ProcDelete("Modifier", "Material"));
    EXPECT_TRUE(mObj.mLpCAttribute.empty());
    // A second delete finds nothing to remove, and an unknown list name is refused.
    EXPECT_FALSE(mObj.ProcDelete("Modifier", "Material"));
    EXPECT_FALSE(mObj.ProcDelete("Other", "Material"));
}

TEST_F(AttributeListTest, MovesAsTheirTable)
{
    AddMaterial();
    for (const char* name : {"A", "B", "C", "D"}) mObj.ProcNew("Modifier", wxString("Tracking_cls::") + name);
    struct Case {
        const char* name;
        int k;
        std::initializer_list<const char*> order;
        const char* undoEnd;  // empty: nothing recorded
    } cases[] = {
        {"A", 3, {"Material", "B", "C", "A", "D"}, "::To::1"},
        {"D", 0, {"Material", "D", "A", "B", "C"}, "::To::5"},
        {"B", 1, {"Material", "A", "B", "C", "D"}, ""},
        {"B", 2, {"Material", "A", "B", "C", "D"}, ""},
        {"A", 99, {"Material", "B", "C", "D", "A"}, "::To::1"},
        {"D", -5, {"Material", "D", "A", "B", "C"}, "::To::5"},
    };
    for (const Case& c : cases) {
        mpUndo->Clear();
        mObj.MoveModifierCommand(c.name, c.k);
        EXPECT_EQ(Names(), List(c.order)) << c.name << " " << c.k;
        if (*c.undoEnd) {
            ASSERT_EQ(Pairs().size(), 1u);
            // The undo half is the text before the '|'.
            EXPECT_TRUE(Pairs()[0].BeforeFirst('|').Trim().EndsWith(c.undoEnd)) << Pairs()[0];
            mpUndo->Undo();
        } else {
            EXPECT_TRUE(Pairs().empty());
        }
        EXPECT_EQ(Names(), List({"Material", "A", "B", "C", "D"}));
    }
    // Executed lines: any count puts the member at the end; unknown names and materials stay.
    EXPECT_TRUE(mObj.ProcMove("Modifier", "A::To::99"));
    EXPECT_EQ(Names(), List({"Material", "B", "C", "D", "A"}));
    EXPECT_TRUE(mObj.ProcMove("Modifier", "A::To::0"));
    EXPECT_EQ(Names(), List({"Material", "A", "B", "C", "D"}));
    EXPECT_FALSE(mObj.ProcMove("Modifier", "Z::To::0"));
    // A material cannot be moved by a modifier line.
    EXPECT_FALSE(mObj.ProcMove("Modifier", "Material::To::3"));
    EXPECT_FALSE(mObj.ProcMove("Other", "A::To::3"));
}

TEST_F(AttributeListTest, ValidityToggleIsOnePairOrNothing)
{
    mObj.ProcNew("Modifier", "Tracking_cls::T");
    mObj.ProcNew("DataProc", "ParticleMerge_cls::M");
    // T is already valid, so nothing changes and nothing is recorded.
    mObj.SetModifierValidityCommand("T", true);
    EXPECT_TRUE(Pairs().empty());
    mObj.SetModifierValidityCommand("T", false);
    // Each half rewrites T's list block with just its Validity= item.
    EXPECT_EQ(Pairs(), (std::vector<wxString>{"ConfItemList::Begin::SceneObj::Box::T\nValidity=1\nConfItemList::End | "
                                              "ConfItemList::Begin::SceneObj::Box::T\nValidity=0\nConfItemList::End"}));
    EXPECT_FALSE(mObj.GetPCAttribute("T", 0)->GetPCItem("Validity=")->GetBodyBOOL());
    mpUndo->Undo();
    EXPECT_TRUE(mObj.GetPCAttribute("T", 0)->GetPCItem("Validity=")->GetBodyBOOL());
    mObj.SetDataProcValidityCommand("M", false);
    EXPECT_FALSE(mObj.GetPCDataProc("M", 0)->GetPCItem("Validity=")->GetBodyBOOL());
}

TEST_F(AttributeListTest, ListTextRoundTripsIntoAFreshObject)
{
    AddMaterial();
    mObj.ProcNew("Modifier", "SequenceRemap_cls::Remap");
    mObj.ProcNew("DataProc", "VolumeDownsize_cls::Down");
    mObj.GetPCAttribute("Remap", 0)->GetPCItem("Validity=")->SetBodyFromData("0");
    wxString text;
    mObj.SerializeAttributes(text);
    // Each modifier is written as a New line followed by its ReadAttribute block, and the material
    // is not written at all.
    EXPECT_TRUE(text.StartsWith("New::Modifier::SequenceRemap_cls::Remap\nReadAttribute::SequenceRemap_cls::Remap::"));
    EXPECT_FALSE(text.Contains("Material_cls"));

    hvtest::TestAttribObj copy("Box");
    std::wistringstream in(text.ToStdWstring());
    std::wstring raw;
    // Each line is split at its first "::" into a head and the rest. ReadStrLine gets both along
    // with the stream, so block heads can read the lines that follow.
    while (std::getline(in, raw)) {
        wxString rest(raw);
        wxString head = Parser_cls().PopStrItemFromStrLine(rest, "::");
        copy.ReadStrLine(in, head, rest);
    }
    wxString again;
    copy.SerializeAttributes(again);
    // The fresh object writes identical text, including the data processor and Validity=0.
    EXPECT_EQ(again, text);
}

TEST_F(AttributeListTest, ModifierPassAppliesTheInstanceMatrixAtItsPlace)
{
    // Column-major 4x4 matrices: the offset translates by (5, 6, 7) in entries 12 to 14, and P
    // scales by 2 and moves x by 1.
    const double offset[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    double P[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1};
    double E[16] = {};
    for (int i = 0; i < 16; i++) mObj.mModifierMatrix[i] = offset[i];
    mObj.mModifierIndex = 0;
    const double unchanged[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1};
    // Without modifiers nothing happens, whatever the index holds.
    mObj.ProcModifier("TransformRot", E, P);
    for (int i = 0; i < 16; i++) EXPECT_EQ(P[i], unchanged[i]);

    AddMaterial();
    mObj.ProcNew("Modifier", "ArrayCopy_cls::Copies");
    // Index 1 is the ArrayCopy modifier's place in the list, after the material at 0.
    mObj.mModifierIndex = 1;
    // Only the "TransformRot" pass applies the matrix; any other pass name leaves P as it was.
    mObj.ProcModifier("Other", E, P);
    for (int i = 0; i < 16; i++) EXPECT_EQ(P[i], unchanged[i]);
    mObj.ProcModifier("TransformRot", E, P);
    // P * offset: the offset is scaled by P's 2 and moved by its translation.
    EXPECT_EQ(P[12], 11);
    EXPECT_EQ(P[13], 12);
    EXPECT_EQ(P[14], 14);
    // Clearing sets the translation back to 0 and the last entry to 1, as an identity matrix has
    // them.
    mObj.ClearModifierMatrix();
    EXPECT_EQ(mObj.mModifierMatrix[12], 0);
    EXPECT_EQ(mObj.mModifierMatrix[15], 1);
}

}  // namespace
