/*
 * Builds one GLSL program of the shader library on demand and keeps what the library's begin
 * operations need to drive it. SetShaderPath reads the source texts once, and MakeShader compiles
 * from the working texts, falling back to those sources. It links the program and looks up the
 * locations of the listed uniforms and of the ensemble, fog and shadow-map groups the item uses.
 * RebuildWithFragment swaps in a new fragment text, keeping the previous program if the new one
 * fails. The two status classes record the modifier settings a program was last built from, so
 * that requested and built settings can be compared.
 */
#include "GLSL/clsShaderItem.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>

#include "CORE/clsAsciiReader.h"

ShaderStatusVolumeCoord_cls::ShaderStatusVolumeCoord_cls() {}

// Resets every field, requested and built alike, to its default by assigning a fresh object.
void ShaderStatusVolumeCoord_cls::Clear()
{
    *this = ShaderStatusVolumeCoord_cls();
}

// MakeShader calls this before compiling, so the built settings match the requested ones once a
// build has been tried.
void ShaderStatusVolumeCoord_cls::Update()
{
    mbPresentBuilt = mbPresent;
    mCoordTypeBuilt = mCoordType;
    mRMinBuilt = mRMin;
    mRMaxBuilt = mRMax;
    mCustom1Built = mCustom1;
    mCustom2Built = mCustom2;
    mCustom3Built = mCustom3;
    mStrCustomCodeBuilt = mStrCustomCode;
}

ShaderStatusVolumeMask_cls::ShaderStatusVolumeMask_cls() {}

void ShaderStatusVolumeMask_cls::Clear()
{
    *this = ShaderStatusVolumeMask_cls();
}

void ShaderStatusVolumeMask_cls::Update()
{
    mbPresentBuilt = mbPresent;
    mMaskTypeBuilt = mMaskType;
    mXMinBuilt = mXMin;
    mYMinBuilt = mYMin;
    mZMinBuilt = mZMin;
    mXMaxBuilt = mXMax;
    mYMaxBuilt = mYMax;
    mZMaxBuilt = mZMax;
}

namespace {
// A driver's information log may lack a final line end; the log view joins messages as they are.
void LogText(const wxString& text)
{
    // Adds a line end only when the text lacks one, so that joined messages stay on separate
    // lines.
    wxLogMessage("%s", text.EndsWith("\n") ? text : text + "\n");
}

// The EXT geometry program parameters exist only with the old geometry-shader extensions; a
// core context rejects them with GL_INVALID_ENUM, which a later error check would then report
// under an unrelated label. There the layout qualifiers of the geometry text decide alone.
bool HasGeometryProgramParameters()
{
    // Cached for the process: -1 means not yet asked, 0 means absent and 1 means present. The
    // first call needs a current context, because it lists the extensions by index.
    static int known = -1;
    if (known < 0) {
        known = 0;
        GLint n = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &n);
        for (GLint i = 0; i < n; ++i) {
            const char* e = (const char*)glGetStringi(GL_EXTENSIONS, (GLuint)i);
            if (e && (std::strcmp(e, "GL_ARB_geometry_shader4") == 0 || std::strcmp(e, "GL_EXT_geometry_shader4") == 0))
                known = 1;
        }
    }
    return known == 1;
}
}  // namespace

// mProgram starts at 0, so this Clear deletes nothing and construction makes no GL call.
ShaderItem_cls::ShaderItem_cls(wxString name) : mStrName(name)
{
    mIntervalFactorIndex = -1;
    Clear();
}

// A file that is absent leaves its text as it was. MakeShader builds nothing while the vertex or
// fragment text is empty.
void ShaderItem_cls::SetShaderPath(wxString path)
{
    mStrPath = path;
    AsciiReader_cls reader;
    if (wxFileExists(path + ".vert")) reader.GetStrFullFromFile(path + ".vert", mStrVertex, false);
    if (wxFileExists(path + ".geom")) reader.GetStrFullFromFile(path + ".geom", mStrGeometry, false);
    if (wxFileExists(path + ".frag")) reader.GetStrFullFromFile(path + ".frag", mStrFragment, false);
}

void ShaderItem_cls::Clear()
{
    // Emptying the working texts makes the next MakeShader copy them again from the sources.
    // Copies of the item keep the deleted program's number.
    if (mProgram != 0) glDeleteProgram(mProgram);
    mProgram = 0;
    mbLinked = false;
    mbTried = false;
    mCStatusVolumeCoord.Clear();
    mCStatusVolumeMask.Clear();
    mStrWorkingVertex.clear();
    mStrWorkingGeometry.clear();
    mStrWorkingFragment.clear();
    mStrFailedFragment.clear();
}

