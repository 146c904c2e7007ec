#include "MODIFIER/clsParticleExclude.h"

#include <wx/log.h>

#include <algorithm>
#include <vector>

#include "CORE/clsArrayAndIndex.h"
#include "SIMDATA/clsParticleForRender.h"

ParticleExclude_cls::ParticleExclude_cls(wxString name, wxString owner) : ModifierBase_cls("ParticleExclude_cls", name)
{
    SetConfListTagForSceneObjAttribute(name, owner);
    mCConfList.Add(&mCTarget, "Target=", "None", "VIEW3D::PROPERTY_DATAPROC");
}

void ParticleExclude_cls::SyncFromBuffer(ParticleExcludeBuffer_cls* copy, SceneObj_cls* owner)
{
    copy->WriteCopyBack(*this, owner);
}

ParticleExcludeBuffer_cls::ParticleExcludeBuffer_cls(ParticleExclude_cls* source)
    : ModifierBase_cls(*source), mpCSource(source)
{
    mCConfList.Add(&mCTarget, "Target=", "None", "");
}

void ParticleExcludeBuffer_cls::SyncFromSrc()
{
    LoadCopyFrom(*mpCSource);
}

ParticleExcludeExe_cls::ParticleExcludeExe_cls(AttributeClone_cls*, ParticleForRender_cls* to,
                                               ParticleForRender_cls* from)
    : mpCTo(to), mpCFrom(from)
{
}

namespace {

void Log(const wxString& text)
{
    if (wxLog::IsLevelEnabled(wxLOG_Message, wxLOG_COMPONENT)) wxLogMessage("%s", text);
}

// IDs that came from the data (made-up ones from the index are none).
bool HasIDs(const ParticleForRender_cls* r)
{
    return !r->mbIDFromIndex && (r->mpID || r->mpIDLongLong);
}

// Records of (index, ID) in index order, the ID of the wanted width when there, else of the
// other width.
std::vector<LongLongArrayAndIndex_cls> Records(const ParticleForRender_cls* r, bool wide)
{
    std::vector<LongLongArrayAndIndex_cls> v((size_t)r->mNumParticle);
    const bool use64 = r->mpIDLongLong && (wide || !r->mpID);
    for (long long k = 0; k < r->mNumParticle; k++) {
        v[(size_t)k].mIndex = k;
        v[(size_t)k].mKey = use64 ? r->mpIDLongLong[k] : (long long)r->mpID[k];
    }
    return v;
}

}  // namespace

void ParticleExcludeExe_cls::Execute()
{
    if (!mpCTo || !mpCFrom) return;
    const long long nTo = std::max(mpCTo->mNumParticle, 0LL), nFrom = std::max(mpCFrom->mNumParticle, 0LL);
    wxString text = "Exclude" + wxString::Format("%lld", nTo) + ":" + wxString::Format("%lld", nFrom) + "\n";
    if (mpCFrom->mpIDLongLong) text += "pCFrom->mpIDLongLong != NULL\n";
    if (mpCTo->mpIDLongLong) text += "pCTo->mpIDLongLong != NULL\n";
    Log(text);
    if (nTo < 1 || nFrom < 1) return;
    if (mpCTo->mpIDLongLong) ExecuteIDLongLong();
    else ExecuteID();
}

void ParticleExcludeExe_cls::ExecuteID()
{
    Match(false);
}

void ParticleExcludeExe_cls::ExecuteIDLongLong()
{
    if (mpCTo->mpIDLongLong && mpCFrom->mpIDLongLong && mpCTo->mNumParticle > 0 && mpCFrom->mNumParticle > 0)
        Log("Exclude" + wxString::Format("%lld", mpCTo->mpIDLongLong[0]) + ":" +
            wxString::Format("%lld", mpCFrom->mpIDLongLong[0]) + "\n");
    Match(true);
}

void ParticleExcludeExe_cls::Match(bool wide)
{
    // Either side without IDs of its own (or without sizes to test, or without an alpha to
    // change) leaves the frame as it is.
    if (!HasIDs(mpCTo) || !HasIDs(mpCFrom) || !mpCFrom->mpSize || !mpCTo->mpAlpha) return;
    if (mpCTo->mNumParticle < 1 || mpCFrom->mNumParticle < 1) return;
    std::vector<LongLongArrayAndIndex_cls> to = Records(mpCTo, wide), from = Records(mpCFrom, wide);
    // The walk needs both in ascending ID order; data not sorted by ID are sorted here.
    if (!std::is_sorted(to.begin(), to.end())) std::stable_sort(to.begin(), to.end());
    if (!std::is_sorted(from.begin(), from.end())) std::stable_sort(from.begin(), from.end());
    size_t j = 0;
    for (const LongLongArrayAndIndex_cls& r : to) {
        while (j < from.size() && from[j].mKey < r.mKey) j++;
        if (j >= from.size()) break;
        // Several target particles may share the ID: any of non-zero size hides it.
        for (size_t m = j; m < from.size() && from[m].mKey == r.mKey; m++) {
            if (mpCFrom->mpSize[from[m].mIndex] != 0.0f) {
                mpCTo->mpAlpha[r.mIndex] = 0.0f;
                break;
            }
        }
    }
}
