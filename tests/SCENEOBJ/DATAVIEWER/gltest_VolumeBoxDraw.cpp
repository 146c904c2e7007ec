// The volume box drawn on the test program's GL context: a 64^3 field of a sphere as slices
// through each volume program, with the picture read back and saved; the program choice, the
// texture uploads, the mask's rewrite of the program source and nesting.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <string>
#include <vector>

#include "GLSL/clsShaderCtrl.h"
#include "MODIFIER/clsNestedVolume.h"
#include "MODIFIER/clsVolumeMask.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsVolumeBoxDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsDrawVolumeBox.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/DRAW/clsMeshObjDraw.h"
#include "SCENEOBJ/DRAW/clsPrimitiveDraw.h"
#include "SCENEOBJ/DRAW/clsSceneObjCtrlDraw.h"
#include "SCENEOBJ/MeshFixtures.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsVolumeFoRender.h"
#include "support/GLRegistryFixture.h"
#include "support/OffscreenTarget.h"
#include "support/TestUtil.h"

namespace {

// A DF3 file of n^3 8-bit samples: 255 at the centre falling linearly to 0 at radius r (in
// units of the half edge), 0 outside.
std::string SphereField(int n, double r)
{
    std::string out;
    for (int k : {n, n, n}) {
        out += (char)((k >> 8) & 0xFF);
        out += (char)(k & 0xFF);
    }
    for (int z = 0; z < n; z++)
        for (int y = 0; y < n; y++)
            for (int x = 0; x < n; x++) {
                const double c[3] = {(x + 0.5) / n * 2 - 1, (y + 0.5) / n * 2 - 1, (z + 0.5) / n * 2 - 1};
                const double d = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
                out += (char)(unsigned char)std::lround(std::max(0.0, 1 - d / r) * 255);
            }
    return out;
}

class VolumeBoxGL : public GLRegistryFixture {
protected:
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        InitializeShapes();
        simtest::SetClock(100, 0);
        mField = mDir.Write("sphere.df3", SphereField(64, 0.8));
    }
    void TearDown() override
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLRegistryFixture::TearDown();
    }
    SceneObjCtrl_cls* Scene() { return ClassProvider_cls::GetPCSceneObjCtrl(); }
    VolumeBox_cls* AddBox(const wxString& name)
    {
        ReadText("SceneObjCtrl::New::VolumeBox_cls::ANY::" + name + "\n");
        auto* box = static_cast<VolumeBox_cls*>(Scene()->GetPCFromName(name));
        if (!box) return nullptr;
        box->mCPath.SetBodyFromData(wxString::FromUTF8(mField.c_str()));
        box->mCDataSequence.SetBodyFromData(0LL);
        Scene()->Select("", false, false, false);
        return box;
    }
    // An orthographic view of [-1.25, 1.25]^2 from +z, turned a little so that the slices are
    // oblique, with a white light from the upper left.
    static void BeginFrame(hvtest::OffscreenTarget& target)
    {
        target.Bind();
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1.25, 1.25, -1.25, 1.25, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        PlainLight0(-1, 1, 1);
        glRotated(20, 1, 0, 0);
        glRotated(-25, 0, 1, 0);
    }
    // The view of [-1.25, 1.25]^2 straight from +z, cleared.
    static void FrontView(hvtest::OffscreenTarget& target)
    {
        target.Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1.25, 1.25, -1.25, 1.25, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // One pass of the box: its preparation, then its drawing with one light.
    static void Draw(VolumeBox_cls* box, int k = 0)
    {
        box->mProcessedMark = 0;
        box->PrepareDraw(k, 0, true);
        VolumeBoxDraw_cls::GLDraw(*box, true, false, 1, k, 0);
    }
    std::vector<unsigned char> Picture(hvtest::OffscreenTarget& target, VolumeBox_cls* box, const std::string& name)
    {
        BeginFrame(target);
        Draw(box);
        std::vector<unsigned char> px = target.Read();
        hvtest::SaveTestPicture(name, px, target.mW, target.mH);
        return px;
    }
    hvtest::TempDir mDir;
    std::string mField;
};

