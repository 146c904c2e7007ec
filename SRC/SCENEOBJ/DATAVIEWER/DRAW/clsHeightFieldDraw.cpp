/*
 * Draws a height field for the current time: picks the frame and image path, binds the height
 * image on unit 1, the material texture, and the colour curve (or a blank) on unit 2, and then
 * draws through the "HF" program. The grid is shared per image size and comes from a provider,
 * while each object's drawer (made through Of) owns its own rim and floor meshes. Each drawer also
 * keeps a lift cache for each mesh: per-vertex heights and slopes captured once by transform
 * feedback and reused while the image and its sampling are unchanged. During the shadow-volume
 * pass, only the stencil sides are drawn. Every path after glPushAttrib in GLDraw ends with a
 * matching glPopAttrib, either there or in GLDrawSV.
 */
#include "SCENEOBJ/DATAVIEWER/DRAW/clsHeightFieldDraw.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <wx/gdicmn.h>
#include <wx/log.h>
#include <wx/stopwatch.h>

#include "CORE/clsClassProvider.h"
#include "GLSL/clsShaderCtrl.h"
#include "GLSL/clsShaderParams.h"
#include "MYGL/clsGLExtention.h"
#include "MYGL/clsGLTexture.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "MYGL/clsTextureProvider.h"
#include "MYGL/clsVBOCameraBox.h"
#include "MYGL/clsVBOHFProvider.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsColorCurveDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsHeightField.h"
#include "SCENEOBJ/DRAW/clsMaterialDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialOptionDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialTextureDraw.h"
#include "SCENEOBJ/DRAW/clsSceneObjDraw.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SIMDATA/clsImageSequence.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

// On by default; MakeLift checks it first each time.
bool HeightFieldDraw_cls::msbLiftAhead = true;

HeightFieldDraw_cls& HeightFieldDraw_cls::Of(HeightField_cls& hf)
{
    if (!hf.mpCDraw) hf.mpCDraw.reset(new HeightFieldDraw_cls());
    return static_cast<HeightFieldDraw_cls&>(*hf.mpCDraw);
}

HeightFieldDraw_cls::~HeightFieldDraw_cls()
{
    for (Lift_cls* lift : {&mCLiftGrid, &mCLiftRim, &mCLiftFloor})
        if (lift->mBuffer != 0) glDeleteBuffers(1, &lift->mBuffer);
}

// ---------------------------------------------------------------------------------------------
// Heights and slopes, once per image

bool HeightFieldDraw_cls::Lift_cls::SameAs(const Lift_cls& o) const
{
    // mBuffer is left out on purpose so that a lift is matched by what it was made from, not by
    // which buffer holds it.
    return mMesh == o.mMesh && mVertices == o.mVertices && mTexture == o.mTexture && mpTexture == o.mpTexture &&
           mLoad == o.mLoad && mWidth == o.mWidth && mHeight == o.mHeight && mMinFilter == o.mMinFilter &&
           mMagFilter == o.mMagFilter && mChannel == o.mChannel;
}