bool ShaderItem_cls::RebuildWithFragment(const wxString& fragment, const ShaderStatusVolumeCoord_cls& coord,
                                         const ShaderStatusVolumeMask_cls& mask)
{
    // Skips a text that failed last time, so that a caller asking every frame does not recompile
    // and relog it.
    if (!mStrFailedFragment.empty() && fragment == mStrFailedFragment) return false;
    // Copies share the program without GL work: the old one is kept aside, not deleted.
    ShaderItem_cls before = *this;
    mCStatusVolumeCoord = coord;
    mCStatusVolumeMask = mask;
    // A zero program makes MakeShader create a fresh one, so a failed build never touches the
    // program the copies share.
    mProgram = 0;
    mbLinked = false;
    mbTried = false;
    mStrWorkingFragment = fragment;
    MakeShader();
    if (mbLinked) {
        // The old program is deleted only when a new one replaces it; copies made before still
        // hold the old number.
        if (before.mProgram != 0 && before.mProgram != mProgram) glDeleteProgram(before.mProgram);
        mStrFailedFragment.clear();
        return true;
    }
    // A link failure leaves a created program behind, and a compile failure leaves 0; the partial
    // one is deleted before the old state returns.
    if (mProgram != 0) glDeleteProgram(mProgram);
    *this = before;
    // Set after the restore, because assigning before would otherwise erase it.
    mStrFailedFragment = fragment;
    LogText(mStrName + "::the rewritten program does not build; the one built before stays in use\n");
    return false;
}

bool ShaderItem_cls::ReadShaderString(unsigned int& shader, wxString& text)
{
    wxScopedCharBuffer utf8 = text.utf8_str();
    const GLchar* src = utf8.data();
    // The explicit byte length means the text need not end in a NUL; the UTF-8 buffer lives until
    // glShaderSource has taken it.
    GLint length = (GLint)utf8.length();
    glShaderSource(shader, 1, &src, &length);
    return true;
}

int ShaderItem_cls::GetGLGeometryConstant(wxString name)
{
    // These are the numeric values of the GL primitive enums. Any other name, including one with
    // trailing spaces or a carriage return, gives 4 (triangles).
    if (name == "GL_LINES_ADJACENCY_EXT") return 10;
    if (name == "GL_LINE_STRIP") return 3;
    if (name == "GL_TRIANGLES_ADJACENCY_EXT") return 12;
    if (name == "GL_TRIANGLES") return 4;
    if (name == "GL_TRIANGLE_STRIP") return 5;
    if (name == "GL_POINTS") return 0;
    if (name == "GL_LINES") return 1;
    return 4;
}

void ShaderItem_cls::ReadGeometryShaderStrForParameter(wxString line, int& inputType, int& outputType, long& verticesOut)
{
    int start = line.Find("SetParameter");
    if (start == wxNOT_FOUND) return;
    int eq = line.Find('=');
    if (eq == wxNOT_FOUND) return;
    // For example, in "SetParameter GL_GEOMETRY_VERTICES_OUT_EXT=6" the key runs from the 13th
    // character after the start of "SetParameter" up to the first '=', and the value is "6". A
    // line whose first '=' comes before the key gives nothing.
    int keyStart = start + 13;  // "SetParameter" and one separator character
    if (eq < keyStart) return;
    wxString key = line.Mid((size_t)keyStart, (size_t)(eq - keyStart));
    wxString value = line.Mid((size_t)eq + 1);
    if (key == "GL_GEOMETRY_INPUT_TYPE_EXT") {
        inputType = GetGLGeometryConstant(value);
    } else if (key == "GL_GEOMETRY_OUTPUT_TYPE_EXT") {
        outputType = GetGLGeometryConstant(value);
    } else if (key == "GL_GEOMETRY_VERTICES_OUT_EXT") {
        long n = 0;
        if (value.ToLong(&n, 10)) verticesOut = n;  // a count that does not parse is left as it was
    }
}

void ShaderItem_cls::ReadGeometryShaderParameters(const wxString& text, int& inputType, int& outputType, long& verticesOut)
{
    size_t start = 0;
    // Only lines closed by '\n' are handed on: for "a\nb", "a" is read and "b" is not.
    for (size_t lf = text.find('\n'); lf != wxString::npos; lf = text.find('\n', start)) {
        ReadGeometryShaderStrForParameter(text.substr(start, lf - start), inputType, outputType, verticesOut);
        start = lf + 1;
    }
}