TEST_F(VolumeBoxGL, SphereFieldThroughEveryProgram)
{
    hvtest::OffscreenTarget target(160, 160);
    ASSERT_TRUE(target.mOk);
    VolumeBox_cls* box = AddBox("Vol");
    ASSERT_NE(box, nullptr);
    box->GetPCMaterial()->GetPCParamGroup("Alpha")->SetInitValue(4, 0, 0, 0);
    struct {
        int type;
        bool selfShadow;
        int index;
        const char* file;
    } cases[] = {{1, false, SHADER_VOLUME_BASIC, "volume_slices.png"},
                 {2, false, SHADER_VOLUME_PHONG, "volume_phong.png"},
                 {2, true, SHADER_VOLUME_PHONG_SHADOW, "volume_phong_shadow.png"},
                 {3, false, SHADER_VOLUME_SCATTER, "volume_scatter.png"},
                 {3, true, SHADER_VOLUME_SCATTER_SHADOW, "volume_scatter_shadow.png"},
                 {4, false, SHADER_VOLUME_SHADOW_MAP, "volume_shadowmap_program.png"}};
    std::vector<int> centreRed;
    for (const auto& c : cases) {
        box->mCShader.SetBodyFromData((long long)c.type);
        box->mCSelfShadow.SetBodyFromData(c.selfShadow ? 1LL : 0LL);
        const std::vector<unsigned char> px = Picture(target, box, c.file);
        EXPECT_EQ(box->mpCDrawVolumeBox->mShaderIndex, c.index) << c.file;
        EXPECT_TRUE(ClassProvider_cls::GetPCShaderCtrl()->mVCShaderItem[(size_t)c.index].mbLinked) << c.file;
        const unsigned char* corner = target.At(px, 4, 4);
        EXPECT_LT(corner[0] + corner[1] + corner[2], 10) << c.file;
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << c.file;
        if (c.type == 4) {
            // One ensemble sample keeps a fragment with the probability of its opacity.
            EXPECT_GT(CountLit(px), 300) << c.file;
            EXPECT_LT(CountLit(px), 160 * 160 / 2) << c.file;
            continue;
        }
        // A red core inside a green, fainter rim (the curve runs from transparent green to
        // opaque red); nothing outside the sphere.
        const unsigned char* centre = target.At(px, 80, 80);
        const unsigned char* rim = target.At(px, 80, 122);
        EXPECT_GT(centre[0], 40) << c.file;
        EXPECT_GT(centre[0] * (rim[1] + 1), rim[0] * (centre[1] + 1)) << c.file;
        EXPECT_GT(rim[1], rim[0]) << c.file;
        centreRed.push_back(centre[0]);
    }
    // Self shadowing darkens the lit core against the unshadowed program.
    EXPECT_LT(centreRed[2], centreRed[1]);
    EXPECT_LT(centreRed[4], centreRed[3]);

    // "Original": no program; index -1; the fixed pipeline still draws the slices.
    box->mCShader.SetBodyFromData(0LL);
    Picture(target, box, "volume_original.png");
    EXPECT_EQ(box->mpCDrawVolumeBox->mShaderIndex, -1);
    EXPECT_FALSE(box->mpCDrawVolumeBox->mVVCSlice.empty());
}

TEST_F(VolumeBoxGL, ProgramRecordAndTextureUploads)
{
    hvtest::OffscreenTarget target(64, 64);
    VolumeBox_cls* box = AddBox("Vol");
    ASSERT_NE(box, nullptr);
    // The program by type, and "VolumeShadowMap" for every type while the maps are rendered.
    struct {
        int type;
        bool selfShadow, map;
        int index;
    } table[] = {{0, false, false, -1},  {1, false, false, 11}, {2, false, false, 12}, {2, true, false, 13},
                 {3, false, false, 14},  {3, true, false, 15},  {4, false, false, 16}, {0, false, true, 16},
                 {2, true, true, 16},    {7, false, false, -2}};
    for (const auto& c : table)
        EXPECT_EQ(VolumeBoxDraw_cls::GetShaderIndex(c.type, c.selfShadow, c.map), c.index) << c.type;

    // Phong with self shadow: shadowAlpha = alpha / quality x factor.
    box->mCShader.SetBodyFromData(2LL);
    box->mCSelfShadow.SetBodyFromData(1LL);
    BeginFrame(target);
    Draw(box);
    ShaderItem_cls& item = ClassProvider_cls::GetPCShaderCtrl()->mVCShaderItem[SHADER_VOLUME_PHONG_SHADOW];
    ASSERT_TRUE(item.mbLinked);
    float shadowAlpha = 0;
    glGetUniformfv(item.mProgram, glGetUniformLocation(item.mProgram, "shadowAlpha"), &shadowAlpha);
    EXPECT_FLOAT_EQ(shadowAlpha, 0.0625f);

    // A pass over unchanged voxels keeps the texture; a rebuild uploads a new one.
    const GLuint texture = box->mpCCurrent->mTextureID;
    ASSERT_NE(texture, 0u);
    Draw(box);
    Draw(box, 1);
    EXPECT_EQ(box->mpCCurrent->mTextureID, texture);
    box->Reload();
    Draw(box);
    EXPECT_NE(box->mpCCurrent->mTextureID, 0u);
    EXPECT_EQ(box->mpCCurrent->mTextureCounter, box->mpCCurrent->mPrepareCounter);
    EXPECT_FALSE(glIsTexture(texture));
}