namespace {

// The "HF" vertex text with HV_HF_LIFT: each vertex's height and slopes, kept by transform
// feedback as "hfLiftOut". Made once per shader library (the text does not change; a text
// that does not build is not tried again), and again for a context that lost it.
GLuint LiftProgram()
{
    // One program shared by every drawer, remembered together with the shader controller it was
    // built from; a build that fails stays 0 until the controller changes.
    static GLuint program = 0;
    static const ShaderCtrl_cls* builtFor = nullptr;
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    if (!shaders || shaders->mVCShaderItem.size() <= (size_t)SHADER_HF) return 0;
    const ShaderItem_cls& item = shaders->mVCShaderItem[SHADER_HF];
    // A program that glIsProgram no longer recognises (as in a context that lost it) falls through
    // and is rebuilt; a failed build (0) is returned as is.
    if (builtFor == shaders && (program == 0 || glIsProgram(program))) return program;
    if (program != 0 && glIsProgram(program)) glDeleteProgram(program);
    program = 0;
    builtFor = shaders;
    wxString text = item.mStrWorkingVertex.empty() ? item.mStrVertex : item.mStrWorkingVertex;
    if (text.empty()) return 0;
    // After the version line, which must stay first.
    const size_t end = text.find('\n');
    if (text.StartsWith("#version") && end != wxString::npos)
        text = text.Left(end + 1) + "#define HV_HF_LIFT\n" + text.Mid(end + 1);
    else
        text = "#define HV_HF_LIFT\n" + text;
    // The UTF-8 buffer must live until glShaderSource has taken the text, and its length is passed
    // so no terminator is needed.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const GLchar* source = utf8.data();
    const GLint length = (GLint)utf8.length();
    const GLuint vs = glCreateShader(GL_VERTEX_SHADER);
    glShaderSource(vs, 1, &source, &length);
    glCompileShader(vs);
    GLint ok = 0;
    glGetShaderiv(vs, GL_COMPILE_STATUS, &ok);
    if (ok) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        const GLchar* output = "hfLiftOut";
        // Feedback varyings only take effect at link time, so they are set before glLinkProgram.
        glTransformFeedbackVaryings(program, 1, &output, GL_INTERLEAVED_ATTRIBS);
        glLinkProgram(program);
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    // Deleting after linking only marks the shader; the program keeps its linked code. The same
    // call also frees the shader when the compile failed.
    glDeleteShader(vs);
    if (!program)
        wxLogMessage("HF::the heights of the surface cannot be worked out ahead; they are sampled at every vertex of "
                     "every frame\n");
    return program;
}

}  // namespace

bool HeightFieldDraw_cls::MakeLift(VBOBaseObject_cls& mesh, Lift_cls& lift, const Lift_cls& source)
{
    if (!msbLiftAhead) return false;
    Lift_cls want = source;
    // The wanted lift is the source plus this mesh's position buffer and vertex count, at 12 bytes
    // (three floats) per position: for example, a 48-byte floor buffer gives 4 vertices.
    want.mMesh = mesh.mVBOXYZ;
    want.mVertices = 0;
    if (mesh.mVBOXYZ != 0) {
        GLint bytes = 0;
        glBindBuffer(GL_ARRAY_BUFFER, mesh.mVBOXYZ);
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        want.mVertices = bytes / 12;
    }
    // The image of a path is cached by its load; the blank texture of a missing one is not,
    // and its grid is of one cell, so it is worked out at every draw.
    if (lift.mBuffer != 0 && want.mpTexture && lift.SameAs(want)) return true;
    const GLuint program = LiftProgram();
    // When no program or no vertex is available, the existing lift buffer is left untouched and
    // the caller draws with sampling.
    if (!program || want.mVertices <= 0) return false;
    if (lift.mBuffer == 0) glGenBuffers(1, &lift.mBuffer);
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, lift.mBuffer);
    // Three floats out per vertex (height and two slopes); for example, a 256×256 image grid has
    // 257×257 = 66049 vertices, which needs 792588 bytes.
    glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, (GLsizeiptr)want.mVertices * 12, nullptr, GL_STATIC_DRAW);
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, 0);
    GLint previous = 0;
    // Saved so the caller's program is current again afterwards.
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(program);
    // Unit 1 is where GLDraw binds the height image before calling this.
    glUniform1i(glGetUniformLocation(program, "textureHeight"), 1);
    glUniform1i(glGetUniformLocation(program, "channel"), want.mChannel);
    mesh.PrepareClientState(true, 0, false, 0, false);
    // The points only feed the feedback buffer; nothing reaches the framebuffer.
    glEnable(GL_RASTERIZER_DISCARD);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, lift.mBuffer);
    glBeginTransformFeedback(GL_POINTS);
    // One point per vertex, recorded in order, so entry i of the buffer belongs to vertex i of the
    // mesh when drawn.
    glDrawArrays(GL_POINTS, 0, want.mVertices);
    glEndTransformFeedback();
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    glDisable(GL_RASTERIZER_DISCARD);
    VBOBaseObject_cls::FinishClientState();
    glUseProgram((GLuint)previous);
    // The name is kept while everything else is replaced by the source it was made from, so the
    // next SameAs check can match it.
    want.mBuffer = lift.mBuffer;
    lift = want;
    return true;
}

