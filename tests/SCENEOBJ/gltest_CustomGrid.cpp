// Custom grids drawn: planar lines, circles, the far faces of the cube and the labels.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <string>
#include <vector>

#include "MYGL/clsVBOPlane.h"
#include "SCENEOBJ/DRAW/clsCustomGridDraw.h"
#include "SCENEOBJ/clsCustomGrid.h"
#include "SCENEOBJ/clsMaterialCustomGrid.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "support/GLRegistryFixture.h"
#include "support/TestUtil.h"

namespace {

const int GridW = 320, GridH = 240;

class GridGL : public GLRegistryFixture {
protected:
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        ClassProvider_cls::GetPCVBOPlane()->Initialize();
        ReadText("SceneObjCtrl::New::CustomGrid_cls::ANY::Grid\n");
        mGrid = static_cast<CustomGrid_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Grid"));
        glViewport(0, 0, GridW, GridH);
    }
    // Looking straight down -z onto [-1.2, 1.2] in y.
    void Top()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1.6, 1.6, -1.2, 1.2, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    std::vector<unsigned char> Read()
    {
        glFinish();
        return hvtest::ReadPixelsRGBA(0, 0, GridW, GridH);
    }
    // Runs of lit pixels along a row (y fixed) or a column.
    static int Runs(const std::vector<unsigned char>& px, int fixed, bool row)
    {
        int runs = 0;
        bool in = false;
        const int n = row ? GridW : GridH;
        for (int i = 0; i < n; ++i) {
            const int x = row ? i : fixed, y = row ? fixed : i;
            const bool lit = px[((size_t)y * GridW + x) * 4] > 60;
            if (lit && !in) ++runs;
            in = lit;
        }
        return runs;
    }
    CustomGrid_cls* mGrid = nullptr;
};

}  // namespace

TEST_F(GridGL, PlanarLinesAndCircles)
{
    Top();
    CustomGridDraw_cls::GLDraw(*mGrid);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    std::vector<unsigned char> px = Read();
    EXPECT_TRUE(hvtest::SaveTestPicture("grid_xy.png", px, GridW, GridH));
    EXPECT_EQ(Runs(px, GridH / 2 + 3, true), 21);  // 21 lines parallel to Y cross a row
    EXPECT_EQ(Runs(px, GridW / 2 + 3, false), 21);

    mGrid->mCGridType.SetBodyFromData(3);  // circles of radius 0.1 to 1; none at or below 0
    Top();
    CustomGridDraw_cls::GLDraw(*mGrid);
    px = Read();
    EXPECT_TRUE(hvtest::SaveTestPicture("grid_circles.png", px, GridW, GridH));
    // Right of the centre a row crosses the ten circles once each.
    int runs = 0;
    bool in = false;
    for (int x = GridW / 2 + 2; x < GridW; ++x) {
        const bool lit = px[((size_t)(GridH / 2) * GridW + x) * 4] > 60;
        if (lit && !in) ++runs;
        in = lit;
    }
    EXPECT_EQ(runs, 10);

    mGrid->mCGridNum.SetBodyFromData(-5);  // draws no lines
    Top();
    CustomGridDraw_cls::GLDraw(*mGrid);
    EXPECT_EQ(Runs(Read(), GridH / 2, true), 0);
}

TEST_F(GridGL, CubeShowsItsFarFacesAndLabelsFaceTheViewer)
{
    mGrid->mCGridType.SetBodyFromData(6);
    mGrid->mCGridNum.SetBodyFromData(4);
    for (int cull : {1, 0}) {
        mGrid->mpCMaterial->mCCullBack.SetBodyFromData(cull);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(40, (double)GridW / GridH, 0.5, 30);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(-4, -5, 3, 0, 0, 0, 0, 0, 1);  // from negative x and y, above
        // The eye-space depth of the x and y axes is positive seen from there, of z negative:
        // the far faces are x = max, y = max and z = min.
        CustomGridDraw_cls::GLDraw(*mGrid);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        const std::vector<unsigned char> px = Read();
        EXPECT_TRUE(hvtest::SaveTestPicture("grid_cube_cull" + std::to_string(cull) + ".png", px, GridW, GridH));
        GLdouble mv[16], pr[16], x, y, z;
        GLint vp[4] = {0, 0, GridW, GridH};
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pr);
        // The middle of the near vertical edge at x = min, y = min lies on the x = min and y = min
        // faces only.
        gluProject(-1, -1, 0, mv, pr, vp, &x, &y, &z);
        const bool nearEdge = px[((size_t)y * GridW + (size_t)x) * 4] > 60;
        EXPECT_EQ(nearEdge, cull == 0);
        gluProject(1, 1, 0, mv, pr, vp, &x, &y, &z);
        EXPECT_GT(px[((size_t)y * GridW + (size_t)x) * 4], 60);
    }

    // Labels: axis texts and corner coordinates of an X-Y grid.
    mGrid->mCGridType.SetBodyFromData(0);
    mGrid->mCGridNum.SetBodyFromData(4);
    mGrid->mCGridAxis.SetBodyFromData(1);
    mGrid->mCGridCoord.SetBodyFromData(1);
    mGrid->mCTextFontDesc.SetBodyFromData("DejaVu Sans 20");
    mGrid->mCScale3D.SetBodyFromData(1);
    mGrid->mCGridTextScale.SetBodyFromData(0.08);
    Top();
    glScalef(0.8f, 0.8f, 0.8f);
    CustomGridDraw_cls::GLDraw(*mGrid);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    const std::vector<unsigned char> px = Read();
    EXPECT_TRUE(hvtest::SaveTestPicture("grid_labels.png", px, GridW, GridH));
    EXPECT_EQ(mGrid->mVItem.size(), 8u);
    EXPECT_EQ(mGrid->mstrTextKey, "-X\n+X\n-Y\n+Y\n(-1, -1, 0)\n(+1, -1, 0)\n(-1, +1, 0)\n(+1, +1, 0)\n");
}