TEST_F(VolumeBoxGL, MaskRewritesTheProgramOncePerChange)
{
    hvtest::OffscreenTarget target(160, 160);
    VolumeBox_cls* box = AddBox("Vol");
    ASSERT_NE(box, nullptr);
    box->GetPCMaterial()->GetPCParamGroup("Alpha")->SetInitValue(4, 0, 0, 0);
    ShaderItem_cls& item = ClassProvider_cls::GetPCShaderCtrl()->mVCShaderItem[SHADER_VOLUME_BASIC];
    BeginFrame(target);
    Draw(box);
    const GLuint plain = item.mProgram;
    ASSERT_NE(plain, 0u);
    Draw(box);
    EXPECT_EQ(item.mProgram, plain);

    // A mask keeping x above 0.5 only: one rebuild, none for an unchanged mask.
    ReadText(box->GetStrTag() + "::New::Modifier::VolumeMask_cls::Mask\n");
    auto* mask = dynamic_cast<VolumeMask_cls*>(box->GetPCAttribute("Mask", 0));
    ASSERT_NE(mask, nullptr);
    mask->GetPCParamGroup("X Min/Max")->SetInitValue(0.5, 1, 0, 0);
    const std::vector<unsigned char> px = Picture(target, box, "volume_mask.png");
    const GLuint masked = item.mProgram;
    EXPECT_NE(masked, plain);
    EXPECT_NE(item.mStrWorkingFragment.Find("const float xmin = 0.500000;"), wxNOT_FOUND);
    EXPECT_EQ(item.mStrWorkingFragment.Find("//##FUNC_VOLUME_MASK_BEGIN##"), wxNOT_FOUND);
    Draw(box);
    EXPECT_EQ(item.mProgram, masked);
    // The left half of the sphere is gone, the right half stays.
    int left = 0, right = 0;
    for (int y = 60; y < 100; y++)
        for (int x = 0; x < 160; x++) (x < 50 ? left : right) += target.At(px, x, y)[0] > 40;
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 200);

    // A changed bound rebuilds once; switching the mask off returns to the plain source.
    mask->GetPCParamGroup("X Min/Max")->SetInitValue(0.25, 1, 0, 0);
    Draw(box);
    const GLuint moved = item.mProgram;
    EXPECT_NE(moved, masked);
    Draw(box);
    EXPECT_EQ(item.mProgram, moved);
    mask->mCValidity.SetBodyFromData(0LL);
    Draw(box);
    EXPECT_NE(item.mStrWorkingFragment.Find("//##FUNC_VOLUME_MASK_BEGIN##"), wxNOT_FOUND);
    const GLuint again = item.mProgram;
    Draw(box);
    EXPECT_EQ(item.mProgram, again);
}

