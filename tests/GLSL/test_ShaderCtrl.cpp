/*
 * Tests for the shader library, with no GL context. The registry must build the GL services. A
 * library constructed after a Main_cls must hold SHADER_NUM program descriptions whose names,
 * paths, flags and uniform and attribute counts match a table. Construction must also read each
 * program's sources from disk and replace the placeholder comment lines in them. The last test
 * writes its own sources into a scratch folder before Main_cls is made, so that folder is the
 * start-up directory, and checks the spliced text of each stage exactly.
 */
#include <gtest/gtest.h>

#include "support/RegistryFixture.h"
#include "GLSL/clsGLSL.h"
#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsGLExtention.h"
#include "MYGL/clsGLInfo.h"
#include "clsMain.h"
#include "support/ScratchRoot.h"

using ShaderRegistry = RegistryFixture;

// The registry makes the GL services without a GL context; the library has read its sources.
TEST_F(ShaderRegistry, CreatesTheGLServices)
{
    ASSERT_NE(ClassProvider_cls::GetPCGLExtentions(), nullptr);
    ASSERT_NE(ClassProvider_cls::GetPCGLSL(), nullptr);
    ASSERT_NE(ClassProvider_cls::GetPCGLInfo(), nullptr);
    // Reading the GLSL version is safe here only because each service pointer was checked first;
    // with no context the text is fixed.
    EXPECT_EQ(ClassProvider_cls::GetPCGLInfo()->GetGLSLVersionStr(), "GLSL Not Implemented");
    ShaderCtrl_cls* lib = ClassProvider_cls::GetPCShaderCtrl();
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(lib->mVCShaderItem.size(), (size_t)SHADER_NUM);
    // A non-empty Phong fragment shows the library read its sources when the registry created it.
    EXPECT_FALSE(lib->mVCShaderItem[SHADER_OBJECT_PHONG].mStrFragment.empty());
}

TEST(ShaderCtrl, RegistersTheProgramsInIndexOrder)
{
    // Main_cls is made before the library in each test that expects sources, because the library
    // resolves relative paths such as "GL/Gouraud".
    Main_cls main;
    ShaderCtrl_cls lib;
    ASSERT_EQ(lib.mVCShaderItem.size(), (size_t)SHADER_NUM);
    // The count is pinned so that every table index, 0 to 32, is a valid position.
    ASSERT_EQ(SHADER_NUM, 33);
    struct Row {
        int index;
        const char* name;
        const char* path;
        // e, f and s are the expected mbUseEnsemble, mbUseFog and mbUseShadowMap.
        bool e, f, s;
        size_t uniforms, attributes;
    };
    // For row 23, 15 uniforms and 6 attributes mean mVStrAttribute[5] is its last attribute.
    const Row rows[] = {
        {0, "ClampAlpha", "GL/ClampAlpha", false, false, false, 1, 0},
        {9, "Depth", "GL/ConvertDepth", false, false, false, 4, 0},
        {12, "VolumePhong", "GL/VolumePhong", false, false, true, 23, 0},
        {16, "VolumeShadowMap", "GL/VolumeShadowMap", true, false, true, 18, 0},
        {17, "ObjectGouraud", "GL/Gouraud", true, true, true, 6, 0},
        {19, "ObjectToon", "GL/Outline", true, true, true, 10, 0},
        {20, "ObjectProjectNormal", "GL/ProjectedNormal", false, false, false, 1, 0},
        {21, "LineBasic", "GL/LineBasic", true, false, false, 2, 0},
        {23, "PointBillboard", "GL/PointBillboard", true, true, true, 15, 6},
        {27, "SphereToon", "GL/SphereToon", true, true, true, 9, 2},
        {28, "SVTriangleMesh", "GL/SVTriangleMesh", false, false, false, 4, 0},
        {32, "StreamlineTriangles", "GL/StreamlineTriangles", true, true, false, 14, 0},
    };
    for (const Row& r : rows) {
        const ShaderItem_cls& it = lib.mVCShaderItem[(size_t)r.index];
        EXPECT_EQ(it.mStrName, r.name);
        EXPECT_EQ(it.mStrPath, r.path);
        EXPECT_EQ(it.mbUseEnsemble, r.e) << r.name;
        EXPECT_EQ(it.mbUseFog, r.f) << r.name;
        EXPECT_EQ(it.mbUseShadowMap, r.s) << r.name;
        EXPECT_EQ(it.mVStrUniform.size(), r.uniforms) << r.name;
        EXPECT_EQ(it.mVStrAttribute.size(), r.attributes) << r.name;
        // Constructing the library attempts no build, so no item is marked tried.
        EXPECT_FALSE(it.mbTried);
    }
    // Order is checked as well as count, because GetItemIndexFromStr answers with the position in
    // mVStrUniform.
    EXPECT_EQ(lib.mVCShaderItem[19].mVStrUniform[7], "shadowVolumeMode");
    EXPECT_EQ(lib.mVCShaderItem[23].mVStrAttribute[5], "twistID");
    // Program 0 is the GL name for no program, so nothing is bound yet.
    EXPECT_EQ(lib.mCurrentProgram, 0u);
}