// Uniform names are ASCII; comparing wide characters with bytes spares a conversion per call.
static bool SameName(const wxString& a, const char* b)
{
    const wchar_t* w = a.wc_str();
    // The loop stops at the first difference or at either end. The names match only if both end
    // together, so "fog" does not match "fogMode".
    while (*w && *b && *w == (wchar_t)(unsigned char)*b) {
        ++w;
        ++b;
    }
    return *w == 0 && *b == 0;
}

int ShaderItem_cls::GetUniformLocation(const char* name) const
{
    // Before the first build the location list is empty, so every name gives -1.
    const size_t n = std::min(mVStrUniform.size(), mVLocation.size());
    for (size_t i = 0; i < n; ++i)
        if (SameName(mVStrUniform[i], name)) return mVLocation[i];
    return -1;
}

int ShaderItem_cls::GetItemIndexFromStr(wxString name)
{
    // Only the position of "intervalFactor" is cached; every other name is looked up again on each
    // call.
    bool interval = (name == "intervalFactor");
    if (interval && mIntervalFactorIndex != -1) return mIntervalFactorIndex;
    for (size_t i = 0; i < mVStrUniform.size(); ++i) {
        if (mVStrUniform[i] == name) {
            if (interval) mIntervalFactorIndex = (int)i;
            return (int)i;
        }
    }
    return -1;
}

