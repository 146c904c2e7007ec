// Drawing the scene on a real GL context: the order of the copies, their GL names (read back
// from a real selection render), the X-ray pass, the light counts, the wire box colours and the
// world's fog, looked at as pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "CORE/clsPosition.h"
#include "FILEIO/clsProjectReader.h"
#include "GLCANVAS/clsHittest.h"
#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsShadowBufferCtrl.h"
#include "MYGL/clsVBOCameraBox.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DRAW/clsBoxDraw.h"
#include "SCENEOBJ/DRAW/clsMeshObjDraw.h"
#include "SCENEOBJ/DRAW/clsSceneObjCtrlDraw.h"
#include "SCENEOBJ/DRAW/clsSceneObjDraw.h"
#include "SCENEOBJ/DRAW/clsWorldDraw.h"
#include "SCENEOBJ/clsFogProp.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCENEOBJ/clsWorld.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "support/GLRegistryFixture.h"
#include "support/LogCapture.h"

namespace {

const int kSize = 64;

// An object of a data-viewer class that has no objects yet, for the drawing tests.
class TestViewer : public SceneObj_cls {
public:
    TestViewer(ParentObj_cls* parent, const wxString& tag, const wxString& name, int rank) : SceneObj_cls(parent)
    {
        mConfXRay.SetItem("XRay=", "0");
        mCConfList.Add(&mConfXRay, "XRay=", "0", "");
        mStrClassTag = tag;
        mDrawOrder = rank;
        Initialize(name);
    }
    ConfItemBOOL_cls mConfXRay;
};

struct Call {
    wxString name;
    bool xray;
    bool depthTest;
    int status;
    int lights;
    bool data;
};
std::vector<Call>& Calls()
{
    static std::vector<Call> calls;
    return calls;
}

// Records the call and draws a quad over the whole target in the current colour, so that a
// selection render records a hit under the current name.
void Record(SceneObj_cls& object, const SceneDrawPass_cls& pass, int status, int lights, bool xray)
{
    Calls().push_back({object.GetStrName(), xray, glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, status, lights, pass.mbData});
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBegin(GL_QUADS);
    glVertex3f(-1, -1, 0);
    glVertex3f(1, -1, 0);
    glVertex3f(1, 1, 0);
    glVertex3f(-1, 1, 0);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
void Ordinary(SceneObj_cls& o, const SceneDrawPass_cls& p, int s, int n)
{
    Record(o, p, s, n, false);
}
void Xray(SceneObj_cls& o, const SceneDrawPass_cls& p, int s, int n)
{
    Record(o, p, s, n, true);
}
// A light takes the next GL light, as the light drawer does.
void LightOrdinary(SceneObj_cls& o, const SceneDrawPass_cls& p, int s, int n)
{
    Record(o, p, s, n, false);
    (*p.mpLight)++;
}

class SceneDraw : public GLRegistryFixture {
protected:
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        // Recording drawers stand in for the classes' own while the test runs.
        for (const char* tag : {"Primitive_cls", "HeightField_cls", "VolumeBox_cls", "LightSource_cls"}) {
            mSaved[tag] = SceneObjDraw_cls::SetDrawer(tag, wxString(tag) == "LightSource_cls" ? &LightOrdinary : &Ordinary, &Xray);
        }
        Calls().clear();
        glViewport(0, 0, kSize, kSize);
        glEnable(GL_DEPTH_TEST);
    }
    void TearDown() override
    {
        for (const auto& [tag, drawers] : mSaved) SceneObjDraw_cls::SetDrawer(tag, drawers.first, drawers.second);
        glDisable(GL_FOG);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        GLRegistryFixture::TearDown();
    }
    SceneObjCtrl_cls* Scene() { return ClassProvider_cls::GetPCSceneObjCtrl(); }
    static void Read(const wxString& text) { ReadText(text); }
    SceneObj_cls* Add(const wxString& className, const wxString& name, double z)
    {
        Read("SceneObjCtrl::New::" + className + "::ANY::" + name + "\n");
        SceneObj_cls* o = Scene()->GetPCFromName(name);
        o->GetPCParamGroup("Position", "")->SetInitValue(0, 0, z, 0);
        return o;
    }
    SceneObj_cls* AddViewer(const wxString& tag, const wxString& name, int rank, double z)
    {
        if (tag == "VolumeBox_cls") {
            SceneObj_cls* box = Add(tag, name, z);
            box->mDrawOrder = rank;
            return box;
        }
        TestViewer* v = new TestViewer(Scene(), tag, name, rank);
        Scene()->InsertSceneObjNative(v, -1);
        v->GetPCParamGroup("Position", "")->SetInitValue(0, 0, z, 0);
        return v;
    }
    // One drawing call; with select on, in GL selection mode: the names of the hit records.
    std::vector<unsigned> Draw(bool data, bool picking, bool select)
    {
        int light = GL_LIGHT0;
        PositionAndDirection_cls eye, next;
        eye.mPosition = Position_cls(0, 0, 0);
        if (select) {
            glSelectBuffer(Hittest_cls::kSelectBufferSize, mHittest.mSelectBuffer);
            glRenderMode(GL_SELECT);
            glInitNames();
        }
        SceneObjCtrlDraw_cls::GLDrawObjects(*Scene(), true, true, data, light, 0, 0, eye, next, nullptr, nullptr,
                                           nullptr, nullptr, &mHittest, false, picking);
        std::vector<unsigned> names;
        if (!select) return names;
        const GLint hits = glRenderMode(GL_RENDER);
        EXPECT_GE(hits, 0);
        const unsigned* record = mHittest.mSelectBuffer;
        for (GLint i = 0; i < hits; i++) {
            const unsigned count = record[0];
            if (count) names.push_back(record[2 + count]);
            record += 3 + count;
        }
        return names;
    }
    wxString Table()
    {
        wxString out;
        for (SceneObj_cls* o : mHittest.mVpCReferTable) out << (out.empty() ? "" : ",") << o->GetStrName();
        return out;
    }
    Hittest_cls mHittest;
    std::map<wxString, std::pair<SceneObjDrawer_t, SceneObjDrawer_t>> mSaved;
};

TEST_F(SceneDraw, OrderNamesAndXrayPass)
{
    // A shadow-casting light, primitives far and near, a hidden one, an X-ray one and a volume.
    Add("LightSource_cls", "L", 3);
    Add("Primitive_cls", "Near", 1);
    Add("Primitive_cls", "Far", 10);
    Add("Primitive_cls", "Hidden", 2);
    Add("Primitive_cls", "Ray", 5);
    AddViewer("VolumeBox_cls", "Vol", 0, 20);
    Read("ConfItemList::Begin::SceneObj::Hidden\nVisible=0\nConfItemList::End\n"
         "ConfItemList::Begin::SceneObj::Ray\nXRay=1\nConfItemList::End\n");
    Scene()->Select("Near", false, false, false);

    hvtest::LogCapture log;
    glEnable(0xFFFF);  // a pending GL error is reported with the drawing's first tag
    const std::vector<unsigned> names = Draw(true, false, true);

    // The light first and once in the ordinary pass; far before near; the volume last; every
    // copy named again in the X-ray pass, where only the light and the X-ray object draw.
    EXPECT_EQ(Table(), "L,Far,Ray,Near,Vol,L,Far,Ray,Near,Vol");
    EXPECT_EQ(names, (std::vector<unsigned>{0, 1, 3, 4, 5, 7}));
    ASSERT_EQ(Calls().size(), 6u);
    const char* drawn[] = {"L", "Far", "Near", "Vol", "L", "Ray"};
    for (size_t i = 0; i < 6; i++) {
        EXPECT_EQ(Calls()[i].name, drawn[i]);
        EXPECT_EQ(Calls()[i].xray, i >= 4) << i;
        EXPECT_EQ(Calls()[i].depthTest, i < 4) << i;
    }
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(Calls()[2].status, 2);
    // The light took GL_LIGHT0; the objects after it are lit by one light.
    EXPECT_EQ(Calls()[1].lights, 1);
    EXPECT_TRUE(log.All().Contains("SceneObjCtrl::GLDrawBegin"));
    EXPECT_FALSE(log.All().Contains("XRay"));
    EXPECT_EQ(Scene()->GetPCFromName("Ray")->mProcessedMark, 1);
    EXPECT_EQ(Scene()->GetPCFromName("Hidden")->mProcessedMark, 0);
}

// Opaque meshes that follow one another are drawn nearest first (the depth test then spares
// what they hide); a mesh that writes no depth, a selected one, a blended one and every other
// object keep the order from far to near, and so split the runs.
TEST_F(SceneDraw, OpaqueMeshesDrawNearestFirst)
{
    mSaved["MeshObj_cls"] = SceneObjDraw_cls::SetDrawer("MeshObj_cls", &Ordinary, &Xray);
    for (int z : {1, 5, 10, 8, 9, 12, 13, 14, 15}) Add("MeshObj_cls", wxString::Format("M%d", z), z);
    Add("Primitive_cls", "P7", 7);
    auto material = [&](const char* name) {
        return MeshObjDraw_cls::GetPCDrawMaterial(*static_cast<MeshObj_cls*>(Scene()->GetPCFromName(name)));
    };
    material("M8")->mCDepthMask.SetBodyFromData("0");
    material("M13")->mCAdditive.SetBodyFromData("1");
    Scene()->Select("M15", false, false, false);
    Draw(true, false, false);
    const char* order[] = {"M15", "M14", "M13", "M9", "M10", "M12", "M8", "P7", "M1", "M5"};
    ASSERT_EQ(Calls().size(), 10u);
    for (size_t i = 0; i < 10; i++) EXPECT_EQ(Calls()[i].name, order[i]) << i;
    EXPECT_NE(Calls()[0].status, 0);
}

TEST_F(SceneDraw, LightCountsDataFlagAndEqualOrders)
{
    // Without a light the first object counts the light the view switched on.
    Add("Primitive_cls", "A", 4);
    Add("Primitive_cls", "B", 4);  // same rank and distance: the list order stays
    SceneObj_cls* field = AddViewer("HeightField_cls", "Field", 2, 1);
    SceneObj_cls* volume = AddViewer("VolumeBox_cls", "Vol", 0, 1);
    Draw(true, false, false);
    ASSERT_EQ(Calls().size(), 4u);
    EXPECT_EQ(Calls()[0].name, "A");
    EXPECT_EQ(Calls()[1].name, "B");
    EXPECT_EQ(Calls()[0].lights, 1);
    EXPECT_TRUE(Calls()[3].data);

    // Picking: height fields stay out, the other viewers get the data flag off.
    Calls().clear();
    Draw(true, true, false);
    ASSERT_EQ(Calls().size(), 3u);
    EXPECT_EQ(Calls()[2].name, "Vol");
    EXPECT_FALSE(Calls()[2].data);
    // An X-ray height field is drawn in the X-ray pass whatever the data flag.
    static_cast<TestViewer*>(field)->mConfXRay.SetBodyFromData("1");
    Calls().clear();
    Draw(false, false, false);
    ASSERT_FALSE(Calls().empty());
    EXPECT_EQ(Calls().back().name, "Field");
    EXPECT_TRUE(Calls().back().xray);

    // In a shadow-buffer step other than the first every drawer is told of one light.
    ClassProvider_cls::GetPCShadowBufferCtrl()->mCurrentStep = 2;
    Add("LightSource_cls", "L1", 0);
    Add("LightSource_cls", "L2", 0);
    Calls().clear();
    Draw(true, false, false);
    for (const Call& c : Calls()) {
        if (c.xray) continue;  // the X-ray pass counts the lights switched on
        EXPECT_EQ(c.lights, 1) << c.name;
    }
    ClassProvider_cls::GetPCShadowBufferCtrl()->mCurrentStep = 0;
    (void)volume;
}

TEST_F(SceneDraw, WireBoxColours)
{
    ColorProvider_cls* colors = ClassProvider_cls::GetPCColorProvider();
    const std::vector<float> selected = colors->GetVGLColor("Selected", true);
    const std::vector<float> active = colors->GetVGLColor("Active", true);
    const float expected[3][3] = {{0.2f, 0.7f, 0.2f}, {selected[0], selected[1], selected[2]},
                                  {active[0], active[1], active[2]}};
    ClassProvider_cls::GetPCVBOCameraBox()->Initialize();  // as the view does when its GL starts
    std::vector<unsigned char> picture;
    for (int status = 0; status < 3; status++) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_LIGHTING);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1.25, 1.25, -1.25, 1.25, -5, 5);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        BoxDraw_cls::GLDrawBox(status);
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        // The left edge of the box at x = -1 lies at pixel column 6.4 of 64.
        const std::vector<unsigned char> row = hvtest::ReadPixelsRGBA(0, kSize / 2, kSize, 1);
        int edge = -1;
        for (int x = 0; x < kSize / 2 && edge < 0; x++) {
            if (row[(size_t)x * 4] || row[(size_t)x * 4 + 1] || row[(size_t)x * 4 + 2]) edge = x;
        }
        ASSERT_GE(edge, 5) << status;
        EXPECT_LE(edge, 7) << status;
        for (int c = 0; c < 3; c++) EXPECT_NEAR(row[(size_t)edge * 4 + c], expected[status][c] * 255.0f, 2.0f) << status;
        const std::vector<unsigned char> all = hvtest::ReadPixelsRGBA(0, 0, kSize, kSize);
        picture.insert(picture.end(), all.begin(), all.end());
    }
    EXPECT_TRUE(hvtest::SaveTestPicture("scene_wire_boxes.png", picture, kSize, kSize * 3));
}

