/*
 * Holds a colour map as an RGBA channel group with a "Range" group for remapping. It samples
 * colours and fills 16-bit texels from the map, releases its texture and reads and writes its text
 * form. Edits go through the undo manager: CopyColorCurveCommand serialises this curve as the undo
 * text and a renamed source as the redo text. Paste first limits the clipboard text by its length
 * and key count, then reads it into a temporary curve and copies that in as a command.
 */
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"

#include <wx/log.h>
#include <wx/sstream.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "CORE/clsModelHooks.h"
#include "CORE/clsUseGZ.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"


namespace {

const char* const kSource = "SRC/SCENEOBJ/DATAVIEWER/clsColorCurve";

// A broken block is reported and skipped, never fatal.
void ReportCheck(const char* condition)
{
    wxLogMessage("%s: %s\n", kSource, condition);
}

}  // namespace

// Removes the group's own "Shy" item from the shared conf list and adds a "Range" group with min
// and max channels.
ColorCurve_cls::ColorCurve_cls(wxString name, wxArrayString channels)
    : Attribute_cls("ColorCurve_cls", name), ParamGroup_cls(name, channels)
{
    // The attribute and the channel group share one list, and both declare "Shy=": the
    // curve keeps the attribute's, so the key is written and read once.
    std::vector<ConfItem_cls*>& items = mCConfList.mVpCItem;
    items.erase(std::remove(items.begin(), items.end(), static_cast<ConfItem_cls*>(&(this->ParamGroup_cls::mCShy))),
                items.end());
    mCConfList.SetTag("SceneObj::" + name + "::ColorCurve");
    InitializeAndPushParam(GetPCNewParamGroup("Range", "min", "max", ""), 0.0, 1.0, 0.0);
    mbColorCurve = true;
}

ColorCurve_cls::~ColorCurve_cls()
{
    ClearTexture();
}

wxArrayString ColorCurve_cls::GetArrayStringRGBA()
{
    wxArrayString a;
    for (const char* c : {"R", "G", "B", "A"}) a.Add(c);
    return a;
}

ColorCurve_cls* ColorCurve_cls::GetPCNewGreenToRed(wxString name, wxString ownerName)
{
    auto* curve = new ColorCurve_cls(name, GetArrayStringRGBA());
    // Two initial keyframes.
    double keys[2][5] = {{0, 0, 1, 0, 0}, {1, 1, 0, 0, 1}};
    curve->SetInitKeyframes(2, keys);
    curve->SetConfListTagForSceneObjAttribute(name, ownerName);
    return curve;
}

ParamGroup_cls* ColorCurve_cls::GetPCRangeGroup()
{
    // Returns the first group named "Range", or null when there is none.
    for (ParamGroup_cls* g : mVpCParamGroup)
        if (g && g->GetStrName() == "Range") return g;
    return nullptr;
}

std::vector<double> ColorCurve_cls::GetChannelValues(double x)
{
    // Padded to four values with 0, so a curve with fewer channels reads as 0 in the missing ones.
    std::vector<double> v = GetVInterpolatedValue(x, true, nullptr, false);
    v.resize(4, 0.0);
    return v;
}

void ColorCurve_cls::TrimColorVector(std::vector<double>& values)
{
    // Each value is clamped to [0,1]: -0.2 becomes 0 and 1.3 becomes 1.
    for (double& v : values) v = v < 0 ? 0 : (v > 1 ? 1 : v);
}

ColorRGBA_cls ColorCurve_cls::GetColor(double x, double* alphaOut, bool clampAlphaAbove)
{
    std::vector<double> v = GetChannelValues(x);
    // Alpha is floored at 0 and capped at 1 only on request. Colour bytes truncate: 0.5 gives 127.
    double a = v[3] < 0 ? 0 : v[3];
    if (clampAlphaAbove && a > 1) a = 1;
    if (alphaOut) *alphaOut = a;
    v.resize(3);
    TrimColorVector(v);
    return ColorRGBA_cls((unsigned char)(255 * v[0]), (unsigned char)(255 * v[1]), (unsigned char)(255 * v[2]), 255);
}

// With a range of 2..4 at the current time, x=3 maps to 0.5. A range whose ends are equal gives
// 1.0 for every x.
double ColorCurve_cls::GetRemapX(double x)
{
    ParamGroup_cls* range = GetPCRangeGroup();
    if (!range) return x;
    const double nt = ClassProvider_cls::GetCurrentNT();
    std::vector<double> r = range->GetVInterpolatedValue(nt, true, nullptr, false);
    r.resize(2, 0.0);
    double d = r[1] - r[0];
    if (d == 0) return 1.0;
    return (x - r[0]) / d;
}