TEST(ShaderCtrl, ShippedSourcesAreReadAndSpliced)
{
    Main_cls main;
    ShaderCtrl_cls lib;
    // The shared snippets are read once into the library and spliced into each program.
    EXPECT_FALSE(lib.mStrCommonDefinitions.empty());
    EXPECT_FALSE(lib.mStrShadowMap.empty());
    EXPECT_FALSE(lib.mStrVolumeNest.empty());
    // For these programs the vertex common-definitions marker and every fragment FUNC_ and APPLY_
    // marker must be gone.
    for (int i : {SHADER_CLAMP_ALPHA, SHADER_EXPOSURE, SHADER_BLUR, SHADER_FOCAL_BLUR, SHADER_FOCAL_BLUR_B, SHADER_GLARE,
                  SHADER_REMOVE_ALPHA, SHADER_OVERLAY, SHADER_SSAO, SHADER_DEPTH, SHADER_OBJECT_GOURAUD,
                  SHADER_OBJECT_PHONG, SHADER_OBJECT_TOON, SHADER_OBJECT_PROJECT_NORMAL, SHADER_LINE_BASIC,
                  SHADER_SV_TRIANGLE_MESH}) {
        const ShaderItem_cls& it = lib.mVCShaderItem[(size_t)i];
        EXPECT_FALSE(it.mStrVertex.empty()) << it.mStrName;
        EXPECT_FALSE(it.mStrFragment.empty()) << it.mStrName;
        EXPECT_FALSE(it.mStrVertex.Contains("//##COMMON_DEFINITIONS_SHADER##")) << it.mStrName;
        EXPECT_FALSE(it.mStrFragment.Contains("//##FUNC_")) << it.mStrName;
        EXPECT_FALSE(it.mStrFragment.Contains("//##APPLY_")) << it.mStrName;
    }
    // The two APPLY markers in Phong became these call lines.
    EXPECT_TRUE(lib.mVCShaderItem[SHADER_OBJECT_PHONG].mStrFragment.Contains("colorFactor = ShadowMapFunc();"));
    EXPECT_TRUE(lib.mVCShaderItem[SHADER_OBJECT_PHONG].mStrFragment.Contains("EnsembleDithering(alpha);"));
    EXPECT_TRUE(lib.mVCShaderItem[SHADER_SV_TRIANGLE_MESH].mStrGeometry.Contains("HV_LightRayDir"));
    // Gouraud ships no geometry stage, so its text stays empty rather than failing.
    EXPECT_TRUE(lib.mVCShaderItem[SHADER_OBJECT_GOURAUD].mStrGeometry.empty());
    // The volume programs keep the marked stretches that the volume modifiers rewrite.
    for (int i : {SHADER_VOLUME_CROSS_SECTION, SHADER_VOLUME_BASIC, SHADER_VOLUME_PHONG, SHADER_VOLUME_PHONG_SHADOW,
                  SHADER_VOLUME_SCATTER, SHADER_VOLUME_SCATTER_SHADOW, SHADER_VOLUME_SHADOW_MAP}) {
        const ShaderItem_cls& it = lib.mVCShaderItem[(size_t)i];
        EXPECT_FALSE(it.mStrVertex.empty()) << it.mStrName;
        // The BEGIN/END pairs must survive, since they bound the stretches the modifiers replace.
        for (const char* marker : {"//##FUNC_VOLUME_COORD_BEGIN##", "//##FUNC_VOLUME_COORD_END##",
                                   "//##FUNC_VOLUME_MASK_BEGIN##", "//##FUNC_VOLUME_MASK_END##"})
            EXPECT_TRUE(it.mStrFragment.Contains(marker)) << it.mStrName << " " << marker;
        // VolumeNestSample comes from the spliced mStrVolumeNest, while the nest and sample
        // markers themselves are gone.
        EXPECT_TRUE(it.mStrFragment.Contains("VolumeNestSample")) << it.mStrName;
        EXPECT_FALSE(it.mStrFragment.Contains("//##FUNC_VOLUME_NEST##")) << it.mStrName;
        EXPECT_FALSE(it.mStrFragment.Contains("//##FUNC_VOLUME_SAMPLE##")) << it.mStrName;
        EXPECT_FALSE(it.mStrFragment.Contains("//##APPLY_")) << it.mStrName;
    }
    // Every program of the library ships its sources.
    for (const ShaderItem_cls& it : lib.mVCShaderItem) {
        EXPECT_FALSE(it.mStrVertex.empty()) << it.mStrName;
        EXPECT_FALSE(it.mStrFragment.empty()) << it.mStrName;
    }
}

