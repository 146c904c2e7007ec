/*
 * Tests for one program description and the parameter classes beside it, all without a GL context.
 * They cover how "SetParameter" lines in geometry source set the input type, output type and
 * vertex count, and how primitive names map to numbers. They also check the kept position of
 * "intervalFactor", what Clear and a build with no sources leave, and how the status and parameter
 * classes copy values. The geometry checks start from 4, 4 and 6, so a value left alone reads as
 * unchanged.
 */
#include <gtest/gtest.h>

#include "GLSL/clsShaderItem.h"
#include "GLSL/clsShaderParams.h"

TEST(ShaderItem, GeometryParameterLines)
{
    struct Case {
        const char* line;
        int in, out;
        long vertices;
    };
    // Start values 4, 4, 6 as a build uses them.
    const Case cases[] = {
        {"// SetParameter GL_GEOMETRY_INPUT_TYPE_EXT=GL_TRIANGLES_ADJACENCY_EXT", 12, 4, 6},
        {"// SetParameter GL_GEOMETRY_OUTPUT_TYPE_EXT=GL_LINE_STRIP", 4, 3, 6},
        {"// SetParameter GL_GEOMETRY_VERTICES_OUT_EXT=12", 4, 4, 12},
        {"SetParameter:GL_GEOMETRY_INPUT_TYPE_EXT=GL_POINTS", 0, 4, 6},      // any one separator
        {"// SetParameter GL_GEOMETRY_INPUT_TYPE_EXT=GL_LINES ", 4, 4, 6},    // trailing blank: unknown name
        {"// SetParameter  GL_GEOMETRY_INPUT_TYPE_EXT=GL_LINES", 4, 4, 6},    // two blanks: unknown key
        {"// SetParameter GL_GEOMETRY_INPUT_TYPE_EXT GL_LINES", 4, 4, 6},     // no "="
        {"// GL_GEOMETRY_INPUT_TYPE_EXT=GL_LINES", 4, 4, 6},                  // no "SetParameter"
        {"// SetParameter GL_GEOMETRY_VERTICES_OUT_EXT=many", 4, 4, 6},       // count that does not parse
        {"a=b // SetParameter GL_GEOMETRY_INPUT_TYPE_EXT=GL_LINES", 4, 4, 6}, // first "=" before the key
    };
    ShaderItem_cls item("T");
    for (const Case& c : cases) {
        int in = 4, out = 4;
        long vertices = 6;
        // The three values are changed in place and only when the line parses.
        item.ReadGeometryShaderStrForParameter(c.line, in, out, vertices);
        EXPECT_EQ(in, c.in) << c.line;
        EXPECT_EQ(out, c.out) << c.line;
        EXPECT_EQ(vertices, c.vertices) << c.line;
    }
}

TEST(ShaderItem, GeometryTextIsReadLineByLine)
{
    ShaderItem_cls item("T");
    int in = 4, out = 4;
    long vertices = 6;
    // Text with no SetParameter line leaves all three values untouched.
    item.ReadGeometryShaderParameters("#version 330\n", in, out, vertices);  // no settings: 4, 4, 6
    EXPECT_EQ(in, 4);
    EXPECT_EQ(out, 4);
    EXPECT_EQ(vertices, 6);
    const wxString text = "// SetParameter GL_GEOMETRY_INPUT_TYPE_EXT=GL_LINES\n"
                          "// SetParameter GL_GEOMETRY_INPUT_TYPE_EXT=GL_TRIANGLES_ADJACENCY_EXT\n"  // later line wins
                          "// SetParameter GL_GEOMETRY_VERTICES_OUT_EXT=18\n"
                          "// SetParameter GL_GEOMETRY_OUTPUT_TYPE_EXT=GL_LINE_STRIP";  // no line feed: not read
    // The text is split on line feeds, and only lines ending in one are read, so the last line is
    // skipped. Of the two input lines the later wins, giving 12.
    item.ReadGeometryShaderParameters(text, in, out, vertices);
    EXPECT_EQ(in, 12);
    EXPECT_EQ(out, 4);
    EXPECT_EQ(vertices, 18);
    // Adding the final line feed lets the output line be read, setting 3.
    item.ReadGeometryShaderParameters(text + "\n", in, out, vertices);
    EXPECT_EQ(out, 3);
}

TEST(ShaderItem, PrimitiveNames)
{
    ShaderItem_cls item("T");
    // Matching is case-sensitive: "gl_lines" falls to the default 4, as do the empty name and
    // GL_QUADS, and GL_TRIANGLES is also 4.
    const std::pair<const char*, int> names[] = {
        {"GL_LINES_ADJACENCY_EXT", 10}, {"GL_LINE_STRIP", 3}, {"GL_TRIANGLES_ADJACENCY_EXT", 12},
        {"GL_TRIANGLES", 4}, {"GL_TRIANGLE_STRIP", 5}, {"GL_POINTS", 0}, {"GL_LINES", 1},
        {"GL_QUADS", 4}, {"", 4}, {"gl_lines", 4},
    };
    for (auto& n : names) EXPECT_EQ(item.GetGLGeometryConstant(n.first), n.second) << n.first;
}

