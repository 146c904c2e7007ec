// Materials on a real GL context: blend functions, the GL material and light colours, texture
// binding, the object programs, and a lit textured cube looked at as a picture.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>
#include <vector>

#include "GLSL/clsShaderCtrl.h"
#include "MYGL/GLViewHelpers.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "MYGL/clsTextureProvider.h"
#include "MYGL/clsVBOCube.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DRAW/clsMaterialCustomGridDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialLightDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialOptionDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialTextureDraw.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsMaterialCustomGrid.h"
#include "SCENEOBJ/clsMaterialLight.h"
#include "clsMain.h"
#include "support/GLTestContext.h"
#include "support/TestUtil.h"

namespace {

// Makes the shared test context current, creates Main_cls and then the ClassProvider singleton,
// and drains any GL errors already pending, so each test's error checks see only its own calls.
class MaterialGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& gl = hvtest::GLTestContext::Get();
        ASSERT_TRUE(gl.IsOk());
        gl.MakeCurrent();
        mpMain = std::make_unique<Main_cls>();
        ClassProvider_cls::CreateSingleton();
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    // Ends any shader and resets texturing, culling and the depth mask that tests change. It
    // deletes the singleton before Main_cls, the reverse of the order SetUp created them in.
    void TearDown() override
    {
        if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->EndShader();
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        ClassProvider_cls::DeleteSingleton();
        mpMain.reset();
    }
    // -1 marks a query GL did not answer.
    static GLint Int(GLenum name)
    {
        GLint v = -1;
        glGetIntegerv(name, &v);
        return v;
    }
    // Reads the front-face material into four floats prefilled with -1 and trims to n, which is 1
    // for GL_SHININESS.
    static std::vector<float> Material(GLenum name, int n = 4)
    {
        std::vector<float> v(4, -1.0f);
        glGetMaterialfv(GL_FRONT, name, v.data());
        v.resize((size_t)n);
        return v;
    }
    // Reads only GL_LIGHT1, all four components, since that is the slot
    // MaterialLightAndGridColours sets.
    static std::vector<float> Light(GLenum name)
    {
        std::vector<float> v(4, -1.0f);
        glGetLightfv(GL_LIGHT1, name, v.data());
        return v;
    }
    // A 64x64 checker of 8-pixel red and blue squares.
    static bool WriteChecker(const std::string& path)
    {
        // The PNG handler is registered only if it is missing, so repeated calls do not add it
        // twice.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        wxImage image(64, 64, false);
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++) {
                // (x/8 + y/8) even is red: (0,0) and (8,8) are red, and (8,0) is blue.
                const bool red = ((x / 8) + (y / 8)) % 2 == 0;
                // Red is (230, 40, 30) and blue is (30, 60, 230). They pass the checks in the cube
                // test by a wide margin: 230 > 2*30 + 20 = 80.
                image.SetRGB(x, y, red ? 230 : 30, red ? 40 : 60, red ? 30 : 230);
            }
        return image.SaveFile(path, wxBITMAP_TYPE_PNG);
    }
    std::unique_ptr<Main_cls> mpMain;
};

