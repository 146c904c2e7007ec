/*
 * Renders the VBO shape classes into an offscreen view and checks both their uploaded GL buffers
 * and the pixels they produce. Each test opens a frame with mygltest::BeginView and builds a shape
 * with Initialize or UploadMeshData. It measures the buffers in bytes with BufferSize, draws
 * between SetLitCamera and EndLit, and reads the frame back for CountLit, LitBounds or
 * CountShades. Float vertex data counts 4 bytes per component and each index 4 bytes.
 * FinishClientState closes each draw's client state before the frame is read or the next shape is
 * set up.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <set>
#include <tuple>

#include "CORE/clsClassProvider.h"
#include "MYGL/GLViewHelpers.h"
#include "support/GLRegistryFixture.h"
#include "MYGL/clsGLPerspective.h"
#include "CORE/clsPosition.h"
#include "MYGL/clsVBOCameraBox.h"
#include "MYGL/clsVBOCone.h"
#include "MYGL/clsVBOCube.h"
#include "MYGL/clsVBOCylinder.h"
#include "MYGL/clsVBOEmpty.h"
#include "MYGL/clsVBOHFProvider.h"
#include "MYGL/clsVBOPlane.h"
#include "MYGL/clsVBOSphere.h"

namespace {

// Binds the named buffer only long enough to query GL_BUFFER_SIZE, then unbinds the target so a
// later draw does not inherit that binding. The result stays -1 if the query writes nothing.
GLint BufferSize(GLenum target, GLuint name)
{
    GLint size = -1;
    glBindBuffer(target, name);
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
    glBindBuffer(target, 0);
    return size;
}

// The shared camera and light, the surface coloured by the current colour.
void SetLitCamera(const mygltest::View& v)
{
    mygltest::SetCameraAndLight(v);
    // Colour material makes the lit surface take the current glColor as its material, so the
    // orange set here, or a white set later, becomes the shaded colour.
    glEnable(GL_COLOR_MATERIAL);
    glColor3f(0.9f, 0.6f, 0.2f);
}

// Undoes SetLitCamera and the shape's client arrays together. Each lit draw in this file is
// followed by it, so the next frame starts without lighting, colour material or depth test.
void EndLit()
{
    VBOBaseObject_cls::FinishClientState();
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_DEPTH_TEST);
}

// Distinct colours among the lit pixels.
int CountShades(const std::vector<unsigned char>& px)
{
    std::set<std::tuple<int, int, int>> shades;
    // Pixels are RGBA, so the stride is 4 and alpha is ignored. A pixel counts when any colour
    // channel exceeds 8, which keeps near-black background out of the set.
    for (size_t i = 0; i < px.size(); i += 4)
        if (px[i] > 8 || px[i + 1] > 8 || px[i + 2] > 8) shades.insert({px[i], px[i + 1], px[i + 2]});
    return (int)shades.size();
}

}  // namespace

TEST(VBODraw, CubeIsUploadedAndDrawnWithShadedFaces)
{
    mygltest::View v = mygltest::BeginView();
    ASSERT_GT(v.w, 0);
    hvtest::TempDir dir;
    VBOCube_cls cube;
    cube.Initialize();
    ASSERT_NE(cube.mVBOXYZ, 0u);
    // 24 vertices (four per face) times 3 floats times 4 bytes gives 288 bytes. Normals match, and
    // each two-float UV set gives 24 * 8 = 192.
    EXPECT_EQ(BufferSize(GL_ARRAY_BUFFER, cube.mVBOXYZ), 24 * 12);
    EXPECT_EQ(BufferSize(GL_ARRAY_BUFFER, cube.mVBONormal), 24 * 12);
    for (unsigned int uv : cube.mVBOUV) EXPECT_EQ(BufferSize(GL_ARRAY_BUFFER, uv), 24 * 8);
    ASSERT_EQ(cube.mVVBOTriangle.size(), 1u);
    ASSERT_EQ(cube.mVVBOAdjacent.size(), 1u);
    // 12 triangles give 36 indices of 4 bytes. The adjacency list stores 6 indices per triangle,
    // so 72.
    EXPECT_EQ(BufferSize(GL_ELEMENT_ARRAY_BUFFER, cube.mVVBOTriangle[0]), 36 * 4);
    EXPECT_EQ(BufferSize(GL_ELEMENT_ARRAY_BUFFER, cube.mVVBOAdjacent[0]), 72 * 4);
    EXPECT_TRUE(cube.mbNormal);
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);

    SetLitCamera(v);
    cube.Draw(0, 3);
    EndLit();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    auto px = mygltest::Read(v);
    mygltest::SavePng(dir, "cube.png", px, v);

    // Filled in the middle, black at the corners, and three faces in three shades.
    const unsigned char* centre = mygltest::Pixel(px, v, v.w / 2, v.h / 2);
    // A centre sum above 60 shows the cube covers the middle, while the 8 by 8 corner blocks must
    // stay unlit.
    EXPECT_GT(centre[0] + centre[1] + centre[2], 60);
    EXPECT_EQ(mygltest::CountLit(px, v, 0, 0, 8, 8), 0);
    EXPECT_EQ(mygltest::CountLit(px, v, v.w - 8, v.h - 8, v.w, v.h), 0);
    const int lit = mygltest::CountLit(px, v, 0, 0, v.w, v.h);
    // Between a tenth and a half of the view lit means the cube neither vanished nor fills the
    // frame.
    EXPECT_GT(lit, v.w * v.h / 10);
    EXPECT_LT(lit, v.w * v.h / 2);
    // Three distinct colours need at least three faces lit at different angles.
    EXPECT_GE(CountShades(px), 3);
}

TEST(VBODraw, SphereLevelsDrawRoundAndFastDrawMatches)
{
    mygltest::View v = mygltest::BeginView();
    ASSERT_GT(v.w, 0);
    hvtest::TempDir dir;
    VBOSphere_cls sphere;
    sphere.Initialize();
    for (int level = 0; level < 5; ++level) {
        ASSERT_EQ(sphere.mCVBO[level].mVNumIndexTriangle.size(), 1u) << level;
        // Each level quadruples the index count: 60 at level 0, and 60 << 8 = 15360 at level 4,
        // which at 4 bytes per index is the buffer size checked below.
        EXPECT_EQ(sphere.mCVBO[level].mVNumIndexTriangle[0], 60u << (2 * level));
    }
    EXPECT_EQ(BufferSize(GL_ELEMENT_ARRAY_BUFFER, sphere.mCVBO[4].mVVBOTriangle[0]), 15360 * 4);

    SetLitCamera(v);
    sphere.Draw(0, 3, 4);
    sphere.Draw(0, 3, 9);  // outside the levels: nothing
    EndLit();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    auto px = mygltest::Read(v);
    mygltest::SavePng(dir, "sphere.png", px, v);
    std::vector<int> b = mygltest::LitBounds(px, v);
    const int width = b[1] - b[0] + 1, height = b[3] - b[2] + 1;
    EXPECT_GT(width, 30);
    EXPECT_NEAR(width, height, 2);  // a disc
    const int cx = (b[0] + b[1]) / 2, cy = (b[2] + b[3]) / 2;
    EXPECT_NEAR(cx, v.w / 2, 2);
    EXPECT_NEAR(cy, v.h / 2, 2);
    // Area of the disc, not of its bounding square.
    const double area = mygltest::CountLit(px, v, 0, 0, v.w, v.h);
    // A filled disc covers pi/4 of its bounding square, about 0.785. A square or a ring would miss
    // that by far more than 0.03.
    EXPECT_NEAR(area / (width * height), 3.14159 / 4, 0.03);
    EXPECT_GE(CountShades(px), 20);  // smooth shading across the normals

    // The particle path: prepare level 4 once, then draw it fast.
    mygltest::BeginView();
    SetLitCamera(v);
    // DrawFast follows a separate PrepareClientState call for level 4, and its frame must equal
    // the Draw result byte for byte.
    sphere.mCVBO[4].PrepareClientState(true, 3, false, 0, false);
    sphere.DrawFast(4);
    EndLit();
    auto fast = mygltest::Read(v);
    EXPECT_EQ(fast, px);

    // Set 3 maps a checker of 16 x 8 fields by longitude and latitude.
    mygltest::BeginView();
    std::vector<unsigned char> checker(16 * 8 * 3);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            for (int k = 0; k < 3; ++k) checker[(size_t)(y * 16 + x) * 3 + k] = ((x + y) % 2) ? 255 : 40;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // With alignment 1 each row is read as exactly 16 * 3 = 48 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 16, 8, 0, GL_RGB, GL_UNSIGNED_BYTE, checker.data());
    // Nearest filtering keeps field edges sharp, so neighbouring pixels jump instead of blending.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glEnable(GL_TEXTURE_2D);
    SetLitCamera(v);
    // In the default modulate mode the texel is multiplied by the lit colour, so white leaves only
    // the lighting on top of the checker.
    glColor3f(1, 1, 1);
    sphere.Draw(0, 3, 4);
    EndLit();
    glDisable(GL_TEXTURE_2D);
    glDeleteTextures(1, &tex);
    auto tiled = mygltest::Read(v);
    mygltest::SavePng(dir, "sphere_uv.png", tiled, v);
    // Along the middle row the fields alternate several times.
    int changes = 0;
    for (int x = b[0] + 1; x <= b[1]; ++x) {
        const int a = mygltest::Pixel(tiled, v, x - 1, cy)[1], c = mygltest::Pixel(tiled, v, x, cy)[1];
        // A step counts when one green value exceeds twice the other plus 10. The 255 and 40
        // fields pass this under shading; small lighting gradients between neighbours do not.
        if ((a > 2 * c + 10) || (c > 2 * a + 10)) ++changes;
    }
    EXPECT_GE(changes, 4);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(VBODraw, ClientStateFollowsModeAndSet)
{
    mygltest::View v = mygltest::BeginView();
    ASSERT_GT(v.w, 0);
    VBOPlane_cls plane;
    plane.Initialize();
    // The plane has only UV set 0, so set 1 was never generated. Set 0 holds 4 vertices of two
    // floats, 32 bytes.
    EXPECT_EQ(plane.mVBOUV[1], 0u);
    EXPECT_EQ(BufferSize(GL_ARRAY_BUFFER, plane.mVBOUV[0]), 4 * 8);

    GLint tex = -1;
    plane.Draw(0, 2);  // the plane always uses set 0
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING, &tex);
    EXPECT_EQ(tex, (GLint)plane.mVBOUV[0]);
    EXPECT_TRUE(glIsEnabled(GL_NORMAL_ARRAY));

    VBOCube_cls cube;
    cube.Initialize();
    cube.Draw(0, 3);
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING, &tex);
    EXPECT_EQ(tex, (GLint)cube.mVBOUV[3]);
    cube.Draw(2, 3);  // height-field shadow pass: set 0, no normals
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING, &tex);
    EXPECT_EQ(tex, (GLint)cube.mVBOUV[0]);
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    GLint element = -1;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &element);
    // In this pass the bound element list is the adjacency list, not the triangle list.
    EXPECT_EQ(element, (GLint)cube.mVVBOAdjacent[0]);
    cube.Draw(1, 0);  // shadow volumes: no texture coordinates
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    cube.Draw(0, 4);  // positions as texture coordinates
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING, &tex);
    // Set 4 binds the position buffer as texture coordinates, so the coordinate size is 3 instead
    // of 2.
    EXPECT_EQ(tex, (GLint)cube.mVBOXYZ);
    GLint size = 0;
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_SIZE, &size);
    EXPECT_EQ(size, 3);
    VBOBaseObject_cls::FinishClientState();

    // Set 4 with mode 1 draws nothing; the plane's mode-1 pass draws its two triangles.
    mygltest::BeginView();
    cube.Draw(1, 4);
    EXPECT_EQ(mygltest::CountLit(mygltest::Read(v), v, 0, 0, v.w, v.h), 0);
    glMatrixMode(GL_MODELVIEW);
    // Halving x and y shrinks the plane; the checks below expect the middle quarter filled inside
    // a 2-pixel margin and nothing lit left of it.
    glScaled(0.5, 0.5, 1);
    plane.Draw(1, 0);
    VBOBaseObject_cls::FinishClientState();
    auto px = mygltest::Read(v);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_GT(mygltest::CountLit(px, v, v.w / 4 + 2, v.h / 4 + 2, 3 * v.w / 4 - 2, 3 * v.h / 4 - 2),
              (v.w / 2 - 4) * (v.h / 2 - 4) - 4);
    EXPECT_EQ(mygltest::CountLit(px, v, 0, 0, v.w / 4 - 2, v.h), 0);

    // Without normals and with a set that was never generated, both arrays stay off.
    VBOBaseObject_cls bare;
    // Builds a one-triangle mesh by hand with GenBuffersVertex, MakeVBO, GenBuffersIndice and
    // MakeVBOIndicesTriangle. mNumIndexTriangle is set before the index buffers are generated.
    bare.GenBuffersVertex(1);
    float xyz[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Null normal and UV pointers leave mbNormal false.
    bare.MakeVBO(xyz, nullptr, nullptr, nullptr, nullptr, nullptr, 3);
    EXPECT_FALSE(bare.mbNormal);
    bare.mNumIndexTriangle = 3;
    bare.GenBuffersIndice();
    unsigned int tri[3] = {0, 1, 2};
    bare.MakeVBOIndicesTriangle(tri);
    // Set 2 was never generated for this mesh, so asking for it must leave texture coordinates off
    // as well as normals.
    bare.PrepareClientState(true, 2, false, 0, false);
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    VBOBaseObject_cls::FinishClientState();
    glLoadIdentity();
}

TEST(VBODraw, IndexListsSplitIntoChunksAndFastDrawTakesTheFirst)
{
    mygltest::View v = mygltest::BeginView();
    ASSERT_GT(v.w, 0);
    // 131072 degenerate triangles fill the first chunk; one real triangle is all of the second.
    const int numTriangle = 131073;
    VBOMeshData_cls data;
    data.Allocate(4, 1, numTriangle);
    const float corners[4][3] = {{0, 0, 0}, {-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) data.mXYZ[3 * (size_t)i + k] = corners[i][k];
    // Only the last triangle gets indices 1, 2 and 3.
    data.mTriangle.back() = 3;
    data.mTriangle[data.mTriangle.size() - 2] = 2;
    data.mTriangle[data.mTriangle.size() - 3] = 1;
    VBOBaseObject_cls mesh;
    mesh.UploadMeshData(data, 1);
    // Triangle chunks hold 131072 triangles, so 131072 * 3 = 393216 indices, then 3 for the one
    // left over. Adjacency chunks hold half as many, 65536 * 6 = 393216, so 131073 triangles split
    // 65536 + 65536 + 1.
    ASSERT_EQ(mesh.mVNumIndexTriangle, (std::vector<unsigned int>{393216, 3}));
    ASSERT_EQ(mesh.mVNumIndexAdjacent, (std::vector<unsigned int>{393216, 393216, 6}));
    // The last chunks hold 3 and 6 indices of 4 bytes: 12 and 24 bytes.
    EXPECT_EQ(BufferSize(GL_ELEMENT_ARRAY_BUFFER, mesh.mVVBOTriangle[1]), 12);
    EXPECT_EQ(BufferSize(GL_ELEMENT_ARRAY_BUFFER, mesh.mVVBOAdjacent[2]), 24);

    // Draw covers every chunk here, so the real triangle shows. DrawFast below takes only the
    // first, all-degenerate chunk, so nothing is lit.
    mesh.Draw(0, 0, true);
    VBOBaseObject_cls::FinishClientState();
    const int all = mygltest::CountLit(mygltest::Read(v), v, 0, 0, v.w, v.h);
    EXPECT_GT(all, v.w * v.h / 4);

    mygltest::BeginView();
    mesh.PrepareClientState(true, 0, false, 0, false);
    mesh.DrawFast();
    VBOBaseObject_cls::FinishClientState();
    EXPECT_EQ(mygltest::CountLit(mygltest::Read(v), v, 0, 0, v.w, v.h), 0);

    // Clear empties the name lists: nothing is drawn until the mesh is built again.
    mesh.Clear();
    EXPECT_EQ(mesh.mVBOXYZ, 0u);
    EXPECT_TRUE(mesh.mVVBOTriangle.empty());
    mygltest::BeginView();
    mesh.Draw(0, 0, true);
    VBOBaseObject_cls::FinishClientState();
    EXPECT_EQ(mygltest::CountLit(mygltest::Read(v), v, 0, 0, v.w, v.h), 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(VBODraw, WireBoxAndAxes)
{
    mygltest::View v = mygltest::BeginView();
    ASSERT_GT(v.w, 0);
    hvtest::TempDir dir;
    VBOCameraBox_cls box;
    VBOEmpty_cls axes;
    box.Draw();  // not built yet: nothing, no error
    box.Initialize();
    axes.Initialize();
    // The box has 8 corners of 3 floats (96 bytes) and 12 edges of 2 indices (24 indices). The
    // axes have 3 lines of 2 indices.
    EXPECT_EQ(box.mNumIndex, 24);
    EXPECT_EQ(BufferSize(GL_ARRAY_BUFFER, box.mVBOXYZ), 8 * 12);
    EXPECT_EQ(BufferSize(GL_ELEMENT_ARRAY_BUFFER, box.mVBOIndex), 24 * 4);
    EXPECT_EQ(BufferSize(GL_ELEMENT_ARRAY_BUFFER, axes.mVBOIndex), 6 * 4);

    // Seen straight on, the box is a square outline at 80 % of the view.
    glMatrixMode(GL_PROJECTION);
    // With the view spanning -1.25 to 1.25, a coordinate of 1 lands at 1 / 1.25 = 80 % of the
    // half-width. Edges therefore fall a tenth of the view in from each side, at x0 = w / 10.
    glOrtho(-1.25, 1.25, -1.25, 1.25, -5, 5);
    glMatrixMode(GL_MODELVIEW);
    box.Draw();
    VBOWireObject_cls::FinishClientState();
    auto px = mygltest::Read(v);
    mygltest::SavePng(dir, "camerabox.png", px, v);
    const int x0 = v.w / 10, x1 = v.w - v.w / 10, y0 = v.h / 10, y1 = v.h - v.h / 10;
    // Strips 3 pixels wide and 40 tall across each expected side edge must hold more than 30 lit
    // pixels.
    EXPECT_GT(mygltest::CountLit(px, v, x0 - 1, v.h / 2 - 20, x0 + 2, v.h / 2 + 20), 30);
    EXPECT_GT(mygltest::CountLit(px, v, x1 - 2, v.h / 2 - 20, x1 + 1, v.h / 2 + 20), 30);
    EXPECT_EQ(mygltest::CountLit(px, v, x0 + 4, y0 + 4, x1 - 4, y1 - 4), 0);  // hollow
    EXPECT_EQ(mygltest::CountLit(px, v, 0, 0, x0 - 3, v.h), 0);

    mygltest::BeginView();
    glMatrixMode(GL_PROJECTION);
    glOrtho(-1.25, 1.25, -1.25, 1.25, -5, 5);
    glMatrixMode(GL_MODELVIEW);
    axes.Draw();
    VBOWireObject_cls::FinishClientState();
    px = mygltest::Read(v);
    mygltest::SavePng(dir, "empty.png", px, v);
    // A cross through the middle, nothing in the quadrants.
    EXPECT_GT(mygltest::CountLit(px, v, 0, v.h / 2 - 1, v.w, v.h / 2 + 1), v.w * 7 / 10);
    EXPECT_GT(mygltest::CountLit(px, v, v.w / 2 - 1, 0, v.w / 2 + 1, v.h), v.h * 7 / 10);
    EXPECT_EQ(mygltest::CountLit(px, v, 0, 0, v.w / 2 - 3, v.h / 2 - 3), 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(VBODraw, RegistryBuildsAndDeletesTheSharedShapes)
{
    mygltest::View v = mygltest::BeginView();
    ASSERT_GT(v.w, 0);
    // Shapes are reachable right after CreateSingleton, but get their buffers from
    // InitializeShapes.
    ClassProvider_cls::CreateSingleton();
    ASSERT_NE(ClassProvider_cls::GetPCVBOCube(), nullptr);
    GLRegistryFixture::InitializeShapes();
    VBOBaseObject_cls* grid = ClassProvider_cls::GetPCVBOHFProvider()->GetPCVBO(wxSize(8, 8));
    // The 8 x 8 height-field grid is handed out without a position buffer.
    EXPECT_EQ(grid->mVBOXYZ, 0u);
    // 94 cone triangles give 282 indices; 188 cylinder triangles at 6 adjacency indices each give
    // 1128.
    EXPECT_EQ(ClassProvider_cls::GetPCVBOCone()->mVNumIndexTriangle[0], 94u * 3);
    EXPECT_EQ(ClassProvider_cls::GetPCVBOCylinder()->mVNumIndexAdjacent[0], 188u * 6);
    // The name is saved because the cone object is gone after DeleteSingleton. glIsBuffer on it
    // then shows the GL buffer itself was deleted.
    const GLuint coneName = ClassProvider_cls::GetPCVBOCone()->mVBOXYZ;
    EXPECT_TRUE(glIsBuffer(coneName));

    SetLitCamera(v);
    ClassProvider_cls::GetPCVBOCone()->Draw(0, 0);
    EndLit();
    EXPECT_GT(mygltest::CountLit(mygltest::Read(v), v, 0, 0, v.w, v.h), 1000);

    ClassProvider_cls::DeleteSingleton();
    EXPECT_EQ(ClassProvider_cls::GetPCVBOCube(), nullptr);
    EXPECT_EQ(ClassProvider_cls::GetPCVBOSphere(), nullptr);
    EXPECT_FALSE(glIsBuffer(coneName));
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
