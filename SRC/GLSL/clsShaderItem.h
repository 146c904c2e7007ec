// One GLSL program of the shader library: its sources as read at start-up, the texts actually
// compiled, the lazily built GL program and the uniform locations the library's begins set.
#pragma once
#include <wx/string.h>

#include <vector>

// Requested and built settings of the volume-coordinate modifier for one volume program; when
// they differ the volume box regenerates the fragment text and rebuilds the program.
class ShaderStatusVolumeCoord_cls {
public:
    ShaderStatusVolumeCoord_cls();
    void Clear();
    void Update();  // built := requested

    bool mbPresent = false, mbPresentBuilt = false;
    int mCoordType = 0, mCoordTypeBuilt = 0;
    float mRMin = 0.0f, mRMinBuilt = 0.0f;
    float mRMax = 1.0f, mRMaxBuilt = 1.0f;
    float mCustom1 = 0.0f, mCustom1Built = 0.0f;
    float mCustom2 = 1.0f, mCustom2Built = 1.0f;
    float mCustom3 = 2.0f, mCustom3Built = 2.0f;
    wxString mStrCustomCode, mStrCustomCodeBuilt;
};

// The same for the volume-mask modifier.
class ShaderStatusVolumeMask_cls {
public:
    ShaderStatusVolumeMask_cls();
    void Clear();
    void Update();

    bool mbPresent = false, mbPresentBuilt = false;
    int mMaskType = 0, mMaskTypeBuilt = 0;
    float mXMin = 0.0f, mXMinBuilt = 0.0f;
    float mYMin = 0.0f, mYMinBuilt = 0.0f;
    float mZMin = 0.0f, mZMinBuilt = 0.0f;
    float mXMax = 1.0f, mXMaxBuilt = 1.0f;
    float mYMax = 1.0f, mYMaxBuilt = 1.0f;
    float mZMax = 1.0f, mZMaxBuilt = 1.0f;
};

// Copies are member-wise and share the GL program; neither copying nor destroying an item
// creates or deletes GL objects (only Clear deletes the program).
class ShaderItem_cls {
public:
    explicit ShaderItem_cls(wxString name);

    // Reads path + ".vert", ".geom" and ".frag" where they exist (relative to the working directory).
    void SetShaderPath(wxString path);
    // Builds the program from the working sources; GUI thread with a current context.
    void MakeShader();
    // Deletes the program and returns the item to its new state (sources as read are kept).
    void Clear();
    // Builds the program again at once from this fragment text (GUI thread, context current),
    // recording the given modifier states as the ones it was built from. When that fails the
    // program built before stays in use with its texts and records, the compiler's log is
    // logged, false is returned, and the same text is not tried again until another one built.
    bool RebuildWithFragment(const wxString& fragment, const ShaderStatusVolumeCoord_cls& coord,
                             const ShaderStatusVolumeMask_cls& mask);

    bool ReadShaderString(unsigned int& shader, wxString& text);
    // Applies one "SetParameter <key>=<value>" line of a geometry text.
    void ReadGeometryShaderStrForParameter(wxString line, int& inputType, int& outputType, long& verticesOut);
    // Applies every line of a geometry text that ends with a line feed (the rest is not read).
    void ReadGeometryShaderParameters(const wxString& text, int& inputType, int& outputType, long& verticesOut);
    int GetGLGeometryConstant(wxString name);
    // Position of the name in the uniform names, or -1; the position of "intervalFactor" is kept.
    int GetItemIndexFromStr(wxString name);
    // Location of the named uniform of the built program; -1 for a name outside the uniform
    // names, before the build, or where GLSL dropped it.
    int GetUniformLocation(const char* name) const;
    // Logs the information log of a shader (isProgram != 1) or a program (isProgram == 1).
    void AppendLog(int id, wxString header, int isProgram);

    wxString mStrName;
    wxString mStrPath;
    wxString mStrVertex;
    wxString mStrGeometry;
    wxString mStrFragment;
    wxString mStrWorkingVertex;
    wxString mStrWorkingGeometry;
    wxString mStrWorkingFragment;
    wxString mStrFailedFragment;  // the last fragment text that did not build
    unsigned int mProgram = 0;
    bool mbLinked = false;
    bool mbTried = false;
    ShaderStatusVolumeCoord_cls mCStatusVolumeCoord;
    ShaderStatusVolumeMask_cls mCStatusVolumeMask;
    std::vector<wxString> mVStrUniform;
    std::vector<int> mVLocation;
    std::vector<wxString> mVStrAttribute;
    bool mbUseEnsemble = false;
    bool mbUseFog = false;
    bool mbUseShadowMap = false;
    int mEnsembleLocation[3] = {-1, -1, -1};
    int mFogLocation[4] = {-1, -1, -1, -1};
    int mShadowMapLocation[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int mIntervalFactorIndex = -1;
};

// Positions in the fog and shadow-map location arrays (the order of the data model).
enum {
    FOG_LOC_MODE = 0, FOG_LOC_PROJ_INV11, FOG_LOC_PROJ_INV15, FOG_LOC_OBJ_COLOR,
};
enum {
    SM_LOC_LIGHT_VIEW = 0, SM_LOC_ORTHO_SIZE, SM_LOC_VIEW_INV, SM_LOC_TEXTURE,
    SM_LOC_PROJ10, SM_LOC_PROJ14, SM_LOC_PERSPECTIVE, SM_LOC_CUBIC,
};
