// Lights as GL lights: slots by the pass rules, fade, spot cone, and a floor lit by a point, a
// spot and a parallel light with their gizmos.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <string>
#include <vector>

#include "MYGL/clsFBO.h"
#include "MYGL/clsGLInfo.h"
#include "MYGL/clsShadowBufferCtrl.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "SCENEOBJ/DRAW/clsLightSourceDraw.h"
#include "SCENEOBJ/DRAW/clsMeshObjDraw.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "support/GLRegistryFixture.h"
#include "support/TestUtil.h"

namespace {

// Size of the viewport and read-back used by the floor test; the other tests only query GL light
// state and never read pixels.
const int LightW = 320, LightH = 240;

// Limits the lights to eight slots and starts and ends each test with all eight disabled, so that
// every glIsEnabled check sees only what that test's own draws turned on.
class LightGL : public GLRegistryFixture {
protected:
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        // The ninth light in the first test finds no slot only because this limit is eight.
        ClassProvider_cls::GetPCGLInfo()->mMaxLightNum = 8;
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        for (int i = 0; i < 8; ++i) glDisable(GL_LIGHT0 + i);
    }
    void TearDown() override
    {
        for (int i = 0; i < 8; ++i) glDisable(GL_LIGHT0 + i);
        GLRegistryFixture::TearDown();
    }

    // Creates a light through the same text command the scene reads, with type choosing the kind
    // ("PointLight", "SpotLight" or "ParallelLight"), then looks it up by name; the cast assumes
    // the lookup returns the light just made.
    LightSource_cls* Light(const char* type, const wxString& name)
    {
        ReadText(wxString("SceneObjCtrl::New::LightSource_cls::") + type + "::" + name + "\n");
        return static_cast<LightSource_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName(name));
    }
    // Fills four floats with -99 so that a component GL did not write stays visible, then trims to
    // n, which is 4 for positions and colours and 1 for cutoff and attenuation.
    static std::vector<float> Get(GLenum light, GLenum what, int n)
    {
        std::vector<float> v(4, -99);
        glGetLightfv(light, what, v.data());
        v.resize((size_t)n);
        return v;
    }
};

}  // namespace

// The counter is passed by reference and each light that gets a slot moves it on by one, so nine
// point lights in eight slots must stop it at GL_LIGHT0 + 8, not + 9.
TEST_F(LightGL, NineLightsTakeTheEightSlotsAndTheNinthNone)
{
    int counter = GL_LIGHT0;
    for (int i = 0; i < 9; ++i) {
        LightSource_cls* light = Light("PointLight", wxString::Format("L%d", i));
        LightSourceDraw_cls::GLDraw(*light, false, counter, 0, 0);
    }
    EXPECT_EQ(counter, GL_LIGHT0 + 8);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(glIsEnabled(GL_LIGHT0 + i)) << i;
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

    // An invalid light takes no slot.
    counter = GL_LIGHT0;
    // A light with mCValid 0 is drawn with a fresh counter, which must stay on GL_LIGHT0.
    LightSource_cls* off = Light("PointLight", "Off");
    off->mCValid.SetBodyFromData(0);
    LightSourceDraw_cls::GLDraw(*off, false, counter, 0, 0);
    EXPECT_EQ(counter, GL_LIGHT0);
}

TEST_F(LightGL, ShadowBufferStepsLightOneCasterAtATimeInTheFirstSlot)
{
    // Drawn as the scene draws them: the casters A (parallel) and C (point), then B (spot).
    LightSource_cls* a = Light("ParallelLight", "A");
    LightSource_cls* c = Light("PointLight", "C");
    LightSource_cls* b = Light("SpotLight", "B");
    // With B out of the casters, the steps walk over A and C alone.
    b->mCCastShadow.SetBodyFromData(0);
    ShadowBufferCtrl_cls* buffer = ClassProvider_cls::GetPCShadowBufferCtrl();
    buffer->mbSwitchOn = true;
    // By this table, step 0 puts only the non-casting spot B in GL_LIGHT0 and uses one slot. Steps
    // 1 and 2 put caster A (w 0) and then caster C (w 1, cutoff 180) there and end two slots on.
    // GL_LIGHT1 stays off at every step.
    struct Step {
        int step;
        int counterAfter;
        float w;       // of GL_LIGHT0's position: 0 parallel, 1 positional
        float cutoff;  // 35 for the spot light
    } steps[] = {{0, GL_LIGHT0 + 1, 1, 35}, {1, GL_LIGHT0 + 2, 0, 180}, {2, GL_LIGHT0 + 2, 1, 180}};
    for (const Step& s : steps) {
        buffer->SetShadowBufferStep(s.step, 0);
        // GL_LIGHT0 is turned off before each step, so the enabled check below proves that this
        // step's draws switched it on.
        glDisable(GL_LIGHT0);
        int counter = GL_LIGHT0;
        for (LightSource_cls* l : {a, c, b}) LightSourceDraw_cls::GLDraw(*l, false, counter, 0, 0);
        EXPECT_EQ(counter, s.counterAfter) << "step " << s.step;
        EXPECT_TRUE(glIsEnabled(GL_LIGHT0)) << "step " << s.step;
        EXPECT_EQ(Get(GL_LIGHT0, GL_POSITION, 4)[3], s.w) << "step " << s.step;
        EXPECT_EQ(Get(GL_LIGHT0, GL_SPOT_CUTOFF, 1)[0], s.cutoff) << "step " << s.step;
        EXPECT_FALSE(glIsEnabled(GL_LIGHT1)) << "step " << s.step;
    }
    // The step mode is turned off again so that it does not stay switched on after this test.
    buffer->mbSwitchOn = false;
}

