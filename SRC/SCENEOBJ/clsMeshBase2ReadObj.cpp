// The Wavefront OBJ reader of the mesh store.
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "CORE/clsMisc.h"
#include "CORE/clsUseGZ.h"
#include "PREFERENCE/clsPreference.h"
#include "SCENEOBJ/clsMeshBase2.h"
#include "SCENEOBJ/clsWavefrontText.h"

using WT = WavefrontText_cls;

namespace {

// New (x, y, z) taken from the file's components, by the axis-order choice.
const int GCoordOrder[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};

template <class T>
void ReleaseStorage(std::vector<T>& v)
{
    std::vector<T>().swap(v);
}

void ReadFloats(const char* p, const char* lineEnd, int n, std::vector<float>& out)
{
    for (int i = 0; i < n; ++i) {
        float v = 0.0f;
        WT::ReadFloat(p, lineEnd, v);  // a missing value reads as 0
        out.push_back(v);
    }
}

// Line counts by kind, so that the arrays are reserved once.
struct Census {
    size_t v = 0, vn = 0, vt = 0, f = 0;
};

Census Count(const char* p, const char* end)
{
    Census c;
    while (p < end) {
        const char* le = WT::LineEnd(p, end);
        const char* q = WT::SkipBlanks(p, le);
        if (q + 1 < le) {
            if (q[0] == 'v') {
                if (WT::IsBlank(q[1]))
                    ++c.v;
                else if (q[1] == 'n')
                    ++c.vn;
                else if (q[1] == 't')
                    ++c.vt;
            } else if (q[0] == 'f' && WT::IsBlank(q[1])) {
                ++c.f;
            }
        }
        p = WT::NextLine(le, end);
    }
    return c;
}

// One corner "v", "v/t", "v//n" or "v/t/n" at p; 1-based indices, 0 where absent.
bool ReadCorner(const char*& p, const char* lineEnd, long long& v, long long& t, long long& n)
{
    t = n = 0;
    if (!WT::ReadLong(p, lineEnd, v)) return false;
    if (p < lineEnd && *p == '/') {
        ++p;
        if (p < lineEnd && *p == '/') {
            ++p;
            if (!WT::ReadLong(p, lineEnd, n)) return false;
        } else {
            if (!WT::ReadLong(p, lineEnd, t)) return false;
            if (p < lineEnd && *p == '/') {
                ++p;
                if (!WT::ReadLong(p, lineEnd, n)) return false;
            }
        }
    }
    // The corner must end here: "1x" or "1/2/3/4" is no corner.
    return p == lineEnd || WT::IsBlank(*p) || *p == '\r';
}

}  // namespace

int MeshBase2_cls::ReadObjFile(wxString path, int coordinateOrder, bool useEmission)
{
    if (path == mstrPath) return 0;
    // A mesh is data like any other: no larger than the memory budget. Read into memory that
    // is not cleared first: the file's bytes are its first write.
    unsigned char* bytes = nullptr;
    long long length = 0;
    if (!UseGZ_cls::CopyToMemory(&bytes, path, length, Preference_cls::GetMemoryLimitByte())) return 0;
    std::unique_ptr<unsigned char[]> data(bytes);
    const char* text = reinterpret_cast<const char*>(data.get());
    // length counts the 0 put after the text
    const int dropped = ReadObjText(text, text + (length > 0 ? length - 1 : 0), wxFileName(path).GetPath(),
                                    coordinateOrder, useEmission);
    mstrPath = path;
    // Anything that is not OBJ text reads as nothing at all.
    if (GetNumVertex() == 0 && GetNumTriangle() == 0)
        wxLogWarning(_("The mesh file holds no vertex and no face: %s\n"), path);
    if (dropped > 0)
        wxLogWarning(_("%d faces of %s were left out: a corner index is missing, zero, negative or beyond the vertices read before it, or the face has fewer than three corners.\n"),
                     dropped, path);
    return 1;
}

