/*
 * Sets up the overlay filter's path, first number, sequence and fit items and its keyed "Alpha",
 * rebuilds the image sequence from those items, and turns a passepartout vector into the picture's
 * scale. CheckFileSequence reads the three sequence items, hands them to the sequence and records
 * what it was built from. GetScale is static and needs no filter.
 */
#include "FILTER/clsOverlay.h"

#include "FILTER/clsFilterTable.h"

#include <algorithm>
#include <climits>

#include "CORE/clsModelHooks.h"
#include "SIMDATA/clsImageSequence.h"

Overlay_cls::Overlay_cls(wxString name) : FilterBase_cls("Overlay_cls", name)
{
    mCConfList.Add(&mCPath, "strPath=", "NONE", mscUpdateTag);
    mCConfList.Add(&mCSequenceOffset, "sequenceOffset=", "0", mscUpdateTag);
    mCConfList.Add(&mCSequence, "Sequence=", "0", mscUpdateTag);
    mCConfList.Add(&mCFit, "Fit=", "0", mscUpdateTag);
    AddOneDimParam("Alpha", "A", 0.5);
    mpCImageSequence.reset(new ImageSequence_cls());
}

FilterBase_cls* NewFilterOfKind(Overlay_cls*, const wxString& name)
{
    return new Overlay_cls(name);
}

// The pictures stay in the texture cache.
Overlay_cls::~Overlay_cls() = default;

bool Overlay_cls::IsNoPicture(const wxString& path)
{
    return path.empty() || path.CmpNoCase("NONE") == 0;
}

void Overlay_cls::CheckFileSequence()
{
    ImageSequence_cls& seq = *mpCImageSequence;
    const wxString path = mCPath.GetBodySTR();
    const long long offset = mCSequenceOffset.GetBodyINT();
    const bool numbered = mCSequence.GetBodyBOOL();
    // The item is 64-bit, so it is clamped to the int range before the cast, which keeps a huge
    // offset from wrapping.
    seq.FileSequence_cls::Set(path, (int)std::max<long long>(std::min<long long>(offset, INT_MAX), INT_MIN), 1);
    seq.CalcMaxOffset(numbered);
    // Any file count other than one marks a sequence, even with the switch off.
    if (seq.FileSequence_cls::miFileNum != 1) seq.mbSequence = true;
    mstrPathRemembered = path;
    mRememberedOffset = offset;
    mbRememberedSequence = numbered;
    if (ConfListContainer_cls* main = UpperReceiver_cls::GetUpperReceiver(UpperReceiver_cls::kPlaceMain))
        if (ConfItem_cls* last = main->GetPCItem("LastFileIMG=")) last->SetBodyFromData(path);
}

void Overlay_cls::GetScale(const std::vector<float>& v, bool fit, int w, int h, float& x, float& y)
{
    // Missing entries default to a and b of -1 (no frame) and c of 1.
    const float a = v.size() > 0 ? v[0] : -1.0f, b = v.size() > 1 ? v[1] : -1.0f, c = v.size() > 2 ? v[2] : 1.0f;
    // A picture without an image has no aspect: it is taken as square.
    const float aspect = (w > 0 && h > 0) ? (float)w / (float)h : 1.0f;
    if (a == -1.0f) {
        x = 1.0f;
        // With no frame the picture spans the width; with fit, a 200 x 100 picture gets y = 1 / 2
        // = 0.5.
        y = fit ? 1.0f / aspect : 1.0f;
    } else {
        x = a / c;
        // Example: a 0.8, b 0.6, c 0.4 and aspect 2 give x = 2, and y = 1.5 with fit or 1 without.
        y = fit ? b / c : (a / c) / aspect;
    }
}

