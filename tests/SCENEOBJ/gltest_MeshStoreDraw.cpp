#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "MYGL/GLViewHelpers.h"
#include "MYGL/clsTextureProvider.h"
#include "SCENEOBJ/DRAW/clsMeshBase2Draw.h"
#include "SCENEOBJ/DRAW/clsWavefrontMaterialDraw.h"
#include "SCENEOBJ/clsMeshBase2.h"

namespace {

// The registry's texture cache for the time of a test.
struct TextureScope {
    TextureScope() { GpCTextureProvider = &cache; }
    ~TextureScope() { GpCTextureProvider = nullptr; }
    TextureProvider_cls cache;
};

void Library(WavefrontMaterialCtrl_cls& lib, const std::string& mtl)
{
    lib.ReadMtlText(mtl.data(), mtl.data() + mtl.size());
}

std::vector<float> GetMaterial(GLenum what)
{
    std::vector<float> v(4);
    glGetMaterialfv(GL_FRONT, what, v.data());
    return v;
}

}  // namespace

TEST(MeshStoreDraw, MaterialsApplyTheirColoursWithTheAlphaFactor)
{
    mygltest::BeginView();
    TextureScope textures;
    WavefrontMaterialCtrl_cls lib;
    Library(lib, "newmtl red\nKd 1 0 0\nd 0.5\nnewmtl green\nKd 0 1 0\nKa 0 0.2 0\nKs 1 1 1\n");
    lib.mfAlphaFactor = 0.8f;
    lib.mfShininess = 33;
    WavefrontMaterialDraw_cls::GLSetMaterial(lib, 0, true);
    EXPECT_EQ(GetMaterial(GL_DIFFUSE), (std::vector<float>{1, 0, 0, 0.4f}));
    EXPECT_EQ(GetMaterial(GL_AMBIENT), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.4f}));
    float shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_EQ(shininess, 33);

    WavefrontMaterialDraw_cls::GLSetMaterial(lib, -1, true);  // every material: the last stays
    EXPECT_EQ(GetMaterial(GL_DIFFUSE), (std::vector<float>{0, 1, 0, 0.8f}));
    WavefrontMaterialDraw_cls::GLSetMaterial(lib, 2, true);   // out of range: nothing changes
    WavefrontMaterialDraw_cls::GLSetMaterial(lib, -2, true);
    EXPECT_EQ(GetMaterial(GL_DIFFUSE), (std::vector<float>{0, 1, 0, 0.8f}));
    WavefrontMaterialDraw_cls::GLSetMaterial(lib, 0, false);  // the texture only
    EXPECT_EQ(GetMaterial(GL_DIFFUSE), (std::vector<float>{0, 1, 0, 0.8f}));
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(MeshStoreDraw, RunAcrossAChunkBoundaryKeepsItsMaterial)
{
    const mygltest::View v = mygltest::BeginView();
    ASSERT_GT(v.w, 0);
    TextureScope textures;
    // A grid of 400 x 250 quads over the view, bottom row first: 200,000 triangles, so the
    // triangle indices fill one chunk of 393,216 and part of a second. The red run holds the
    // first 150,000 triangles and so crosses into the second chunk; the blue run the rest.
    const int cols = 400, rows = 250;
    std::vector<float> xyz, normal;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            xyz.insert(xyz.end(), {-1 + 2.0f * i / cols, -1 + 2.0f * j / rows, 0});
            normal.insert(normal.end(), {0, 0, 1});
        }
    std::vector<int> idx;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const int a = j * (cols + 1) + i, b = a + 1, c = a + cols + 2, d = a + cols + 1;
            idx.insert(idx.end(), {a, b, c, a, c, d});
        }
    MeshBase2_cls mesh;
    Library(mesh.mCWavefrontMaterial, "newmtl red\nKa 1 0 0\nKd 0 0 0\nnewmtl blue\nKa 0 0 1\nKd 0 0 0\n");
    mesh.ReadBeginFromData();
    mesh.ReadAppendFromData((int)xyz.size(), (int)idx.size() / 3, xyz.data(), normal.data(), idx.data());
    mesh.ReadFinishFromData(false);
    mesh.mVMaterialStock = {{0, 450000}, {1, 150000}};

    MeshBase2Draw_cls& draw = MeshBase2Draw_cls::Of(mesh);
    draw.SetVBO(false);
    EXPECT_EQ(mesh.mVNumIndexChunk, (std::vector<unsigned>{393216, 206784}));

    // Lit by the global ambient light alone, each pixel shows its material's ambient colour.
    const float white[4] = {1, 1, 1, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, white);
    glEnable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    draw.GLDraw(false, true, 1, 20, false);
    glDisable(GL_LIGHTING);
    const float grey[4] = {0.2f, 0.2f, 0.2f, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, grey);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    const std::vector<unsigned char> px = mygltest::Read(v);
    hvtest::TempDir dir;
    mygltest::SavePng(dir, "mesh_chunks.png", px, v);

    // Quad row r covers view rows r * h / 250; the chunk boundary falls in quad row 163, the
    // end of the red run in row 187.
    auto colour = [&](int quadRow) {
        const unsigned char* p = mygltest::Pixel(px, v, v.w / 2, (int)((quadRow + 0.5) * v.h / rows));
        return std::vector<int>{p[0], p[1], p[2]};
    };
    for (int r : {10, 150, 165, 180, 186}) EXPECT_EQ(colour(r), (std::vector<int>{255, 0, 0})) << r;
    for (int r : {189, 220, 249}) EXPECT_EQ(colour(r), (std::vector<int>{0, 0, 255})) << r;
}