wxString ColorCurve_cls::GetStrTextureSignature(bool repeat, float alphaFactor, bool remap)
{
    double mn = 0, mx = 1;
    if (ParamGroup_cls* range = GetPCRangeGroup()) {
        const double nt = ClassProvider_cls::GetCurrentNT();
        std::vector<double> r = range->GetVInterpolatedValue(nt, true, nullptr, false);
        r.resize(2, 0.0);
        mn = r[0];
        mx = r[1];
    }
    // Folds in the parameter counter, the range at the current time and the three options, so a
    // change in any of them changes the text.
    return ParamGroup_cls::GetStrProcCounter() +
           wxString::Format("%g%g%d%f%d", mn, mx, repeat ? 1 : 0, (double)alphaFactor, remap ? 1 : 0);
}

// The output must hold 4*msTexelNum values; texel i samples x=i/msTexelNum in [0,1) before any
// remap. With repeat, x=1.25 reads 0.25. Alpha is scaled by alphaFactor before clamping: a factor
// of 2 and an alpha of 0.75 give 1.5, which saturates to 65535.
void ColorCurve_cls::FillTexels(unsigned short* out, bool repeat, float alphaFactor, bool remap)
{
    for (int i = 0; i < msTexelNum; i++) {
        double x = i / (double)msTexelNum;
        if (remap) x = GetRemapX(x);
        if (repeat) x = x - std::floor(x);
        std::vector<double> v = GetChannelValues(x);
        TrimColorVector(v);
        unsigned short* t = out + 4 * i;
        for (int c = 0; c < 3; c++) t[c] = (unsigned short)(v[c] * 65535.0);
        float a = (float)(alphaFactor * v[3]);
        t[3] = a > 1.0f ? 65535 : (a > 0 ? (unsigned short)(a * 65535.0f) : 0);
    }
}

void ColorCurve_cls::ClearTexture()
{
    // Id 0 means there is no texture; otherwise the id is cleared even when no delete hook is
    // installed.
    if (mTextureID == 0) return;
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (hooks && hooks->mpDeleteTextureName) hooks->mpDeleteTextureName(mTextureID);
    mTextureID = 0;
}

// ---------------------------------------------------------------------------------------------
// Text

void ColorCurve_cls::Serialize(wxString& out)
{
    out << "ReadColorCurve::" << GetStrName() << "::Begin\n";
    Attribute_cls::Serialize(out);
    ParamGroup_cls::Serialize(out);
    out << "ReadColorCurve::End\n";
}

// Passes lines to the group until a "ReadParamGroup" line closes the block; returns false if the
// text ends first.
bool ColorCurve_cls::ReadChannelBlock(std::wistream& in)
{
    std::wstring raw;
    while (std::getline(in, raw)) {
        wxString line(raw);
        wxString head = PopStrItemFromStrLine(line, "::");
        if (head == "ReadParamGroup") {
            if (!PopStrItemFromStrLine(line, "::").IsSameAs("End"))
                ReportCheck("PopStrItemFromStrLine(strLine, wxT(\"::\")).IsSameAs(wxT(\"End\"))");
            return true;
        }
        ParamGroup_cls::ReadStrLine(in, head, line);
    }
    return false;
}

bool ColorCurve_cls::ReadStrLine(std::wistream& in, wxString tag, wxString rest, bool checkName)
{
    if (ConfListContainer_cls::ReadStrLine(in, tag, rest)) {
        // A list edit must rebuild the texture: it reaches the signature through a channel.
        if (!mVCParameter.empty()) mVCParameter[0].mProcCounter++;
        return true;
    }
    if (tag != "ReadColorCurve") return false;
    const wxString name = PopStrItemFromStrLine(rest, "::");
    // With checkName off, a block under any name is read into this curve; Paste relies on this.
    if (checkName && name != GetStrName()) return false;
    mCItemName.SetBodyFromData(name);

    std::wstring raw;
    while (std::getline(in, raw)) {
        wxString line(raw);
        wxString head = PopStrItemFromStrLine(line, "::");
        if (Attribute_cls::ReadStrLine(in, head, line)) continue;
        if (head == "ReadParamGroup") {
            const wxString group = PopStrItemFromStrLine(line, "::");
            if (!group.IsSameAs(GetStrName())) {
                // Another curve's channels: skipped whole, so none of its lines lands here.
                ReportCheck("strName.IsSameAs(mCstrName.GetBodySTR())");
                while (std::getline(in, raw)) {
                    wxString l(raw);
                    if (PopStrItemFromStrLine(l, "::") == "ReadParamGroup") break;
                }
                continue;
            }
            // The text ended inside the channel block, so reading stops with what was read.
            if (!ReadChannelBlock(in)) return true;
            continue;
        }
        if (head == "ReadColorCurve") {
            if (!line.IsSameAs("End")) ReportCheck("strLine.IsSameAs(\"End\")");
            return true;
        }
    }
    return true;  // the text ended inside the block: what was read stays
}

