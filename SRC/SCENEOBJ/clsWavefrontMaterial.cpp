/*
 * Reads MTL material libraries into a growing list of materials and finds them by name. ReadMtllib
 * resolves the library path and loads its bytes, and ReadMtlText scans them for "newmtl" lines.
 * Each material's constructor then consumes the lines after its own through a shared cursor,
 * stopping at the next "newmtl" line so that the scan resumes there. GetIndexFromTag keeps a name
 * table that grows lazily from the list and is rebuilt when the list has shrunk.
 */
#include "SCENEOBJ/clsWavefrontMaterial.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <cstring>

#include "CORE/clsUseGZ.h"
#include "SCENEOBJ/clsWavefrontText.h"

using WT = WavefrontText_cls;

namespace {

// Keyword at p, matched as a whole word.
bool Is(const char* p, const char* lineEnd, const char* word)
{
    // The match is by whole word: a line starting "dx" does not match "d", since the keyword must
    // be followed by a blank, a carriage return or the line end.
    return WT::IsWord(p, lineEnd, word, std::strlen(word));
}

// Reads at most three components and stops at the first that does not parse, so "Kd 0.2" changes
// only red and the other two keep their values.
void ReadColor(const char* p, const char* lineEnd, float* rgb)
{
    for (int i = 0; i < 3; ++i) {
        float v;
        if (!WT::ReadFloat(p, lineEnd, v)) return;
        rgb[i] = v;
    }
}

}  // namespace

WavefrontMaterialItem_cls::WavefrontMaterialItem_cls(wxString name, wxString folder,
                                                     const char** cursor, const char* end,
                                                     bool useEmission)
    : mstrName(name)
{
    // Without a name or a cursor only the defaults are set; MakeMaterialIfEmpty builds the default
    // material this way.
    if (!mstrName.empty() && cursor && *cursor && end) ReadLines(folder, cursor, end, useEmission);
}

WavefrontMaterialItem_cls::~WavefrontMaterialItem_cls() = default;

void WavefrontMaterialItem_cls::ReadLines(const wxString& folder, const char** cursor,
                                          const char* end, bool useEmission)
{
    // A material without a "d" or "Tr" line ends with alpha 1, replacing the 0.5 that the color
    // defaults carry.
    float alpha = 1.0f;
    const char* p = *cursor;
    while (p < end) {
        const char* le = WT::LineEnd(p, end);
        const char* q = WT::SkipBlanks(p, le);
        // The next material's line is left unconsumed, so that ReadMtlText's loop finds it.
        if (Is(q, le, "newmtl")) break;
        if (Is(q, le, "Kd")) {
            ReadColor(q + 2, le, mfDiffuse);
        } else if (Is(q, le, useEmission ? "Ke" : "Ka")) {
            // With useEmission the "Ke" color fills the ambient slot and "Ka" lines are ignored.
            ReadColor(q + 2, le, mfAmbient);
        } else if (Is(q, le, "Ks")) {
            ReadColor(q + 2, le, mfSpecular);
        } else if (Is(q, le, "d") || Is(q, le, "Tr")) {
            // Tr is read with the meaning of d, as the files this program meets write it.
            const char* v = q + (*q == 'd' ? 1 : 2);
            float a;
            // The last value that parses wins; an unreadable one keeps the earlier alpha.
            if (WT::ReadFloat(v, le, a)) alpha = a;
        } else if (Is(q, le, "map_Kd") || Is(q, le, "map_Ka")) {
            // "map_Kd" and "map_Ka" are both six characters long; whichever map line comes last
            // sets the path.
            wxString file = WT::GetStrRest(q + 6, le);
            // Libraries written on Windows separate folders with backslashes (".\tex.jpg").
            file.Replace("\\", "/");
            if (!file.empty()) {
                if (wxFileExists(folder + "textures/" + file))
                    mstrTexPath = folder + "textures/" + file;
                else if (wxFileExists(folder + "/" + file))
                    mstrTexPath = folder + "/" + file;
                else
                    mstrTexPath = file;
            }
        }
        p = WT::NextLine(le, end);
    }
    *cursor = p;
    mfDiffuse[3] = mfAmbient[3] = mfSpecular[3] = alpha;
}

wxString WavefrontMaterialItem_cls::GetStrTexDiffuse() const
{
    return mstrOverwriteTexPath.empty() ? mstrTexPath : mstrOverwriteTexPath;
}

void WavefrontMaterialItem_cls::GetClrInfo(float (*out)[4], const float* source) const
{
    if (source) {
        // The source is taken as three rows of four floats, the same layout that the rows below
        // fill.
        std::memcpy(out, source, sizeof(float) * 12);
        return;
    }
    std::memcpy(out[0], mfAmbient, sizeof mfAmbient);
    std::memcpy(out[1], mfDiffuse, sizeof mfDiffuse);
    std::memcpy(out[2], mfSpecular, sizeof mfSpecular);
}

bool WavefrontMaterialCtrl_cls::ReadMtllib(wxString folder, wxString name)
{
    // An absolute name stands as it is; its own folder is then the library's folder.
    const wxFileName file(name);
    // For example, folder "/m" with name "a.mtl" gives the folder "/m/" and the path "/m/a.mtl";
    // the name "/x/a.mtl" gives the folder "/x/".
    mstrFolder = (file.IsAbsolute() ? file.GetPath() : folder) + "/";
    const wxString path = file.IsAbsolute() ? name : mstrFolder + name;
    std::string data;
    if (!WT::ReadWholeFile(path, data, UseGZ_cls::mscTextMaxBytes)) return false;
    ReadMtlText(data.data(), data.data() + data.size());
    return true;
}

void WavefrontMaterialCtrl_cls::ReadMtlText(const char* begin, const char* end)
{
    const char* p = begin;
    while (p < end) {
        const char* le = WT::LineEnd(p, end);
        const char* q = WT::SkipBlanks(p, le);
        // p is advanced before the keyword test, so the material built below starts at the line
        // after its "newmtl" line.
        p = WT::NextLine(le, end);
        if (!Is(q, le, "newmtl")) continue;
        const wxString name = WT::GetStrRest(q + 6, le);
        // The item moves p on to the next "newmtl" line. A material with an empty name reads
        // nothing, so this loop's continue passes over its lines.
        mVMaterial.emplace_back(name, mstrFolder, &p, end, mbUseEmission);
    }
}

int WavefrontMaterialCtrl_cls::GetIndexFromTag(const wxString& name) const
{
    // A scan per "usemtl" line made files with many materials quadratic. The list only grows
    // between clears; a shorter list means it was refilled.
    if (mnIndexed > mVMaterial.size()) {
        // Clear already resets the count; this catches the public list being emptied or refilled
        // directly.
        mIndexOfName.clear();
        mnIndexed = 0;
    }
    for (; mnIndexed < mVMaterial.size(); ++mnIndexed)
        mIndexOfName.emplace(mVMaterial[mnIndexed].mstrName, (int)mnIndexed);  // the first one stays
    ++mnLookupProbes;
    const auto found = mIndexOfName.find(name);
    return found == mIndexOfName.end() ? 0 : found->second;
}

void WavefrontMaterialCtrl_cls::MakeMaterialIfEmpty()
{
    if (mVMaterial.empty()) mVMaterial.emplace_back(wxString(), wxString(), nullptr, nullptr, false);
}
