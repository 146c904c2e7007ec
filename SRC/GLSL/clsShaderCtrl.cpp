/*
 * Builds and drives the renderer's GLSL programs. The constructor turns a table of named programs
 * into ShaderItem_cls entries, reads shared snippet files, splices them into every stage, and
 * derives lean Phong, sphere and point variants by inserting #define lines after each stage's
 * #version line. Each Begin method makes a program current through BeginItem, which builds it on
 * first use and gives null while it is unlinked, and then sets uniforms by name. A null parameter
 * record sets only the fixed values. mCurrentProgram mirrors the program in use so UseProgram can
 * skip repeated switches. The depth and fog terms come from the last PrepareViewportInfo call.
 * Baked Phong programs are built after repeated requests and evicted least-recently-used.
 */
#include "GLSL/clsShaderCtrl.h"

#include <wx/filefn.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "CORE/clsAsciiReader.h"
#include "CORE/clsClassProvider.h"
#include "FILTER/clsFilterTable.h"
#include "MYGL/clsShadowMapCtrl.h"

namespace {

// One program row. It holds the name that lookups compare, the source path, and whether the
// ensemble, fog and shadow-map uniform groups apply. Those three flags are copied into the item,
// and SetSharedGroups tests them. It also lists the uniform and attribute names the item locates.
struct ProgramDef {
    const char* name;
    const char* path;
    bool ensemble, fog, shadowMap;
    std::vector<const char*> uniforms;
    std::vector<const char*> attributes;
};

// The eight names that open every volume program's uniform list, spliced in by the preprocessor
// and undefined right after the table.
#define HV_VOLUME_UNITS "textureCC", "texVol_1", "texVol_2", "texVol_3", "texVol_4", "nestSize", "nestRim", "nestType"

const std::vector<ProgramDef>& ProgramTable()
{
    // Row order is the item order. The constructor appends rows in sequence, BeginItem(SHADER_...)
    // indexes that vector by position, and BeginFilterProgram starts its search at SHADER_NUM.
    // Inserting or moving a row shifts every later index.
    static const std::vector<ProgramDef> table = {
        {"ClampAlpha", "GL/ClampAlpha", false, false, false, {"textureImage"}, {}},
        {"Exposure", "GL/Exposure", false, false, false,
         {"textureImage", "levelMin", "levelMax", "gamma", "hueOffset", "saturation", "blendMode", "alpha"}, {}},
        {"Blur", "GL/Blur", false, false, false, {"textureImage", "type", "kernel", "width", "quality", "gamma"}, {}},
        {"FocalBlur", "GL/FocalBlur", false, false, false,
         {"textureImage", "textureImage1", "quality", "gamma", "projMatrix10", "projMatrix14", "focalDistance", "widthBase"}, {}},
        {"FocalBlurB", "GL/FocalBlurB", false, false, false,
         {"textureImage", "textureImage1", "quality", "gamma", "projMatrix10", "projMatrix14", "focalDistance", "widthBase"}, {}},
        {"Glare", "GL/Glare", false, false, false,
         {"textureImage", "type", "width", "quality", "rayNum", "offset", "crit", "enhance", "fade"}, {}},
        {"RemoveAlpha", "GL/RemoveAlpha", false, false, false, {"textureImage", "extremeAlpha", "convert", "backgroundTile"}, {}},
        {"Overlay", "GL/Overlay", false, false, false, {"textureImage", "textureImage1", "texAlpha", "texXScale", "texYScale"}, {}},
        {"SSAO", "GL/SSAO", false, false, false,
         {"textureImage", "textureImage1", "quality", "projMatrix10", "projMatrix14", "factor", "radius", "baseColor", "type"}, {}},
        {"Depth", "GL/ConvertDepth", false, false, false, {"textureImage", "projMatrix10", "projMatrix14", "depthMax"}, {}},
        {"VolumeCrossSection", "GL/VolumeCrossSection", false, false, false,
         {HV_VOLUME_UNITS, "clipBoxMin", "clipBoxMax", "ignoreAlpha"}, {}},
        {"VolumeBasic", "GL/VolumeBasic", false, false, false,
         {HV_VOLUME_UNITS, "clipBoxMin", "clipBoxMax", "forceDiscard0", "trim", "intervalGlobal", "subQuality", "scaleZdash",
          "blend", "intervalFactor"}, {}},
        {"VolumePhong", "GL/VolumePhong", false, false, true,
         {HV_VOLUME_UNITS, "lightNumber", "clipBoxMin", "clipBoxMax", "ambientClr", "diffuseClr", "specularClr", "shininess",
          "forceDiscard0", "trim", "intervalGlobal", "subQuality", "scaleZdash", "delta", "blend", "intervalFactor"}, {}},
        {"VolumePhongShadow", "GL/VolumePhongShadow", false, false, false,
         {HV_VOLUME_UNITS, "lightNumber", "shadowAlpha", "shadowQuality", "clipBoxMin", "clipBoxMax", "ambientClr",
          "diffuseClr", "specularClr", "shininess", "forceDiscard0", "trim", "intervalGlobal", "subQuality", "scaleZdash",
          "delta", "blend", "intervalFactor"}, {}},
        {"VolumeScatter", "GL/VolumeScatter", false, false, false,
         {HV_VOLUME_UNITS, "lightNumber", "clipBoxMin", "clipBoxMax", "ambientClr", "diffuseClr", "specularClr", "shininess",
          "scatterFactor", "forceDiscard0", "trim", "intervalGlobal", "subQuality", "scaleZdash", "blend", "intervalFactor"}, {}},
        {"VolumeScatterShadow", "GL/VolumeScatterShadow", false, false, false,
         {HV_VOLUME_UNITS, "lightNumber", "shadowAlpha", "shadowQuality", "clipBoxMin", "clipBoxMax", "ambientClr",
          "diffuseClr", "specularClr", "shininess", "scatterFactor", "forceDiscard0", "trim", "intervalGlobal", "subQuality",
          "scaleZdash", "blend", "intervalFactor"}, {}},
        {"VolumeShadowMap", "GL/VolumeShadowMap", true, false, true,
         {HV_VOLUME_UNITS, "clipBoxMin", "clipBoxMax", "forceDiscard0", "trim", "intervalGlobal", "subQuality", "scaleZdash",
          "blend", "intervalFactor", "dissolveMode"}, {}},
        {"ObjectGouraud", "GL/Gouraud", true, true, true,
         {"lightNumber", "lightRecieve", "textureImage", "textureMode", "useTexAlpha", "dissolveMode"}, {}},
        {"ObjectPhong", "GL/Phong", true, true, true,
         {"lightNumber", "lightRecieve", "textureImage", "textureMode", "useTexAlpha", "dissolveMode", "bFlat"}, {}},
        {"ObjectToon", "GL/Outline", true, true, true,
         {"boldness", "lightNumber", "lightRecieve", "textureImage", "textureMode", "useTexAlpha", "dissolveMode",
          "shadowVolumeMode", "edgeThreshold", "bFlat"}, {}},
        {"ObjectProjectNormal", "GL/ProjectedNormal", false, false, false, {"bFlat"}, {}},
        {"LineBasic", "GL/LineBasic", true, false, false, {"fogMode", "dissolveMode"}, {}},
        {"PointBasic", "GL/PointBasic", true, true, false,
         {"lightNumber", "lightRecieve", "textureColorCurve", "textureImage", "viewport", "baseDistance", "dissolveMode"},
         {"pointSize", "colorCurveS", "colorCurveT", "filterAlpha", "paramBit"}},
        {"PointBillboard", "GL/PointBillboard", true, true, true,
         {"lightNumber", "lightRecieve", "textureColorCurve", "textureImage", "dissolveMode", "baseInvModelMatrix",
          "modelInvBaseMatrix", "baseInvMatrix", "rotationMatrix", "modelViewMatrix", "modelViewProjectionMatrix",
          "twistMode", "ortho", "atras_sizeX", "atras_sizeY"},
         {"pointSize", "colorCurveS", "colorCurveT", "filterAlpha", "paramBit", "twistID"}},
        {"PointBillboardLOD", "GL/PointBillboardLOD", true, true, true,
         {"lightNumber", "lightRecieve", "textureColorCurve", "textureImage", "dissolveMode", "baseInvModelMatrix",
          "modelInvBaseMatrix", "baseInvMatrix", "rotationMatrix", "modelViewMatrix", "modelViewProjectionMatrix",
          "twistMode", "ortho", "LODThreshold", "LODCritRadius"},
         {"pointSize", "colorCurveS", "colorCurveT", "filterAlpha", "paramBit", "twistID"}},
        {"SphereGouraud", "GL/SphereGouraud", true, true, true,
         {"lightNumber", "lightRecieve", "textureColorCurve", "textureImage", "useTexAlpha", "dissolveMode"},
         {"colorCurveS", "colorCurveT"}},
        {"SpherePhong", "GL/SpherePhong", true, true, true,
         {"lightNumber", "lightRecieve", "textureColorCurve", "textureImage", "useTexAlpha", "dissolveMode", "bFlat"},
         {"colorCurveS", "colorCurveT"}},
        {"SphereToon", "GL/SphereToon", true, true, true,
         {"boldness", "lightNumber", "lightRecieve", "textureColorCurve", "textureImage", "useTexAlpha", "dissolveMode",
          "edgeThreshold", "bFlat"},
         {"colorCurveS", "colorCurveT"}},
        {"SVTriangleMesh", "GL/SVTriangleMesh", false, false, false,
         {"shadowLength", "offsetFactor", "cullingSide", "forClosed"}, {}},
        {"HF", "GL/HF", true, true, true,
         {"lightNumber", "lightRecieve", "textureHeight", "channel", "textureImage", "textureCC", "textureMode",
          "useTexAlpha", "dissolveMode", "bFlat"}, {}},
        {"SVTriangleMeshHF", "GL/SVTriangleMeshHF", false, false, false,
         {"shadowLength", "offsetFactor", "cullingSide", "forClosed", "textureHeight", "channel"}, {}},
        {"StreamlineBasic", "GL/StreamlineBasic", true, true, false,
         {"lightNumber", "textureMode", "textureColorCurve", "dissolveMode", "useClip", "clipBoxMin", "clipBoxMax",
          "matrix16", "smoothWidth", "thinningFactor"}, {}},
        {"StreamlineTriangles", "GL/StreamlineTriangles", true, true, false,
         {"lightNumber", "textureMode", "textureColorCurve", "textureSample", "dissolveMode", "lineWidth", "viewport",
          "mappingType", "useClip", "clipBoxMin", "clipBoxMax", "matrix16", "smoothWidth", "thinningFactor"}, {}},
    };
    return table;
}

#undef HV_VOLUME_UNITS

// Uniforms by their names in the program's list; a name the list lacks, or location -1 (dropped
// by GLSL), makes them no-ops.
GLint Loc(const ShaderItem_cls& it, const char* name)
{
    return it.GetUniformLocation(name);
}
// Every setter acts on whichever program is current in GL, so each call must come after BeginItem
// or UseProgram of the same item.
void Set1i(const ShaderItem_cls& it, const char* name, int v) { glUniform1i(Loc(it, name), v); }
void Set1f(const ShaderItem_cls& it, const char* name, float v) { glUniform1f(Loc(it, name), v); }
void Set3f(const ShaderItem_cls& it, const char* name, const float* v) { glUniform3fv(Loc(it, name), 1, v); }
void Set4f(const ShaderItem_cls& it, const char* name, float a, float b, float c, float d)
{
    glUniform4f(Loc(it, name), a, b, c, d);
}
void SetArray1f(const ShaderItem_cls& it, const char* name, const float* v, int n)
{
    glUniform1fv(Loc(it, name), n, v);
}
// A null matrix skips the upload and leaves the previous value. GL_FALSE takes the sixteen floats
// as column-major.
void SetMatrix(const ShaderItem_cls& it, const char* name, const float* m)
{
    if (m) glUniformMatrix4fv(Loc(it, name), 1, GL_FALSE, m);
}
// Sets seven elements of the "lightRecieve" array, starting at its first element, to 1, so every
// light is received.
void SetLightRecieve(const ShaderItem_cls& it)
{
    static const GLint ones[7] = {1, 1, 1, 1, 1, 1, 1};
    glUniform1iv(Loc(it, "lightRecieve"), 7, ones);
}
// The "textureImage" sampler array gets units 1, 2 and 3. Unit 0 is left to the colour curve in
// SetColourCurveUnits.
void SetImageUnits123(const ShaderItem_cls& it)
{
    static const GLint units[3] = {1, 2, 3};
    glUniform1iv(Loc(it, "textureImage"), 3, units);
}
// "textureCC" on unit 0 and the four volume textures on units 1 to 4.
void SetVolumeUnits(const ShaderItem_cls& it)
{
    static const char* const units[5] = {"textureCC", "texVol_1", "texVol_2", "texVol_3", "texVol_4"};
    for (int i = 0; i < 5; ++i) Set1i(it, units[i], i);
}
// Nest sizes and rims (arrays of three floats) and the nest type.
void SetVolumeNest(const ShaderItem_cls& it, int nestType, const float* size, const float* rim)
{
    SetArray1f(it, "nestSize", size, 3);
    SetArray1f(it, "nestRim", rim, 3);
    Set1i(it, "nestType", nestType);
}
// For example, opacity 0.6, quality 3 and scale 0.5 give 0.6 / 3 * 0.5 = 0.1.
float ShadowAlpha(float opacity, int quality, float scale)
{
    // A quality of 0 would divide by zero; it counts as one sample.
    float q = quality == 0 ? 1.0f : (float)quality;
    return opacity / q * scale;
}
// Gives 0 for no clipping: either bound is missing, or the box is the ±9999 whole-space box.
// Otherwise it gives mClipMode + 1, so mode 0 becomes 1 and 0 stays reserved for "off".
int UseClip(const StreamlineBase_cls& p)
{
    if (!p.mpClipBoxMin || !p.mpClipBoxMax) return 0;
    const float* a = p.mpClipBoxMin;
    const float* b = p.mpClipBoxMax;
    // Example: min (-9999, -9999, -9999) with max (9999, 9999, 9999) gives 0. Changing any single
    // bound, say min x to -5, gives mClipMode + 1.
    bool whole = a[0] == -9999.0f && a[1] == -9999.0f && a[2] == -9999.0f && b[0] == 9999.0f && b[1] == 9999.0f &&
                 b[2] == 9999.0f;
    return whole ? 0 : p.mClipMode + 1;
}
// Clip box and matrix of the streamline records, shared by both streamline programs.
void SetStreamlineCommon(const ShaderItem_cls& it, const StreamlineBase_cls& p)
{
    Set1i(it, "useClip", UseClip(p));
    if (p.mpClipBoxMin) Set3f(it, "clipBoxMin", p.mpClipBoxMin);
    if (p.mpClipBoxMax) Set3f(it, "clipBoxMax", p.mpClipBoxMax);
    // The record's matrix holds doubles, and glUniformMatrix4fv takes floats, so each element is
    // narrowed one by one into a local array.
    if (p.mpMatrix) {
        float m[16];
        for (int i = 0; i < 16; ++i) m[i] = (float)p.mpMatrix[i];
        SetMatrix(it, "matrix16", m);
    }
    Set1f(it, "smoothWidth", p.mSmoothWidth);
    Set1f(it, "thinningFactor", p.mThinningFactor);
}
// The billboard programs' fixed rotation: -30 degrees about the X axis, column-major.
void SetBillboardRotation(const ShaderItem_cls& it)
{
    const float a = -0.5235983f;
    const float c = std::cos(a), s = std::sin(a);
    // Column-major: the first column keeps x, the second maps y to (0, c, s), the third maps z to
    // (0, -s, c).
    const float m[16] = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
    SetMatrix(it, "rotationMatrix", m);
}

}  // namespace