int MeshBase2_cls::ReadObjText(const char* begin, const char* end, const wxString& folder,
                               int coordinateOrder, bool useEmission)
{
    ClearAll();
    mCWavefrontMaterial.mbUseEmission = useEmission;
    const Census census = Count(begin, end);
    ReserveVertexNumber((int)std::min(census.v, (size_t)0x7fffffff / 3));
    Misc_cls::ReserveFresh(mVNormal, 3 * census.vn);
    Misc_cls::ReserveFresh(mVUV, 2 * census.vt);
    // Triangles are the common case; larger faces let the lists grow.
    Misc_cls::ReserveFresh(mVIndex, 3 * census.f);
    Misc_cls::ReserveFresh(mVIndexNormal, 3 * census.f);
    Misc_cls::ReserveFresh(mVIndexUV, 3 * census.f);

    int material = -1;
    int runCount = 0;
    bool librarySeen = false;
    int dropped = 0;
    const char* p = begin;
    while (p < end) {
        const char* le = WT::LineEnd(p, end);
        const char* q = WT::SkipBlanks(p, le);
        p = WT::NextLine(le, end);
        if (q >= le) continue;
        switch (*q) {
        case 'v':
            if (WT::IsWord(q, le, "v", 1))
                ReadFloats(q + 1, le, 3, mVXYZ);
            else if (WT::IsWord(q, le, "vn", 2))
                ReadFloats(q + 2, le, 3, mVNormal);
            else if (WT::IsWord(q, le, "vt", 2))
                ReadFloats(q + 2, le, 2, mVUV);  // a third value is passed over
            break;
        case 'f': {
            if (!WT::IsWord(q, le, "f", 1)) break;
            const size_t base = mVIndex.size();
            const long long numV = (long long)(mVXYZ.size() / 3);
            const long long numN = (long long)(mVNormal.size() / 3);
            const long long numT = (long long)(mVUV.size() / 2);
            const char* c = q + 1;
            int n = 0;
            bool ok = true;
            while (true) {
                while (c < le && (WT::IsBlank(*c) || *c == '\r')) ++c;
                if (c >= le) break;
                long long vi, ti, ni;
                if (!ReadCorner(c, le, vi, ti, ni) || vi < 1 || vi > numV || ti < 0 ||
                    ti > numT || ni < 0 || ni > numN) {
                    ok = false;
                    break;
                }
                mVIndex.push_back((unsigned)(vi - 1));
                mVIndexUV.push_back(ti ? (unsigned)(ti - 1) : msNone);
                mVIndexNormal.push_back(ni ? (unsigned)(ni - 1) : msNone);
                ++n;
            }
            if (!ok || n < 3) {
                mVIndex.resize(base);
                mVIndexUV.resize(base);
                mVIndexNormal.resize(base);
                ++dropped;
                break;
            }
            const int triangles = n == 3 ? 1 : (n < 6 ? TriangulateLastItem(n) : TriangulateNgon(n));
            runCount += 3 * triangles;
            break;
        }
        case 'u':
            if (WT::IsWord(q, le, "usemtl", 6)) {
                if (runCount != 0) mVMaterialStock.emplace_back(material, runCount);
                material = mCWavefrontMaterial.GetIndexFromTag(WT::GetStrRest(q + 6, le));
                runCount = 0;
            }
            break;
        case 'm':
            if (WT::IsWord(q, le, "mtllib", 6)) {
                const wxString name = WT::GetStrRest(q + 6, le);
                if (!mCWavefrontMaterial.ReadMtllib(folder, name))
                    wxLogMessage("%s", _("The material library cannot be read: ") + UseGZ_cls::GetStrLastError() + "\n");
                librarySeen = true;
            }
            break;
        default:
            break;  // comments, groups, objects, smoothing groups and the rest
        }
    }
    mVMaterialStock.emplace_back(material, runCount);

    if (coordinateOrder >= 1 && coordinateOrder <= 5) ConvertCoord(GCoordOrder[coordinateOrder]);
    RepairCornerLists();
    if (mVIndexNormal.empty()) ConstructNormalVectors();
    DuplicateDouble();
    ReconstructStructure();
    if (!librarySeen) mCWavefrontMaterial.MakeMaterialIfEmpty();
    ConstructAdjStructure();
    return dropped;
}

void MeshBase2_cls::RepairCornerLists()
{
    // Normals: the file's own only when every corner names one; otherwise all are computed.
    bool allNormal = !mVNormal.empty();
    for (size_t k = 0; allNormal && k < mVIndexNormal.size(); ++k)
        if (mVIndexNormal[k] == msNone) allNormal = false;
    if (!allNormal) ReleaseStorage(mVIndexNormal);

    // Texture coordinates: dropped when no corner names one; a corner without one gets (0, 0).
    bool anyUV = false;
    bool allUV = true;
    for (unsigned t : mVIndexUV) {
        if (t == msNone)
            allUV = false;
        else
            anyUV = true;
    }
    if (!anyUV) {
        ReleaseStorage(mVIndexUV);
        ReleaseStorage(mVUV);
    } else if (!allUV) {
        const unsigned zero = (unsigned)(mVUV.size() / 2);
        mVUV.insert(mVUV.end(), {0.0f, 0.0f});
        for (unsigned& t : mVIndexUV)
            if (t == msNone) t = zero;
    }
}