TEST(ShaderCtrl, PlaceholdersFollowTheTable)
{
    hvtest::ScratchRoot root;
    root.Write("GL/CommonDefinitionsShader.h", "COMMON");
    root.Write("GL/FUNCTION/SpotEffect.txt", "SPOT");
    root.Write("GL/FUNCTION/FogEffect.txt", "FOG");
    root.Write("GL/FUNCTION/Normal.txt", "NORMAL");
    // Five of the seven snippets exist, so the two missing ones show what an absent file splices
    // in.
    root.Write("GL/FUNCTION/ShadowMap.txt", "SHADOWFUNC");
    // EnsembleDithering.txt and VolumeNest.txt are missing.
    const std::string all =
        "//##COMMON_DEFINITIONS_SHADER##\n//##FUNC_SPOT_EFFECT##\n//##FUNC_FOG_EFFECT##\n//##FUNC_NORMAL##\n"
        "//##FUNC_ENSEMBLE_DITHERING##\n//##FUNC_VOLUME_NEST##\n//##FUNC_SHADOW_MAP##\n"
        "//##APPLY_ENSEMBLE_DITHERING##\n//##APPLY_SHADOW_MAP##\n//##APPLY_SHADOW_MAP##\n";
    // The same text goes to all three stages, so each stage's result shows which markers that
    // stage replaces.
    root.Write("GL/Gouraud.vert", all);
    root.Write("GL/Gouraud.geom", all);
    root.Write("GL/Gouraud.frag", all);
    Main_cls main;  // records the scratch folder as the start-up directory
    ShaderCtrl_cls lib;
    const ShaderItem_cls& it = lib.mVCShaderItem[SHADER_OBJECT_GOURAUD];

    // Each read file ends with its line feed and one more.
    const wxString common = "COMMON\n\n", spot = "SPOT\n\n", fog = "FOG\n\n";
    // Vertex replaces common, spot and fog. Each gives its text plus "\n\n" and keeps the marker
    // line's own "\n", for example "COMMON\n\n" + "\n". The closing "\n\n" shows the shader file
    // also gains the extra line feed.
    EXPECT_EQ(it.mStrVertex, common + "\n" + spot + "\n" + fog +
                                 "\n//##FUNC_NORMAL##\n//##FUNC_ENSEMBLE_DITHERING##\n//##FUNC_VOLUME_NEST##\n"
                                 "//##FUNC_SHADOW_MAP##\n//##APPLY_ENSEMBLE_DITHERING##\n//##APPLY_SHADOW_MAP##\n"
                                 "//##APPLY_SHADOW_MAP##\n\n");
    // The geometry stage replaces only the common definitions.
    EXPECT_EQ(it.mStrGeometry, common +
                                   "\n//##FUNC_SPOT_EFFECT##\n//##FUNC_FOG_EFFECT##\n//##FUNC_NORMAL##\n"
                                   "//##FUNC_ENSEMBLE_DITHERING##\n//##FUNC_VOLUME_NEST##\n//##FUNC_SHADOW_MAP##\n"
                                   "//##APPLY_ENSEMBLE_DITHERING##\n//##APPLY_SHADOW_MAP##\n//##APPLY_SHADOW_MAP##\n\n");
    // Fragment: no common definitions; missing snippets vanish, their APPLY line stays;
    // both shadow-map APPLY lines are replaced.
    EXPECT_EQ(it.mStrFragment, "//##COMMON_DEFINITIONS_SHADER##\n" + spot + "\n" + fog + "\nNORMAL\n\n\n\n\n"
                                   "SHADOWFUNC\n\n\n//##APPLY_ENSEMBLE_DITHERING##\n"
                                   "colorFactor = ShadowMapFunc();\ncolorFactor = ShadowMapFunc();\n\n");
    EXPECT_TRUE(lib.mStrEnsembleDithering.empty());
    // Phong's files are absent from the scratch folder, so its sources come only from the start-up
    // directory and stay empty.
    EXPECT_TRUE(lib.mVCShaderItem[SHADER_OBJECT_PHONG].mStrVertex.empty());
}