TEST_F(VolumeBoxGL, NestedBoxIsDrawnOnlyThroughItsHost)
{
    hvtest::OffscreenTarget target(160, 160);
    VolumeBox_cls* host = AddBox("Host");
    VolumeBox_cls* inner = AddBox("Inner");
    ASSERT_TRUE(host && inner);
    // The inner box stands to the right, outside the host.
    inner->GetPCParamGroup("Position", "")->SetInitValue(3, 0, 0, 0);
    ReadText(host->GetStrTag() + "::New::Modifier::NestedVolume_cls::Nest\n");
    auto* nest = dynamic_cast<NestedVolume_cls*>(host->GetPCAttribute("Nest", 0));
    ASSERT_NE(nest, nullptr);
    nest->mCTarget.SetBodyFromData("Inner");
    target.Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 5, -3.5, 3.5, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    PositionAndDirection_cls eye, next;
    eye.mPosition = Position_cls(0, 0, 5);
    next = eye;
    float m[16], mi[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int i = 0; i < 16; i++) mi[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    int light = GL_LIGHT0;
    SceneObjCtrlDraw_cls::GLDrawObjects(*Scene(), false, false, true, light, 0, 0, eye, next, m, mi, m, mi, nullptr, true,
                                       false);
    std::vector<unsigned char> px = target.Read();
    hvtest::SaveTestPicture("volume_nested.png", px, target.mW, target.mH);
    EXPECT_TRUE(inner->mbNested);
    EXPECT_FALSE(host->mbNested);
    // The host shows; the inner box's own place stays dark.
    const int hostX = (int)((0 + 2) / 7.0 * 160), innerX = (int)((3 + 2) / 7.0 * 160);
    EXPECT_GT(target.At(px, hostX, 80)[0], 30);
    EXPECT_LT(target.At(px, innerX, 80)[0], 5);
    EXPECT_EQ(inner->mpCCurrent->mNumX, 64);  // prepared for its host all the same
}

// A plane through the middle of the volume shows the middle slice; a mesh cube the volume's
// outer faces (dark: the field is 0 there); the section follows "Alpha" and skips a volume of
// zero scale.
TEST_F(VolumeBoxGL, CrossSectionsOfAPlaneAndAMesh)
{
    hvtest::OffscreenTarget target(160, 160);
    ASSERT_NE(AddBox("Vol"), nullptr);
    ReadText("SceneObjCtrl::New::Primitive_cls::Plane::Cut\n");
    auto* plane = static_cast<Primitive_cls*>(Scene()->GetPCFromName("Cut"));
    ASSERT_NE(plane, nullptr);
    Material_cls* material = plane->GetPCMaterial();
    material->mCShaderType.SetBodyFromData(6LL);
    material->mCLinkedVolume.SetBodyFromData("Vol");
    auto draw = [&](const std::string& name) {
        FrontView(target);
        plane->mProcessedMark = 0;
        PrimitiveDraw_cls::GLDraw(*plane, false, 0, 0, 0, 0, false);
        std::vector<unsigned char> px = target.Read();
        hvtest::SaveTestPicture(name, px, target.mW, target.mH);
        return px;
    };
    // Only the volume: the box itself is hidden.
    Scene()->GetPCFromName("Vol")->mCVisible.SetBodyFromData(0LL);
    std::vector<unsigned char> px = draw("volume_cross_section.png");
    const unsigned char* centre = target.At(px, 80, 80);
    EXPECT_GT(centre[0], 200);  // value 255: opaque red
    EXPECT_LT(centre[1], 30);
    const unsigned char* ring = target.At(px, 80, 120);
    EXPECT_GT(ring[1], ring[0]);  // low values: green, fading out
    EXPECT_LT(target.At(px, 20, 20)[1], 5);  // value 0: transparent
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_EQ(ClassProvider_cls::GetPCShaderCtrl()->mVCShaderItem[SHADER_VOLUME_CROSS_SECTION].mbLinked, true);

    material->GetPCParamGroup("Alpha")->SetInitValue(0.5, 0, 0, 0);
    px = draw("volume_cross_section_half.png");
    EXPECT_NEAR(target.At(px, 80, 80)[0], centre[0] / 2, 12);

    // A volume of zero scale: nothing drawn, no error.
    Scene()->GetPCFromName("Vol")->GetPCParamGroup("Scale", "")->SetInitValue(1, 0, 1, 0);
    px = draw("volume_cross_section_none.png");
    EXPECT_EQ(CountLit(px, 5), 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

    // A linked name that is no volume box: nothing drawn.
    Scene()->GetPCFromName("Vol")->GetPCParamGroup("Scale", "")->SetInitValue(1, 1, 1, 0);
    material->mCLinkedVolume.SetBodyFromData("Cut");
    px = draw("volume_cross_section_nolink.png");
    EXPECT_EQ(CountLit(px, 5), 0);

    // A mesh sphere of radius 0.5 shows the field on its surface: value about 96 all round.
    ReadText("SceneObjCtrl::New::MeshObj_cls::ANY::Ball\n");
    auto* mesh = static_cast<MeshObj_cls*>(Scene()->GetPCFromName("Ball"));
    ASSERT_NE(mesh, nullptr);
    mesh->mCPath.SetBodyFromData(wxString(mDir.Write("ball.obj", meshfix::SphereObj(16, 24))));
    mesh->GetPCParamGroup("Scale", "")->SetInitValue(0.5, 0.5, 0.5, 0);
    mesh->mpCMaterial->mCShaderType.SetBodyFromData(6LL);
    mesh->mpCMaterial->mCLinkedVolume.SetBodyFromData("Vol");
    FrontView(target);
    glScaled(0.5, 0.5, 0.5);
    MeshObjDraw_cls::GLDraw(*mesh, 0, 0, 0, 0);
    px = target.Read();
    hvtest::SaveTestPicture("volume_cross_section_mesh.png", px, target.mW, target.mH);
    EXPECT_GT(CountLit(px, 30), 1500);
    EXPECT_LT(target.At(px, 10, 10)[0] + target.At(px, 10, 10)[1], 5);
}

}  // namespace
