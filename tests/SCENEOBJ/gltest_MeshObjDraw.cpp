// Mesh objects drawn as the scene draws them: file colours or the object's material, the
// selection outline of a wireframe material, and stencil shadow volumes over a floor.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CORE/clsPosition.h"
#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DRAW/clsMeshBase2Draw.h"
#include "SCENEOBJ/DRAW/clsMeshObjDraw.h"
#include "SCENEOBJ/DRAW/clsSceneObjCtrlDraw.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "support/GLRegistryFixture.h"
#include "support/LogCapture.h"
#include "support/TestUtil.h"

namespace {

const int MeshW = 320, MeshH = 240;

class MeshDrawGL : public GLRegistryFixture {
protected:
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        glViewport(0, 0, MeshW, MeshH);
        glClearColor(0, 0, 0, 1);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    MeshObj_cls* Mesh(const std::string& name, const std::string& obj, const std::string& mtl = "")
    {
        if (!mtl.empty()) mDir.Write(name + ".mtl", mtl);
        const std::string path = mDir.Write(name + ".obj", (mtl.empty() ? "" : "mtllib " + name + ".mtl\n") + obj);
        ReadText("SceneObjCtrl::New::MeshObj_cls::ANY::" + wxString(name) + "\n");
        auto* mesh = static_cast<MeshObj_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName(name));
        if (mesh) mesh->mCPath.SetBodyFromData(wxString::FromUTF8(path));
        return mesh;
    }

    // Looking down -z onto the square [-2, 2]^2, lit from the viewer.
    void TopView()
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-2.67, 2.67, -2, 2, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        PlainLight0(0, 0, 1);
    }

    std::vector<unsigned char> Read() { return ReadFrame(MeshW, MeshH); }

    // The whole scene as the view draws it, seen from above; it must leave no program or
    // vertex array object behind.
    std::vector<unsigned char> DrawScene()
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        TopView();
        int light = GL_LIGHT0;
        PositionAndDirection_cls eye, next;
        eye.mPosition = Position_cls(0, 0, 5);
        SceneObjCtrlDraw_cls::GLDrawObjects(*ClassProvider_cls::GetPCSceneObjCtrl(), true, true, true, light, 0, 0, eye,
                                           next, nullptr, nullptr, nullptr, nullptr, nullptr, false, false);
        GLint program = -1, vertexArray = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        EXPECT_EQ(program, 0);
        EXPECT_EQ(vertexArray, 0);
        glDisable(GL_LIGHTING);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        return Read();
    }
    static std::vector<int> At(const std::vector<unsigned char>& px, int x, int y)
    {
        const unsigned char* p = &px[((size_t)y * MeshW + x) * 4];
        return {p[0], p[1], p[2]};
    }

    hvtest::TempDir mDir;
};

// Two quads side by side in z = 0, the left one red and the right one blue in their file.
const char* GFloorMtl = "newmtl red\nKd 1 0 0\nKa 0 0 0\nnewmtl blue\nKd 0 0 1\nKa 0 0 0\n";
const char* GFloor =
    "v -2 -2 0\nv 0 -2 0\nv 0 2 0\nv -2 2 0\nv 2 -2 0\nv 2 2 0\n"
    "usemtl red\nf 1 2 3 4\nusemtl blue\nf 2 5 6 3\n";

}  // namespace

