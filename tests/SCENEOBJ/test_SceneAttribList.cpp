// The attribute lists of a scene object: look-ups, validity switches, the delete and move
// commands with their texts, their executing lines and the modifier pass.
#include <gtest/gtest.h>

#include <vector>

#include "PARAMETER/ParamTestKeys.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SceneFixture.h"

namespace {

// A modifier as the modifier classes build one: "Validity=" after "Shy=", tagged for its object.
struct TestModifier : Attribute_cls {
    // "Validity=" defaults to "1". Tagging follows it, and then a one-member Amount group is added
    // at 1.0.
    TestModifier(const wxString& cls, const wxString& name, const wxString& owner) : Attribute_cls(cls, name)
    {
        mCConfList.Add(&mCValidity, "Validity=", "1", "");
        SetConfListTagForSceneObjAttribute(name, owner);
        AddOneDimParam("Amount", "a", 1.0);
    }
    // The conf list holds only this member's address, so the item lives exactly as long as the
    // modifier.
    ConfItemBOOL_cls mCValidity;
};

class SceneAttribList : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        mpBox = Add("Primitive_cls", "Box");
        ASSERT_NE(mpBox, nullptr);
        // The box's own material stands aside: these tests place their attributes themselves.
        mpOwnMaterial = mpBox->mLpCAttribute.front();
        mpBox->mLpCAttribute.pop_front();
    }
    void TearDown() override
    {
        // The fixture's teardown runs first; the material that was set aside is freed afterwards.
        SceneFixture::TearDown();
        Attribute_cls::Delete(mpOwnMaterial);
    }
    // The attribute goes straight to the front of the list, with no command, so it leaves no undo
    // pair or after-math entry.
    Attribute_cls* AddFront(const wxString& cls, const wxString& name)
    {
        Attribute_cls* a = new Attribute_cls(cls, name);
        a->SetConfListTagForSceneObjAttribute(name, "Box");
        mpBox->mLpCAttribute.push_front(a);
        return a;
    }
    void AddModifiers(std::initializer_list<const char*> names)
    {
        // Each ProcNewModifier call posts a "ModifierChange Box" after-math entry, as the first
        // case shows.
        for (const char* n : names) mpBox->ProcNewModifier(new TestModifier("Tracking_cls", n, "Box"));
    }
    wxString Names() { return wxJoin(mpBox->GetAstrAttribList(), ','); }
    // This lists the undo entries from `from` onward as "undo | do" texts.
    std::vector<wxString> Pairs(size_t from = 0) { return hvtest::UndoPairs(Undo(), from); }
    SceneObj_cls* mpBox = nullptr;
    Attribute_cls* mpOwnMaterial = nullptr;
};

