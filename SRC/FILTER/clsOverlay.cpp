#include "FILTER/clsOverlay.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>

#include "FILEIO/clsProjectReader.h"
#include "SIMDATA/clsImageSequence.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/EX/clswxDialogEX.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

Overlay_cls::Overlay_cls(wxString name) : FilterBase_cls("Overlay_cls", name)
{
    mCConfList.Add(&mCPath, "strPath=", "NONE", mscUpdateTag);
    mCConfList.Add(&mCSequenceOffset, "sequenceOffset=", "0", mscUpdateTag);
    mCConfList.Add(&mCSequence, "Sequence=", "0", mscUpdateTag);
    mCConfList.Add(&mCFit, "Fit=", "0", mscUpdateTag);
    AddOneDimParam("Alpha", "A", 0.5);
    mpCImageSequence.reset(new ImageSequence_cls());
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
    seq.FileSequence_cls::Set(path, (int)std::max<long long>(std::min<long long>(offset, INT_MAX), INT_MIN), 1);
    seq.CalcMaxOffset(numbered);
    if (seq.FileSequence_cls::miFileNum != 1) seq.mbSequence = true;
    mstrPathRemembered = path;
    mRememberedOffset = offset;
    mbRememberedSequence = numbered;
    if (ConfListContainer_cls* main = ProjectReader_cls::GetUpperReceiver(ProjectReader_cls::kPlaceMain))
        if (ConfItem_cls* last = main->GetPCItem("LastFileIMG=")) last->SetBodyFromData(path);
}

void Overlay_cls::GetScale(const std::vector<float>& v, bool fit, int w, int h, float& x, float& y)
{
    const float a = v.size() > 0 ? v[0] : -1.0f, b = v.size() > 1 ? v[1] : -1.0f, c = v.size() > 2 ? v[2] : 1.0f;
    // A picture without an image has no aspect: it is taken as square.
    const float aspect = (w > 0 && h > 0) ? (float)w / (float)h : 1.0f;
    if (a == -1.0f) {
        x = 1.0f;
        y = fit ? 1.0f / aspect : 1.0f;
    } else {
        x = a / c;
        y = fit ? b / c : (a / c) / aspect;
    }
}



void Overlay_cls::SyncFromBuffer(OverlayBuffer_cls* copy)
{
    if (!copy) return;
    mCConfList.SyncFromCommand(copy->mCConfList);
    copy->mCAlphaText.WriteBack(*this);
}

OverlayBuffer_cls::OverlayBuffer_cls(Overlay_cls* source) : FilterBase_cls(*source), mpCSource(source)
{
    mCConfList.SetTag(source->mCConfList.mstrTag);
    mCConfList.Add(&mCPath, "strPath=", "NONE", "");
    mCConfList.Add(&mCSequenceOffset, "sequenceOffset=", "0", "");
    mCConfList.Add(&mCSequence, "Sequence=", "0", "");
    mCConfList.Add(&mCFit, "Fit=", "0", "");
    SyncFromSrc();
}

void OverlayBuffer_cls::SyncFromSrc()
{
    mCConfList.SyncFrom(mpCSource->mCConfList);
    mCAlphaText.Load(*mpCSource);
}

void OverlayBuffer_cls::ForceSrcToSyncBuffer()
{
    mpCSource->SyncFromBuffer(this);
}

MultiInputPanel_cls* OverlayBuffer_cls::GetPCNewPanel(wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, GetStrName(), true);
    mPathRow = panel->CombineSizer(2, _("File Path"), true);
    panel->CombineConfItem(mCPath, "", true);
    panel->CombineButton(kBrowseButtonId, "..", 30, true);
    panel->CombineSizer(2, _("Offset"), true);
    panel->CombineConfItem(mCSequenceOffset, "", true);
    panel->CombineConfItem(mCSequence, _("Image Sequence"), true);
    panel->CombineSizer(2, _("Alpha"), true);
    panel->SetLimit(0, 1);
    panel->CombineConfItem(mCAlpha, "", true);
    panel->CombineConfItem(mCFit, _("Fit"), true);
    panel->FinishSetting();
    if (wxButtonEX* browse = dynamic_cast<wxButtonEX*>(panel->mVCInputItem[(size_t)mPathRow + 2].mpCWindow))
        browse->mstrEventText = GetStrName();
    return panel;
}