TEST_F(MeshDrawGL, FileColoursOrTheObjectsMaterial)
{
    MeshObj_cls* floor = Mesh("Floor", GFloor, GFloorMtl);
    ASSERT_NE(floor, nullptr);
    for (int useFile : {1, 0}) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        TopView();
        floor->mCUseMaterial.SetBodyFromData(useFile);
        MeshObjDraw_cls::GLDraw(*floor, 1, 0, 0, 0);
        glDisable(GL_LIGHTING);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        const std::vector<unsigned char> px = Read();
        EXPECT_TRUE(hvtest::SaveTestPicture("mesh_colours_" + std::to_string(useFile) + ".png", px, MeshW, MeshH));
        const std::vector<int> left = At(px, MeshW / 4, MeshH / 2), right = At(px, 3 * MeshW / 4, MeshH / 2);
        if (useFile) {
            EXPECT_GT(left[0], 200);
            EXPECT_LT(left[2], 60);
            EXPECT_GT(right[2], 200);
            EXPECT_LT(right[0], 60);
        } else {
            EXPECT_EQ(left, right);
            EXPECT_GT(left[0] + left[1] + left[2], 150);
        }
    }
    EXPECT_EQ(floor->GetStrInfo(), "Vertex Number:6\nFace Number:4\nMatreial Number:2\nVBO Num:1\n12\n");
}

TEST_F(MeshDrawGL, NothingIsTouchedWithoutAFile)
{
    MeshObj_cls* none = Mesh("Nothing", "v 0 0 0\n");
    none->mCPath.SetBodyFromData("None");
    glDisable(GL_DEPTH_TEST);
    MeshObjDraw_cls::GLDraw(*none, 1, 0, 0, 0);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(none->mStrLoadedPath.empty());
}

TEST_F(MeshDrawGL, SelectedWireframeDrawsOnlyItsEdgesInTheSelectionColour)
{
    MeshObj_cls* floor = Mesh("Floor", GFloor, GFloorMtl);
    floor->mpCMaterial->mCWireframe.SetBodyFromData(1);
    TopView();
    MeshObjDraw_cls::GLDraw(*floor, 1, 0, 0, 1);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    const std::vector<unsigned char> px = Read();
    EXPECT_TRUE(hvtest::SaveTestPicture("mesh_selected_wire.png", px, MeshW, MeshH));
    const std::vector<float> sel = ClassProvider_cls::GetPCColorProvider()->GetVGLColor("Selected", false);
    const std::vector<int> selected = {(int)(sel[0] * 255 + 0.5f), (int)(sel[1] * 255 + 0.5f), (int)(sel[2] * 255 + 0.5f)};
    EXPECT_EQ(At(px, MeshW / 4 + 30, MeshH / 3), (std::vector<int>{0, 0, 0}));  // inside a face: nothing
    // The middle edge x = 0 runs down the centre column.
    int onEdge = 0;
    for (int x = MeshW / 2 - 2; x <= MeshW / 2 + 2; ++x) onEdge += At(px, x, MeshH / 3) == selected;
    EXPECT_GE(onEdge, 1);
}