TEST_F(MaterialGL, BlendFunctionsAndDepthMask)
{
    Material_cls m("Box", "Primitive_cls");
    // The first row has additive set as well, so premultiplied blending wins over additive.
    // SetAlphaBlendFunc ignores additive. In every row the alpha factors stay ONE and
    // ONE_MINUS_SRC_ALPHA.
    struct Case {
        bool premultiplied;
        const char* additive;
        bool alphaOnly;
        GLint src;
        GLint dst;
    } cases[] = {
        {true, "1", false, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
        {false, "1", false, GL_SRC_ALPHA, GL_ONE},
        {false, "0", false, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {false, "1", true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
    };
    for (const Case& c : cases) {
        m.mbPremultipliedBlend = c.premultiplied;
        m.mCAdditive.SetBodyFromData(c.additive);
        if (c.alphaOnly) {
            MaterialOptionDraw_cls::SetAlphaBlendFunc(m);
        } else {
            MaterialOptionDraw_cls::SetBlendFunc(m);
        }
        EXPECT_EQ(Int(GL_BLEND_SRC_RGB), c.src);
        EXPECT_EQ(Int(GL_BLEND_DST_RGB), c.dst);
        EXPECT_EQ(Int(GL_BLEND_SRC_ALPHA), GL_ONE);
        EXPECT_EQ(Int(GL_BLEND_DST_ALPHA), GL_ONE_MINUS_SRC_ALPHA);
    }
    // The depth mask parameter is the string "0" or "1", and each setting must reach
    // GL_DEPTH_WRITEMASK.
    m.mCDepthMask.SetBodyFromData("0");
    MaterialOptionDraw_cls::SetDepthMask(m);
    EXPECT_EQ(Int(GL_DEPTH_WRITEMASK), GL_FALSE);
    m.mCDepthMask.SetBodyFromData("1");
    MaterialOptionDraw_cls::SetDepthMask(m);
    EXPECT_EQ(Int(GL_DEPTH_WRITEMASK), GL_TRUE);
}

TEST_F(MaterialGL, MaterialLightAndGridColours)
{
    Material_cls m("Box", "Primitive_cls");
    // Culling is turned off first, so the checks after SetGLMaterialSetting show that the call
    // itself enables back-face culling.
    glDisable(GL_CULL_FACE);
    // Alpha 0.5 ends up only in the ambient's fourth component; diffuse and specular keep 1.
    m.GetPCParamGroup("Alpha")->SetInitValue(0.5, 0, 0, 0);
    MaterialDraw_cls::SetGLMaterialSetting(m);
    EXPECT_EQ(Material(GL_AMBIENT), (std::vector<float>{0.2f, 0.2f, 0.2f, 0.5f}));
    EXPECT_EQ(Material(GL_DIFFUSE), (std::vector<float>{0.8f, 0.8f, 0.8f, 1.0f}));
    EXPECT_EQ(Material(GL_SPECULAR), (std::vector<float>{0.2f, 0.2f, 0.2f, 1.0f}));
    EXPECT_EQ(Material(GL_SHININESS, 1), (std::vector<float>{32.0f}));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(Int(GL_CULL_FACE_MODE), GL_BACK);

    MaterialLight_cls light("Lamp", "MaterialLight_cls");
    // Diffuse 0.8 times strength 2 gives 1.6 on each colour channel, and alpha stays 1.
    light.GetPCParamGroup("Diffuse")->SetInitValue(0.8, 0.8, 0.8, 0);
    light.GetPCParamGroup("Strength")->SetInitValue(2, 0, 0, 0);
    MaterialLightDraw_cls::SetGLLightSetting(light, GL_LIGHT1);
    EXPECT_EQ(Light(GL_DIFFUSE), (std::vector<float>{1.6f, 1.6f, 1.6f, 1.0f}));
    EXPECT_EQ(Light(GL_AMBIENT), (std::vector<float>{2, 2, 2, 1}));
    // Inside a shadow-volume pass only the ambient colour lights.
    ClassProvider_cls::GetPCShadowVolumeCtrl()->mSVState = 2;
    MaterialLightDraw_cls::SetGLLightSetting(light, GL_LIGHT1);
    EXPECT_EQ(Light(GL_DIFFUSE), (std::vector<float>{0, 0, 0, 1}));
    EXPECT_EQ(Light(GL_SPECULAR), (std::vector<float>{0, 0, 0, 1}));
    EXPECT_EQ(Light(GL_AMBIENT), (std::vector<float>{2, 2, 2, 1}));
    ClassProvider_cls::GetPCShadowVolumeCtrl()->mSVState = 0;

    MaterialCustomGrid_cls grid("Material", "Grid");
    grid.GetPCParamGroup("AlphaFactor")->SetInitValue(0.25, 0, 0, 0);
    float colour[4];
    // With false the alpha is 1. With true it takes the 0.25 AlphaFactor, while red stays 1.
    MaterialCustomGridDraw_cls::SetGLColor(grid, 0.0, false);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[3], 1.0f);
    MaterialCustomGridDraw_cls::SetGLColor(grid, 0.0, true);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[3], 0.25f);
}

TEST_F(MaterialGL, TextureBindingFollowsSwitchesFilterAndWrap)
{
    hvtest::TempDir dir;
    ASSERT_TRUE(WriteChecker(dir.File("checker.png")));
    TextureProvider_cls* cache = ClassProvider_cls::GetPCTextureProvider();
    Material_cls m("Box", "Primitive_cls");

    // No texture: the white blank texture on unit 0.
    EXPECT_FALSE(MaterialTextureDraw_cls::BindTexture(m, 0));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    const GLint white = Int(GL_TEXTURE_BINDING_2D);
    EXPECT_EQ(Int(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    // The cache gives the same name for the same path, and binding the white file leaves the
    // binding unchanged, so that texture is the one bound above.
    EXPECT_EQ(cache->BindTexture("Resource/TEXTURE/White.png"), cache->BindTexture("Resource/TEXTURE/White.png"));
    EXPECT_EQ(Int(GL_TEXTURE_BINDING_2D), white);

    m.mCTexturePath.SetBodyFromData(dir.File("checker.png"));
    // "0" selects GL_NEAREST filtering and GL_CLAMP_TO_EDGE wrapping.
    m.mCTexFilter.SetBodyFromData("0");
    m.mCTexWrap.SetBodyFromData("0");
    EXPECT_TRUE(MaterialTextureDraw_cls::BindTexture(m, 0));
    const GLint checker = Int(GL_TEXTURE_BINDING_2D);
    EXPECT_NE(checker, white);
    GLint v = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &v);
    EXPECT_EQ(v, GL_NEAREST);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &v);
    EXPECT_EQ(v, GL_CLAMP_TO_EDGE);
    // Filter 2 filters linearly; wrap 3 leaves the wrap as it was.
    m.mCTexFilter.SetBodyFromData("2");
    m.mCTexWrap.SetBodyFromData("3");
    MaterialTextureDraw_cls::BindTexture(m, 0);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &v);
    EXPECT_EQ(v, GL_LINEAR);
    // T still clamps, from the earlier wrap "0".
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &v);
    EXPECT_EQ(v, GL_CLAMP_TO_EDGE);

    // Switched off: white again although the file exists.
    m.mCTextureUse.SetBodyFromData("0");
    EXPECT_FALSE(MaterialTextureDraw_cls::BindTexture(m, 0));
    EXPECT_EQ(Int(GL_TEXTURE_BINDING_2D), white);

    // An unreadable file binds a 1x1 white texture of its own and still counts as enabled.
    m.mCTextureUse.SetBodyFromData("1");
    m.mCTexturePath.SetBodyFromData(dir.File("missing.png"));
    EXPECT_TRUE(MaterialTextureDraw_cls::BindTexture(m, 0));
    GLint w = 0;
    // Width 1 shows this is the fallback texture, not the 64-wide checker.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    EXPECT_EQ(w, 1);
}