void ColorCurve_cls::CopyColorCurveFromString(wxString text, bool checkName)
{
    std::wistringstream in(text.ToStdWstring());
    std::wstring raw;
    // Lines outside a recognised block are handed to ReadStrLine and, when it refuses them,
    // dropped.
    while (std::getline(in, raw)) {
        wxString line(raw);
        wxString head = PopStrItemFromStrLine(line, "::");
        ReadStrLine(in, head, line, checkName);
    }
}

void ColorCurve_cls::CopyColorCurveFromP(ColorCurve_cls* source)
{
    // With the name check on, a source under another name is refused at the "ReadColorCurve" line.
    if (!source) return;
    wxString text;
    source->Serialize(text);
    CopyColorCurveFromString(text, true);
}

// The source is changed for the duration of the call (alpha keys and name) and restored before
// returning; undo and redo are prefixed texts of this curve and of the source.
void ColorCurve_cls::CopyColorCurveCommand(ColorCurve_cls* source, wxString prefix, bool copyAlpha)
{
    if (!source || source == this) return;
    prefix += "::";

    std::vector<double> alpha;
    Parameter_cls* sourceAlpha = source->mVCParameter.size() > 3 ? &source->mVCParameter[3] : nullptr;
    // When alpha is not copied, the source's alpha keys are saved and set to 1.
    if (!copyAlpha && sourceAlpha) {
        for (KeyFrame_cls& k : sourceAlpha->mVCKey) {
            alpha.push_back(k.mdValue);
            k.mdValue = 1.0;
        }
    }

    // The source takes this curve's "Range", so that the copy leaves ours as it is.
    ParamGroup_cls* range = GetPCRangeGroup();
    ParamGroup_cls* sourceRange = source->GetPCRangeGroup();
    if (range && sourceRange) {
        wxString text;
        range->Serialize(text);
        std::wistringstream in(text.ToStdWstring());
        std::wstring raw;
        // The first line of the range text is the group's header, so it is skipped and only its
        // contents are read.
        std::getline(in, raw);
        while (std::getline(in, raw)) {
            wxString line(raw);
            wxString head = PopStrItemFromStrLine(line, "::");
            sourceRange->ReadStrLine(in, head, line);
        }
    }

    const wxString sourceName = source->mCItemName.GetBodySTR();
    // Renamed so that its text reads back into this curve.
    source->mCItemName.mstrBody = GetStrName();
    wxString undo = prefix, redo = prefix;
    Serialize(undo);
    source->Serialize(redo);
    if (UndoManager_cls* undoManager = GetPCUndo()) {
        undoManager->PushCommandPair(undo, redo);
        // The copy is applied only through Redo, so without an undo manager nothing changes.
        undoManager->Redo();
    }

    if (sourceAlpha)
        for (size_t i = 0; i < alpha.size() && i < sourceAlpha->mVCKey.size(); i++) sourceAlpha->mVCKey[i].mdValue = alpha[i];
    source->mCItemName.mstrBody = sourceName;
}

namespace {

// Keys the text can make at most: its lines that a key block reads as keys (they begin with a
// number) and its key commands.
long long CountKeyLines(const wxString& text)
{
    // "0.5 1 0" counts, as does any line containing "Key::". A line that wcstod cannot start a
    // number on and that has no key command does not count.
    long long n = 0;
    std::wistringstream in(text.ToStdWstring());
    std::wstring line;
    while (std::getline(in, line)) {
        wchar_t* end = nullptr;
        std::wcstod(line.c_str(), &end);
        if (end != line.c_str() || line.find(L"Key::") != std::wstring::npos) n++;
    }
    return n;
}

}  // namespace

void ColorCurve_cls::Paste(wxString text, wxString prefix)
{
    // Clipboard text is no longer than any text the program reads, and holds no more keys than
    // a colour map can use: millions of keys would take seconds and gigabytes to parse and
    // then to draw.
    if ((long long)text.length() > UseGZ_cls::mscTextMaxBytes) {
        wxLogWarning("%s", wxString::Format("The pasted colour curve is longer than %lld MiB: nothing was pasted.\n",
                                            UseGZ_cls::mscTextMaxBytes >> 20));
        return;
    }
    if (CountKeyLines(text) > msMaxPasteKeys) {
        wxLogWarning("%s", wxString::Format("The pasted colour curve has more than %lld keys: nothing was pasted.\n",
                                            msMaxPasteKeys));
        return;
    }
    // Read without the name check under this curve's name, so pasted text from any curve applies;
    // the alpha is copied as pasted.
    ColorCurve_cls temporary(GetStrName(), GetArrayStringRGBA());
    temporary.CopyColorCurveFromString(text, false);
    CopyColorCurveCommand(&temporary, prefix, true);
}