TEST_F(MeshDrawGL, ShadowVolumesDarkenTheFloorUnderACube)
{
    // The floor in y = 0 facing up, a cube of half size 0.5 at (0, 1.5, 0).
    MeshObj_cls* floor = Mesh("Floor", "v -6 0 -6\nv 6 0 -6\nv 6 0 6\nv -6 0 6\nf 1 4 3 2\n");
    MeshObj_cls* cube = Mesh("Cube",
        "v -.5 1 -.5\nv .5 1 -.5\nv .5 1 .5\nv -.5 1 .5\nv -.5 2 -.5\nv .5 2 -.5\nv .5 2 .5\nv -.5 2 .5\n"
        "f 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 3 7 8 4\nf 1 4 8 5\nf 2 6 7 3\n");
    floor->mCCastShadow.SetBodyFromData(0);
    // The object's own (opaque) material colours rather than the file's default material.
    for (MeshObj_cls* m : {floor, cube}) m->mCUseMaterial.SetBodyFromData(0);
    ShadowVolumeCtrl_cls* sv = ClassProvider_cls::GetPCShadowVolumeCtrl();
    ClassProvider_cls::GetPCShadowMapCtrl()->BindShadowMap(0, 0);  // no map: nothing is shadowed by one
    const float up[4] = {0.1f, 1, 0.05f, 0}, white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1};
    auto camera = [&](bool lit) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, (double)MeshW / MeshH, 1.0, 50.0);
        ClassProvider_cls::GetPCShaderCtrl()->PrepareViewportInfo();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0, 7, 7, 0, 0, 0, 0, 1, 0);
        glLightfv(GL_LIGHT0, GL_POSITION, up);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, lit ? white : black);
        glLightfv(GL_LIGHT0, GL_AMBIENT, black);
        glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180);
        glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0);
        glEnable(GL_LIGHT0);
    };
    auto both = [&]() {
        MeshObjDraw_cls::GLDraw(*floor, 1, 0, 0, 0);
        MeshObjDraw_cls::GLDraw(*cube, 1, 0, 0, 0);
    };
    // Vertices the GL takes in for the cube's volume pass: 72 adjacency indices per draw.
    const bool counting = gluCheckExtension((const GLubyte*)"GL_ARB_pipeline_statistics_query",
                                            glGetString(GL_EXTENSIONS)) == GL_TRUE;
    for (const char* clip : {"1", "0"}) {
        sv->mCShadowVolumeClipCheck.SetBodyFromData(clip);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        camera(true);
        both();
        sv->PushState();
        sv->SetStencilState();
        GLuint query = 0;
        if (counting) {
            glGenQueries(1, &query);
            glBeginQuery(GL_VERTICES_SUBMITTED_ARB, query);
        }
        both();
        GLuint vertices = 0;
        if (counting) {
            glEndQuery(GL_VERTICES_SUBMITTED_ARB);
            glGetQueryObjectuiv(query, GL_QUERY_RESULT, &vertices);
            glDeleteQueries(1, &query);
            EXPECT_EQ(vertices, (clip[0] == '1' ? 4u : 2u) * 72u) << "clip check " << clip;
        }
        sv->SetShadowedArea();
        camera(false);
        both();
        sv->PopState();
        glDisable(GL_LIGHTING);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

        const std::vector<unsigned char> px = Read();
        EXPECT_TRUE(hvtest::SaveTestPicture(std::string("mesh_shadow_volume_") + clip + ".png", px, MeshW, MeshH));
        GLdouble mv[16], pr[16], ux, uy, uz, ox, oy, oz;
        GLint vp[4] = {0, 0, MeshW, MeshH};
        camera(true);
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pr);
        gluProject(-0.1, 0, 0.3, mv, pr, vp, &ux, &uy, &uz);
        gluProject(2.2, 0, 1.5, mv, pr, vp, &ox, &oy, &oz);
        const std::vector<int> under = At(px, (int)ux, (int)uy), open = At(px, (int)ox, (int)oy);
        EXPECT_GT(open[0] + open[1] + open[2], 200) << clip;
        EXPECT_LT(under[0] + under[1] + under[2], (open[0] + open[1] + open[2]) / 2) << clip;
    }
    glDisable(GL_LIGHT0);
}