void ShaderItem_cls::AppendLog(int id, wxString header, int isProgram)
{
    if (id == -1) {
        LogText(header + "::Unrecognized Error\n");
        return;
    }
    GLint length = 0;
    if (isProgram == 1)
        glGetProgramiv((GLuint)id, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv((GLuint)id, GL_INFO_LOG_LENGTH, &length);
    // Logs nothing when the driver has no log. The buffer is one byte longer and zeroed, but only
    // the written bytes are logged.
    if (length <= 0) return;
    std::vector<char> buffer((size_t)length + 1, 0);
    GLsizei written = 0;
    if (isProgram == 1)
        glGetProgramInfoLog((GLuint)id, length, &written, buffer.data());
    else
        glGetShaderInfoLog((GLuint)id, length, &written, buffer.data());
    if (written <= 0) return;
    LogText(header + wxString::From8BitData(buffer.data(), (size_t)written));
}

void ShaderItem_cls::MakeShader()
{
    LogText(mStrName + "::Try\n");
    if (mStrWorkingVertex.empty()) mStrWorkingVertex = mStrVertex;
    if (mStrWorkingGeometry.empty()) mStrWorkingGeometry = mStrGeometry;
    if (mStrWorkingFragment.empty()) mStrWorkingFragment = mStrFragment;
    // Returning here leaves mbTried false and the modifier records untouched, so the build is
    // tried again at the next begin.
    if (mStrWorkingVertex.empty() || mStrWorkingFragment.empty()) return;

    mCStatusVolumeCoord.Update();
    mCStatusVolumeMask.Update();
    mbTried = true;

    // The stages are compiled in order: vertex, then geometry when there is a geometry text, then
    // fragment. The first failure logs that stage's log, deletes the shader objects and returns
    // with mProgram still 0.
    bool hasGeometry = !mStrWorkingGeometry.empty();
    GLuint vs = glCreateShader(GL_VERTEX_SHADER);
    GLuint gs = hasGeometry ? glCreateShader(GL_GEOMETRY_SHADER) : 0;
    GLuint fs = glCreateShader(GL_FRAGMENT_SHADER);
    ReadShaderString(vs, mStrWorkingVertex);
    if (hasGeometry) ReadShaderString(gs, mStrWorkingGeometry);
    ReadShaderString(fs, mStrWorkingFragment);

    // Shader objects of a failed build are deleted too, so that retries after Clear do not pile up.
    auto deleteShaders = [&]() {
        glDeleteShader(vs);
        if (hasGeometry) glDeleteShader(gs);
        glDeleteShader(fs);
    };
    GLint ok = 0;

    glCompileShader(vs);
    glGetShaderiv(vs, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        AppendLog((int)vs, mStrName + "::vertex\n", 0);
        mbLinked = false;
        deleteShaders();
        return;
    }
    AppendLog((int)vs, mStrName + "::vertex\n", 0);
    LogText(mStrName + "::vertex::Success\n");

    if (hasGeometry) {
        glCompileShader(gs);
        glGetShaderiv(gs, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            AppendLog((int)gs, mStrName + "::geom\n", 0);
            mbLinked = false;
            deleteShaders();
            return;
        }
        LogText(mStrName + "::geom::Success\n");
        AppendLog((int)gs, mStrName + "::geom\n", 0);
    }

    glCompileShader(fs);
    glGetShaderiv(fs, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        AppendLog((int)fs, mStrName + "::fragment\n", 0);
        mbLinked = false;
        deleteShaders();
        return;
    }
    LogText(mStrName + "::fragment::Success\n");
    AppendLog((int)fs, mStrName + "::fragment\n", 0);

    mProgram = glCreateProgram();
    glAttachShader(mProgram, vs);
    if (hasGeometry) {
        // Defaults when the geometry text sets nothing: triangles in, triangles out, six vertices.
        int inputType = 4, outputType = 4;
        long verticesOut = 6;
        ReadGeometryShaderParameters(mStrWorkingGeometry, inputType, outputType, verticesOut);
        glAttachShader(mProgram, gs);
        if (HasGeometryProgramParameters()) {
            glProgramParameteri(mProgram, 0x8DDA, (GLint)verticesOut);  // GL_GEOMETRY_VERTICES_OUT_EXT
            glProgramParameteri(mProgram, 0x8DDB, inputType);           // GL_GEOMETRY_INPUT_TYPE_EXT
            glProgramParameteri(mProgram, 0x8DDC, outputType);          // GL_GEOMETRY_OUTPUT_TYPE_EXT
        }
    }
    glAttachShader(mProgram, fs);
    glLinkProgram(mProgram);
    glGetProgramiv(mProgram, GL_LINK_STATUS, &ok);
    if (!ok) {
        AppendLog((int)mProgram, mStrName + "::Link\n", 1);
        mbLinked = false;
        deleteShaders();
        return;
    }
    LogText(mStrName + "::Link::Success\n");
    // Deleting the shaders after a successful link only marks them; GL frees them together with
    // the program.
    deleteShaders();
    glUseProgram(mProgram);

    mVLocation.clear();
    // The locations are pushed in the order of the names, which lets GetUniformLocation pair them
    // by position. A uniform that GLSL dropped gets -1.
    for (const wxString& u : mVStrUniform) mVLocation.push_back(glGetUniformLocation(mProgram, u.utf8_str()));
    if (mbUseEnsemble) {
        mEnsembleLocation[0] = glGetUniformLocation(mProgram, "ensembleParamA");
        mEnsembleLocation[1] = glGetUniformLocation(mProgram, "ensembleParamB");
        mEnsembleLocation[2] = glGetUniformLocation(mProgram, "ensembleParamC");
    }
    // The group locations are looked up only for the groups whose flag is set. The slots are
    // indexed by the FOG_LOC and SM_LOC names, whose order differs from the order of the lookups.
    if (mbUseFog) {
        mFogLocation[FOG_LOC_MODE] = glGetUniformLocation(mProgram, "fogMode");
        mFogLocation[FOG_LOC_OBJ_COLOR] = glGetUniformLocation(mProgram, "fogObjColor");
        mFogLocation[FOG_LOC_PROJ_INV11] = glGetUniformLocation(mProgram, "projInv11");
        mFogLocation[FOG_LOC_PROJ_INV15] = glGetUniformLocation(mProgram, "projInv15");
    }
    if (mbUseShadowMap) {
        mShadowMapLocation[SM_LOC_TEXTURE] = glGetUniformLocation(mProgram, "SM_Texture");
        mShadowMapLocation[SM_LOC_LIGHT_VIEW] = glGetUniformLocation(mProgram, "SM_LightViewMatrix");
        mShadowMapLocation[SM_LOC_ORTHO_SIZE] = glGetUniformLocation(mProgram, "SM_OrthoSize");
        mShadowMapLocation[SM_LOC_VIEW_INV] = glGetUniformLocation(mProgram, "SM_ViewMatrixInv");
        mShadowMapLocation[SM_LOC_PROJ10] = glGetUniformLocation(mProgram, "SM_ProjMatrix10");
        mShadowMapLocation[SM_LOC_PROJ14] = glGetUniformLocation(mProgram, "SM_ProjMatrix14");
        mShadowMapLocation[SM_LOC_PERSPECTIVE] = glGetUniformLocation(mProgram, "SM_Perspective");
        mShadowMapLocation[SM_LOC_CUBIC] = glGetUniformLocation(mProgram, "SM_CubicMap");
    }
    // Bound after the link, so they take effect only at a relink; drawers ask the program.
    for (size_t i = 0; i < mVStrAttribute.size(); ++i)
        glBindAttribLocation(mProgram, (GLuint)i, mVStrAttribute[i].utf8_str());
    // Leaves no program current, whatever was current before the build.
    glUseProgram(0);
    LogText(mStrName + "::FullSuccess\n");
    // Set only here, so every earlier return leaves the item unlinked.
    mbLinked = true;
}
