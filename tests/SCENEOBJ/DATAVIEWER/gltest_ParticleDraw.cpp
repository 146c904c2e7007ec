// A particle object in a drawing of the scene: its per-draw status and the poses handed to it,
// its wire box while guides are shown and its particles while data are, read back from a real
// GL context.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "CORE/clsPosition.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DRAW/clsSceneObjCtrlDraw.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "support/GLRegistryFixture.h"
#include "support/TestUtil.h"

namespace {

const int kSize = 64;

class ParticleDraw : public GLRegistryFixture {
protected:
    // One ordinary drawing call through an orthographic view of [-1.25, 1.25]; the middle row.
    std::vector<unsigned char> Draw(bool guides, PositionAndDirection_cls eye, PositionAndDirection_cls next,
                                    bool data = false)
    {
        glViewport(0, 0, kSize, kSize);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1.25, 1.25, -1.25, 1.25, -5, 5);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        int light = GL_LIGHT0;
        SceneObjCtrlDraw_cls::GLDrawObjects(*ClassProvider_cls::GetPCSceneObjCtrl(), guides, true, data, light, 0, 0,
                                           eye, next, nullptr, nullptr, nullptr, nullptr, nullptr, true, false);
        return hvtest::ReadPixelsRGBA(0, kSize / 2, kSize, 1);
    }
};

}  // namespace

TEST_F(ParticleDraw, DrawsItsBoxWithGuidesAndTakesThePassPoses)
{
    InitializeShapes();
    ReadText("SceneObjCtrl::New::Particle_cls::ANY::Dust\n");
    auto* p = static_cast<Particle_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Dust"));
    ClassProvider_cls::GetPCSceneObjCtrl()->Select("", false, false, false);
    p->mDrawOrder = 2;  // left from a draw in which another object merged it
    p->mbMerged = true;
    PositionAndDirection_cls eye, next;
    eye.mPosition = Position_cls(1, 2, 3);
    next.mPosition = Position_cls(4, 5, 6);

    const std::vector<unsigned char> row = Draw(true, eye, next);
    // The box's left edge at x = -1 lies at column 6.4 of 64, in the box's green.
    int edge = -1;
    for (int x = 0; x < kSize / 2 && edge < 0; x++)
        if (row[(size_t)x * 4 + 1]) edge = x;
    ASSERT_GE(edge, 5);
    EXPECT_LE(edge, 7);
    EXPECT_NEAR(row[(size_t)edge * 4 + 1], 0.7 * 255, 2);
    EXPECT_NEAR(row[(size_t)edge * 4], 0.2 * 255, 2);
    EXPECT_EQ(p->mDrawOrder, 1);
    EXPECT_FALSE(p->mbMerged);
    EXPECT_EQ(p->mCViewpoint.mPosition.z, 3);
    EXPECT_EQ(p->mCViewpointNext.mPosition.x, 4);
    EXPECT_EQ(p->mProcessedMark, 1);
    const std::vector<unsigned char> all = hvtest::ReadPixelsRGBA(0, 0, kSize, kSize);
    EXPECT_TRUE(hvtest::SaveTestPicture("particle_box.png", all, kSize, kSize));

    // Without guides and data nothing of it is drawn; with data but no path, the particles
    // that stand in for data (grey points inside the box).
    const std::vector<unsigned char> none = Draw(false, eye, next);
    for (size_t i = 0; i < none.size(); i += 4) ASSERT_EQ(none[i + 1], 0) << i / 4;
    Draw(false, eye, next, true);
    EXPECT_GT(CountLit(hvtest::ReadPixelsRGBA(0, 0, kSize, kSize)), 100);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