TEST_F(SceneAttribList, LookUpsCountMatchesAndBoundIndices)
{
    // The index where modifiers begin is 0 with an empty list and 1 once a material leads.
    EXPECT_EQ(mpBox->GetIndexModifierInit(), 0);
    Attribute_cls* material = AddFront("Material_cls", "Material");
    EXPECT_EQ(mpBox->GetIndexModifierInit(), 1);
    AfterMath().clear();
    // Two modifiers with the same name are accepted here. GetPCAttribute's second argument picks
    // between them.
    AddModifiers({"T", "T"});
    mpBox->ProcNewDProc(new TestModifier("StreamFiltering_cls", "F", "Box"));
    EXPECT_EQ(AfterMath(), (std::vector<wxString>{"ModifierChange Box", "ModifierChange Box", "DataProcChange Box"}));

    EXPECT_EQ(Names(), "Material,T,T");
    Attribute_cls* second = mpBox->GetPCAttribute("T", 1);
    EXPECT_NE(mpBox->GetPCAttribute("T", 0), second);
    EXPECT_EQ(mpBox->GetPCAttribute("T", 2), nullptr);
    EXPECT_EQ(mpBox->GetPCAttributeFromAttribName("Tracking_cls", 1), second);
    EXPECT_EQ(mpBox->GetNumAttribute("Tracking_cls"), 2);
    // The index counts the whole list: Material 0, first T 1, second T 2.
    EXPECT_EQ(mpBox->GetIndexModifier(second), 2);
    EXPECT_EQ(mpBox->GetPCAttributeFromIndex(0), material);
    // Out-of-range indices, both above and below, give null and end().
    for (int bad : {3, -1}) {
        EXPECT_EQ(mpBox->GetPCAttributeFromIndex(bad), nullptr);
        EXPECT_TRUE(mpBox->GetIterAttributeFromIndex(bad) == mpBox->mLpCAttribute.end());
    }
    // Only "F" sits in the data-processor list, at 0, so index 1 is already out of range.
    EXPECT_EQ(mpBox->GetPCDataProcFromIndex(1), nullptr);
    EXPECT_EQ(mpBox->GetPCDataProcFromIndex(-1), nullptr);
    EXPECT_TRUE(mpBox->IsDataProcClsExist("StreamFiltering_cls"));
    // "F" lives in the data-processor list, so the attribute search does not find it.
    EXPECT_FALSE(mpBox->IsAttributeExist("F"));
    EXPECT_EQ(mpBox->GetPCItemInAttrib("T", "Validity=")->GetBodySTR(), "1");
    EXPECT_FALSE(mpBox->IsAttributesTimeDepend());
    hvtest::SetKeys(mpBox->GetPCDataProc("F", 0)->GetPCParamGroup("Amount")->mVCParameter[0], {{0, 1, 1, 1}});
    // A key on a data processor's member is enough to make the attributes time-dependent.
    EXPECT_TRUE(mpBox->IsAttributesTimeDepend());

    EXPECT_FALSE(SceneObj_cls::IsAttributeModifier("ColorCurve_cls"));
    EXPECT_FALSE(SceneObj_cls::IsAttributeModifier("CameraProp_cls"));
    // Only the listed non-modifier classes are refused. An unknown class name counts as a
    // modifier.
    EXPECT_TRUE(SceneObj_cls::IsAttributeModifier("NoSuchClass_cls"));
    // A renamed object re-tags its attributes.
    Read("SceneObjCtrl::Rename::Box::To::Cube\n");
    // Renaming Box to Cube rewrites the modifier's tag from "SceneObj::Box::T" to
    // "SceneObj::Cube::T".
    EXPECT_EQ(second->mCConfList.mstrTag, "SceneObj::Cube::T");
}

TEST_F(SceneAttribList, ValidityToggleIsOnePairOrNothing)
{
    AddModifiers({"T"});
    mpBox->ProcNewDProc(new TestModifier("ParticleMerge_cls", "M", "Box"));
    // Setting the value it already holds records nothing.
    mpBox->SetModifierValidityCommand("T", true);
    EXPECT_TRUE(Pairs().empty());
    mpBox->SetModifierValidityCommand("T", false);
    // One pair is recorded, with undo on the left restoring Validity=1 and do on the right setting
    // Validity=0.
    EXPECT_EQ(Pairs(), (std::vector<wxString>{"ConfItemList::Begin::SceneObj::Box::T\nValidity=1\nConfItemList::End | "
                                              "ConfItemList::Begin::SceneObj::Box::T\nValidity=0\nConfItemList::End"}));
    EXPECT_FALSE(mpBox->GetPCItemInAttrib("T", "Validity=")->GetBodyBOOL());
    Undo()->Undo();
    EXPECT_TRUE(mpBox->GetPCItemInAttrib("T", "Validity=")->GetBodyBOOL());
    // The data-processor variant searches the data-processor list by name.
    mpBox->SetDataProcValidityCommand("M", false);
    EXPECT_FALSE(mpBox->GetPCDataProc("M", 0)->GetPCItem("Validity=")->GetBodyBOOL());
}