TEST_F(SceneDraw, WorldFogsTheObjectsDrawnAfterIt)
{
    World_cls* world = static_cast<World_cls*>(Add("World_cls", "World", 0));
    SceneObj_cls* box = Add("Primitive_cls", "Box", 0);
    (void)box;
    // A white quad at depth 5 through a perspective, with strong exponential fog in red.
    auto render = [this] {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_FOG);
        glColor3f(1, 1, 1);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-0.1, 0.1, -0.1, 0.1, 0.1, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        SceneObjDraw_cls::SetDrawer("Primitive_cls",
                                    [](SceneObj_cls&, const SceneDrawPass_cls&, int, int) {
                                        glBegin(GL_QUADS);
                                        glVertex3f(-5, -5, -5);
                                        glVertex3f(5, -5, -5);
                                        glVertex3f(5, 5, -5);
                                        glVertex3f(-5, 5, -5);
                                        glEnd();
                                    },
                                    nullptr);
        Draw(true, false, false);
        return hvtest::ReadPixelsRGBA(0, 0, kSize, kSize);
    };
    auto centre = [](const std::vector<unsigned char>& p) {
        const size_t i = ((size_t)(kSize / 2) * kSize + kSize / 2) * 4;
        return std::vector<int>{p[i], p[i + 1], p[i + 2]};
    };
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();

    // Fog type 0: nothing is set, the quad stays white.
    shaders->mFogMode = 0;
    const std::vector<unsigned char> clear = render();
    EXPECT_EQ(centre(clear), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(shaders->mFogMode, 0);

    Read("ConfItemList::Begin::SceneObj::World::FogProp\nFogType=3\nFogDistance=1\nFogOverwriteObj=1\n"
         "ConfItemList::End\n");
    world->mpCFogProp->GetPCParamGroup("FogColor")->SetInitValue(1, 0, 0, 0);
    world->mpCFogProp->GetPCParamGroup("ObjColor")->SetInitValue(0, 0.5, 1, 0);
    world->mpCFogProp->GetPCParamGroup("Density")->SetInitValue(5, 0, 0, 0);
    const std::vector<unsigned char> fogged = render();
    EXPECT_EQ(centre(fogged), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(shaders->mFogMode, 113);
    EXPECT_FLOAT_EQ(shaders->mFogObjColor[1], 0.5f);
    GLfloat density = 0, start = 0, end = 0;
    glGetFloatv(GL_FOG_DENSITY, &density);
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
    EXPECT_FLOAT_EQ(density, 5.0f);
    EXPECT_FLOAT_EQ(start, 1.0f);
    EXPECT_FLOAT_EQ(end, 100.0f);

    // A hidden world fogs nothing.
    Read("ConfItemList::Begin::SceneObj::World\nVisible=0\nConfItemList::End\n");
    const std::vector<unsigned char> hidden = render();
    EXPECT_EQ(centre(hidden), (std::vector<int>{255, 255, 255}));

    std::vector<unsigned char> picture = clear;
    picture.insert(picture.end(), fogged.begin(), fogged.end());
    picture.insert(picture.end(), hidden.begin(), hidden.end());
    EXPECT_TRUE(hvtest::SaveTestPicture("scene_world_fog.png", picture, kSize, kSize * 3));

    // Four shadow-buffer steps: each carries a third of the fog colour.
    World_cls::msSBSampleNum = 4;
    world->mpCFogProp->GetPCParamGroup("FogColor")->SetInitValue(1, 1, 1, 0);
    WorldDraw_cls::SetFog(*world, false);
    GLfloat colour[4];
    glGetFloatv(GL_FOG_COLOR, colour);
    for (int i = 0; i < 3; i++) EXPECT_NEAR(colour[i], 1.0f / 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(colour[3], 1.0f);
    World_cls::msSBSampleNum = 2;
    WorldDraw_cls::SetFog(*world, false);
    glGetFloatv(GL_FOG_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 1.0f);
    World_cls::msSBSampleNum = 1;
}

TEST_F(SceneDraw, ShadowStepsFollowTheLightsOfTheScene)
{
    ShadowBufferCtrl_cls* shadows = ClassProvider_cls::GetPCShadowBufferCtrl();
    EXPECT_EQ(shadows->GetShadowBufferSampleIni(false, true), 0);  // no light: one without shadow
    EXPECT_EQ(shadows->GetShadowBufferSampleNum(false, true), 1);
    Add("LightSource_cls", "L1", 0);
    Add("LightSource_cls", "L2", 0);
    EXPECT_EQ(shadows->GetShadowBufferSampleIni(false, true), 1);  // every light casts: no step 0
    EXPECT_EQ(shadows->GetShadowBufferSampleNum(false, true), 3);
    Read("ConfItemList::Begin::SceneObj::L2\nCastShadow=0\nConfItemList::End\n");
    EXPECT_EQ(shadows->GetShadowBufferSampleIni(false, true), 0);
    EXPECT_EQ(shadows->GetShadowBufferSampleNum(false, true), 2);
}

}  // namespace