// The order of steps matters. Items are built from the table, the snippets are read and spliced
// into every item, and only then are the lean Phong and sphere copies taken, so they carry the
// spliced texts. Filter programs are appended last.
ShaderCtrl_cls::ShaderCtrl_cls()
{
    const std::vector<ProgramDef>& table = ProgramTable();
    mVCShaderItem.reserve(table.size());
    for (const ProgramDef& def : table) {
        ShaderItem_cls item(def.name);
        for (const char* u : def.uniforms) item.mVStrUniform.push_back(u);
        for (const char* a : def.attributes) item.mVStrAttribute.push_back(a);
        item.mbUseEnsemble = def.ensemble;
        item.mbUseFog = def.fog;
        item.mbUseShadowMap = def.shadowMap;
        item.SetShaderPath(def.path);
        mVCShaderItem.push_back(std::move(item));
    }

    // The snippets must be read before any SpliceItem call, or the placeholders would be replaced
    // by empty text.
    ReadSnippets();
    for (ShaderItem_cls& item : mVCShaderItem) SpliceItem(item);
    // The decal program gets its path after the splice loop, and SpliceItem is never called on it
    // here.
    mCDecalOnWhite.SetShaderPath("GL/DecalOnWhite");

    // The lean Phongs: the same texts with HV_LEAN and what they leave out defined after the
    // version line of both stages (the vertex stage hands the fragment stage its products).
    const ShaderItem_cls& phong = mVCShaderItem[SHADER_OBJECT_PHONG];
    // Definitions go right after the first line so that #version stays first, as GLSL requires.
    // The offsets are taken once from the full Phong texts and stay valid because every lean copy
    // starts identical to them.
    const size_t eol = phong.mStrFragment.find('\n');
    const size_t eolVertex = phong.mStrVertex.find('\n');
    const bool versioned = phong.mStrFragment.StartsWith("#version") && eol != wxString::npos &&
                           phong.mStrVertex.StartsWith("#version") && eolVertex != wxString::npos;
    // The entry count is the index of one light kind past the last with no flag bits. Each index k
    // holds the texture, spot and flat flags in its low three bits and the light kind in k >> 3.
    mVCPhongLean.assign(PhongLeanIndex(false, false, false, LEAN_LIGHT_NUM), phong);
    for (size_t k = 0; k < mVCPhongLean.size(); ++k) {
        wxString& fragment = mVCPhongLean[k].mStrFragment;
        // An empty fragment text marks the variant as unbuilt. BeginObjectPhong checks for this
        // before using the variant.
        if (!versioned) {
            fragment.clear();  // not built: the full program serves
            continue;
        }
        // A flag missing from k yields its NO_ define. For example, k = 0 with light kind 0 gets
        // HV_LEAN, NO_TEXTURE, NO_SPOT and NO_FLAT, plus whatever light define kind 0 selects.
        wxString defines = "#define HV_LEAN\n";
        if ((k & PhongLeanIndex(true, false, false)) == 0) defines += "#define HV_LEAN_NO_TEXTURE\n";
        if ((k & PhongLeanIndex(false, true, false)) == 0) defines += "#define HV_LEAN_NO_SPOT\n";
        if ((k & PhongLeanIndex(false, false, true)) == 0) defines += "#define HV_LEAN_NO_FLAT\n";
        const size_t light = k >> 3;
        if (light == LEAN_LIGHT_UNATTENUATED) defines += "#define HV_LEAN_UNATTENUATED\n";
        if (light == LEAN_LIGHT_DIRECTIONAL) defines += "#define HV_LEAN_DIRECTIONAL\n";
        // "leanLight" is added to the name list only for the light kinds whose programs read it.
        // BeginObjectPhong sets it under the same test, light != LEAN_LIGHT_ATTENUATED.
        if (light != LEAN_LIGHT_ATTENUATED) mVCPhongLean[k].mVStrUniform.push_back("leanLight");
        // The same definitions go into both stages so that the vertex outputs and fragment inputs
        // agree.
        fragment.insert(eol + 1, defines);
        mVCPhongLean[k].mStrVertex.insert(eolVertex + 1, defines);
    }

    // Ray-cast lit spheres: the same texts with HV_SPHERE_IMPOSTOR, which leave out what they
    // do not use while there is no shadow map, fog or dissolving.
    const char* const lights[SPHERE_LEAN_NUM] = {"", "#define HV_SPHERE_SUN\n",
                                                 "#define HV_SPHERE_SUN\n#define HV_SPHERE_SUN_ONE\n"};
    // Entry k gets lights[k]. The first entry adds only HV_SPHERE_IMPOSTOR, the second adds
    // HV_SPHERE_SUN too, and the third adds both sun definitions.
    for (int k = 0; k < SPHERE_LEAN_NUM; k++) {
        ShaderItem_cls* item = &mCSpherePhongLean[k];
        const wxString defines = wxString("#define HV_SPHERE_IMPOSTOR\n") + lights[k];
        *item = mVCShaderItem[SHADER_SPHERE_PHONG];
        wxString& vertex = item->mStrVertex;
        wxString& fragment = item->mStrFragment;
        const size_t end = fragment.find('\n'), endVertex = vertex.find('\n');
        if (fragment.StartsWith("#version") && end != wxString::npos && vertex.StartsWith("#version") &&
            endVertex != wxString::npos) {
            fragment.insert(end + 1, defines);
            vertex.insert(endVertex + 1, defines);
        } else {
            fragment.clear();  // not built: the full program serves
        }
    }
    // Filter program names from the filter table are appended after the fixed programs. A name
    // already present is skipped.
    for (const wxString& name : FilterTable_cls::GetVstrProgram()) AddFilterProgram(name);
}