void HeightFieldDraw_cls::DrawLifted(VBOBaseObject_cls& mesh, const Lift_cls& lift, bool lifted)
{
    GLint program = 0;
    // This is the program made current by BeginHF in GLDraw, so the attribute and uniform are
    // looked up there.
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    const GLint at = program != 0 ? glGetAttribLocation((GLuint)program, "hfLift") : -1;
    // hfSampled is 1 when there is no lift, so the program samples the image itself.
    if (program != 0) glUniform1i(glGetUniformLocation((GLuint)program, "hfSampled"), lifted ? 0 : 1);
    if (at >= 0) {
        if (lifted) {
            glEnableVertexAttribArray((GLuint)at);
            glBindBuffer(GL_ARRAY_BUFFER, lift.mBuffer);
            glVertexAttribPointer((GLuint)at, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        } else {
            // Without a lift the input gets a constant zero vector instead of an array.
            glVertexAttrib3f((GLuint)at, 0.0f, 0.0f, 0.0f);
        }
    }
    mesh.Draw(0, 0, true);
    // Turned off again so later draws with this location do not read the lift buffer.
    if (at >= 0 && lifted) glDisableVertexAttribArray((GLuint)at);
}

// ---------------------------------------------------------------------------------------------
// Meshes

void HeightFieldDraw_cls::BuildGrid(int w, int h, VBOMeshData_cls& data)
{
    // Example w = 2, h = 1: 2 cells, 6 vertices, and 4 triangles with 12 triangle indices and 24
    // adjacency indices.
    const int cells = (w >= 1 && h >= 1) ? w * h : 0;
    const int vertices = (w >= 0 && h >= 0) ? (w + 1) * (h + 1) : 0;
    data.Allocate(vertices, 1, 2 * cells);
    float (*xyz)[3] = data.GetXYZ();
    float (*uv)[2] = data.GetUV(0);
    for (int j = 0; j <= h && vertices > 0; j++)
        for (int i = 0; i <= w; i++) {
            const int k = j * (w + 1) + i;
            const float u = (float)i / (float)w, v = (float)j / (float)h;
            // Image columns 0…w map to x from -1 to 1: for w = 2, i = 0, 1, 2 gives x = -1, 0, 1.
            xyz[k][0] = 2.0f * u - 1.0f;
            xyz[k][1] = 2.0f * v - 1.0f;
            xyz[k][2] = 1.0f;
            uv[k][0] = u;
            uv[k][1] = v;
        }
    unsigned* tri = data.mTriangle.data();
    unsigned* adj = data.mAdjacent.data();
    for (int j = 0; j < h && cells > 0; j++)
        for (int i = 0; i < w; i++) {
            // a and b are the cell's lower corners, and c and d the ones above them in the next
            // row; for w = 2, cell (0, 0) has a = 0, b = 1, c = 3, d = 4.
            const unsigned a = (unsigned)(j * (w + 1) + i), b = a + 1, c = a + (unsigned)w + 1, d = c + 1;
            const size_t t = 2 * ((size_t)j * w + i);
            unsigned* t0 = tri + 3 * t;
            unsigned* a0 = adj + 6 * t;
            // Triangles a-b-c and b-d-c split the cell along the b-c diagonal.
            t0[0] = a, t0[1] = b, t0[2] = c;
            t0[3] = b, t0[4] = d, t0[5] = c;
            // Across each edge the far vertex of the neighbouring cell, or at the border the
            // triangle's own vertex opposite the edge.
            a0[0] = a, a0[1] = (j > 0) ? a - (unsigned)w : c, a0[2] = b;
            // Each triangle's six entries follow the triangles-with-adjacency order (vertex, far
            // vertex across the edge to the next vertex, …). For cell (0, 0) of w = 2 the first
            // triangle gets 0, 3, 1, 4, 3, 1: at the border the own vertex, and inside the grid d
            // of the partner triangle.
            a0[3] = d, a0[4] = c, a0[5] = (i > 0) ? a + (unsigned)w : b;
            a0[6] = b, a0[7] = (i < w - 1) ? a + 2 : c, a0[8] = d;
            a0[9] = (j < h - 1) ? a + 2 * (unsigned)w + 2 : b, a0[10] = c, a0[11] = a;
        }
}

void HeightFieldDraw_cls::BuildRim(int w, int h, VBOMeshData_cls& data)
{
    // Each side is a strip of quads from base (z 0) to top (z 1): 2w quads along x and 2h along y,
    // with its own vertex pairs at every sample. Example w = 2, h = 1: 20 vertices, with runs
    // starting at 0, 6, 12 and 16, and 12 triangles.
    const int steps = (w >= 1 ? 2 * w : 0) + (w >= 1 && h >= 1 ? 2 * h : 0);
    const int vertices = (w >= 0 && h >= 0) ? 4 * (w + h + 2) : 0;
    data.Allocate(vertices, 1, 2 * steps);
    float (*xyz)[3] = data.GetXYZ();
    float (*uv)[2] = data.GetUV(0);
    struct Run {
        int first, n;
        bool alongX;
        float fixed;  // the y (runs A, B) or x (runs C, D) of the side
    } runs[4] = {{0, w, true, -1.0f},
                 {2 * (w + 1), w, true, 1.0f},
                 {4 * (w + 1), h, false, -1.0f},
                 {4 * (w + 1) + 2 * (h + 1), h, false, 1.0f}};
    for (const Run& r : runs) {
        for (int k = 0; k <= r.n && vertices > 0; k++) {
            const float s = (float)k / (float)r.n, p = 2.0f * s - 1.0f;
            for (int top = 0; top < 2; top++) {
                const int v = r.first + 2 * k + top;
                xyz[v][0] = r.alongX ? p : r.fixed;
                xyz[v][1] = r.alongX ? r.fixed : p;
                xyz[v][2] = (float)top;
                // The coordinate along the side runs from 0 to 1, and the fixed side maps -1 to 0
                // and 1 to 1, so each wall reads the edge texels of the image.
                uv[v][0] = r.alongX ? s : (r.fixed + 1.0f) / 2.0f;
                uv[v][1] = r.alongX ? (r.fixed + 1.0f) / 2.0f : s;
            }
        }
    }
    unsigned* tri = data.mTriangle.data();
    int t = 0;
    for (int run = 0; run < 4; run++) {
        const Run& r = runs[run];
        // A run with no steps writes no triangles, and t counts only the triangles actually
        // written.
        if (r.n < 1 || w < 1 || (run >= 2 && h < 1)) continue;
        // Runs A and D run one way round, B and C the other, so that every wall faces out.
        const bool forward = run == 0 || run == 3;
        for (int k = 0; k < r.n; k++) {
            const unsigned b0 = (unsigned)(r.first + 2 * k), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
            unsigned* p = tri + 3 * t;
            if (forward) p[0] = b0, p[1] = b1, p[2] = t0, p[3] = b1, p[4] = t1, p[5] = t0;
            else p[0] = b0, p[1] = t0, p[2] = b1, p[3] = b1, p[4] = t0, p[5] = t1;
            t += 2;
        }
    }
    // Unlike the grid, the rim's adjacency is computed from the written positions and triangles by
    // ConstructAdjStructure.
    ConstructAdjStructure(xyz, tri, data.mAdjacent.data(), t, 0, 3 * h);
}

void HeightFieldDraw_cls::BuildFloor(VBOMeshData_cls& data)
{
    // One quad at z 0 covering the whole -1…1 square, with texture coordinates 0…1.
    data.Allocate(4, 1, 2);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int k = 0; k < 4; k++) {
        data.GetXYZ()[k][0] = corners[k][0];
        data.GetXYZ()[k][1] = corners[k][1];
        data.GetXYZ()[k][2] = 0.0f;
        data.GetUV(0)[k][0] = (corners[k][0] + 1) / 2;
        data.GetUV(0)[k][1] = (corners[k][1] + 1) / 2;
    }
    const unsigned tri[6] = {0, 2, 1, 1, 2, 3};  // both facing -z
    std::copy(tri, tri + 6, data.mTriangle.begin());
    ConstructAdjStructure(data.GetXYZ(), data.mTriangle.data(), data.mAdjacent.data(), 2, 2, 999);
}