// Blending is left out only where every fragment is opaque: a translucent, additive, dissolving,
// textured or non-Phong mesh, or file colours with a translucent material, still blend.
TEST_F(MeshDrawGL, OnlyOpaqueMeshesDrawWithoutBlending)
{
    MeshObj_cls* floor = Mesh("Floor", GFloor, "newmtl red\nKd 1 0 0\nd 0.5\nnewmtl blue\nKd 0 0 1\nd 0.5\n");
    ASSERT_NE(floor, nullptr);
    floor->CheckLoad();
    Material_cls* m = MeshObjDraw_cls::GetPCDrawMaterial(*floor);
    struct Case {
        const char* name;
        const char* alpha;
        int additive, dissolve, useFile;
        const char* shader;
        bool texture, opaque;
    } cases[] = {
        {"opaque Phong", "1", 0, 0, 0, "2", false, true},
        {"translucent", "0.5", 0, 0, 0, "2", false, false},
        {"above one", "1.5", 0, 0, 0, "2", false, false},
        {"additive", "1", 1, 0, 0, "2", false, false},
        {"dissolving", "1", 0, 1, 0, "2", false, false},
        {"Gouraud", "1", 0, 0, 0, "1", false, false},
        {"textured", "1", 0, 0, 0, "2", true, false},
        {"translucent file colours", "1", 0, 0, 1, "2", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m->GetPCParamGroup("Alpha")->SetInitValue(std::stod(c.alpha), 0, 0, 0);
        m->mCAdditive.SetBodyFromData(c.additive);
        m->mCShaderDissolve.SetBodyFromData(c.dissolve);
        m->mCShaderType.SetBodyFromData(c.shader);
        m->mCTexturePath.SetBodyFromData(c.texture ? "any.png" : "None");
        m->mCTextureUse.SetBodyFromData(c.texture ? "0" : "1");
        floor->mCUseMaterial.SetBodyFromData(c.useFile);
        EXPECT_EQ(MeshObjDraw_cls::IsOpaque(*floor, *m, MeshObjDraw_cls::HasTexture(*floor)), c.opaque);
    }

    // Drawn: the translucent mesh still shows the green behind it, the opaque one covers it.
    for (const char* alpha : {"0.5", "1"}) {
        SCOPED_TRACE(alpha);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        TopView();
        m->GetPCParamGroup("Alpha")->SetInitValue(std::stod(alpha), 0, 0, 0);
        m->mCShaderType.SetBodyFromData("2");
        m->mCShaderDissolve.SetBodyFromData(0);
        m->mCAdditive.SetBodyFromData(0);
        m->mCTexturePath.SetBodyFromData("None");
        floor->mCUseMaterial.SetBodyFromData(0);
        MeshObjDraw_cls::GLDraw(*floor, 1, 0, 0, 0);
        glDisable(GL_LIGHTING);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        const std::vector<unsigned char> px = Read();
        EXPECT_TRUE(hvtest::SaveTestPicture(std::string("mesh_alpha_") + alpha + ".png", px, MeshW, MeshH));
        const int green = At(px, MeshW / 4, MeshH / 2)[1], red = At(px, MeshW / 4, MeshH / 2)[0];
        if (alpha[0] == '1') {
            EXPECT_EQ(green, red);  // the grey material alone
        } else {
            EXPECT_GT(green, red + 40);
        }
    }
    glClearColor(0, 0, 0, 1);
}

// Meshes drawn one after another keep the program and material the one before left: a row of
// quads whose materials, programs, file colours, texture and selection differ from their
// neighbour's (and some that are the same) looks as it does with every mesh starting afresh,
// and the scene leaves no program or vertex array object behind.
TEST_F(MeshDrawGL, ARowOfMeshesLooksTheSameWithTheirStateKept)
{
    struct Tile {
        const char* name;
        const char* shader;
        float diffuse[3];
        int useFile;
        bool texture, flat, selected;
    } tiles[] = {
        {"T0", "2", {1, 0, 0}, 0, false, false, false},
        {"T1", "2", {1, 0, 0}, 0, false, false, false},  // the same as the one before
        {"T2", "2", {1, 0, 0}, 0, false, true, false},   // flat
        {"T3", "2", {0, 1, 0}, 0, false, false, false},
        {"T4", "1", {0, 0, 1}, 0, false, false, false},  // Gouraud
        {"T5", "2", {0, 1, 0}, 1, false, false, false},  // the file's red over the material
        {"T6", "2", {0, 1, 0}, 0, false, false, false},  // the material again after the file's
        {"T7", "0", {1, 1, 0}, 0, false, false, false},  // classic: no program
        {"T7b", "2", {1, 1, 1}, 0, false, false, false}, // its file's black texture
        {"T8", "2", {1, 0, 1}, 0, true, false, false},   // textured: white, as nothing is bound for it
        {"T9", "2", {0, 1, 1}, 0, false, false, true},   // selected: outlined
        {"T10", "2", {0, 1, 1}, 0, false, false, false},
    };
    const int n = (int)(sizeof tiles / sizeof tiles[0]);
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    const std::string black = wxFileName("Resource/TEXTURE/Black.png").GetAbsolutePath().utf8_string();
    for (int i = 0; i < n; ++i) {
        const Tile& t = tiles[i];
        const bool fileTexture = std::string(t.name) == "T7b";
        const std::string quad = "v -0.15 -1 0\nv 0.15 -1 0\nv 0.15 1 0\nv -0.15 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n";
        MeshObj_cls* mesh = Mesh(t.name, quad + (fileTexture ? "usemtl tex\nf 1/1 2/2 3/3 4/4\n" : "usemtl red\nf 1 2 3 4\n"),
                                 "newmtl red\nKd 1 0 0\nKa 0.2 0 0\nnewmtl tex\nKd 1 1 1\nmap_Kd " + black + "\n");
        ASSERT_NE(mesh, nullptr);
        mesh->CheckLoad();
        mesh->GetPCParamGroup("Position", "")->SetInitValue(-2.4 + 0.4 * i, 0, 0, 0);
        mesh->mCUseMaterial.SetBodyFromData(t.useFile);
        Material_cls* m = MeshObjDraw_cls::GetPCDrawMaterial(*mesh);
        m->GetPCParamGroup("Diffuse")->SetInitValue(t.diffuse[0], t.diffuse[1], t.diffuse[2], 0);
        m->mCShaderType.SetBodyFromData(t.shader);
        m->mCShaderFlat.SetBodyFromData(t.flat ? 1 : 0);
        m->mCTexturePath.SetBodyFromData(t.texture ? "Resource/TEXTURE/Black.png" : "None");
    }
    scene->Select("T9", false, false, false);

    auto draw = [&](bool keep) {
        MeshObjDraw_cls::msbRunKeepsState = keep;
        glClearColor(0.3f, 0.3f, 0.3f, 1);
        return DrawScene();
    };
    const std::vector<unsigned char> afresh = draw(false), kept = draw(true);
    // Frames after enough of them: the materials' products written into their programs.
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    const size_t builtBefore = shaders->mVCPhongBaked.size();
    std::vector<unsigned char> written;
    for (int k = 0; k < ShaderCtrl_cls::PHONG_BAKED_ASKS; ++k) written = draw(true);
    EXPECT_GT(shaders->mVCPhongBaked.size(), builtBefore);
    EXPECT_EQ(written, kept);
    MeshObjDraw_cls::msbRunKeepsState = true;
    EXPECT_TRUE(hvtest::SaveTestPicture("mesh_row_afresh.png", afresh, MeshW, MeshH));
    EXPECT_TRUE(hvtest::SaveTestPicture("mesh_row_kept.png", kept, MeshW, MeshH));
    int worst = 0;
    for (size_t i = 0; i < afresh.size(); ++i) worst = std::max(worst, std::abs((int)afresh[i] - (int)kept[i]));
    EXPECT_LE(worst, 1);
    // The tiles differ where their materials do.
    auto tile = [&](int i) { return At(kept, (int)((0.4 * i + 0.27) / 5.34 * MeshW), MeshH / 2); };
    EXPECT_GT(tile(0)[0], tile(0)[1] + 100);  // red
    EXPECT_GT(tile(3)[1], tile(3)[0] + 100);  // green
    EXPECT_GT(tile(5)[0], tile(5)[1] + 100);  // the file's red
    EXPECT_GT(tile(6)[1], tile(6)[0] + 100);  // green again
    EXPECT_LT(tile(8)[0] + tile(8)[1] + tile(8)[2], 150);  // black
    EXPECT_GT(tile(9)[0], tile(9)[1] + 100);               // magenta again
    glClearColor(0, 0, 0, 1);
}

// A mesh whose material links to another object's draws with that one's colours in the scene's
// pass (where it is found opaque before it is drawn), and follows the link when it changes
// between frames.
TEST_F(MeshDrawGL, ALinkedMaterialIsDrawnInTheScenesPass)
{
    const std::string quad = "v -0.5 -1 0\nv 0.5 -1 0\nv 0.5 1 0\nv -0.5 1 0\nf 1 2 3 4\n";
    const char* names[3] = {"Red", "Green", "Linked"};
    const float colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    MeshObj_cls* meshes[3];
    for (int i = 0; i < 3; ++i) {
        meshes[i] = Mesh(names[i], quad);
        ASSERT_NE(meshes[i], nullptr);
        meshes[i]->GetPCParamGroup("Position", "")->SetInitValue(-1.5 + 1.5 * i, 0, 0, 0);
        meshes[i]->mCUseMaterial.SetBodyFromData(0);
        meshes[i]->mpCMaterial->GetPCParamGroup("Diffuse")->SetInitValue(colours[i][0], colours[i][1], colours[i][2], 0);
    }
    // None selected: a selected mesh is drawn outlined, and not found opaque first.
    ClassProvider_cls::GetPCSceneObjCtrl()->Select("", false, false, false);
    auto linked = [&]() { return At(DrawScene(), MeshW / 2 + (int)(1.5 / 5.34 * MeshW), MeshH / 2); };
    const std::vector<int> own = linked();
    EXPECT_GT(own[2], own[0] + 100);
    for (int frame = 0; frame < 2; ++frame) {
        meshes[2]->mpCMaterial->mCLink.SetBodyFromData("Red");
        const std::vector<int> red = linked();
        EXPECT_GT(red[0], red[2] + 100);
        EXPECT_GT(red[0], red[1] + 100);
        meshes[2]->mpCMaterial->mCLink.SetBodyFromData("Green");
        const std::vector<int> green = linked();
        EXPECT_GT(green[1], green[0] + 100);
        EXPECT_GT(green[1], green[2] + 100);
    }
    meshes[2]->mpCMaterial->mCLink.SetBodyFromData("None");
    EXPECT_EQ(linked(), own);
}

// "CullBack=" of the mesh's material decides whether faces turned away from the viewer show,
// alone and in a run of meshes; the default culls them. The quad is wound clockwise as seen.
TEST_F(MeshDrawGL, BackFacesShowOnlyWithCullBackOff)
{
    MeshObj_cls* quad = Mesh("Away", "v -1 -1 0\nv -1 1 0\nv 1 1 0\nv 1 -1 0\nf 1 2 3 4\n");
    ASSERT_NE(quad, nullptr);
    Material_cls* m = MeshObjDraw_cls::GetPCDrawMaterial(*quad);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->mCCullBack.GetBodyBOOL());
    for (bool inRun : {false, true}) {
        for (int cull : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "run " << inRun << ", cull back " << cull);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            TopView();
            m->mCCullBack.SetBodyFromData(cull);
            if (inRun) MeshObjDraw_cls::BeginRun();
            MeshObjDraw_cls::GLDraw(*quad, 1, 0, 0, 0);
            if (inRun) MeshObjDraw_cls::EndRun();
            glDisable(GL_LIGHTING);
            EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));  // left off for whatever draws next
            const std::vector<int> centre = At(Read(), MeshW / 2, MeshH / 2);
            if (cull)
                EXPECT_EQ(centre, (std::vector<int>{0, 0, 0}));
            else
                EXPECT_GT(centre[0] + centre[1] + centre[2], 30);
        }
    }
}