// The linear search by name makes a repeated name a no-op. A new filter item knows only the two
// samplers, reads "GL/" plus its name, and is spliced before it is stored.
void ShaderCtrl_cls::AddFilterProgram(const wxString& name)
{
    for (const ShaderItem_cls& item : mVCShaderItem)
        if (item.mStrName == name) return;
    ShaderItem_cls item(name);
    item.mVStrUniform = {"textureImage", "textureImage1"};
    item.SetShaderPath("GL/" + name);
    SpliceItem(item);
    mVCShaderItem.push_back(std::move(item));
}

// The search starts at SHADER_NUM, so only appended filter programs match. A table program of the
// same name is not reached here. Gives null for an unknown name or a failed link.
ShaderItem_cls* ShaderCtrl_cls::BeginFilterProgram(const wxString& name)
{
    for (size_t i = SHADER_NUM; i < mVCShaderItem.size(); ++i) {
        if (mVCShaderItem[i].mStrName != name) continue;
        ShaderItem_cls* it = BeginItem(mVCShaderItem[i]);
        if (!it) return nullptr;
        Set1i(*it, "textureImage", 0);
        Set1i(*it, "textureImage1", 1);
        return it;
    }
    return nullptr;
}

// Each text is cleared first. A missing file therefore leaves that snippet empty, and its
// placeholder is later replaced by nothing.
void ShaderCtrl_cls::ReadSnippets()
{
    AsciiReader_cls reader;
    const struct {
        const char* path;
        wxString* text;
    } snippets[] = {
        {"GL/CommonDefinitionsShader.h", &mStrCommonDefinitions},
        {"GL/FUNCTION/SpotEffect.txt", &mStrSpotEffect},
        {"GL/FUNCTION/FogEffect.txt", &mStrFogEffect},
        {"GL/FUNCTION/Normal.txt", &mStrNormal},
        {"GL/FUNCTION/EnsembleDithering.txt", &mStrEnsembleDithering},
        {"GL/FUNCTION/VolumeNest.txt", &mStrVolumeNest},
        {"GL/FUNCTION/VolumeSample.txt", &mStrVolumeSample},
        {"GL/FUNCTION/ShadowMap.txt", &mStrShadowMap},
        {"GL/FUNCTION/Particle.txt", &mStrParticle},
    };
    for (const auto& s : snippets) {
        s.text->clear();
        if (wxFileExists(s.path)) reader.GetStrFullFromFile(s.path, *s.text, true);
    }
}

// Each stage gets only the snippets meant for it. An absent geometry text has nothing to replace.
void ShaderCtrl_cls::SpliceItem(ShaderItem_cls& item)
{
    SpliceSnippets(item.mStrVertex, true, false, false);
    SpliceSnippets(item.mStrGeometry, false, true, false);
    SpliceSnippets(item.mStrFragment, false, false, true);
}

// Placeholders are comment lines, so text left unspliced still compiles. Common definitions go to
// the vertex and geometry stages, spot, fog and particle functions to the vertex and fragment
// stages, and the rest to the fragment stage only. The third Replace argument replaces every
// occurrence.
void ShaderCtrl_cls::SpliceSnippets(wxString& text, bool vertex, bool geometry, bool fragment)
{
    if (vertex || geometry) text.Replace("//##COMMON_DEFINITIONS_SHADER##", mStrCommonDefinitions, true);
    if (vertex || fragment) {
        text.Replace("//##FUNC_SPOT_EFFECT##", mStrSpotEffect, true);
        text.Replace("//##FUNC_FOG_EFFECT##", mStrFogEffect, true);
        text.Replace("//##FUNC_PARTICLE##", mStrParticle, true);
    }
    if (!fragment) return;
    text.Replace("//##FUNC_NORMAL##", mStrNormal, true);
    text.Replace("//##FUNC_ENSEMBLE_DITHERING##", mStrEnsembleDithering, true);
    text.Replace("//##FUNC_VOLUME_NEST##", mStrVolumeNest, true);
    text.Replace("//##FUNC_VOLUME_SAMPLE##", mStrVolumeSample, true);
    text.Replace("//##FUNC_SHADOW_MAP##", mStrShadowMap, true);
    // The call sites are filled in only when their function snippet was loaded. A missing file
    // leaves the call as a comment rather than a call to an undefined function.
    if (!mStrEnsembleDithering.empty()) text.Replace("//##APPLY_ENSEMBLE_DITHERING##", "EnsembleDithering(alpha);", true);
    if (!mStrShadowMap.empty()) text.Replace("//##APPLY_SHADOW_MAP##", "colorFactor = ShadowMapFunc();", true);
}

// The index must lie within mVCShaderItem; no check is made here.
ShaderItem_cls* ShaderCtrl_cls::BeginItem(int index)
{
    return BeginItem(mVCShaderItem[(size_t)index]);
}

// Builds on first use while mbTried is false. When the item is not linked it gives null and leaves
// the previous program current.
ShaderItem_cls* ShaderCtrl_cls::BeginItem(ShaderItem_cls& item)
{
    if (!item.mbTried) item.MakeShader();
    if (!item.mbLinked) return nullptr;
    UseProgram(item);
    return &item;
}

// Succeeds only with lean mode on and no program in use. That is checked both in the cached
// mCurrentProgram and in GL's own state, which catches a glUseProgram made outside this class.
// Otherwise it gives false.
bool ShaderCtrl_cls::BeginDecalOnWhite()
{
    if (!mbUseLean || mCurrentProgram != 0) return false;
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    return current == 0 && BeginItem(mCDecalOnWhite) != nullptr;
}

// Skips glUseProgram when the cached id already matches. A program switched outside this class
// makes the cache stale until the next switch or EndShader.
void ShaderCtrl_cls::UseProgram(ShaderItem_cls& item)
{
    if (item.mProgram == mCurrentProgram) return;
    glUseProgram(item.mProgram);
    mCurrentProgram = item.mProgram;
}

// Does nothing when the cache already says no program is in use.
void ShaderCtrl_cls::EndShader()
{
    if (mCurrentProgram == 0) return;
    glUseProgram(0);
    mCurrentProgram = 0;
}

// Stores the depth terms of the current projection matrix for the depth-reading programs and the
// fog settings. Call it after the projection is set and before those Begin methods.
void ShaderCtrl_cls::PrepareViewportInfo()
{
    double p[16];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    mProjMatrix10 = (float)p[10];
    mProjMatrix14 = (float)p[14];
    // An orthographic projection has P11 = 0: there the inverse terms do not exist and stay 0,
    // which the programs read as "take the depth from the eye position".
    if (p[14] != 0.0 && p[11] != 0.0) {
        // Perspective example: near 1 and far 3 give p[10] = -2, p[14] = -3 and p[11] = -1, so
        // mProjInv11 = -1/3 and mProjInv15 = -(-2) / ((-3)(-1)) = 2/3.
        mProjInv11 = (float)(1.0 / p[14]);
        mProjInv15 = (float)(-p[10] / (p[14] * p[11]));
    } else {
        mProjInv11 = 0.0f;
        mProjInv15 = 0.0f;
    }
}

int ShaderCtrl_cls::GetEnsembleSampleNum()
{
    // The ensemble control is not in the registry yet: one sample per frame.
    return 1;
}

void ShaderCtrl_cls::SetEnsembleShaderSetting(ShaderItem_cls& item, int sampleIndex)
{
    SetEnsembleShaderSetting(item, sampleIndex, GetEnsembleSampleNum());
}

// The uniform locations come from the item's mEnsembleLocation array, filled when it was built.
void ShaderCtrl_cls::SetEnsembleShaderSetting(ShaderItem_cls& item, int sampleIndex, int sampleNum)
{
    float k = (float)sampleIndex;
    // A zero or negative sample count is treated as 1, so the division never hits zero.
    float n = sampleNum > 0 ? (float)sampleNum : 1.0f;
    // Example: sample 2 of 4 gives (0.5, 0.25), then 43760.547.
    glUniform2f(item.mEnsembleLocation[0], k / n, 0.5f * k / n);
    glUniform1f(item.mEnsembleLocation[1], k + 43758.547f);
    // For sample 2 the angle is 0.3, giving about (29.55, 95.53).
    float a = (k + 1.0f) * 0.1f;
    glUniform2f(item.mEnsembleLocation[2], 100.0f * std::sin(a), 100.0f * std::cos(a));
}

// Uses the inverse projection terms from the last PrepareViewportInfo call, so a stale call gives
// stale fog depth.
void ShaderCtrl_cls::SetFogSetting(ShaderItem_cls& item)
{
    glUniform1i(item.mFogLocation[FOG_LOC_MODE], mFogMode);
    glUniform3fv(item.mFogLocation[FOG_LOC_OBJ_COLOR], 1, mFogObjColor);
    glUniform1f(item.mFogLocation[FOG_LOC_PROJ_INV11], mProjInv11);
    glUniform1f(item.mFogLocation[FOG_LOC_PROJ_INV15], mProjInv15);
}

// No controller, or a current map index outside 0 to MAP_MAX - 1, is sent as "no map".
void ShaderCtrl_cls::SetShadowMapSetting(ShaderItem_cls& item)
{
    ShadowMapCtrl_cls* sm = ClassProvider_cls::GetPCShadowMapCtrl();
    const int c = sm ? sm->mCurrentMap : -1;
    if (c < 0 || c >= ShadowMapCtrl_cls::MAP_MAX) {
        SetShadowMapUniforms(item, -1, nullptr, 0.0f, nullptr, 0.0f, 0.0f, 0, 0);
        return;
    }
    SetShadowMapUniforms(item, c, sm->mLightViewMatrix[c], (float)sm->mCOrthoMapSize.GetBodyDOUBLE(),
                         sm->mViewMatrixInv, sm->mP10[c], sm->mP14[c], sm->mIsPerspective[c], sm->mIsCubeMap[c]);
}