TEST_F(MaterialGL, ShaderTypesBeginTheirPrograms)
{
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    Material_cls m("Box", "Primitive_cls");
    MaterialDraw_cls::BeginShader(m, 1, 0, false);
    // One light and nothing more: the lean Phong without texture, spot or flat shading, for the
    // kind of light GL_LIGHT0 is.
    bool spot = false;
    float leanLight[3];
    // Fills spot and returns the kind of GL_LIGHT0; together with the texture and flat flags these
    // pick the program out of mVCPhongLean.
    const int light = ShaderCtrl_cls::GetLeanLightKind(spot, leanLight);
    const GLuint phong = shaders->mVCPhongLean[ShaderCtrl_cls::PhongLeanIndex(false, spot, false, light)].mProgram;
    ASSERT_NE(phong, 0u);
    EXPECT_EQ((GLuint)Int(GL_CURRENT_PROGRAM), phong);
    // A texture in use: the lean Phong with the lookup.
    m.mCTexturePath.SetBodyFromData("any.png");
    m.mCTextureUse.SetBodyFromData("0");
    MaterialDraw_cls::BeginShader(m, 1, 0, false);
    const GLuint textured = shaders->mVCPhongLean[ShaderCtrl_cls::PhongLeanIndex(true, spot, false, light)].mProgram;
    ASSERT_NE(textured, 0u);
    EXPECT_EQ((GLuint)Int(GL_CURRENT_PROGRAM), textured);
    GLint mode = -1;
    // The textured program is also given textureMode 1.
    glGetUniformiv(textured, glGetUniformLocation(textured, "textureMode"), &mode);
    EXPECT_EQ(mode, 1);
    MaterialDraw_cls::EndShader(m);
    EXPECT_EQ(Int(GL_CURRENT_PROGRAM), 0);

    // Shader types 5 and 6 leave no program bound after BeginShader.
    for (const char* type : {"5", "6"}) {
        m.mCShaderType.SetBodyFromData(type);
        MaterialDraw_cls::BeginShader(m, 1, 0, false);
        EXPECT_EQ(Int(GL_CURRENT_PROGRAM), 0) << type;
    }
    // Classic ends nothing: a program begun elsewhere stays.
    m.mCShaderType.SetBodyFromData("0");
    // The line shader binds its own program, which EndShader must leave alone and only
    // EndLineShader unbinds.
    MaterialDraw_cls::BeginLineShader(m, 0);
    const GLint line = Int(GL_CURRENT_PROGRAM);
    EXPECT_NE(line, 0);
    MaterialDraw_cls::EndShader(m);
    EXPECT_EQ(Int(GL_CURRENT_PROGRAM), line);
    MaterialDraw_cls::EndLineShader(m);
    EXPECT_EQ(Int(GL_CURRENT_PROGRAM), 0);
}