TEST_F(SceneAttribList, DeleteRecordsItsPositionOnlyWhenNotLast)
{
    AddFront("Material_cls", "Material");
    AddModifiers({"A", "B", "C"});
    // B sits at index 2 (Material, A, B), so its undo moves it back to 2. The block also carries
    // its serialized settings and its re-creation.
    mpBox->DeleteModifierCommand("B");
    const std::vector<wxString> pairs = Pairs();
    ASSERT_EQ(pairs.size(), 5u);
    EXPECT_EQ(pairs[0], "CloseBlock::ModifierDelete | OpenBlock::ModifierDelete");
    EXPECT_EQ(pairs[1], "SceneObjCtrl::Obj::Box::Move::Modifier::B::To::2 | SceneObjCtrl::Obj::Box::Skip");
    EXPECT_TRUE(pairs[2].StartsWith("SceneObjCtrl::Obj::Box::ReadAttribute::Tracking_cls::B::Begin\n"));
    EXPECT_TRUE(pairs[2].EndsWith("ReadAttribute::End | SceneObjCtrl::Obj::Box::Skip"));
    EXPECT_EQ(pairs[3], "SceneObjCtrl::Obj::Box::New::Modifier::Tracking_cls::B | SceneObjCtrl::Obj::Box::Delete::Modifier::B");
    EXPECT_EQ(Names(), "Material,A,C");
    EXPECT_EQ(AfterMath().back(), "ModifierChange Box");
    // The deleted member's own after-math entry comes just before the list-change entry.
    EXPECT_EQ(AfterMath()[AfterMath().size() - 2], "DeleteModifier Box::B");

    mpBox->DeleteModifierCommand("C");
    // C is last at deletion, so the move pair is left out and 4 entries remain instead of 5.
    EXPECT_EQ(Pairs(5).size(), 4u);  // the last one needs no position

    // Data processors count their own list only.
    mpBox->ProcNewDProc(new TestModifier("StreamFiltering_cls", "F1", "Box"));
    mpBox->ProcNewDProc(new TestModifier("StreamSetAlpha_cls", "F2", "Box"));
    // The five and four entries above put this delete's pairs at index 9. F1 is first in the
    // data-processor list, so its position is 0 whatever the attribute list holds.
    mpBox->DeleteDataProcCommand("F1");
    EXPECT_EQ(Pairs(9)[0], "CloseBlock::DProcDelete | OpenBlock::DProcDelete");
    EXPECT_EQ(Pairs(9)[1], "SceneObjCtrl::Obj::Box::Move::DataProc::F1::To::0 | SceneObjCtrl::Obj::Box::Skip");
}

TEST_F(SceneAttribList, NonModifiersAreNotDeletedThroughTheModifierCommand)
{
    AddFront("ColorCurve_cls", "Curve");
    AddFront("Material_cls", "Material");
    mpBox->DeleteModifierCommand("Material");
    mpBox->DeleteModifierCommand("Curve");
    // The command skips the material and the curve and records nothing for either.
    EXPECT_TRUE(Undo()->mVstrDo.empty());
    EXPECT_EQ(Names(), "Material,Curve");
    // A delete line still takes any attribute by name.
    Read("SceneObjCtrl::Obj::Box::Delete::Modifier::Material\n");
    EXPECT_EQ(Names(), "Curve");
    EXPECT_EQ(AfterMath().back(), "ModifierChange Box");
    EXPECT_FALSE(mpBox->ProcDelete("Modifier", "Material"));
    EXPECT_FALSE(mpBox->ProcDelete("Other", "Curve"));
    // The "ColorCurve" kind removes the curve and posts its own after-math entry. Other kinds
    // fail, as does the material, which is already gone.
    EXPECT_TRUE(mpBox->ProcDelete("ColorCurve", "Curve"));
    EXPECT_EQ(AfterMath().back(), "ColorCurveChange Box");
}

TEST_F(SceneAttribList, MovesAsTheirTable)
{
    AddFront("Material_cls", "Material");
    AddModifiers({"A", "B", "C", "D"});
    struct Case {
        const char* name;
        int k;
        const char* order;
        // Each case gives the order after the move and how the recorded undo line ends. Counts
        // beyond either end clamp to the last or first modifier slot. A move that leaves the order
        // as it was records nothing.
        const char* undoEnd;  // empty: nothing recorded
    } cases[] = {
        {"A", 3, "Material,B,C,A,D", "::To::1"}, {"D", 0, "Material,D,A,B,C", "::To::5"},
        {"B", 1, "Material,A,B,C,D", ""},        {"B", 2, "Material,A,B,C,D", ""},
        {"A", 99, "Material,B,C,D,A", "::To::1"}, {"D", -5, "Material,D,A,B,C", "::To::5"},
    };
    for (const Case& c : cases) {
        Undo()->Clear();
        mpBox->MoveModifierCommand(c.name, c.k);
        EXPECT_EQ(Names(), c.order) << c.name << " " << c.k;
        if (*c.undoEnd) {
            ASSERT_EQ(Pairs().size(), 1u);
            EXPECT_TRUE(Pairs()[0].BeforeFirst('|').Trim().EndsWith(c.undoEnd)) << Pairs()[0];
            // The undo restores the base order before the next case runs.
            Undo()->Undo();
        } else {
            EXPECT_TRUE(Pairs().empty());
        }
        EXPECT_EQ(Names(), "Material,A,B,C,D");
    }
    // Executed lines: any count puts the member at the end; unknown names and materials stay.
    Read("SceneObjCtrl::Obj::Box::Move::Modifier::A::To::99\n");
    EXPECT_EQ(Names(), "Material,B,C,D,A");
    // A count of 0 puts the modifier right after the leading material, not ahead of it.
    EXPECT_TRUE(mpBox->ProcMove("Modifier", "A::To::0"));
    EXPECT_EQ(Names(), "Material,A,B,C,D");
    EXPECT_FALSE(mpBox->ProcMove("Modifier", "Z::To::0"));
    // Unknown names, the material and other kinds are refused.
    EXPECT_FALSE(mpBox->ProcMove("Modifier", "Material::To::3"));
    EXPECT_FALSE(mpBox->ProcMove("Other", "A::To::3"));
    // A count too large for any integer still puts the member at the end.
    EXPECT_TRUE(mpBox->ProcMove("Modifier", "A::To::99999999999999999999"));
    EXPECT_EQ(Names(), "Material,B,C,D,A");
}