// The sampler is bound to unit 6 in both branches, so the shadow-map texture is expected there.
void ShaderCtrl_cls::SetShadowMapUniforms(ShaderItem_cls& item, int currentMap, const float* lightViewMatrix,
                                          float orthoSize, const float* viewMatrixInv, float projMatrix10,
                                          float projMatrix14, int perspective, int cubicMap)
{
    const int* loc = item.mShadowMapLocation;
    // Without a map, only the sampler, zeroed projection terms and perspective -1 are set. The
    // matrices and size keep their old values. BeginSpherePhongImpostor reads a uniform named
    // "SM_Perspective" and treats a negative value as no map.
    if (currentMap < 0) {
        glUniform1i(loc[SM_LOC_TEXTURE], 6);
        glUniform1f(loc[SM_LOC_PROJ10], 0.0f);
        glUniform1f(loc[SM_LOC_PROJ14], 0.0f);
        glUniform1i(loc[SM_LOC_PERSPECTIVE], -1);
        return;
    }
    if (lightViewMatrix) glUniformMatrix4fv(loc[SM_LOC_LIGHT_VIEW], 1, GL_FALSE, lightViewMatrix);
    glUniform1f(loc[SM_LOC_ORTHO_SIZE], orthoSize);
    if (viewMatrixInv) glUniformMatrix4fv(loc[SM_LOC_VIEW_INV], 1, GL_FALSE, viewMatrixInv);
    glUniform1i(loc[SM_LOC_TEXTURE], 6);
    glUniform1f(loc[SM_LOC_PROJ10], projMatrix10);
    glUniform1f(loc[SM_LOC_PROJ14], projMatrix14);
    glUniform1i(loc[SM_LOC_PERSPECTIVE], perspective);
    glUniform1i(loc[SM_LOC_CUBIC], cubicMap);
}

// Sets the value on whichever program is current, so it belongs after BeginSVTrinagleMesh. An
// unlinked item is skipped.
void ShaderCtrl_cls::SetCullingSide(int side)
{
    ShaderItem_cls& item = mVCShaderItem[SHADER_SV_TRIANGLE_MESH];
    if (item.mbLinked) Set1i(item, "cullingSide", side);
}

void ShaderCtrl_cls::SetCullingSideHF(int side)
{
    ShaderItem_cls& item = mVCShaderItem[SHADER_SV_TRIANGLE_MESH_HF];
    if (item.mbLinked) Set1i(item, "cullingSide", side);
}

void ShaderCtrl_cls::SetHFFlat(bool flat)
{
    ShaderItem_cls& item = mVCShaderItem[SHADER_HF];
    if (item.mbLinked) Set1i(item, "bFlat", flat ? 1 : 0);
}

void ShaderCtrl_cls::SetIntervalFactorVolume(int index, float factor)
{
    (void)factor;  // the volume texts take the factor from the current colour
    if (index < 0 || index >= (int)mVCShaderItem.size()) return;
    mVCShaderItem[(size_t)index].GetItemIndexFromStr("intervalFactor");
}

// The record must be of the type its name implies, because static_cast does no check. Names not
// listed here fall through to the filter programs.
void ShaderCtrl_cls::BeginShader(wxString name, ShaderParams_cls* p)
{
    if (name == "ClampAlpha") BeginClampAlpha(p);
    else if (name == "Exposure") BeginExposure(static_cast<ExposureParams_cls*>(p));
    else if (name == "Blur") BeginBlur(static_cast<BlurParams_cls*>(p));
    else if (name == "FocalBlur") BeginFocalBlur(static_cast<FocalBlurParams_cls*>(p));
    else if (name == "FocalBlurB") BeginFocalBlurB(static_cast<FocalBlurParamsB_cls*>(p));
    else if (name == "Glare") BeginGlare(static_cast<GlareParams_cls*>(p));
    else if (name == "RemoveAlpha") BeginRemoveAlpha(static_cast<RemoveAlphaParam_cls*>(p));
    else if (name == "Overlay") BeginOverlay(static_cast<OverlayParam_cls*>(p));
    else if (name == "SSAO") BeginSSAO(static_cast<SSAOParam_cls*>(p));
    else if (name == "Depth") BeginDepth(static_cast<DepthParam_cls*>(p));
    else if (name == "VolumeCrossSection") BeginVolumeCrossSection(static_cast<VolumeCrossSectionParam_cls*>(p));
    else if (name == "VolumeBasic") BeginVolumeBasic(static_cast<VolumeBasicParams_cls*>(p));
    else if (name == "VolumePhong") BeginVolumePhong(static_cast<VolumePhongParams_cls*>(p));
    else if (name == "VolumePhongShadow") BeginVolumePhongShadow(static_cast<VolumePhongShadowParams_cls*>(p));
    else if (name == "VolumeShadowMap") BeginVolumeShadowMap(static_cast<VolumeShadowMapParam_cls*>(p));
    else BeginFilterProgram(name);
}

// Post-process programs. A null record makes the program current and sets the fixed values only.

void ShaderCtrl_cls::BeginClampAlpha(ShaderParams_cls*)
{
    ShaderItem_cls* it = BeginItem(SHADER_CLAMP_ALPHA);
    if (!it) return;
    Set1i(*it, "textureImage", 0);
}

// With a null record, only the sampler, blend mode 1 and alpha 1 are set, and the levels and gamma
// keep their last values.
void ShaderCtrl_cls::BeginExposure(ExposureParams_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_EXPOSURE);
    if (!it) return;
    Set1i(*it, "textureImage", 0);
    if (p) {
        // The levels are four-vectors. The colour channels share one value, while alpha keeps the
        // full 0 to 1 range.
        Set4f(*it, "levelMin", p->mLevelMin, p->mLevelMin, p->mLevelMin, 0.0f);
        Set4f(*it, "levelMax", p->mLevelMax, p->mLevelMax, p->mLevelMax, 1.0f);
        Set4f(*it, "gamma", p->mGamma, p->mGamma, p->mGamma, p->mGamma);
        Set1i(*it, "hueOffset", p->mHueOffset);
        Set1i(*it, "saturation", p->mSaturation);
    }
    Set1i(*it, "blendMode", 1);
    Set1f(*it, "alpha", 1.0f);
}

void ShaderCtrl_cls::BeginBlur(BlurParams_cls* p)
{
    // With a null record, only the sampler is set.
    ShaderItem_cls* it = BeginItem(SHADER_BLUR);
    if (!it) return;
    Set1i(*it, "textureImage", 0);
    if (!p) return;
    Set1i(*it, "type", p->mType);
    Set1i(*it, "kernel", p->mKernel);
    Set1f(*it, "width", p->mWidth);
    Set1i(*it, "quality", p->mQuality);
    Set4f(*it, "gamma", p->mGamma, p->mGamma, p->mGamma, p->mGamma);
}

namespace {
// Shared by both focal blurs: image on unit 0, depth image on unit 1, and the projection terms
// from PrepareViewportInfo, set even without a record.
void SetFocalBlur(const ShaderItem_cls& it, FocalBlurParams_cls* p, float p10, float p14)
{
    Set1i(it, "textureImage", 0);
    Set1i(it, "textureImage1", 1);
    Set1f(it, "projMatrix10", p10);
    Set1f(it, "projMatrix14", p14);
    if (!p) return;
    Set1i(it, "quality", p->mQuality);
    Set4f(it, "gamma", p->mGamma, p->mGamma, p->mGamma, p->mGamma);
    Set1f(it, "focalDistance", p->mFocalDistance);
    Set1f(it, "widthBase", p->mWidthBase);
}
}  // namespace

void ShaderCtrl_cls::BeginFocalBlur(FocalBlurParams_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_FOCAL_BLUR);
    if (it) SetFocalBlur(*it, p, mProjMatrix10, mProjMatrix14);
}

void ShaderCtrl_cls::BeginFocalBlurB(FocalBlurParamsB_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_FOCAL_BLUR_B);
    if (it) SetFocalBlur(*it, p, mProjMatrix10, mProjMatrix14);
}

void ShaderCtrl_cls::BeginGlare(GlareParams_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_GLARE);
    if (!it) return;
    Set1i(*it, "textureImage", 0);
    if (!p) return;
    Set1i(*it, "type", p->mType);
    Set1f(*it, "width", p->mWidth);
    Set1i(*it, "quality", p->mQuality);
    Set1i(*it, "rayNum", p->mRayNum);
    Set1f(*it, "offset", p->mOffset);
    Set1f(*it, "crit", p->mCrit);
    Set1f(*it, "enhance", p->mEnhance);
    Set1f(*it, "fade", p->mFade);
}

void ShaderCtrl_cls::BeginRemoveAlpha(RemoveAlphaParam_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_REMOVE_ALPHA);
    if (!it) return;
    Set1i(*it, "textureImage", 0);
    if (!p) return;
    Set1i(*it, "extremeAlpha", p->mExtremeAlpha);
    Set1i(*it, "convert", p->mConvert);
    Set1i(*it, "backgroundTile", p->mBackgroundTile);
}

void ShaderCtrl_cls::BeginOverlay(OverlayParam_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_OVERLAY);
    if (!it) return;
    Set1i(*it, "textureImage", 0);
    Set1i(*it, "textureImage1", 1);
    if (!p) return;
    Set1f(*it, "texAlpha", p->mTexAlpha);
    Set1f(*it, "texXScale", p->mTexXScale);
    Set1f(*it, "texYScale", p->mTexYScale);
}

// Like the focal blurs, SSAO reads the colour on unit 0 and depth on unit 1 and needs the stored
// projection terms.
void ShaderCtrl_cls::BeginSSAO(SSAOParam_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_SSAO);
    if (!it) return;
    Set1i(*it, "textureImage", 0);
    Set1i(*it, "textureImage1", 1);
    Set1f(*it, "projMatrix10", mProjMatrix10);
    Set1f(*it, "projMatrix14", mProjMatrix14);
    if (!p) return;
    Set1i(*it, "quality", p->mQuality);
    Set1f(*it, "factor", p->mFactor);
    Set1f(*it, "radius", p->mRadius);
    Set3f(*it, "baseColor", p->mBaseColor);
    Set1i(*it, "type", p->mType);
}

void ShaderCtrl_cls::BeginDepth(DepthParam_cls* p)
{
    // "depthMax" is set only when a record is given.
    ShaderItem_cls* it = BeginItem(SHADER_DEPTH);
    if (!it) return;
    Set1i(*it, "textureImage", 0);
    Set1f(*it, "projMatrix10", mProjMatrix10);
    Set1f(*it, "projMatrix14", mProjMatrix14);
    if (p) Set1f(*it, "depthMax", p->mDepthMax);
}

