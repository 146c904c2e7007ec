// Camera gizmos of each projection kind, and the passepartout over a view through a camera.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MYGL/clsVBOCameraBox.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DRAW/clsCameraDraw.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsCameraProp.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "support/GLRegistryFixture.h"
#include "support/TestUtil.h"

namespace {

const int W = 320, H = 240;

class CameraGL : public GLRegistryFixture {
protected:
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        ClassProvider_cls::GetPCVBOCameraBox()->Initialize();
        ReadText("SceneObjCtrl::New::Camera_cls::ANY::Cam\n");
        mCam = static_cast<Camera_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Cam"));
        ClassProvider_cls::GetPCSceneObjCtrl()->Select("", false, false, false);
        mCam->mpCCameraProp->mCOverwriteGeometry.SetBodyFromData(1);  // 640 x 480
        glViewport(0, 0, W, H);
    }
    std::vector<unsigned char> Read() { return ReadFrame(W, H); }
    static int Lit(const std::vector<unsigned char>& px) { return CountLit(px); }
    static std::vector<int> At(const std::vector<unsigned char>& px, int x, int y)
    {
        const unsigned char* p = &px[((size_t)y * W + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Looking at the gizmo from the side and a little behind it.
    void SideView()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, (double)W / H, 0.1, 20.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(-0.8, -2.6, 1.2, 0.5, 0, 0, 0, 0, 1);
    }
    Camera_cls* mCam = nullptr;
};

}  // namespace

TEST_F(CameraGL, GizmoOfEachKind)
{
    std::vector<int> lit;
    for (int type : {0, 1, 2, 4}) {
        mCam->mCType.SetBodyFromData(type);
        SideView();
        CameraDraw_cls::GLDraw(*mCam, true, type == 2 ? 1 : 0);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        const std::vector<unsigned char> px = Read();
        EXPECT_TRUE(hvtest::SaveTestPicture("camera_gizmo_" + std::to_string(type) + ".png", px, W, H));
        lit.push_back(Lit(px));
    }
    EXPECT_EQ(lit[0], lit[1]);   // orthographic shows the same frustum
    EXPECT_GT(lit[0], lit[3]);   // dual fisheye: the box alone
    EXPECT_GT(lit[2], lit[3]);
    EXPECT_GT(lit[3], 50);

    // Nothing while a view renders through the camera, or when gizmos are not shown.
    mCam->mbViewing = true;
    SideView();
    CameraDraw_cls::GLDraw(*mCam, true, 0);
    mCam->mbViewing = false;
    CameraDraw_cls::GLDraw(*mCam, false, 0);
    EXPECT_EQ(Lit(Read()), 0);
}

TEST_F(CameraGL, PassepartoutFramesTheCameraImageAndMasksTheRest)
{
    mCam->mpCCameraProp->mCCenterGuide.SetBodyFromData(1);
    // A view 60 degrees across its width: at unit depth it spans r = tan 30 on each side.
    const double r = std::tan(30.0 * 3.14159 / 180.0);
    glClearColor(0.6f, 0.6f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-r / 2, r / 2, -r / 2 * H / W, r / 2 * H / W, 0.5, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    CameraDraw_cls::GLDrawPassepartout(*mCam, 60.0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    std::vector<unsigned char> px = Read();
    EXPECT_TRUE(hvtest::SaveTestPicture("camera_passepartout.png", px, W, H));
    // The frame of a 35-degree 4:3 camera: half width 4/3 tan 17.5 of the view's tan 30.
    const double half = 4.0 / 3.0 * std::tan(17.5 * 3.14159 / 180.0) / r * W / 2;
    EXPECT_EQ(At(px, W / 2 + 20, H / 2 + 20), (std::vector<int>{153, 153, 153}));  // inside: untouched
    for (const std::vector<int>& outside : {At(px, 5, H / 2), At(px, W / 2 + 2, H - 5)})
        EXPECT_NEAR(outside[0], 77, 1);  // outside: half dark
    // The green frame line at the camera frame's edge, and the centre cross.
    auto greenest = [&](int x0, int y0, int reach) {
        int best = -999;
        for (int x = x0 - reach; x <= x0 + reach; ++x)
            for (int y = y0 - reach; y <= y0 + reach; ++y) best = std::max(best, At(px, x, y)[1] - At(px, x, y)[0]);
        return best;
    };
    EXPECT_GT(greenest((int)std::lround(W / 2 + half), H / 2 + 30, 2), 40);
    EXPECT_GT(greenest(W / 2, H / 2, 1), 40);
    EXPECT_LT(greenest(W / 2 + 30, H / 2 + 30, 2), 5);

    // Off: nothing is drawn.
    mCam->mpCCameraProp->mCPassepartout.SetBodyFromData(0);
    glClear(GL_COLOR_BUFFER_BIT);
    CameraDraw_cls::GLDrawPassepartout(*mCam, 60.0);
    CameraDraw_cls::GLDrawPassepartoutOrtho(*mCam, 10.0);
    px = Read();
    EXPECT_EQ(At(px, 5, H / 2), (std::vector<int>{153, 153, 153}));
    glClearColor(0, 0, 0, 1);
}