void HeightFieldDraw_cls::Upload(VBOBaseObject_cls& mesh, VBOMeshData_cls& data)
{
    // The mesh is cleared and rebuilt from scratch; index counts are 3 per triangle and 6 per
    // triangle with adjacency.
    mesh.Clear();
    mesh.GenBuffersVertex(1);
    mesh.MakeVBO(data.GetXYZ(), nullptr, data.GetUV(0), nullptr, nullptr, nullptr, data.mNumVertex);
    mesh.mNumIndexTriangle = 3 * data.mNumTriangle;
    mesh.mNumIndexAdjacent = 6 * data.mNumTriangle;
    mesh.GenBuffersIndice();
    mesh.MakeVBOIndicesTriangle(data.mTriangle.data());
    mesh.MakeVBOIndicesAdjacent(data.mAdjacent.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void HeightFieldDraw_cls::ConstructVBO(wxSize size, VBOBaseObject_cls* grid)
{
    // Only a grid the provider handed back is built; its time is logged.
    if (!grid) return;
    wxStopWatch watch;
    VBOMeshData_cls data;
    BuildGrid(size.x, size.y, data);
    const long ms = watch.Time();
    wxLogMessage("HFConstruct::%dms\n", (int)ms);
    wxLogMessage("withAdjacentConstruct::%dms\n", (int)ms);
    Upload(*grid, data);
}

void HeightFieldDraw_cls::ConstructVBORim(wxSize size)
{
    VBOMeshData_cls data;
    BuildRim(size.x, size.y, data);
    Upload(mCRim, data);
}

void HeightFieldDraw_cls::ConstructVBOFloor()
{
    VBOMeshData_cls data;
    BuildFloor(data);
    Upload(mCFloor, data);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void HeightFieldDraw_cls::GLDrawBox(int status)
{
    // Green by default, replaced by the "Selected" colour for status 1 or the "Active" colour for
    // status 2.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.2f, 0.7f, 0.2f, 1.0f);
    ColorProvider_cls* colors = ClassProvider_cls::GetPCColorProvider();
    if (colors && status == 1) colors->SetGLColor("Selected", true);
    if (colors && status == 2) colors->SetGLColor("Active", true);
    // The camera box is drawn shifted 1 along z, and the opposite translation puts the matrix back
    // as it was.
    glTranslatef(0.0f, 0.0f, 1.0f);
    if (VBOCameraBox_cls* box = ClassProvider_cls::GetPCVBOCameraBox()) {
        box->Draw();
        box->FinishClientState();
    }
    glTranslatef(0.0f, 0.0f, -1.0f);
}

void HeightFieldDraw_cls::GLDraw(HeightField_cls& hf, const SceneDrawPass_cls& pass, int status, int lights)
{
    // The pass supplies the guide flag, ensemble and composite, and the draw is never prepare-only
    // from here.
    GLDraw(hf, pass.mbGuide, lights, pass.mEnsemble, pass.mComposite, status, false);
}

void HeightFieldDraw_cls::GLDrawSVUnit(HeightField_cls& hf, VBOBaseObject_cls* grid)
{
    grid->Draw(2, 0, true);
    if (hf.mCUseRim.GetBodyBOOL()) {
        // The rim and floor belong to this object's drawer, while the grid is the shared one
        // passed in.
        HeightFieldDraw_cls& self = Of(hf);
        self.mCRim.Draw(2, 0, true);
        self.mCFloor.Draw(2, 0, true);
    }
}

void HeightFieldDraw_cls::GLDrawSV(HeightField_cls& hf, VBOBaseObject_cls* grid)
{
    ShadowVolumeCtrl_cls* volumes = ClassProvider_cls::GetPCShadowVolumeCtrl();
    if (hf.mCCastShadow.GetBodyBOOL() && volumes) {
        volumes->DrawVolumeSides([&]() { GLDrawSVUnit(hf, grid); }, true, DataViewerBase_cls::ClampedInt(hf.mCChannel));
        VBOBaseObject_cls::FinishClientState();
    }
    // Pops the attributes pushed in GLDraw, so this must only be called after that push, whether
    // or not a volume was drawn.
    glPopAttrib();
}

void HeightFieldDraw_cls::GLDraw(HeightField_cls& hf, bool drawBox, int lights, int sample, int composite,
                                 int status, bool prepareOnly)
{
    glEnable(GL_DEPTH_TEST);
    Material_cls* material = hf.mpCMaterial->GetPCLinked("HeightField_cls::Primitive_cls::MeshObj_cls::Isosurface_cls");
    const bool wire = material->mCWireframe.GetBodyBOOL();
    // The file and texture sequences are rechecked only on sample 0 of an unprocessed object, and
    // the file sequence only when the path changed.
    if (sample == 0 && hf.mProcessedMark == 0) {
        if (hf.mCPath.GetBodySTR() != hf.mStrPathChecked) hf.CheckFileSequence();
        material->CheckTextureSequence();
    }
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    const double nt = time ? time->GetCurrentNT(false) : 0.0;
    int frame = 0, next = 0;
    double factor = 0.0;
    wxString path;
    // Returns before any attribute push, so nothing needs popping.
    if (!hf.GetFrameAndPath(nt, frame, next, factor, path)) return;
    if (time) {
        // With image interpolation off, composite 0 is passed, so the composer never blends
        // frames.
        time->StoreInterpFactorForComposit(factor);
        time->AdjustFrameForComposer(&frame, &next, &factor, hf.mCUseImageInterp.GetBodyBOOL() ? composite : 0,
                                     false);
    }
    ImageSnap_cls* snap = hf.mpCImageSequence->GenerateIfNot(frame);

    // Every return below must pop this.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE1);
    TextureProvider_cls* textures = ClassProvider_cls::GetPCTextureProvider();
    int index = -1;
    // With no image, index stays -1 and size stays 1×1, so the grid has a single cell.
    if (path == "None" || path.empty() || !textures) {
        if (textures) textures->BindBlankTexture(false, 1);
    } else {
        index = textures->BindTexture(path);
        // Clamped so the edge heights do not wrap to the opposite side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glActiveTexture(GL_TEXTURE0);
    wxSize size(1, 1);
    if (index >= 0 && textures) size = textures->GetTextureSize(index);
    if (snap && (snap->mWidth != size.x || snap->mHeight != size.y)) {
        snap->mWidth = size.x;
        snap->mHeight = size.y;
        // The image's size is known only once it is bound: the information page shows it.
        ClassProvider_cls::UpdatePanels("PROPERTY_INFO");
    }
    VBOHFProvider_cls* provider = ClassProvider_cls::GetPCVBOHFProvider();
    // The grid is shared per image size; without one nothing can be drawn.
    VBOBaseObject_cls* grid = provider ? provider->GetPCVBO(size) : nullptr;
    if (!grid) {
        glPopAttrib();
        return;
    }
    ShadowVolumeCtrl_cls* volumes = ClassProvider_cls::GetPCShadowVolumeCtrl();
    // In the shadow-volume state only the volume sides are drawn (the surface is not), unless the
    // material is wireframe.
    if (volumes && volumes->mSVState == 1 && !wire) {
        if (volumes->IsSkip(hf.mpCMaterial->GetAlpha(), sample, &hf, 0)) {
            glPopAttrib();
            return;
        }
        GLDrawSV(hf, grid);  // pops the attributes
        return;
    }
    if (drawBox) GLDrawBox(status);
    MaterialTextureDraw_cls::BindTexture(*material, frame);
    const bool useCurve = hf.mCUseColorCurve.GetBodyBOOL();
    ColorCurve_cls* curve = useCurve ? hf.GetPCColorCurve(0) : nullptr;
    if (curve) {
        ColorCurveDraw_cls::PrepareTexture(*curve, false, 1.0f, true);
        ColorCurveDraw_cls::BindTexture(*curve, 2, false);
    } else if (textures) {
        textures->BindBlankTexture(false, 2);
    }
    HeightFieldDraw_cls& self = Of(hf);
    // The provider may return an empty grid, so it is built here; the floor is built once, and the
    // rim again whenever the image size changes.
    if (grid->mVBOXYZ == 0) ConstructVBO(size, grid);
    if (self.mCFloor.mVBOXYZ == 0) self.ConstructVBOFloor();
    if (hf.mRimWidth != size.x || hf.mRimHeight != size.y) {
        self.ConstructVBORim(size);
        hf.mRimWidth = size.x;
        hf.mRimHeight = size.y;
    }
    // With prepareOnly, the meshes are built and textures bound, but nothing is drawn.
    if (!prepareOnly) {
        if (wire) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        SceneObjDraw_cls::ProcTexSpaceModBegin(hf);
        ShaderHF_cls params;
        params.mEnsembleIndex = sample;
        params.mDissolveMode = material->mCShaderDissolve.GetBodyINT();
        params.mLightNumber = lights;
        params.mTextureMode = curve ? 1 : 0;
        params.mChannel = DataViewerBase_cls::ClampedInt(hf.mCChannel);
        params.mbFlat = material->mCShaderFlat.GetBodyBOOL();
        // The heights and slopes of the meshes' vertices under this image, where they changed.
        Lift_cls source;
        // Only a real image gives a texture pointer; a blank leaves it null, so MakeLift rebuilds
        // the lift on every draw.
        if (index >= 0 && textures) {
            const GLTexture_cls* texture = textures->mVpCTexture[(size_t)index];
            source.mpTexture = texture;
            source.mLoad = texture->mLoadStamp;
            source.mTexture = texture->mTexName;
        }
        source.mWidth = size.x;
        source.mHeight = size.y;
        source.mChannel = params.mChannel;
        // The filters are read on unit 1, where the height image is bound.
        glActiveTexture(GL_TEXTURE1);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &source.mMinFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &source.mMagFilter);
        glActiveTexture(GL_TEXTURE0);
        const bool rim = hf.mCUseRim.GetBodyBOOL();
        const bool gridLifted = MakeLift(*grid, self.mCLiftGrid, source);
        // Rim and floor lifts are only made when the rim is on; otherwise their caches stay as
        // they were.
        const bool rimLifted = rim && MakeLift(self.mCRim, self.mCLiftRim, source);
        const bool floorLifted = rim && MakeLift(self.mCFloor, self.mCLiftFloor, source);
        ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
        // Must come before DrawLifted, which looks up "hfLift" and "hfSampled" in the current
        // program.
        if (shaders) shaders->BeginHF(&params);
        GLCheckError_cls errors;
        errors.CheckGLError("HeightField::A");
        glEnable(GL_BLEND);
        MaterialOptionDraw_cls::SetBlendFunc(*material);
        MaterialOptionDraw_cls::SetDepthMask(*material);
        MaterialDraw_cls::SetGLMaterialSetting(*material);
        DrawLifted(*grid, self.mCLiftGrid, gridLifted);
        if (rim) {
            // The rim and floor are shaded flat, after the grid is drawn with the material's own
            // setting.
            if (shaders) shaders->SetHFFlat(true);
            DrawLifted(self.mCRim, self.mCLiftRim, rimLifted);
            DrawLifted(self.mCFloor, self.mCLiftFloor, floorLifted);
        }
        VBOBaseObject_cls::FinishClientState();
        errors.CheckGLError("HeightField::B");
        if (shaders) shaders->EndShader();
        SceneObjDraw_cls::ProcTexSpaceModEnd();
        if (wire) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
    // Unit 0's texture is turned off before the pop restores the pushed state.
    glDisable(GL_TEXTURE_2D);
    glPopAttrib();
}