TEST_F(LightGL, FadeAndSpotCone)
{
    LightSource_cls* l = Light("SpotLight", "S");
    struct Case {
        int type;
        double distance;
        std::vector<float> factors;
    } cases[] = {{1, 4, {1, 0.25f, 0}}, {2, 2, {1, 0, 0.25f}}, {0, 2, {1, 0, 0}}, {1, 0, {1, 0, 0}}, {2, -3, {1, 0, 0}}};
    for (const Case& c : cases) {
        l->mCFadeType.SetBodyFromData(c.type);
        l->mCFadeDistance.SetBodyFromData(c.distance);
        int counter = GL_LIGHT0;
        LightSourceDraw_cls::SetGLLight(*l, counter, 0);
        EXPECT_EQ(counter, GL_LIGHT0 + 1);
        const std::vector<float> got = {Get(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1)[0],
                                        Get(GL_LIGHT0, GL_LINEAR_ATTENUATION, 1)[0],
                                        Get(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 1)[0]};
        EXPECT_EQ(got, c.factors) << "fade " << c.type << " distance " << c.distance;
    }
    // These are the spot values left by the last case: a 35-degree cutoff and no falloff exponent.
    EXPECT_EQ(Get(GL_LIGHT0, GL_SPOT_CUTOFF, 1)[0], 35);
    EXPECT_EQ(Get(GL_LIGHT0, GL_SPOT_EXPONENT, 1)[0], 0);
    // Type 0 makes the light parallel. GL then reports cutoff 180, and w 0 marks the position as a
    // direction. With the identity modelview from SetUp, glLightfv stores it untransformed as +x.
    l->mCType.SetBodyFromData(0);
    int counter = GL_LIGHT0;
    LightSourceDraw_cls::SetGLLight(*l, counter, 0);
    EXPECT_EQ(Get(GL_LIGHT0, GL_SPOT_CUTOFF, 1)[0], 180);
    EXPECT_EQ(Get(GL_LIGHT0, GL_POSITION, 4), (std::vector<float>{1, 0, 0, 0}));  // a direction
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(LightGL, ShadowMapsTakeTheLightsProjectionAndCubeSetting)
{
    ShadowMapCtrl_cls* maps = ClassProvider_cls::GetPCShadowMapCtrl();
    // The shadow-map FBO must be prepared before BeginShadowMap hands out targets.
    ASSERT_TRUE(maps->PrepareFBOforSM(0, false));
    struct Case {
        const char* type;
        int cubic;
        int perspective;
        int cube;
    } cases[] = {{"PointLight", 1, 1, 1}, {"SpotLight", 0, 1, 0}, {"ParallelLight", 1, 0, 0}};
    int map = 0;
    for (const Case& c : cases) {
        LightSource_cls* light = Light(c.type, c.type);
        light->mCCubicMap.SetBodyFromData(c.cubic);
        FBO_cls* target = LightSourceDraw_cls::BeginShadowMap(*light, nullptr, map);
        ASSERT_NE(target, nullptr) << c.type;
        // Each target is ended before the next light begins its own map, which uses the next
        // index.
        target->End();
        EXPECT_EQ(maps->mIsPerspective[map], c.perspective) << c.type;
        EXPECT_EQ(maps->mIsCubeMap[map], c.cube) << c.type;
        ++map;
    }
    // The default framebuffer is bound again so that later drawing and reading go to the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(LightGL, FloorLitByEachKindOfLight)
{
    // A fine floor grid in y = 0, so that the fixed-function lighting shows the spot's cone.
    std::string obj;
    // With 60 cells per side, 61 x 61 vertices run from -6 to 6 in steps of 0.2.
    const int n = 60;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) obj += wxString::Format("v %g 0 %g\n", -6 + 12.0 * i / n, -6 + 12.0 * j / n).ToStdString();
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // OBJ indices start at 1, so vertex (i, j) has index j*(n+1)+i+1. The quad takes that
            // vertex, the one a row on, the one after it, and the next in the row; for i = j = 0
            // this gives 1, 62, 63, 2.
            const int a = j * (n + 1) + i + 1;
            obj += wxString::Format("f %d %d %d %d\n", a, a + n + 1, a + n + 2, a + 1).ToStdString();
        }
    // dir stays in scope to the end of the test, so floor.obj still exists when the floor is
    // drawn.
    hvtest::TempDir dir;
    ReadText("SceneObjCtrl::New::MeshObj_cls::ANY::Floor\n");
    auto* floor = static_cast<MeshObj_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Floor"));
    ASSERT_NE(floor, nullptr);
    floor->mCPath.SetBodyFromData(wxString::FromUTF8(dir.Write("floor.obj", obj)));
    floor->mCUseMaterial.SetBodyFromData(0);
    ClassProvider_cls::GetPCShadowMapCtrl()->BindShadowMap(0, 0);

    std::vector<int> centre, edge;
    for (const char* type : {"PointLight", "SpotLight", "ParallelLight"}) {
        LightSource_cls* light = Light(type, type);
        light->mCXRay.SetBodyFromData(0);  // the gizmo in the normal pass
        // Type 1 at distance 4 gives a linear factor of 0.25, as in FadeAndSpotCone.
        light->mCFadeType.SetBodyFromData(1);
        light->mCFadeDistance.SetBodyFromData(4);
        glViewport(0, 0, LightW, LightH);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, (double)LightW / LightH, 1.0, 50.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0, 9, 9, 0, 0, 0, 0, 1, 0);
        const float dark[4] = {0.05f, 0.05f, 0.05f, 1};
        // A low global ambient leaves the floor lit almost only by the light under test. The grey
        // set afterwards is GL's default global ambient of 0.2.
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, dark);
        glEnable(GL_DEPTH_TEST);
        // The light 3 above the floor, its -x axis pointing down (tilted a little for the sun).
        glPushMatrix();
        glTranslatef(0, 3, 0);
        // A 90-degree turn about z maps the light's -x onto -y, which points straight down; 70
        // degrees leaves it 20 degrees off vertical.
        glRotatef(std::string(type) == "ParallelLight" ? 70.0f : 90.0f, 0, 0, 1);
        int counter = GL_LIGHT0;
        LightSourceDraw_cls::GLDraw(*light, true, counter, 0, 0);
        // GL stores the light position with the matrix current when it is set. The floor is drawn
        // after the pop, in plain world coordinates.
        glPopMatrix();
        EXPECT_EQ(counter, GL_LIGHT0 + 1);
        MeshObjDraw_cls::GLDraw(*floor, 1, 0, 0, 0);
        glDisable(GL_LIGHTING);
        glDisable(GL_LIGHT0);
        const float grey[4] = {0.2f, 0.2f, 0.2f, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, grey);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << type;
        glFinish();
        const std::vector<unsigned char> px = hvtest::ReadPixelsRGBA(0, 0, LightW, LightH);
        EXPECT_TRUE(hvtest::SaveTestPicture(std::string("light_") + type + ".png", px, LightW, LightH));
        GLdouble mv[16], pr[16], x, y, z;
        GLint vp[4] = {0, 0, LightW, LightH};
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pr);
        // Projects the floor point (wx, 0, wz) to window coordinates, truncates to a pixel and
        // returns its green channel; the point must be on screen.
        auto at = [&](double wx, double wz) {
            gluProject(wx, 0, wz, mv, pr, vp, &x, &y, &z);
            return (int)px[((size_t)y * LightW + (size_t)x) * 4 + 1];
        };
        // The light is 3 above the floor. (0.3, 0.3) lies about 3.03 from it. (4.5, 3.0) lies
        // about 6.18 from it and about 61 degrees off vertical, atan(5.41/3), which is well
        // outside a 35-degree cone. With GL's 1/(1 + 0.25 d) the fade alone gives about 0.57
        // against 0.39.
        centre.push_back(at(0.3, 0.3));
        edge.push_back(at(4.5, 3.0));
    }
    // Point: bright below, faded far off. Spot: bright below, dark outside its 35-degree cone.
    // Parallel: no fade, so the far floor is as bright as the near one.
    EXPECT_GT(centre[0], 2 * edge[0]);
    EXPECT_GT(centre[1], 100);
    EXPECT_LT(edge[1], 30);
    EXPECT_NEAR(centre[2], edge[2], 25);
    EXPECT_GT(edge[2], 100);
}