// Volume programs. Their uniform lists share runs of names in different places.

namespace {
void SetClipBox(const ShaderItem_cls& it, const float* lo, const float* hi)
{
    Set3f(it, "clipBoxMin", lo);
    Set3f(it, "clipBoxMax", hi);
}
// Ambient, diffuse and specular colours and the shininess, truncated to an integer.
template <class T>
void SetVolumeColours(const ShaderItem_cls& it, const T& p)
{
    // Each colour is an array of three floats passed to a vec3.
    Set3f(it, "ambientClr", p.mAmbient);
    Set3f(it, "diffuseClr", p.mDiffuse);
    Set3f(it, "specularClr", p.mSpecular);
    // Shininess is truncated, not rounded: 12.7 becomes 12.
    Set1i(it, "shininess", (int)p.mShininess);
}
// "forceDiscard0", "trim", "intervalGlobal", "subQuality", "scaleZdash".
template <class T>
void SetVolumeSampling(const ShaderItem_cls& it, const T& p)
{
    Set1i(it, "forceDiscard0", p.mForceDiscard0);
    Set1i(it, "trim", p.mTrim);
    Set1f(it, "intervalGlobal", p.mIntervalGlobal);
    Set1i(it, "subQuality", p.mSubQuality);
    Set1f(it, "scaleZdash", p.mScaleZdash);
}
// "lightNumber", "shadowAlpha", "shadowQuality" of the two shadowed programs.
template <class T>
void SetVolumeShadow(const ShaderItem_cls& it, const T& p)
{
    Set1i(it, "lightNumber", p.mLightNumber);
    // The shadow alpha is derived from opacity, quality and scale through ShadowAlpha, which
    // treats quality 0 as 1.
    Set1f(it, "shadowAlpha", ShadowAlpha(p.mShadowOpacity, p.mShadowQuality, p.mShadowScale));
    Set1i(it, "shadowQuality", p.mShadowQuality);
}
}  // namespace

void ShaderCtrl_cls::BeginVolumeCrossSection(VolumeCrossSectionParam_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_VOLUME_CROSS_SECTION);
    if (!it) return;
    SetVolumeUnits(*it);
    if (!p) return;
    SetVolumeNest(*it, p->mNestType, p->mNestSize, p->mNestRim);
    SetClipBox(*it, p->mClipBoxMin, p->mClipBoxMax);
    Set1i(*it, "ignoreAlpha", p->mIgnoreAlpha);
}

// Samplers and intervalFactor 1.0 are set before the record check, so a null record still leaves a
// usable sampling step.
void ShaderCtrl_cls::BeginVolumeBasic(VolumeBasicParams_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_VOLUME_BASIC);
    if (!it) return;
    SetVolumeUnits(*it);
    Set1f(*it, "intervalFactor", 1.0f);
    if (!p) return;
    SetVolumeNest(*it, p->mNestType, p->mNestSize, p->mNestRim);
    SetClipBox(*it, p->mClipBoxMin, p->mClipBoxMax);
    SetVolumeSampling(*it, *p);
    Set1i(*it, "blend", p->mBlend);
}

void ShaderCtrl_cls::BeginVolumePhong(VolumePhongParams_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_VOLUME_PHONG);
    if (!it) return;
    // This program sets the shadow map directly instead of through SetSharedGroups; with no
    // current map the "no map" values go out.
    SetShadowMapSetting(*it);
    SetVolumeUnits(*it);
    Set1f(*it, "intervalFactor", 1.0f);
    if (!p) return;
    SetVolumeNest(*it, p->mNestType, p->mNestSize, p->mNestRim);
    Set1i(*it, "lightNumber", p->mLightNumber);
    SetClipBox(*it, p->mClipBoxMin, p->mClipBoxMax);
    SetVolumeColours(*it, *p);
    SetVolumeSampling(*it, *p);
    Set1f(*it, "delta", p->mDelta);
    Set1i(*it, "blend", p->mBlend);
}

void ShaderCtrl_cls::BeginVolumePhongShadow(VolumePhongShadowParams_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_VOLUME_PHONG_SHADOW);
    if (!it) return;
    SetVolumeUnits(*it);
    Set1f(*it, "intervalFactor", 1.0f);
    if (!p) return;
    SetVolumeNest(*it, p->mNestType, p->mNestSize, p->mNestRim);
    SetVolumeShadow(*it, *p);
    SetClipBox(*it, p->mClipBoxMin, p->mClipBoxMax);
    SetVolumeColours(*it, *p);
    SetVolumeSampling(*it, *p);
    Set1f(*it, "delta", p->mDelta);
    Set1i(*it, "blend", p->mBlend);
}

void ShaderCtrl_cls::BeginVolumeScatter(VolumeScatterParams_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_VOLUME_SCATTER);
    if (!it) return;
    SetVolumeUnits(*it);
    Set1f(*it, "intervalFactor", 1.0f);
    if (!p) return;
    SetVolumeNest(*it, p->mNestType, p->mNestSize, p->mNestRim);
    Set1i(*it, "lightNumber", p->mLightNumber);
    SetClipBox(*it, p->mClipBoxMin, p->mClipBoxMax);
    SetVolumeColours(*it, *p);
    Set1f(*it, "scatterFactor", p->mScatterFactor);
    SetVolumeSampling(*it, *p);
    Set1i(*it, "blend", p->mBlend);
}

void ShaderCtrl_cls::BeginVolumeScatterShadow(VolumeScatterShadowParams_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_VOLUME_SCATTER_SHADOW);
    if (!it) return;
    SetVolumeUnits(*it);
    Set1f(*it, "intervalFactor", 1.0f);
    if (!p) return;
    SetVolumeNest(*it, p->mNestType, p->mNestSize, p->mNestRim);
    SetVolumeShadow(*it, *p);
    SetClipBox(*it, p->mClipBoxMin, p->mClipBoxMax);
    SetVolumeColours(*it, *p);
    Set1f(*it, "scatterFactor", p->mScatterFactor);
    SetVolumeSampling(*it, *p);
    Set1i(*it, "blend", p->mBlend);
}

void ShaderCtrl_cls::BeginVolumeShadowMap(VolumeShadowMapParam_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_VOLUME_SHADOW_MAP);
    if (!it) return;
    // Without a record, sample index 0 is used. The dissolve mode is fixed at 2 for this program.
    SetEnsembleShaderSetting(*it, p ? p->mEnsembleIndex : 0);
    SetShadowMapSetting(*it);
    SetVolumeUnits(*it);
    Set1f(*it, "intervalFactor", 1.0f);
    Set1i(*it, "dissolveMode", 2);
    if (!p) return;
    SetVolumeNest(*it, p->mNestType, p->mNestSize, p->mNestRim);
    SetClipBox(*it, p->mClipBoxMin, p->mClipBoxMax);
    SetVolumeSampling(*it, *p);
    Set1i(*it, "blend", p->mBlend);
}

// Object, line, point and sphere programs.

void ShaderCtrl_cls::SetSharedGroups(ShaderItem_cls& item, int dissolveMode, int sampleIndex)
{
    // The ensemble group is uploaded only for items flagged for it and a dissolve mode above 0.
    // Fog and shadow map follow their item flags alone.
    if (item.mbUseEnsemble && dissolveMode > 0) SetEnsembleShaderSetting(item, sampleIndex);
    if (item.mbUseFog) SetFogSetting(item);
    if (item.mbUseShadowMap) SetShadowMapSetting(item);
}

namespace {
// "lightNumber", "lightRecieve", "textureImage" (unit 0), "textureMode", "useTexAlpha",
// "dissolveMode".
void SetObjectRun(const ShaderItem_cls& it, const ShaderParamEnsemble_cls* p, int useTexAlpha)
{
    // Every light received, image on unit 0, and the given texture-alpha choice are set even
    // without a record.
    SetLightRecieve(it);
    Set1i(it, "textureImage", 0);
    Set1i(it, "useTexAlpha", useTexAlpha);
    if (!p) return;
    Set1i(it, "lightNumber", p->mLightNumber);
    Set1i(it, "textureMode", p->mTextureMode);
    Set1i(it, "dissolveMode", p->mDissolveMode);
}
// "lightRecieve", "textureColorCurve" (unit 0) and "textureImage" (units 1, 2, 3).
void SetColourCurveUnits(const ShaderItem_cls& it)
{
    SetLightRecieve(it);
    Set1i(it, "textureColorCurve", 0);
    SetImageUnits123(it);
}
// "lightNumber", the colour-curve units, "useTexAlpha" (1) and "dissolveMode".
void SetSphereRun(const ShaderItem_cls& it, const SphereGouraudParam_cls& p)
{
    Set1i(it, "lightNumber", p.mLightNumber);
    SetColourCurveUnits(it);
    Set1i(it, "useTexAlpha", 1);
    Set1i(it, "dissolveMode", p.mDissolveMode);
}
}  // namespace

// Gouraud ignores the record's texture alpha and always passes 0.
void ShaderCtrl_cls::BeginObjectGouraud(ObjectGouraudParam_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_OBJECT_GOURAUD);
    if (!it) return;
    SetSharedGroups(*it, p ? p->mDissolveMode : 0, p ? p->mEnsembleIndex : 0);
    SetObjectRun(*it, p, 0);
}

// Classifies GL_LIGHT0 and fills leanLight. A directional light gives its unit direction: (0, 3,
// 4, 0) becomes (0, 0.6, 0.8). A positional light with attenuation (1, 0, 0) gives its point
// divided by w: (2, 4, 6, 2) becomes (1, 2, 3). Any other attenuation gives ATTENUATED and leaves
// leanLight untouched.
int ShaderCtrl_cls::GetLeanLightKind(bool& spot, float leanLight[3])
{
    // The lean programs light by GL_LIGHT0 only. Its position is kept in eye coordinates.
    GLfloat pos[4] = {0.0f, 0.0f, 1.0f, 0.0f}, cutoff = 180.0f, att[3] = {1.0f, 0.0f, 0.0f};
    glGetLightfv(GL_LIGHT0, GL_POSITION, pos);
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &cutoff);
    glGetLightfv(GL_LIGHT0, GL_CONSTANT_ATTENUATION, &att[0]);
    glGetLightfv(GL_LIGHT0, GL_LINEAR_ATTENUATION, &att[1]);
    glGetLightfv(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, &att[2]);
    spot = false;
    if (pos[3] == 0.0f) {
        // Neither the distance nor a cone applies to a light from infinitely far.
        const float len = std::sqrt(pos[0] * pos[0] + pos[1] * pos[1] + pos[2] * pos[2]);
        // A zero-length direction leaves leanLight as the caller set it.
        if (len > 0.0f)
            for (int i = 0; i < 3; ++i) leanLight[i] = pos[i] / len;
        return LEAN_LIGHT_DIRECTIONAL;
    }
    // A GL spot cutoff of 180 means no cone; only cutoffs up to 90 form a spot.
    spot = cutoff <= 90.0f;
    if (att[0] != 1.0f || att[1] != 0.0f || att[2] != 0.0f) return LEAN_LIGHT_ATTENUATED;
    for (int i = 0; i < 3; ++i) leanLight[i] = pos[i] / pos[3];
    return LEAN_LIGHT_UNATTENUATED;
}