TEST(ShaderItem, IntervalFactorPositionIsKept)
{
    ShaderItem_cls with("V");
    with.mVStrUniform = {"textureCC", "blend", "intervalFactor"};
    EXPECT_EQ(with.GetItemIndexFromStr("blend"), 1);
    EXPECT_EQ(with.GetItemIndexFromStr("intervalFactor"), 2);
    // After the earlier lookup stored position 2, renaming the entry does not change the answer.
    with.mVStrUniform[2] = "renamed";  // the kept position answers without searching
    EXPECT_EQ(with.GetItemIndexFromStr("intervalFactor"), 2);
    EXPECT_EQ(with.GetItemIndexFromStr("nothing"), -1);

    ShaderItem_cls without("W");
    without.mVStrUniform = {"textureCC"};
    EXPECT_EQ(without.GetItemIndexFromStr("intervalFactor"), -1);
    // Asking twice for a missing name answers -1 both times.
    EXPECT_EQ(without.GetItemIndexFromStr("intervalFactor"), -1);
}

TEST(ShaderItem, NewItemAndClearWithoutGL)
{
    ShaderItem_cls item("N");
    EXPECT_EQ(item.mProgram, 0u);
    EXPECT_FALSE(item.mbTried);
    EXPECT_FALSE(item.mbLinked);
    // -1 means the position of "intervalFactor" is not yet known.
    EXPECT_EQ(item.mIntervalFactorIndex, -1);
    item.mStrVertex = "v";
    item.mStrWorkingFragment = "changed";
    item.mCStatusVolumeMask.mXMax = 5.0f;
    item.mCStatusVolumeMask.Update();
    // Clear keeps the read sources but empties the working fragment. It resets the mask status and
    // its built copy to 1.0.
    item.Clear();  // no program: no GL call (there is no context here)
    EXPECT_EQ(item.mStrVertex, "v");
    EXPECT_TRUE(item.mStrWorkingFragment.empty());
    EXPECT_FLOAT_EQ(item.mCStatusVolumeMask.mXMax, 1.0f);
    EXPECT_FLOAT_EQ(item.mCStatusVolumeMask.mXMaxBuilt, 1.0f);
}

TEST(ShaderItem, MissingSourcesStayEmptyAndBuildIsRetried)
{
    ShaderItem_cls item("Nothing");
    // Missing files leave every source empty.
    item.SetShaderPath("GL/DoesNotExist");
    EXPECT_TRUE(item.mStrVertex.empty());
    EXPECT_TRUE(item.mStrFragment.empty());
    // With no sources MakeShader returns before marking the item tried, so a later call tries
    // again.
    item.MakeShader();  // stops before any GL call
    EXPECT_FALSE(item.mbTried);
    EXPECT_FALSE(item.mbLinked);
}

TEST(ShaderStatus, UpdateCopiesRequestedAndClearRestoresDefaults)
{
    ShaderStatusVolumeCoord_cls coord;
    EXPECT_FLOAT_EQ(coord.mCustom3, 2.0f);
    EXPECT_FLOAT_EQ(coord.mRMaxBuilt, 1.0f);
    coord.mbPresent = true;
    coord.mCoordType = 3;
    coord.mStrCustomCode = "r = x;";
    coord.mCustom2 = 7.0f;
    // Update copies each requested field into its Built twin.
    coord.Update();
    EXPECT_TRUE(coord.mbPresentBuilt);
    EXPECT_EQ(coord.mCoordTypeBuilt, 3);
    EXPECT_EQ(coord.mStrCustomCodeBuilt, "r = x;");
    EXPECT_FLOAT_EQ(coord.mCustom2Built, 7.0f);
    // Clear resets both the requested and built fields, for example mCustom2Built back to 1.0.
    coord.Clear();
    EXPECT_FALSE(coord.mbPresent);
    EXPECT_FALSE(coord.mbPresentBuilt);
    EXPECT_TRUE(coord.mStrCustomCodeBuilt.empty());
    EXPECT_FLOAT_EQ(coord.mCustom2Built, 1.0f);
}

TEST(ShaderParams, ConstructorsAndCopies)
{
    ExposureParams_cls e;
    EXPECT_FLOAT_EQ(e.mLevelMin, 0.0f);
    EXPECT_FLOAT_EQ(e.mLevelMax, 1.0f);
    EXPECT_FLOAT_EQ(e.mGamma, 1.0f);
    EXPECT_EQ(e.mHueOffset, 0);
    EXPECT_EQ(e.mSaturation, 0);

    // The four arguments land in mEnsembleIndex, mDissolveMode, mLightNumber and mTextureMode, in
    // that order, as the checks below show.
    ShaderParamEnsemble_cls ens(3, 1, 2, 1);
    ObjectGouraudParam_cls g;
    g.CopyFrom(ens);
    EXPECT_EQ(g.mEnsembleIndex, 3);
    EXPECT_EQ(g.mDissolveMode, 1);
    EXPECT_EQ(g.mLightNumber, 2);
    EXPECT_EQ(g.mTextureMode, 1);

    float lo[3] = {0, 0, 0};
    StreamlineBase_cls base(ens);
    EXPECT_EQ(base.mEnsembleIndex, 3);
    EXPECT_EQ(base.mTextureMode, 1);
    base.mpClipBoxMin = lo;
    base.mClipMode = 2;
    StreamlineTriangleParam_cls tri;
    tri.mLineWidth = 4.0f;
    // The clip-box pointer itself is copied, so tri refers to the same array lo.
    tri.CopyFrom(base);
    EXPECT_EQ(tri.mpClipBoxMin, lo);
    EXPECT_EQ(tri.mClipMode, 2);
    EXPECT_FLOAT_EQ(tri.mLineWidth, 4.0f);  // only the shared fields are copied
}