// Meshes holding the same data draw from one upload, whatever file it came from; a mesh whose
// data differ (another file, another coordinate order, its file changed and read again) draws
// its own, and the upload goes with its last user. Every picture shows each mesh's own shape.
TEST_F(MeshDrawGL, MeshesOfTheSameDataShareOneUploadAndShowTheirOwnShapes)
{
    const std::string mtl = "newmtl red\nKd 1 0 0\nKa 0.2 0 0\n";
    const std::string square = "mtllib m.mtl\nusemtl red\nv -0.4 -0.4 0\nv 0.4 -0.4 0\nv 0.4 0.4 0\nv -0.4 0.4 0\nf 1 2 3 4\n";
    const std::string bar = "mtllib m.mtl\nusemtl red\nv -0.1 -0.9 0\nv 0.1 -0.9 0\nv 0.1 0.9 0\nv -0.1 0.9 0\nf 1 2 3 4\n";
    mDir.Write("m.mtl", mtl);
    const wxString squarePath = wxString::FromUTF8(mDir.Write("square.obj", square));
    const wxString copyPath = wxString::FromUTF8(mDir.Write("copy.obj", square));
    const wxString barPath = wxString::FromUTF8(mDir.Write("bar.obj", bar));
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    // A, B and C side by side at x = -1.5, 0 and 1.5.
    std::vector<MeshObj_cls*> meshes;
    for (int i = 0; i < 3; ++i) {
        const wxString name = wxString::Format("M%c", 'A' + i);
        ReadText("SceneObjCtrl::New::MeshObj_cls::ANY::" + name + "\n");
        auto* mesh = static_cast<MeshObj_cls*>(scene->GetPCFromName(name));
        ASSERT_NE(mesh, nullptr);
        mesh->GetPCParamGroup("Position", "")->SetInitValue(-1.5 + 1.5 * i, 0, 0, 0);
        mesh->mCPath.SetBodyFromData(squarePath);
        meshes.push_back(mesh);
    }
    MeshObj_cls &a = *meshes[0], &b = *meshes[1], &c = *meshes[2];
    scene->Select("", false, false, false);

    auto draw = [&](const char* picture) {
        const std::vector<unsigned char> px = DrawScene();
        EXPECT_TRUE(hvtest::SaveTestPicture(picture, px, MeshW, MeshH));
        return px;
    };
    // Whether the mesh at centre x shows red at (x + dx, dy).
    auto red = [&](const std::vector<unsigned char>& px, double x, double dx, double dy) {
        const std::vector<int> p = At(px, (int)((x + dx + 2.67) / 5.34 * MeshW), (int)((dy + 2) / 4 * MeshH));
        return p[0] > p[1] + 100;
    };
    // Square: red at its centre and at (0.3, 0), nothing at (0, 0.7). Bar: the other way round.
    auto isSquare = [&](const std::vector<unsigned char>& px, double x) {
        return red(px, x, 0, 0) && red(px, x, 0.3, 0) && !red(px, x, 0, 0.7);
    };
    auto isBar = [&](const std::vector<unsigned char>& px, double x) {
        return red(px, x, 0, 0) && !red(px, x, 0.3, 0) && red(px, x, 0, 0.7);
    };
    auto buffers = [](MeshObj_cls& m) { return MeshBase2Draw_cls::Of(m.mCMesh).GetPCBuffers(); };

    std::vector<unsigned char> px = draw("mesh_share_1.png");
    ASSERT_NE(buffers(a), nullptr);
    EXPECT_EQ(buffers(b), buffers(a));
    EXPECT_EQ(buffers(c), buffers(a));
    EXPECT_TRUE(isSquare(px, -1.5) && isSquare(px, 0) && isSquare(px, 1.5));

    // Another file for B; C reads a copy of the square's file.
    b.mCPath.SetBodyFromData(barPath);
    c.mCPath.SetBodyFromData(copyPath);
    px = draw("mesh_share_2.png");
    EXPECT_NE(buffers(b), buffers(a));
    EXPECT_EQ(buffers(c), buffers(a));
    EXPECT_TRUE(isSquare(px, -1.5) && isBar(px, 0) && isSquare(px, 1.5));

    // The square's file becomes a bar, and A reads it again; C keeps the square it read.
    mDir.Write("square.obj", bar);
    a.Reload();
    px = draw("mesh_share_3.png");
    EXPECT_NE(buffers(a), buffers(c));
    EXPECT_EQ(buffers(a), buffers(b));
    EXPECT_TRUE(isBar(px, -1.5) && isBar(px, 0) && isSquare(px, 1.5));

    // The same file in another coordinate order is other data.
    const unsigned squareBuffer = buffers(c)->mVBOXYZ;
    ASSERT_TRUE(glIsBuffer(squareBuffer));
    c.mCWavefrontCoord.SetBodyFromData(1);
    c.Reload();
    EXPECT_FALSE(glIsBuffer(squareBuffer));  // C was the last to draw it
    c.mCPath.SetBodyFromData(squarePath);    // now a bar: its own, turned
    draw("mesh_share_4.png");  // C uploads in the middle of the run
    px = draw("mesh_share_5.png");
    EXPECT_NE(buffers(c), buffers(a));
    EXPECT_FALSE(red(px, 1.5, 0.05, 0.5));
    EXPECT_TRUE(isBar(px, -1.5) && isBar(px, 0));
    const unsigned barBuffer = buffers(a)->mVBOXYZ;
    a.Reload();
    EXPECT_TRUE(glIsBuffer(barBuffer));  // B still draws it
    b.Reload();
    EXPECT_FALSE(glIsBuffer(barBuffer));
}