namespace {
// The lean programs leave gl_ClipVertex out.
bool AnyClipPlaneOn()
{
    // At most the first eight planes are checked, even if the implementation reports more.
    GLint planes = 0;
    glGetIntegerv(GL_MAX_CLIP_PLANES, &planes);
    for (GLint i = 0; i < std::min(planes, (GLint)8); ++i)
        if (glIsEnabled((GLenum)(GL_CLIP_PLANE0 + i))) return true;
    return false;
}
}  // namespace

// Picks the cheapest usable program. A baked one is used when the material products are kept and
// can be computed; otherwise the lean variant, when built; otherwise the full Phong program.
void ShaderCtrl_cls::BeginObjectPhong(ObjectPhongParam_cls* p)
{
    ShadowMapCtrl_cls* sm = ClassProvider_cls::GetPCShadowMapCtrl();
    // Lean is allowed only with a record, one light, no dissolving, fog mode ending in 0, no
    // current shadow map and no clip plane, since the lean texts leave those features out.
    const bool lean = mbUseLean && p && p->mLightNumber == 1 && p->mDissolveMode <= 0 && mFogMode % 10 <= 0 &&
                      !(sm && sm->mCurrentMap >= 0 && sm->mCurrentMap < ShadowMapCtrl_cls::MAP_MAX) &&
                      !AnyClipPlaneOn();
    ShaderItem_cls* it = nullptr;
    float leanLight[3] = {0.0f, 0.0f, 0.0f};
    int light = LEAN_LIGHT_ATTENUATED;
    if (lean) {
        bool spot = false;
        light = GetLeanLightKind(spot, leanLight);
        // The variant index combines texture mode above 0, the spot test and the flat flag with
        // the light kind.
        const size_t index = PhongLeanIndex(p->mTextureMode > 0, spot, p->mbFlat, light);
        ShaderItem_cls& item = mVCPhongLean[index];
        BakedProducts_cls products;
        // BeginPhongBaked can give null while a key is still being counted or the cache cannot
        // evict; the lean item then serves.
        if (!item.mStrFragment.empty() && p->mbProductsKept && GetBakedProducts(index, light, spot, products))
            it = BeginPhongBaked(products);
        if (!it && !item.mStrFragment.empty()) it = BeginItem(item);
    }
    // The full program serves when lean is off or both lean paths gave null.
    if (!it) it = BeginItem(SHADER_OBJECT_PHONG);
    if (!it) return;
    // light stays ATTENUATED unless lean was tried. If lean fell back to the full program, that
    // program's list lacks "leanLight" and the set does nothing.
    if (light != LEAN_LIGHT_ATTENUATED) Set3f(*it, "leanLight", leanLight);
    SetSharedGroups(*it, p ? p->mDissolveMode : 0, p ? p->mEnsembleIndex : 0);
    SetObjectRun(*it, p, p ? p->mUseTexAlpha : 0);
    if (p) Set1i(*it, "bFlat", p->mbFlat ? 1 : 0);
}

namespace {
// A GLSL float literal that reads back as exactly this value.
std::string FloatLiteral(float v)
{
    char text[32];
    // Nine significant digits are enough for a float to read back unchanged.
    std::snprintf(text, sizeof text, "%.9g", (double)v);
    std::string s(text);
    // A literal with neither point nor exponent gets ".0" so GLSL reads a float, not an int: 2
    // becomes "2.0", while 0.5 and 1e+10 stay as they are.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}
std::string VecLiteral(const float* v, int n)
{
    // Example: {1, 0.5} with n = 2 gives "vec2(1.0, 0.5)".
    std::string s = "vec" + std::to_string(n) + "(";
    for (int i = 0; i < n; ++i) s += (i ? ", " : "") + FloatLiteral(v[i]);
    return s + ")";
}
}  // namespace

// Computes the light-0 and front-material products that a baked lean Phong compiles in as
// constants. It gives false when colour material is on, when shininess is 1, 2 or 4, or when any
// product is not finite.
bool ShaderCtrl_cls::GetBakedProducts(size_t leanIndex, int light, bool spot, BakedProducts_cls& products)
{
    // Colour tracking would change the material with every colour given.
    if (glIsEnabled(GL_COLOR_MATERIAL)) return false;
    // All lighting inputs are read from GL state: light 0, the front material and the model
    // ambient.
    GLfloat la[4], ld[4], ls[4], ma[4], md[4], ms[4], me[4], model[4], shininess = 0.0f;
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, la);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, ld);
    glGetLightfv(GL_LIGHT0, GL_SPECULAR, ls);
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, ma);
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, md);
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, ms);
    glGetMaterialfv(GL_FRONT, GL_EMISSION, me);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, model);
    // The products as GL forms them for the programs' built-in uniforms, operation by operation.
    float* ambient = products.mfAmbient;
    float* ambientProduct = products.mfAmbientProduct;
    float* diffuse = products.mfDiffuse;
    float* specular = products.mfSpecular;
    // Attenuation or a spot cone scales the light's ambient term separately. Only a non-spot
    // directional or unattenuated light can fold it into the scene ambient.
    const bool attenuates = !(light == LEAN_LIGHT_DIRECTIONAL || light == LEAN_LIGHT_UNATTENUATED) || spot;
    // Example: model ambient 0.2, material ambient 0.5, emission 0 and light ambient 0.4 give lit
    // 0.1 and product 0.2. Without attenuation, ambient is 0.3 and ambientProduct 0; with it,
    // ambient is 0.1 and ambientProduct 0.2.
    for (int i = 0; i < 3; ++i) {
        const float lit = model[i] * ma[i];
        const float scene = lit + me[i];
        const float product = la[i] * ma[i];
        ambientProduct[i] = attenuates ? product : 0.0f;
        ambient[i] = attenuates ? scene : scene + product;
        diffuse[i] = ld[i] * md[i];
        specular[i] = ls[i] * ms[i];
    }
    // The fourth components carry the material's alpha and, in the diffuse vector, the shininess
    // raised to at least 1.
    ambient[3] = ma[3];
    diffuse[3] = std::max(shininess, 1.0f);
    // The compiler raises to these constant powers by multiplying, which rounds otherwise.
    if (diffuse[3] == 1.0f || diffuse[3] == 2.0f || diffuse[3] == 4.0f) return false;
    // A non-finite value would print as text that is not a GLSL literal.
    for (float v : {ambient[0], ambient[1], ambient[2], ambient[3], diffuse[0], diffuse[1], diffuse[2], diffuse[3],
                    specular[0], specular[1], specular[2], ambientProduct[0], ambientProduct[1], ambientProduct[2]})
        if (!std::isfinite(v)) return false;
    products.mnLeanIndex = leanIndex;
    products.mbAttenuates = attenuates;
    return true;
}

// Compares the floats bit by bit, so 0.0 and -0.0 make different keys even though they compare
// equal as numbers.
bool ShaderCtrl_cls::BakedProducts_cls::operator==(const BakedProducts_cls& o) const
{
    return mnLeanIndex == o.mnLeanIndex && mbAttenuates == o.mbAttenuates &&
           std::memcmp(mfAmbient, o.mfAmbient, sizeof mfAmbient) == 0 &&
           std::memcmp(mfDiffuse, o.mfDiffuse, sizeof mfDiffuse) == 0 &&
           std::memcmp(mfSpecular, o.mfSpecular, sizeof mfSpecular) == 0 &&
           std::memcmp(mfAmbientProduct, o.mfAmbientProduct, sizeof mfAmbientProduct) == 0;
}

// The ambient product define is emitted only for attenuating lights, matching the split made in
// GetBakedProducts.
std::string ShaderCtrl_cls::BakedProducts_cls::GetStrDefines() const
{
    std::string defines = "#define HV_LEAN_BAKED\n#define HV_LEAN_BAKED_AMBIENT " + VecLiteral(mfAmbient, 4) +
                          "\n#define HV_LEAN_BAKED_DIFFUSE " + VecLiteral(mfDiffuse, 4) +
                          "\n#define HV_LEAN_BAKED_SPECULAR " + VecLiteral(mfSpecular, 3) + "\n";
    if (mbAttenuates) defines += "#define HV_LEAN_BAKED_AMBIENT_PRODUCT " + VecLiteral(mfAmbientProduct, 3) + "\n";
    return defines;
}

