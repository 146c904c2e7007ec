/*
 * Holds the fixed label lists and help texts that the widgets show; each list is built once in the
 * constructor, either run through wxGetTranslation or kept as written. FindList maps a list name
 * to its member array and entry count. GetAstr, GetAstrCount, GetStrAt and GetIndexFromStr look
 * lists up through it. Menu titles, text-control help and two small array lists are looked up by
 * key on each call.
 */
#include "WIDGETCTRL/WX/clsStringProvider.h"

#include <wx/translation.h>

namespace {

// N is deduced from both arrays, so a source table whose length differs from its member array does
// not compile.
template <size_t N>
void Fill(wxString (&dst)[N], const char* const (&src)[N], bool translate)
{
    for (size_t i = 0; i < N; ++i) dst[i] = translate ? wxGetTranslation(src[i]) : wxString(src[i]);
}

}  // namespace

StringProvider_cls::StringProvider_cls()
{
    static const char* const keyFrameType[] = {"Step", "Linear", "Hermite (AUTO)"};
    static const char* const primitiveType[] = {"Empty", "Box", "Sphere", "Plane", "Cone", "Cylinder"};
    static const char* const cameraType[] = {"Perspective",  "Orthographic",      "Fisheye4",
                                             "Fisheye3",     "Dual Fisheye",      "Spherical Fisheye",
                                             "Equirecutangular"};
    static const char* const focalBlurType[] = {"Numerical", "Origin", "Object", "Stereo Focus"};
    static const char* const stereoType[] = {"No Stereo", "Off Axis", "Toe-in"};
    static const char* const eyeType[] = {"No Parallax",  "LEFT",        "RIGHT",        "LINE BY LINE",
                                          "RED-CYAN",     "YELLOW-BLUE", "SIDE BY SIDE", "QUAD BUFFERING"};
    static const char* const bufferSize[] = {"256x256",   "512x512",   "1024x1024", "1536x1536",
                                             "2048x2048", "3072x3072", "4096x4096", "6144x6144",
                                             "8192x8192", "16384x16384"};
    static const char* const fogDistance[] = {"Z Base Distance", "Distance from Camera"};
    static const char* const shaderObject[] = {"Classic", "Gouroud", "Phong",        "Toon",
                                               "Normal Map", "Custom", "Cross Section"};
    static const char* const particlePoint[] = {"Point", "Circle", "PseudoSphere", "No Rendering"};
    static const char* const particleSphere[] = {"Gouraud", "Phong", "Toon", "Normal", "No Rendering"};
    static const char* const particleBillboard[] = {"Billboard", "LOD", "PseudoSphere", "PseudoObject",
                                                    "No Rendering"};
    static const char* const shaderDissolve[] = {"No Dissolve", "Dissolve", "Full Dissolve"};
    static const char* const blendType[] = {"Alpha Blend", "Additive", "Mix"};
    static const char* const interpType[] = {"Step", "Linear", "Hermite", "Bezier", "Bezier (Smooth)"};

    // Primitive, buffer size and fog distance lists are kept untranslated; every other list here
    // goes through wxGetTranslation.
    Fill(mastrKeyFrameType, keyFrameType, true);
    Fill(mastrPrimitiveType, primitiveType, false);
    Fill(mastrCameraType, cameraType, true);
    Fill(mastrFocalBlurType, focalBlurType, true);
    Fill(mastrStereoType, stereoType, true);
    Fill(mastrEyeType, eyeType, true);
    Fill(mastrBufferSize, bufferSize, false);
    // Only the first fog choice is a word; the others are the GL names.
    mastrFogType[0] = wxGetTranslation("No Fog");
    mastrFogType[1] = "EXP";
    mastrFogType[2] = "EXP2";
    mastrFogType[3] = "LINEAR";
    Fill(mastrFogDistance, fogDistance, false);
    Fill(mastrShaderObject, shaderObject, true);
    Fill(mastrShaderParticlePoint, particlePoint, true);
    Fill(mastrShaderParticleSphere, particleSphere, true);
    Fill(mastrShaderParticleBillboard, particleBillboard, true);
    Fill(mastrShaderDissolve, shaderDissolve, true);
    Fill(mastrBlendType, blendType, true);
    Fill(mastrInterpType, interpType, true);

    mstrScriptHelp = "nt:normalized time, frame:sequence frame, subframe:sub frame, seq:sequence index\n"
                     "index:particle index, (x,y,z):position, id:ID, type:type";
    mstrCustomCoordHelp = "#p0#, #p1#, #p2# would be substituted custom parameter 0,1,2";

    mastrDefaultKey[0] = wxGetTranslation("Linear");
    // Only the word is translated; the digit is appended afterwards, so both ease entries share
    // one translation.
    mastrDefaultKey[1] = wxGetTranslation("Ease") + " 1";
    mastrDefaultKey[2] = wxGetTranslation("Ease") + " 0";
    mastrDefaultKey[3] = wxGetTranslation("Step");
    mastrDefaultKey[4] = wxGetTranslation("Auto");

    // The channel letters stay as written; only the last two names are translated.
    mastrHFChannel[0] = "R";
    mastrHFChannel[1] = "G";
    mastrHFChannel[2] = "B";
    mastrHFChannel[3] = wxGetTranslation("Luminocity");
    mastrHFChannel[4] = wxGetTranslation("Norm");
}