TEST_F(MaterialGL, LitTexturedCubeShowsItsTexture)
{
    // A view of size 0 means no drawable surface, and the test stops there.
    mygltest::View v = mygltest::BeginView();
    ASSERT_GT(v.w, 0);
    hvtest::TempDir dir;
    ASSERT_TRUE(WriteChecker(dir.File("checker.png")));
    Material_cls m("Box", "Primitive_cls");
    m.mCTexturePath.SetBodyFromData(dir.File("checker.png"));
    m.mCTexFilter.SetBodyFromData("0");
    m.GetPCParamGroup("Ambient")->SetInitValue(0.3, 0.3, 0.3, 0);
    m.GetPCParamGroup("Diffuse")->SetInitValue(0.9, 0.9, 0.9, 0);

    mygltest::SetCameraAndLight(v);
    MaterialLight_cls lamp("Lamp", "MaterialLight_cls");
    lamp.GetPCParamGroup("Ambient")->SetInitValue(0.4, 0.4, 0.4, 0);
    MaterialLightDraw_cls::SetGLLightSetting(lamp, GL_LIGHT0);

    VBOCube_cls cube;
    cube.Initialize();
    m.CheckTextureSequence();
    MaterialDraw_cls::BeginShader(m, 1, 0, false);
    glEnable(GL_BLEND);
    MaterialOptionDraw_cls::SetBlendFunc(m);
    MaterialOptionDraw_cls::SetDepthMask(m);
    MaterialDraw_cls::SetGLMaterialSetting(m);
    ASSERT_TRUE(MaterialTextureDraw_cls::BindTexture(m, 0));
    cube.Draw(0, 3);
    MaterialDraw_cls::EndShader(m);
    VBOBaseObject_cls::FinishClientState();
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    auto px = mygltest::Read(v);
    EXPECT_TRUE(hvtest::SaveTestPicture("material_cube.png", px, v.w, v.h));

    // The cube shows both colours of the checker, each on many pixels, and no black corner.
    int reddish = 0, bluish = 0;
    // Pixels are RGBA, four bytes each.
    for (size_t i = 0; i < px.size(); i += 4) {
        if (px[i] > 2 * px[i + 2] + 20) reddish++;
        if (px[i + 2] > 2 * px[i] + 20) bluish++;
    }
    // Each colour must cover more than 1/40 of the view, for example over 1920 pixels of a 320 x
    // 240 view.
    EXPECT_GT(reddish, v.w * v.h / 40);
    EXPECT_GT(bluish, v.w * v.h / 40);
    // The 8 x 8 block at the window's lower-left corner must have no lit pixel, so the cube does
    // not reach it.
    EXPECT_EQ(mygltest::CountLit(px, v, 0, 0, 8, 8), 0);
}

}  // namespace