// The returned pointer points into mVCPhongBaked, so it is valid only until a later call adds or
// evicts an entry.
ShaderItem_cls* ShaderCtrl_cls::BeginPhongBaked(const BakedProducts_cls& key)
{
    // The clock advances on every request, and each entry's mUsed stamp records its last hit for
    // the eviction order.
    ++mPhongBakedClock;
    for (BakedPhong_cls& baked : mVCPhongBaked)
        if (baked.mCKey == key) {
            baked.mUsed = mPhongBakedClock;
            return BeginItem(baked.mCItem);
        }
    // Built only once asked for often enough.
    auto asked = std::find_if(mVPhongBakedAsked.begin(), mVPhongBakedAsked.end(),
                              [&key](const std::pair<BakedProducts_cls, int>& a) { return a.first == key; });
    // An unseen key gets a count of 0. When the asked list is full it is cleared wholesale,
    // dropping every count.
    if (asked == mVPhongBakedAsked.end()) {
        if (mVPhongBakedAsked.size() >= PHONG_BAKED_ASKED_MAX) mVPhongBakedAsked.clear();
        mVPhongBakedAsked.emplace_back(key, 0);
        asked = mVPhongBakedAsked.end() - 1;
    }
    // A key must be requested PHONG_BAKED_ASKS times before it is built. Earlier requests give
    // null and the caller uses the lean program.
    if (++asked->second < PHONG_BAKED_ASKS) return nullptr;
    mVPhongBakedAsked.erase(asked);
    // With the cache full, the least recently used entry is evicted. If that entry was used within
    // the last PHONG_BAKED_IDLE requests, nothing is evicted and null is returned, and the key's
    // count is already gone.
    if (mVCPhongBaked.size() >= PHONG_BAKED_MAX) {
        auto oldest = std::min_element(mVCPhongBaked.begin(), mVCPhongBaked.end(),
                                       [](const BakedPhong_cls& a, const BakedPhong_cls& b) { return a.mUsed < b.mUsed; });
        if (mPhongBakedClock - oldest->mUsed < PHONG_BAKED_IDLE) return nullptr;
        // Ends the shader first so that mCurrentProgram does not keep naming the cleared item's
        // program.
        if (oldest->mCItem.mProgram != 0 && oldest->mCItem.mProgram == mCurrentProgram) EndShader();
        oldest->mCItem.Clear();
        mVCPhongBaked.erase(oldest);
    }
    const ShaderItem_cls& lean = mVCPhongLean[key.mnLeanIndex];
    BakedPhong_cls baked;
    baked.mCKey = key;
    baked.mUsed = mPhongBakedClock;
    // The reset fields make BeginItem build a separate program from the copied texts instead of
    // reusing the lean one's.
    baked.mCItem = lean;  // its texts and uniform names, with a program of its own to build
    baked.mCItem.mProgram = 0;
    baked.mCItem.mbLinked = false;
    baked.mCItem.mbTried = false;
    baked.mCItem.mStrWorkingVertex.clear();
    baked.mCItem.mStrWorkingGeometry.clear();
    baked.mCItem.mStrWorkingFragment.clear();
    const wxString text = wxString::FromUTF8(key.GetStrDefines().c_str());
    // The baked constants go after the first line of both stages, where the lean definitions
    // already sit.
    for (wxString* stage : {&baked.mCItem.mStrVertex, &baked.mCItem.mStrFragment}) {
        const size_t eol = stage->find('\n');
        // A stage without a newline gives null, with the ask count already erased.
        if (eol == wxString::npos) return nullptr;
        stage->insert(eol + 1, text);
    }
    mVCPhongBaked.push_back(std::move(baked));
    return BeginItem(mVCPhongBaked.back().mCItem);
}

// "shadowVolumeMode" is fixed at 1 whether or not a record is given.
void ShaderCtrl_cls::BeginObjectToon(ObjectToonParam_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_OBJECT_TOON);
    if (!it) return;
    SetSharedGroups(*it, p ? p->mDissolveMode : 0, p ? p->mEnsembleIndex : 0);
    SetObjectRun(*it, p, 0);
    Set1i(*it, "shadowVolumeMode", 1);
    if (!p) return;
    Set1f(*it, "boldness", p->mBoldness);
    Set1f(*it, "edgeThreshold", p->mEdgeThreshold);
    Set1i(*it, "bFlat", p->mbFlat ? 1 : 0);
}

// Only "bFlat" is set, and only with a record.
void ShaderCtrl_cls::BeginObjectProjectNormal(ObjectNormalParam_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_OBJECT_PROJECT_NORMAL);
    if (it && p) Set1i(*it, "bFlat", p->mbFlat ? 1 : 0);
}

void ShaderCtrl_cls::BeginLineBasic(LineBasicParam_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_LINE_BASIC);
    if (!it) return;
    SetSharedGroups(*it, p ? p->mDissolveMode : 0, p ? p->mEnsembleIndex : 0);
    // "fogMode" is set to 0 on this program regardless of the fog settings uploaded just before.
    Set1i(*it, "fogMode", 0);
    if (p) Set1i(*it, "dissolveMode", p->mDissolveMode);
}

unsigned ShaderCtrl_cls::PointLeanKey(const PointBasicParam_cls& p) const
{
    // Only a drawer that knows the bits its particles share asks for a lean program.
    if (p.mLeanBits < 0 || p.mLeanBits > 255) return 0;
    // The low eight bits hold mLeanBits. The POINT_LEAN_ flags must lie above bit 7, since
    // BeginPointBasic recovers the bits with key & 0xff. Zero means no lean program.
    unsigned key = POINT_LEAN_BITS | (unsigned)p.mLeanBits;
    // Bit value 4 of mLeanBits decides between the per-particle colour path and the lit-row path
    // tested below.
    if ((p.mLeanBits & 4) == 0) key |= POINT_LEAN_COLOR;
    if ((p.mLeanBits & 4) == 0 && p.mbLeanColorKnown) key |= POINT_LEAN_ONE_COLOR;
    // PLAIN also depends on the current fog mode, so the same drawer can get different keys as fog
    // changes.
    if (p.mDissolveMode <= 0 && mFogMode % 10 <= 0) key |= POINT_LEAN_PLAIN;
    if (p.mbLeanOpaque) key |= POINT_LEAN_OPAQUE;
    // Example: bits 4, one light, GL_LIGHT0 with w = 0, no dissolve and fog mode 0 give
    // POINT_LEAN_BITS | 4 | PLAIN | SUN.
    if ((p.mLeanBits & 4) != 0 && p.mLightNumber == 1) {
        GLfloat position[4] = {0.0f, 0.0f, 1.0f, 0.0f};
        glGetLightfv(GL_LIGHT0, GL_POSITION, position);
        if (position[3] == 0.0f) key |= POINT_LEAN_SUN;
    }
    return key;
}

// Returns the program it made current, which may point into mVCPointLean or mVCShaderItem, or null
// when even the full program is unlinked.
ShaderItem_cls* ShaderCtrl_cls::BeginPointBasic(PointBasicParam_cls* p)
{
    ShaderItem_cls* it = nullptr;
    const unsigned key = mbUseLean && p ? PointLeanKey(*p) : 0u;
    if (key != 0) {
        // A lean variant is built the first time its key appears and is never removed. Variants
        // that cannot be built are stored too, with an empty fragment, so the check is not
        // repeated.
        auto found = std::find_if(mVCPointLean.begin(), mVCPointLean.end(),
                                  [key](const std::pair<unsigned, ShaderItem_cls>& k) { return k.first == key; });
        if (found == mVCPointLean.end()) {
            // The full program's texts with the definitions of what the key leaves out after
            // the version line of both stages.
            ShaderItem_cls lean = mVCShaderItem[SHADER_POINT_BASIC];
            lean.mProgram = 0;
            lean.mbLinked = false;
            lean.mbTried = false;
            lean.mStrWorkingVertex.clear();
            lean.mStrWorkingGeometry.clear();
            lean.mStrWorkingFragment.clear();
            wxString defines;
            // Example: a key whose low byte is 5 writes "#define HV_LEAN_BITS 5".
            if (key & POINT_LEAN_BITS) defines += wxString::Format("#define HV_LEAN_BITS %u\n", key & 0xffu);
            if (key & POINT_LEAN_PLAIN) defines += "#define HV_LEAN\n";
            if (key & POINT_LEAN_OPAQUE) defines += "#define HV_LEAN_OPAQUE\n";
            if (key & POINT_LEAN_COLOR) defines += "#define HV_LEAN_COLOR\n";
            // ROWS is tied to bit value 4 of the stored low byte, the same bit that excluded COLOR
            // in PointLeanKey.
            if ((key & POINT_LEAN_BITS) && (key & 4)) defines += "#define HV_LEAN_ROWS\n";
            if (key & POINT_LEAN_SUN) defines += "#define HV_LEAN_SUN\n";
            if (key & POINT_LEAN_ONE_COLOR) {
                defines += "#define HV_LEAN_ONE_COLOR\n";
                lean.mVStrUniform.push_back("leanColor");
            }
            bool ok = true;
            for (wxString* stage : {&lean.mStrVertex, &lean.mStrFragment}) {
                const size_t eol = stage->find('\n');
                ok = ok && stage->StartsWith("#version") && eol != wxString::npos;
                if (ok) stage->insert(eol + 1, defines);
            }
            // Without a #version first line in both stages, the variant is marked unbuilt and the
            // full program serves.
            if (!ok) lean.mStrFragment.clear();  // not built: the full program serves
            mVCPointLean.emplace_back(key, std::move(lean));
            found = mVCPointLean.end() - 1;
        }
        // A variant that fails to link also gives null here, and the full program follows.
        if (!found->second.mStrFragment.empty()) it = BeginItem(found->second);
    }
    if (!it) it = BeginItem(SHADER_POINT_BASIC);
    if (!it) return nullptr;
    // Shared groups and colour-curve units are set even with a null record, so the returned
    // program is usable for sampling.
    SetSharedGroups(*it, p ? p->mDissolveMode : 0, p ? p->mEnsembleIndex : 0);
    SetColourCurveUnits(*it);
    if (!p) return it;
    Set1i(*it, "lightNumber", p->mLightNumber);
    Set4f(*it, "viewport", (float)p->mViewport[0], (float)p->mViewport[1], (float)p->mViewport[2], (float)p->mViewport[3]);
    Set1f(*it, "baseDistance", p->mBaseDistance);
    Set1i(*it, "dissolveMode", p->mDissolveMode);
    // "leanColor" is only in the lean item's list. If the full program served instead, the name is
    // absent and the set does nothing.
    if (key & POINT_LEAN_ONE_COLOR)
        Set4f(*it, "leanColor", p->mLeanColor[0], p->mLeanColor[1], p->mLeanColor[2], p->mLeanColor[3]);
    return it;
}

namespace {
// Shared part of the two billboard records: both start with these fields and end with the matrices.
template <class T>
void SetBillboard(const ShaderItem_cls& it, T* p)
{
    // Works for both billboard records because they share these field names.
    SetColourCurveUnits(it);
    SetBillboardRotation(it);
    // Our billboard sources find the quads too small for their shape in window pixels: the
    // viewport, outside the program's list of uniforms.
    GLint viewport[4] = {0, 0, 0, 0};
    // Reads the GL viewport at call time, so set the viewport before beginning the billboards.
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The location is looked up directly from the program. A program without "viewport" gets -1,
    // which GL ignores.
    glUniform4f(glGetUniformLocation(it.mProgram, "viewport"), (float)viewport[0], (float)viewport[1],
                (float)viewport[2], (float)viewport[3]);
    // A null record leaves the lights, dissolve mode, matrices and modes at their previous values.
    if (!p) return;
    Set1i(it, "lightNumber", p->mLightNumber);
    Set1i(it, "dissolveMode", p->mDissolveMode);
    SetMatrix(it, "baseInvModelMatrix", p->mpBaseInvModelMatrix);
    SetMatrix(it, "modelInvBaseMatrix", p->mpModelInvBaseMatrix);
    SetMatrix(it, "baseInvMatrix", p->mpBaseInvMatrix);
    SetMatrix(it, "modelViewMatrix", p->mpModelViewMatrix);
    SetMatrix(it, "modelViewProjectionMatrix", p->mpModelViewProjectionMatrix);
    Set1i(it, "twistMode", p->mTwistMode);
    Set1i(it, "ortho", p->mOrtho);
}
}  // namespace