bool StringProvider_cls::FindList(const wxString& key, wxString*& first, int& count)
{
    struct Entry {
        const char* key;
        wxString* list;
        int count;
    };
// The count comes from the member array's own size, so it always matches what the constructor
// filled.
#define HV_LIST(name, member) {name, member, (int)(sizeof(member) / sizeof(member[0]))}
    const Entry entries[] = {
        HV_LIST("KeyFrameType", mastrKeyFrameType),
        HV_LIST("PrimitiveType", mastrPrimitiveType),
        HV_LIST("CameraType", mastrCameraType),
        HV_LIST("FocalBlurType", mastrFocalBlurType),
        HV_LIST("StereoType", mastrStereoType),
        HV_LIST("EyeType", mastrEyeType),
        HV_LIST("BufferSize", mastrBufferSize),
        HV_LIST("FogType", mastrFogType),
        HV_LIST("FogDistance", mastrFogDistance),
        HV_LIST("ShaderObject", mastrShaderObject),
        HV_LIST("ShaderParticlePoint", mastrShaderParticlePoint),
        HV_LIST("ShaderParticleSphere", mastrShaderParticleSphere),
        HV_LIST("ShaderParticleBillboard", mastrShaderParticleBillboard),
        HV_LIST("ShaderDissolve", mastrShaderDissolve),
        HV_LIST("BlendType", mastrBlendType),
        HV_LIST("InterpType", mastrInterpType),
        HV_LIST("DefaultKey", mastrDefaultKey),
        HV_LIST("HFChannel", mastrHFChannel),
    };
#undef HV_LIST
    for (const Entry& e : entries) {
        // A linear search by exact name; an unknown key returns false and leaves first and count
        // untouched.
        if (key == e.key) {
            first = e.list;
            count = e.count;
            return true;
        }
    }
    return false;
}

wxString* StringProvider_cls::GetAstr(wxString key)
{
    wxString* first = nullptr;
    int count = 0;
    // The pointer refers to this object's member array and carries no length; GetAstrCount gives
    // its count.
    return FindList(key, first, count) ? first : nullptr;
}

int StringProvider_cls::GetAstrCount(wxString key)
{
    wxString* first = nullptr;
    int count = 0;
    return FindList(key, first, count) ? count : 0;
}

wxString StringProvider_cls::GetStrAt(wxString key, int position)
{
    wxString* first = nullptr;
    int count = 0;
    // Worked example: mastrBlendType has 3 entries, so position 1 returns the translation of
    // "Additive", while position 3 or -1 returns an empty string.
    if (!FindList(key, first, count) || position < 0 || position >= count) return wxString();
    return first[position];
}

int StringProvider_cls::GetIndexFromStr(wxString key, wxString text)
{
    // For "DefaultKey" the text is compared with the five entries in order, and the first exact
    // match gives the index.
    int searched = (key == "DefaultKey") ? 5 : 0;
    wxString* list = GetAstr(key);
    if (!list) return -1;
    for (int i = 0; i < searched; ++i)
        if (list[i] == text) return i;
    return -1;
}

wxArrayString StringProvider_cls::GetArrayString(wxString key)
{
    wxArrayString out;
    // These lists are built fresh on each call and are not translated; any other key gives an
    // empty array.
    if (key == "RGBA") {
        out.Add("R");
        out.Add("G");
        out.Add("B");
        out.Add("A");
    } else if (key == "COORDINATE") {
        out.Add("local");
        out.Add("global");
        out.Add("parent");
    }
    return out;
}

wxString StringProvider_cls::GetStrMenu(wxString key)
{
    static const struct {
        const char* key;
        const char* pad;
    } menus[] = {{"View", "  "},      {"Select", "  "}, {"Timeline", " "},
                 {"Channel", "  "},   {"Camera", "  "}, {"Navigator", "  "},
                 {"Log", "  "},       {"Key", " "},     {"Edit", " "}};
    wxString out;
    for (const auto& m : menus)
        if (key == m.key) out += wxString(m.pad) + wxGetTranslation(m.key) + wxString(m.pad);
    return out;
}

wxString StringProvider_cls::GetStrTextCtrl(wxString key)
{
    wxString out;
    // "Classify" and "CustomDependScript" share the script help; any other key gives an empty
    // string.
    if (key == "Classify") out += mstrScriptHelp;
    if (key == "CustomDependScript") out += mstrScriptHelp;
    if (key == "CustomCoord") out += mstrCustomCoordHelp;
    return out;
}