TEST_F(SceneAttribList, ModifierPassAndInstances)
{
    // offset translates by (5, 6, 7). scaled has a uniform scale of 2 and a translation of (1, 0,
    // 0).
    const double offset[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    const double scaled[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1};
    double P[16], E[16] = {};
    std::copy(scaled, scaled + 16, P);
    std::copy(offset, offset + 16, mpBox->mModifierMatrix);
    // Without modifiers nothing happens, whatever the index holds.
    mpBox->ProcModifier("TransformRot", E, P);
    EXPECT_TRUE(std::equal(P, P + 16, scaled));

    AddFront("Material_cls", "Material");
    AddModifiers({"Copies"});
    mpBox->mModifierIndex = 1;
    // Only the "TransformRot" kind applies the matrix; any other kind leaves P as it was.
    mpBox->ProcModifier("Other", E, P);
    EXPECT_TRUE(std::equal(P, P + 16, scaled));
    mpBox->ProcModifier("TransformRot", E, P);
    // P * offset: the offset is scaled by P's 2 and moved by its translation.
    EXPECT_EQ(P[12], 11);
    EXPECT_EQ(P[13], 12);
    EXPECT_EQ(P[14], 14);
    // The matrix is reset to the identity, with the translation at 0 and the corner at 1.
    mpBox->ClearModifierMatrix();
    EXPECT_EQ(mpBox->mModifierMatrix[12], 0);
    EXPECT_EQ(mpBox->mModifierMatrix[15], 1);

    // The caller owns the returned instances. A visible box yields one instance for itself, at
    // modifier index 0.
    std::vector<SceneObjInstance_cls*> instances = mpBox->GetVNewPCInstance();
    ASSERT_EQ(instances.size(), 1u);
    EXPECT_EQ(instances[0]->mpCObj, mpBox);
    EXPECT_EQ(instances[0]->mInstanceModifierIndex, 0);
    delete instances[0];
    mpBox->mCVisible.SetBodyFromData("0");
    // A hidden box yields no instance, while the hidden light source still yields one.
    EXPECT_TRUE(mpBox->GetVNewPCInstance().empty());
    SceneObj_cls* light = Add("LightSource_cls", "Lamp");
    light->mCVisible.SetBodyFromData("0");
    instances = light->GetVNewPCInstance();
    EXPECT_EQ(instances.size(), 1u);
    for (SceneObjInstance_cls* i : instances) delete i;
}

TEST_F(SceneAttribList, TargetsAndModifierKeysReachTheObject)
{
    AddModifiers({"T"});
    TestModifier* t = static_cast<TestModifier*>(mpBox->GetPCAttribute("T", 0));
    // The target is looked up by object name through the "Target=" item; with no such item, or an
    // unknown name, the result is null.
    EXPECT_EQ(t->GetPCTargetSceneObj(), nullptr);  // no "Target=" item
    ConfItemSTR_cls target;
    t->mCConfList.Add(&target, "Target=", "Box", "");
    EXPECT_EQ(t->GetPCTargetSceneObj(), mpBox);
    target.SetBodyFromData("Nobody");
    EXPECT_EQ(t->GetPCTargetSceneObj(), nullptr);
    // The local item is removed before it goes out of scope, so the list keeps no address to it.
    t->mCConfList.mVpCItem.pop_back();

    // A value equal to the current one records nothing. A changed value records one SetValue line
    // on key 0 and applies it.
    t->SyncronizeParamForModifier("Amount", {1.0f}, mpBox);
    EXPECT_TRUE(Pairs().empty());
    t->SyncronizeParamForModifier("Amount", {2.5f}, mpBox);
    ASSERT_EQ(Pairs().size(), 1u);
    EXPECT_TRUE(Pairs()[0].EndsWith("SceneObjCtrl::Obj::Box::T::Amount::a::Key::0::SetValue::2.5"));
    EXPECT_DOUBLE_EQ(t->GetPCParamGroup("Amount")->mVCParameter[0].GetValue(0), 2.5);
}

TEST_F(SceneAttribList, FactoryMakesEveryClassAndOnlyThose)
{
    const char* modifiers[] = {"Tracking_cls",          "ArrayCopy_cls",     "ModifyApparentSize_cls",
                               "ModifyParticleSize_cls", "NestedVolume_cls", "ParticleBoolean_cls",
                               "ParticleFiltering_cls", "ParticleTweak_cls", "Trimming_cls",
                               "TexSpaceMod_cls",       "SequenceRemap_cls", "VolumeMask_cls",
                               "VolumeCoord_cls"};
    const char* dataProcs[] = {"VolumeBoolean_cls",   "VolumeDownsize_cls", "ParticleDownsizing_cls",
                               "ParticleExclude_cls", "ParticleMerge_cls",  "StreamFiltering_cls",
                               "StreamSetAlpha_cls",  "StreamTransform_cls"};
    // The names M0 to M12 go to the modifiers, and the counter carries on into D13 to D20 for the
    // data processors.
    int i = 0;
    for (const char* cls : modifiers) {
        const wxString name = wxString::Format("M%d", i++);
        Read("SceneObjCtrl::Obj::Box::New::Modifier::" + wxString(cls) + "::" + name + "\n");
        Attribute_cls* made = mpBox->mLpCAttribute.back();
        EXPECT_EQ(made->GetStrAttributeName(), cls);
        EXPECT_EQ(made->GetStrName(), name);
        EXPECT_EQ(made->mCConfList.mstrTag, "SceneObj::Box::" + name) << cls;
        EXPECT_EQ(made->GetPCItem("Validity=")->GetBodySTR(), "1") << cls;
        // A modifier class is refused as a data processor.
        EXPECT_FALSE(mpBox->ProcNew("DataProc", wxString(cls) + "::X")) << cls;
    }
    for (const char* cls : dataProcs) {
        EXPECT_TRUE(mpBox->ProcNew("DataProc", wxString(cls) + wxString::Format("::D%d", i++))) << cls;
        EXPECT_EQ(mpBox->mLpCDataProc.back()->GetStrAttributeName(), cls);
    }
    // 13 modifiers and 8 data processors are made. The box's own material was set aside, so the
    // attribute list holds the modifiers alone.
    EXPECT_EQ(mpBox->mLpCAttribute.size(), 13u);
    EXPECT_EQ(mpBox->mLpCDataProc.size(), 8u);
    // A name taken by a modifier or a data processor (only a damaged text repeats one) makes
    // nothing: no command could tell the two apart.
    EXPECT_FALSE(mpBox->ProcNew("Modifier", "Tracking_cls::M0"));
    // D13 is taken in the data-processor list, so the modifier list refuses it too, and "M1" is
    // refused the other way round.
    EXPECT_FALSE(mpBox->ProcNew("Modifier", "Tracking_cls::D13"));
    EXPECT_FALSE(mpBox->ProcNew("DataProc", "ParticleMerge_cls::M1"));
    EXPECT_EQ(mpBox->GetNumAttribute("Tracking_cls"), 1);

    // Refused lines include non-modifier classes, unknown classes, unknown kinds, an empty name,
    // an extra name part and stray colons.
    const char* refused[][2] = {{"Modifier", "CameraProp_cls::Cam"},    {"Modifier", "Foo_cls::F"},
                                {"ColorCurve", "Curve"},                {"MaterialParticle_cls", "M"},
                                {"Modifier", "MaterialParticle_cls::M"}, {"Foo", "Tracking_cls::T"},
                                {"Modifier", "Tracking_cls::"},         {"Modifier", "Tracking_cls::A::B"},
                                {"Modifier", "Tracking_cls::A:"},       {"DataProc", "ParticleMerge_cls:::A"}};
    for (auto& line : refused) EXPECT_FALSE(mpBox->ProcNew(line[0], line[1])) << line[0] << " " << line[1];
    EXPECT_EQ(mpBox->mLpCAttribute.size(), 13u);
    EXPECT_EQ(mpBox->mLpCDataProc.size(), 8u);
    // Deleting the object deletes all 21 through their base (checked under the sanitizers).
}

TEST_F(SceneAttribList, AddTakesAFreeNameAndUndoRedoRoundTrips)
{
    // "Tracking" is taken in the data-processor list, and ProcNew records no undo entry.
    mpBox->ProcNew("DataProc", "ParticleMerge_cls::Tracking");
    mpBox->AddModifierCommand("Tracking_cls", "Tracking");
    // Free-name numbering checks both lists, so the modifier becomes "Tracking.001" and the next
    // data processor "Tracking.002".
    EXPECT_EQ(Pairs(), (std::vector<wxString>{"SceneObjCtrl::Obj::Box::Delete::Modifier::Tracking.001 | "
                                              "SceneObjCtrl::Obj::Box::New::Modifier::Tracking_cls::Tracking.001"}));
    EXPECT_EQ(Names(), "Tracking.001");
    mpBox->AddDataProcCommand("VolumeDownsize_cls", "Tracking");
    EXPECT_TRUE(mpBox->IsDataProcExist("Tracking.002"));
    while (Undo()->mCurrent > 0) Undo()->Undo();
    EXPECT_EQ(Names(), "");
    // Undoing everything removes both added members. The data processor made through ProcNew
    // stays, since it recorded nothing.
    EXPECT_EQ(mpBox->mLpCDataProc.size(), 1u);
    while (Undo()->mCurrent < (int)Undo()->mVstrDo.size()) Undo()->Redo();
    EXPECT_EQ(Names(), "Tracking.001");
    EXPECT_EQ(mpBox->mLpCDataProc.size(), 2u);
}

TEST_F(SceneAttribList, UndoOfADeleteRestoresPlaceAndSettings)
{
    AddFront("Material_cls", "Material");
    for (const char* line : {"Tracking_cls::A", "SequenceRemap_cls::B", "TexSpaceMod_cls::C"})
        EXPECT_TRUE(mpBox->ProcNew("Modifier", line));
    Attribute_cls* b = mpBox->GetPCAttribute("B", 0);
    // B's validity, its repeat flag and its Remap keys are changed so the restored copy can be
    // told apart from a fresh one.
    b->GetPCItem("Validity=")->SetBodyFromData("0");
    b->GetPCItem("Repeat=")->SetBodyFromData("1");
    hvtest::SetKeys(b->GetPCParamGroup("Remap")->mVCParameter[0], {{0, 0, 1, 1}, {1, 24, 1, 1}});
    wxString before;
    b->Serialize(before);

    mpBox->DeleteModifierCommand("B");
    EXPECT_EQ(Names(), "Material,A,C");
    Undo()->Undo();
    EXPECT_EQ(Names(), "Material,A,B,C");
    wxString after;
    mpBox->GetPCAttribute("B", 0)->Serialize(after);
    // After undo the serialized text matches exactly, and B is back between A and C.
    EXPECT_EQ(after, before);
    Undo()->Redo();
    EXPECT_EQ(Names(), "Material,A,C");
}

TEST_F(SceneAttribList, PropertiesBlockRecreatesModifiersInOrder)
{
    EXPECT_TRUE(mpBox->ProcNew("Modifier", "SequenceRemap_cls::Remap"));
    EXPECT_TRUE(mpBox->ProcNew("Modifier", "Tracking_cls::Aim"));
    EXPECT_TRUE(mpBox->ProcNew("DataProc", "VolumeDownsize_cls::Down"));
    mpBox->GetPCAttribute("Aim", 0)->GetPCItem("Validity=")->SetBodyFromData("0");
    // Deleting the box and reading the text back must recreate the same modifiers, data processors
    // and settings.
    const wxString text = SceneText();
    Read("SceneObjCtrl::Delete::Box\n");
    ASSERT_EQ(Obj("Box"), nullptr);
    Read(text);
    SceneObj_cls* box = Obj("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(wxJoin(box->GetAstrAttribList(), ','), "Material,Remap,Aim");  // its own material first
    EXPECT_FALSE(box->GetPCItemInAttrib("Aim", "Validity=")->GetBodyBOOL());
    EXPECT_TRUE(box->IsDataProcExist("Down"));
    // The re-read scene writes back exactly the text it was read from.
    EXPECT_EQ(SceneText(), text);
}

}  // namespace