void ShaderCtrl_cls::BeginPointBillboard(PointBillboardParam_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_POINT_BILLBOARD);
    if (!it) return;
    SetSharedGroups(*it, p ? p->mDissolveMode : 0, p ? p->mEnsembleIndex : 0);
    SetBillboard(*it, p);
    if (!p) return;
    // Atlas size sets only on the plain billboard; the LOD variant takes thresholds instead.
    Set1i(*it, "atras_sizeX", p->mAtlasSizeX);
    Set1i(*it, "atras_sizeY", p->mAtlasSizeY);
}

void ShaderCtrl_cls::BeginPointBillboardLOD(PointBillboardLODParam_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_POINT_BILLBOARD_LOD);
    if (!it) return;
    SetSharedGroups(*it, p ? p->mDissolveMode : 0, p ? p->mEnsembleIndex : 0);
    SetBillboard(*it, p);
    if (!p) return;
    Set1f(*it, "LODThreshold", p->mLODThreshold);
    Set1f(*it, "LODCritRadius", p->mLODCritRadius);
}

// A null sphere record makes the program current and sets nothing else.

void ShaderCtrl_cls::BeginSphereGouraud(SphereGouraudParam_cls* p)
{
    // With a null record only the program change happens; no sampler or light values are set.
    ShaderItem_cls* it = BeginItem(SHADER_SPHERE_GOURAUD);
    if (!it || !p) return;
    SetSharedGroups(*it, p->mDissolveMode, p->mEnsembleIndex);
    SetSphereRun(*it, *p);
}

void ShaderCtrl_cls::BeginSpherePhong(SpherePhongParam_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_SPHERE_PHONG);
    if (!it || !p) return;
    SetSharedGroups(*it, p->mDissolveMode, p->mEnsembleIndex);
    SetSphereRun(*it, *p);
    Set1i(*it, "bFlat", p->mbFlat ? 1 : 0);
}

// Returns the program id to draw with: 0 when the full sphere Phong is unlinked or no record is
// given, the full program's id when fog, a shadow map or dissolving is in use, and otherwise the
// id of a lean impostor variant.
unsigned int ShaderCtrl_cls::BeginSpherePhongImpostor(SpherePhongParam_cls* p)
{
    // Runs first so the full program is current with its fog and shadow-map uniforms freshly set;
    // those values are then read back from it.
    BeginSpherePhong(p);
    ShaderItem_cls& full = mVCShaderItem[SHADER_SPHERE_PHONG];
    if (!full.mbLinked || !p) return 0;
    const unsigned int fallback = full.mProgram;
    // The defaults stand for "no fog" and "no map" when the program has no such uniform.
    GLint fog = 0, map = -1;
    const GLint fogAt = glGetUniformLocation(full.mProgram, "fogMode");
    const GLint mapAt = glGetUniformLocation(full.mProgram, "SM_Perspective");
    if (fogAt >= 0) glGetUniformiv(full.mProgram, fogAt, &fog);
    if (mapAt >= 0) glGetUniformiv(full.mProgram, mapAt, &map);
    if (fog != 0 || map >= 0 || p->mDissolveMode > 0) return fallback;
    // At most two lights shine on the spheres, all directional: their terms are worked out once
    // a sphere.
    int lit = 0;
    bool directional = true;
    // The light count is held to 0 to 8. "lightRecieve" has seven elements, so an eighth light is
    // counted as receiving.
    const int lights = std::clamp(p->mLightNumber, 0, 8);
    for (int i = 0; i < lights; i++) {
        GLint receives = 1;
        const wxString name = wxString::Format("lightRecieve[%d]", i);
        // Lights whose receive flag reads 0 are left out of both the count and the directional
        // test.
        const GLint at = i < 7 ? glGetUniformLocation(full.mProgram, name.c_str()) : -1;
        if (at >= 0) glGetUniformiv(full.mProgram, at, &receives);
        if (receives == 0) continue;
        float position[4] = {0.0f, 0.0f, 1.0f, 0.0f};
        glGetLightfv((GLenum)(GL_LIGHT0 + i), GL_POSITION, position);
        directional = directional && position[3] == 0.0f;
        lit++;
    }
    ShaderItem_cls* lean = nullptr;
    // Example: two directional receiving lights give lit = 2, so the one-sun variant is skipped
    // and the two-sun variant is tried. A positional light, or three lights, goes straight to the
    // general variant.
    if (directional && lit <= 1) lean = BeginItem(mCSpherePhongLean[SPHERE_LEAN_SUN_ONE]);
    if (!lean && directional && lit <= 2) lean = BeginItem(mCSpherePhongLean[SPHERE_LEAN_SUN]);
    if (!lean) lean = BeginItem(mCSpherePhongLean[SPHERE_LEAN_LIGHTS]);
    // If no lean variant links, the full program is made current again, since the failed attempts
    // may have left another current.
    if (!lean) {
        UseProgram(full);
        return fallback;
    }
    // The lean item gets the same uniforms the full program received in BeginSpherePhong.
    SetSharedGroups(*lean, p->mDissolveMode, p->mEnsembleIndex);
    SetSphereRun(*lean, *p);
    Set1i(*lean, "bFlat", p->mbFlat ? 1 : 0);
    return lean->mProgram;
}

// Boldness is set before the shared sphere run and the edge threshold after; the values do not
// depend on each other.
void ShaderCtrl_cls::BeginSphereToon(SphereToonParam_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_SPHERE_TOON);
    if (!it || !p) return;
    SetSharedGroups(*it, p->mDissolveMode, p->mEnsembleIndex);
    Set1f(*it, "boldness", p->mBoldness);
    SetSphereRun(*it, *p);
    Set1f(*it, "edgeThreshold", p->mEdgeThreshold);
    Set1i(*it, "bFlat", p->mbFlat ? 1 : 0);
}

// Shadow volumes and height fields.

void ShaderCtrl_cls::BeginSVTrinagleMesh(ShaderSVTriangleMesh_cls* p)
{
    // A null record makes the program current without setting its lengths, which keep their
    // previous values.
    ShaderItem_cls* it = BeginItem(SHADER_SV_TRIANGLE_MESH);
    if (!it || !p) return;
    Set1f(*it, "shadowLength", p->mShadowLength);
    Set1f(*it, "offsetFactor", p->mOffsetFactor);
    Set1i(*it, "forClosed", p->mForClosed);
}

void ShaderCtrl_cls::BeginHF(ShaderHF_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_HF);
    if (!it) return;
    SetSharedGroups(*it, p ? p->mDissolveMode : 0, p ? p->mEnsembleIndex : 0);
    SetLightRecieve(*it);
    // Height on unit 1, image on unit 0 and colour curve on unit 2 are fixed; the record adds
    // lights, channel, mode and flat shading.
    Set1i(*it, "textureHeight", 1);
    Set1i(*it, "textureImage", 0);
    Set1i(*it, "textureCC", 2);
    Set1i(*it, "useTexAlpha", 1);
    if (!p) return;
    Set1i(*it, "lightNumber", p->mLightNumber);
    Set1i(*it, "channel", p->mChannel);
    Set1i(*it, "textureMode", p->mTextureMode);
    Set1i(*it, "dissolveMode", p->mDissolveMode);
    Set1i(*it, "bFlat", p->mbFlat ? 1 : 0);
}

void ShaderCtrl_cls::BeginSVTrinagleMeshHF(ShaderSVTriangleMesh_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_SV_TRIANGLE_MESH_HF);
    if (!it) return;
    // The channel is reset to 0 before the record check, so a null record samples channel 0.
    Set1i(*it, "textureHeight", 1);
    Set1i(*it, "channel", 0);
    if (!p) return;
    Set1i(*it, "channel", p->mChannel);
    Set1f(*it, "shadowLength", p->mShadowLength);
    Set1f(*it, "offsetFactor", p->mOffsetFactor);
    Set1i(*it, "forClosed", p->mForClosed);
}

// Streamlines.

void ShaderCtrl_cls::BeginStreamlineBasic(StreamlineBasicParam_cls* p)
{
    // The colour curve is on unit 1 and one light is fixed for both streamline programs.
    ShaderItem_cls* it = BeginItem(SHADER_STREAMLINE_BASIC);
    if (!it) return;
    SetSharedGroups(*it, p ? p->mDissolveMode : 0, p ? p->mEnsembleIndex : 0);
    Set1i(*it, "lightNumber", 1);
    Set1i(*it, "textureColorCurve", 1);
    if (!p) return;
    Set1i(*it, "textureMode", p->mTextureMode);
    Set1i(*it, "dissolveMode", p->mDissolveMode);
    SetStreamlineCommon(*it, *p);
}

void ShaderCtrl_cls::BeginStreamlineTriangle(StreamlineTriangleParam_cls* p)
{
    ShaderItem_cls* it = BeginItem(SHADER_STREAMLINE_TRIANGLES);
    if (!it) return;
    SetSharedGroups(*it, p ? p->mDissolveMode : 0, p ? p->mEnsembleIndex : 0);
    Set1i(*it, "lightNumber", 1);
    Set1i(*it, "textureColorCurve", 1);
    // The triangle streamlines also sample a texture on unit 0.
    Set1i(*it, "textureSample", 0);
    if (!p) return;
    Set1i(*it, "textureMode", p->mTextureMode);
    Set1i(*it, "dissolveMode", p->mDissolveMode);
    Set1f(*it, "lineWidth", p->mLineWidth);
    Set4f(*it, "viewport", (float)p->mViewport[0], (float)p->mViewport[1], (float)p->mViewport[2], (float)p->mViewport[3]);
    Set1i(*it, "mappingType", p->mMappingType);
    SetStreamlineCommon(*it, *p);
}
