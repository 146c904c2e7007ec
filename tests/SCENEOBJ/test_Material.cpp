/*
 * Checks Material_cls and its grid, light and camera relatives on default items and parameter
 * groups, colour getters, block serialization read back through hvtest::ReadBlock, texture
 * sequence naming against real files, syncing of items into undoable key edits, and link
 * resolution between scene objects. MaterialTextureFiles writes its image files into a temporary
 * directory before each test and re-examines the path through SetPath. MaterialCommands fixes the
 * frame range at 100 and routes commands to one attribute, clearing the routes in TearDown.
 * MaterialLinks attaches freshly made materials to objects in a live scene so that links can
 * resolve by object name.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/ModelRegistryFixture.h"
#include "PARAMETER/ParamTestKeys.h"
#include "SCENEOBJ/AttribTestReceiver.h"
#include "SCENEOBJ/BlockTestRead.h"
#include "SCENEOBJ/clsCameraProp.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsMaterialCustomGrid.h"
#include "SCENEOBJ/clsMaterialLight.h"
#include "SIMDATA/clsImageSequence.h"
#include "SceneFixture.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "support/LogCapture.h"
#include "support/TestUtil.h"

namespace {

// Groups lists the param group names in the order the attribute stores them.
wxArrayString Groups(Attribute_cls& a)
{
    wxArrayString names;
    for (ParamGroup_cls* g : a.mVpCParamGroup) names.Add(g->GetStrName());
    return names;
}

wxArrayString List(std::initializer_list<const char*> names)
{
    wxArrayString out;
    for (const char* n : names) out.Add(n);
    return out;
}

// Initial reads each parameter of the named group at time 0. It dereferences the lookup, so the
// group has to exist.
std::vector<double> Initial(Attribute_cls& a, const char* group)
{
    std::vector<double> v;
    for (Parameter_cls& p : a.GetPCParamGroup(group)->mVCParameter) v.push_back(p.GetValue(0));
    return v;
}


TEST(Material, ItemsAndGroupsInTheirOrder)
{
    Material_cls m("Box", "Primitive_cls");
    // The list tag is built from the object name, "SceneObj::<object>::Material".
    EXPECT_EQ(m.mCConfList.mstrTag, "SceneObj::Box::Material");
    EXPECT_EQ(m.GetStrAttributeName(), "Material_cls");
    EXPECT_EQ(m.GetStrName(), "Material");
    EXPECT_EQ(m.mCConfList.SerializeAll(), "Shy=0\n"
                                           "Additive=0\nCullBack=1\nDepthMask=1\nWireframe=0\nBlendType=0\n"
                                           "TexturePath=None\nTextureOffset=0\nTextureUse=1\nTextureSequence=1\n"
                                           "Mapping=0\nTexFilter=1\nTexWrap=1\n"
                                           "Link=None\nLinkedVolume=VolumeBox\nShaderType=2\nShaderDissolve=0\n"
                                           "ShaderFlat=0\nVolumeTrim=1\nToonThreshold=0.1\nToonBoldness=0\n"
                                           "IgnoreAlphaForCR=0\n");
    EXPECT_EQ(Groups(m), List({"Ambient", "Diffuse", "Specular", "Shininess", "Alpha"}));
    EXPECT_EQ(Initial(m, "Ambient"), (std::vector<double>{0.2, 0.2, 0.2}));
    EXPECT_EQ(Initial(m, "Diffuse"), (std::vector<double>{0.8, 0.8, 0.8}));
    EXPECT_EQ(Initial(m, "Shininess"), (std::vector<double>{32}));
    EXPECT_EQ(Initial(m, "Alpha"), (std::vector<double>{1}));
    EXPECT_FLOAT_EQ(m.GetShininess(), 32.0f);
    EXPECT_EQ(m.GetVColor("Emission"), (std::vector<float>{0.2f, 0.2f, 0.2f, 1.0f}));
    EXPECT_EQ(m.GetVColor("Diffuse"), (std::vector<float>{0.8f, 0.8f, 0.8f, 1.0f}));
    float a[3], d[3], s[3], shininess = 0;
    m.GetColorInfo(a, d, s, shininess);
    EXPECT_FLOAT_EQ(d[2], 0.8f);
    EXPECT_FLOAT_EQ(shininess, 32.0f);

    // Read again after a change: the groups found once are the material's live groups.
    m.GetPCParamGroup("Alpha")->SetInitValue(0.25, 0, 0, 0);
    m.GetPCParamGroup("Specular")->SetInitValue(0.5, 0.25, 0.125, 0);
    EXPECT_FLOAT_EQ(m.GetAlpha(), 0.25f);
    float alpha = 0;
    // Passing the optional alpha pointer also fills in the alpha value.
    m.GetColorInfo(a, d, s, shininess, &alpha);
    EXPECT_EQ((std::vector<float>{s[0], s[1], s[2], alpha}), (std::vector<float>{0.5f, 0.25f, 0.125f, 0.25f}));

    // A material made for LightSource_cls gets only the three colour groups.
    Material_cls other("Light", "LightSource_cls");
    EXPECT_EQ(Groups(other), List({"Ambient", "Diffuse", "Specular"}));
    // Without the groups, shininess and alpha read 0.
    EXPECT_EQ(other.GetAlpha(), 0.0f);
    EXPECT_EQ(other.GetShininess(), 0.0f);
    other.GetColorInfo(a, d, s, shininess, &alpha);
    EXPECT_EQ((std::vector<float>{d[0], shininess, alpha}), (std::vector<float>{0.8f, 0.0f, 0.0f}));

    // Texture mode follows the path alone.
    EXPECT_FALSE(m.DoesUseTexture());
    // Lower-case "none" is not the default "None". With TextureUse 0, DoesUseTexture turns true
    // while IsTextureEnabled stays false.
    m.mCTexturePath.SetBodyFromData("none");
    m.mCTextureUse.SetBodyFromData("0");
    EXPECT_TRUE(m.DoesUseTexture());
    EXPECT_FALSE(m.IsTextureEnabled());
}

TEST(Material, BlockRoundTripAndForeignParts)
{
    Material_cls src("Box", "Primitive_cls");
    src.mCShaderType.SetBodyFromData("3");
    src.mCTexturePath.SetBodyFromData("/tmp/wood.png");
    src.GetPCParamGroup("Diffuse")->SetInitValue(0.1, 0.2, 0.3, 0);
    // Two keys animate alpha, so the block must carry animated key data as well as initial values.
    hvtest::SetKeys(src.GetPCParamGroup("Alpha")->mVCParameter[0], {{0, 1, 1, 1}, {1, 0.5, 1, 1}});
    wxString text;
    src.Serialize(text);
    EXPECT_TRUE(text.StartsWith("ReadMaterial::Begin\nConfItemList::Begin::SceneObj::Box::Material\nShy=0\n"));
    EXPECT_TRUE(text.EndsWith("ReadParamGroup::End\nReadMaterial::End\n"));

    Material_cls dst("Box", "Primitive_cls");
    std::wistringstream in;
    // The extra line after the block shows that reading stops at ReadMaterial::End and leaves the
    // rest in the stream.
    EXPECT_TRUE(hvtest::ReadBlock(dst, text + "After::Line\n", in));
    wxString again;
    dst.Serialize(again);
    EXPECT_EQ(again, text);
    std::wstring rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, L"After::Line");

    // Another object's list tag: items stay, groups apply; an Emission group is skipped.
    Material_cls foreign("Sphere", "Primitive_cls");
    wxString withEmission = text;
    withEmission.Replace("ReadMaterial::End\n", "ReadParamGroup::Emission\nName=R\nkeyNum=1\n0 9 1 1 0\n"
                                                "ReadParamGroup::End\nStray::Line\nReadMaterial::End\n");
    EXPECT_TRUE(hvtest::ReadBlock(foreign, withEmission, in));
    // The items are not taken from another object's list tag: ShaderType stays at its default "2"
    // rather than the source's "3".
    EXPECT_EQ(foreign.mCShaderType.GetBodySTR(), "2");
    // The groups do apply, so Diffuse blue reads 0.3. The added Emission group and the stray line
    // are passed over without failing.
    EXPECT_DOUBLE_EQ(foreign.GetPCParamGroup("Diffuse")->mVCParameter[2].GetValue(0), 0.3);

    Material_cls empty("Box", "Primitive_cls");
    wxString before;
    empty.Serialize(before);
    // An empty begin/end block reads successfully and changes nothing.
    EXPECT_TRUE(hvtest::ReadBlock(empty, "ReadMaterial::Begin\nReadMaterial::End\n", in));
    wxString after;
    empty.Serialize(after);
    EXPECT_EQ(after, before);

    // Not a material line: nothing read.
    EXPECT_FALSE(hvtest::ReadBlock(empty, "ReadAttribute::Material_cls::Material::Begin\nReadMaterial::End\n", in));
    std::getline(in, rest);
    EXPECT_EQ(rest, L"ReadMaterial::End");

    hvtest::LogCapture log;
    // A block without its end returns false. Items read before the cut still take effect, and a
    // "cut off" message is logged.
    EXPECT_FALSE(hvtest::ReadBlock(empty, "ReadMaterial::Begin\nConfItemList::Begin::SceneObj::Box::Material\nShaderType=4\n", in));
    EXPECT_EQ(empty.mCShaderType.GetBodySTR(), "4");
    EXPECT_TRUE(log.All().Contains("cut off"));
}

// Texture files: three numbered images, and three whose names start at 10.
class MaterialTextureFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two numbered series are written, 0000–0002 and 0010–0012, along with an unnumbered file
        // and a series whose names hold a literal "%s".
        for (const char* name : {"tex_0000.png", "tex_0001.png", "tex_0002.png", "wood_0010.png", "wood_0011.png",
                                 "wood_0012.png", "plain.png", "odd%s_000.png", "odd%s_001.png"})
            mDir.Write(name, "x");
    }
    wxString File(const char* name) { return wxString(mDir.File(name)); }
    void SetPath(const wxString& path, bool sequence = true)
    {
        // The sequence flag is set before the path, so CheckTextureSequence sees both together.
        mMat.mCTextureSequence.SetBodyFromData(sequence ? "1" : "0");
        mMat.mCTexturePath.SetBodyFromData(path);
        mMat.CheckTextureSequence();
    }
    hvtest::TempDir mDir;
    Material_cls mMat{"Box", "Primitive_cls"};
};

TEST_F(MaterialTextureFiles, FramesLoopOverTheNumberedFiles)
{
    SetPath(File("tex_0000.png"));
    struct Case {
        int frame;
        const char* file;
    } cases[] = {{0, "tex_0000.png"}, {1, "tex_0001.png"}, {2, "tex_0002.png"},
                 {3, "tex_0000.png"}, {7, "tex_0001.png"}, {-5, "tex_0000.png"}};
    for (const Case& c : cases) EXPECT_EQ(mMat.GetStrTextureFile(c.frame), File(c.file)) << c.frame;
    EXPECT_EQ(mMat.GetStrTextureFile(-1), File("tex_0000.png"));

    // The number written in the name is the start, whatever the offset says.
    mMat.mCTextureOffset.SetBodyFromData("5");
    // Frame 4 maps to 10 + (4 mod 3) = 11, so the offset of 5 plays no part.
    SetPath(File("wood_0010.png"));
    EXPECT_EQ(mMat.GetStrTextureFile(4), File("wood_0011.png"));

    SetPath(File("wood_0010.png"), false);
    // With the sequence flag off, re-examining yields one file for every frame.
    mMat.CheckFileSequence();
    EXPECT_EQ(mMat.GetStrTextureFile(2), File("wood_0010.png"));

    // A name without a number is used for every frame.
    SetPath(File("plain.png"));
    EXPECT_EQ(mMat.GetStrTextureFile(3), File("plain.png"));
}

TEST_F(MaterialTextureFiles, PercentSignsInThePathAreTextNotFormats)
{
    // Only two odd%s files exist, so frame 2 wraps back to 000 and the "%s" stays literal text.
    SetPath(File("odd%s_000.png"));
    EXPECT_EQ(mMat.GetStrTextureFile(1), File("odd%s_001.png"));
    EXPECT_EQ(mMat.GetStrTextureFile(2), File("odd%s_000.png"));
    // An explicit index tag numbers from the offset.
    mMat.mCTextureOffset.SetBodyFromData("1");
    // With an explicit %04d, numbering starts at the offset: frame 0 → 0001 and frame 1 → 0002.
    SetPath(File("tex_%04d.png"));
    EXPECT_EQ(mMat.GetStrTextureFile(0), File("tex_0001.png"));
    EXPECT_EQ(mMat.GetStrTextureFile(1), File("tex_0002.png"));
}

TEST_F(MaterialTextureFiles, SequenceIsExaminedOnlyWhenThePathChanges)
{
    SetPath(File("tex_0000.png"), false);
    EXPECT_EQ(mMat.GetStrTextureFile(1), File("tex_0000.png"));
    mMat.mCTextureSequence.SetBodyFromData("1");
    // The path is unchanged, so this call does not re-examine the files.
    mMat.CheckTextureSequence();
    // Still one file as last examined.
    EXPECT_EQ(mMat.GetStrTextureFile(1), File("tex_0000.png"));
    // CheckFileSequence forces the files to be examined again, and now the three-file sequence is
    // found.
    mMat.CheckFileSequence();
    EXPECT_EQ(mMat.GetStrTextureFile(1), File("tex_0001.png"));
}

// ---------------------------------------------------------------------------------------------
// Grid and light materials, camera property

class MaterialCommands : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        mpUndo = ClassProvider_cls::GetPCUndo();
        mpTime = ClassProvider_cls::GetPCTimeCtrl();
        // The checks below read keys at time 0.25, which corresponds to frame 25 of these 100
        // frames.
        mpTime->ProcSetFrameMax("100");
    }
    void TearDown() override
    {
        // The routes point at attributes local to each test, so they are cleared before those
        // attributes go out of scope.
        hvtest::AttribRoutes().clear();
        ModelRegistryFixture::TearDown();
    }
    // Pairs returns the undo entries recorded from index `from` onward.
    std::vector<wxString> Pairs(size_t from = 0) { return hvtest::UndoPairs(mpUndo, from); }
    UndoManager_cls* mpUndo = nullptr;
    TimeCtrl_cls* mpTime = nullptr;
};

TEST_F(MaterialCommands, GridMaterialMirrorsItsGroupsAndKeysEdits)
{
    MaterialCustomGrid_cls grid("Material", "Grid");
    // The routes send commands issued during the test to this grid material.
    hvtest::AttribRoutes() = {&grid};
    EXPECT_EQ(grid.mCConfList.mstrTag, "SceneObj::Grid::Material");
    EXPECT_EQ(grid.mCConfList.SerializeAll(), "Shy=0\nAdditive=0\nCullBack=1\nDepthMask=1\nWireframe=0\nBlendType=0\n");
    EXPECT_EQ(grid.mCCullBack.mstrUpdateTag, "VIEW3D");
    EXPECT_EQ(Groups(grid), List({"Emission", "AlphaFactor"}));
    wxString block;
    grid.Serialize(block);
    // Emit is not written to the block, since SetMaterialInfo fills it from the groups.
    EXPECT_FALSE(block.Contains("Emit="));

    grid.GetPCParamGroup("AlphaFactor")->SetInitValue(0.25, 0, 0, 0);
    // SetMaterialInfo copies the Emission and AlphaFactor groups into their items: "1 1 1" and
    // 0.25.
    grid.SetMaterialInfo();
    EXPECT_EQ(grid.mCEmit.GetBodySTR(), "1 1 1");
    EXPECT_EQ(grid.mCAlphaFactor.GetBodySTR(), "0.25");
    // When the items match the groups, syncing records no undo entry.
    grid.SyncMaterialCustomGrid("Grid");
    EXPECT_TRUE(Pairs().empty());

    grid.mCEmit.SetBodyFromData("1 0.5 1");
    grid.SyncMaterialCustomGrid("Grid");
    ASSERT_EQ(Pairs().size(), 1u);
    // Changing only G to 0.5 yields exactly one entry, a key edit on Emission's G parameter.
    EXPECT_TRUE(Pairs()[0].EndsWith("SceneObjCtrl::Obj::Grid::Material::Emission::G::Key::0::SetValue::0.5"));
    grid.SyncConfListTag("Grid2");
    // SyncConfListTag rebuilds the tag around the new object name.
    EXPECT_EQ(grid.mCConfList.mstrTag, "SceneObj::Grid2::Material");
}

TEST(MaterialLight, GroupsAndTag)
{
    MaterialLight_cls light("Initial Light", "MaterialLight_cls");
    EXPECT_EQ(light.GetStrAttributeName(), "MaterialLight_cls");
    EXPECT_EQ(light.GetStrName(), "Property");
    EXPECT_EQ(light.mCConfList.mstrTag, "");
    // This light material starts with an empty tag and holds only Shy, so its block opens with
    // "ConfItemList::Begin::".
    EXPECT_EQ(light.mCConfList.SerializeAll(), "Shy=0\n");
    EXPECT_EQ(Groups(light), List({"Ambient", "Diffuse", "Specular", "Strength", "SpotParam"}));
    EXPECT_EQ(Initial(light, "SpotParam"), (std::vector<double>{35, 0}));
    wxString block;
    light.Serialize(block);
    EXPECT_TRUE(block.StartsWith("ReadMaterial::Begin\nConfItemList::Begin::\nShy=0\nConfItemList::End\n"));
    // A light created anew reads the untagged block back.
    MaterialLight_cls fresh("Initial Light", "MaterialLight_cls");
    fresh.GetPCParamGroup("Strength")->SetInitValue(3, 0, 0, 0);
    std::wistringstream in;
    EXPECT_TRUE(hvtest::ReadBlock(fresh, block, in));
    // Reading the block restores Strength to the serialized 1, overriding the 3 set just before.
    EXPECT_EQ(Initial(fresh, "Strength"), (std::vector<double>{1}));
    light.SyncConfListTag("Key");
    // Once synced, the tag takes the form "SceneObj::<name>::Property".
    EXPECT_EQ(light.mCConfList.mstrTag, "SceneObj::Key::Property");
}

TEST_F(MaterialCommands, CameraPropertyItemsAspectAndSync)
{
    CameraProp_cls cam("Camera", "");
    hvtest::AttribRoutes() = {&cam};
    EXPECT_EQ(cam.mCConfList.mstrTag, "SceneObj::Camera::CameraProp");
    EXPECT_EQ(cam.mCConfList.SerializeAll(), "Shy=0\nPassepartout=1\nCenterGuide=0\nOverwriteGeometry=0\nWidth=640\n"
                                             "Height=480\nAngleV=35\nSizeOrthoV=5\nTiltAngle=0\nClipMin=0.01\n"
                                             "ClipMax=100\n1stBufSizeIdx=1\n");
    EXPECT_EQ(Groups(cam), List({"AngleV", "SizeOthoV", "TiltAngle", "Clip Min/Max"}));
    // 640/480 gives 1.3333334f. A zero height makes the ratio read 1.0.
    EXPECT_EQ(cam.GetAspectRatioWonH(), 1.3333334f);
    cam.mCHeight.SetBodyFromData("0");
    EXPECT_EQ(cam.GetAspectRatioWonH(), 1.0f);

    hvtest::SetKeys(cam.GetPCParamGroup("AngleV")->mVCParameter[0], {{0, 30, 1, 1}, {1, 50, 1, 1}});
    cam.SyncronizeConf(0.25);
    EXPECT_EQ(cam.mCAngleV.GetBodySTR(), "35");
    EXPECT_EQ(cam.mCClipMax.GetBodySTR(), "100");

    mpTime->ProcSetFrameCurrent("25");
    cam.mCClipMax.SetBodyFromData("250");
    cam.mCSizeOrthoV.SetBodyFromData("9");
    cam.SyncronizeParam("Camera");
    // Of the two item changes, only ClipMax yields an undo entry. SizeOrthoV 9 yields none.
    ASSERT_EQ(Pairs().size(), 1u);
    EXPECT_TRUE(Pairs()[0].EndsWith("SceneObjCtrl::Obj::Camera::CameraProp::Clip Min/Max::Max::Key::0::SetValue::250"));
    EXPECT_DOUBLE_EQ(cam.GetPCParamGroup("Clip Min/Max")->mVCParameter[1].GetValue(0.25), 250);
    // Only the Max parameter of the clip group is keyed to 250. Min keeps 0.01.
    EXPECT_DOUBLE_EQ(cam.GetPCParamGroup("Clip Min/Max")->mVCParameter[0].GetValue(0.25), 0.01);
}

// Links between the materials of scene objects.
class MaterialLinks : public SceneFixture {
protected:
    // WithMaterial puts the new material at the front of the object's attribute list.
    Material_cls* WithMaterial(const wxString& cls, const wxString& name)
    {
        SceneObj_cls* o = Add(cls, name);
        Material_cls* m = new Material_cls(name, cls);
        o->mLpCAttribute.push_front(m);
        return m;
    }
};

TEST_F(MaterialLinks, ChainsEndAtTheLastAcceptedMaterialAndCyclesAtTheirStart)
{
    // The accepted classes are passed as one string joined by "::".
    const wxString surfaces = "Primitive_cls::MeshObj_cls::HeightField_cls::Isosurface_cls";
    Material_cls* a = WithMaterial("Primitive_cls", "A");
    Material_cls* b = WithMaterial("Primitive_cls", "B");
    Material_cls* c = WithMaterial("Primitive_cls", "C");
    EXPECT_EQ(a->GetPCLinked(surfaces), a);  // "None" names no object
    a->mCLink.SetBodyFromData("B");
    b->mCLink.SetBodyFromData("C");
    // The chain follows A → B → C and stops at C, whose link is still "None".
    EXPECT_EQ(a->GetPCLinked(surfaces), c);
    // A class the caller does not accept, or one that is not a surface, keeps the own material.
    EXPECT_EQ(a->GetPCLinked("VolumeBox_cls"), a);
    Add("Camera_cls", "Cam");
    c->mCLink.SetBodyFromData("Cam");
    // Camera_cls is accepted, but the camera is not a surface, so C keeps its own material.
    EXPECT_EQ(c->GetPCLinked(surfaces + "::Camera_cls"), c);
    // A cycle falls back to the material it was resolved from; the guards are clear afterwards.
    c->mCLink.SetBodyFromData("A");
    // Once the chain A → B → C → A closes, each material resolves back to itself.
    EXPECT_EQ(a->GetPCLinked(surfaces), a);
    EXPECT_EQ(b->GetPCLinked(surfaces), b);
    // Every link guard is back at 0, so later resolutions start clean.
    EXPECT_EQ(a->mLinkGuard + b->mLinkGuard + c->mLinkGuard, 0);
}

}  // namespace