TEST_F(MeshDrawGL, TexturesNamedWithEitherSeparatorLoadAndAMissingOneIsNamedOnce)
{
    // The picture kinds the program's start-up registers.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
    // A JPEG beside the files, red on its left half and green on its right.
    wxImage picture(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) picture.SetRGB(x, y, x < 16 ? 255 : 0, x < 16 ? 0 : 255, 0);
    ASSERT_TRUE(picture.SaveFile(wxString::FromUTF8(mDir.File("SpiderTex.jpg")), wxBITMAP_TYPE_JPEG));
    // The floor square with the picture stretched over it, white in its colours.
    const std::string obj = "v -2 -2 0\nv 2 -2 0\nv 2 2 0\nv -2 2 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                            "usemtl skin\nf 1/1 2/2 3/3 4/4\n";
    struct Case {
        const char* name;
        const char* map;
        bool found;
    } cases[] = {{"Backslash", ".\\SpiderTex.jpg", true},
                 {"Slash", "./SpiderTex.jpg", true},
                 {"Plain", "SpiderTex.jpg", true},
                 {"Missing", ".\\NoSuchTex.jpg", false}};
    for (const Case& c : cases) {
        MeshObj_cls* mesh = Mesh(c.name, obj, std::string("newmtl skin\nKd 1 1 1\nKa 1 1 1\nmap_Kd ") + c.map + "\r\n");
        ASSERT_NE(mesh, nullptr);
        mesh->mCUseMaterial.SetBodyFromData(1);
        hvtest::LogCapture log;
        std::vector<unsigned char> px;
        for (int frame = 0; frame < 2; ++frame) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            TopView();
            glDisable(GL_LIGHTING);
            MeshObjDraw_cls::GLDraw(*mesh, 1, 0, 0, 0);
            glDisable(GL_LIGHTING);
            glDisable(GL_TEXTURE_2D);
            px = Read();
        }
        EXPECT_TRUE(hvtest::SaveTestPicture(std::string("mesh_texture_") + c.name + ".png", px, MeshW, MeshH));
        const std::vector<int> left = At(px, MeshW / 2 - 40, MeshH / 2), right = At(px, MeshW / 2 + 40, MeshH / 2);
        int failures = 0;
        for (const wxString& m : log.mMessages)
            if (m.Contains("Load Failed")) {
                ++failures;
                EXPECT_TRUE(m.Contains("NoSuchTex.jpg")) << m;
            }
        if (c.found) {
            EXPECT_GT(left[0], 150) << c.name;
            EXPECT_LT(left[1], 100) << c.name;
            EXPECT_GT(right[1], 150) << c.name;
            EXPECT_LT(right[0], 100) << c.name;
            EXPECT_EQ(failures, 0) << c.name;
        } else {
            EXPECT_EQ(left, right) << c.name;  // plain white
            EXPECT_EQ(failures, 1) << c.name;
        }
        ClassProvider_cls::GetPCSceneObjCtrl()->Clear();
    }
}
