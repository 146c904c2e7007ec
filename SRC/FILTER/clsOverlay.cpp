#include "FILTER/clsOverlay.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <wx/intl.h>

#include <algorithm>
#include <climits>

#include "FILEIO/clsProjectReader.h"
#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsTextureProvider.h"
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

void Overlay_cls::Begin(std::vector<float> passepartout)
{
    const wxString path = mCPath.GetBodySTR();
    if (path != mstrPathRemembered || mstrPathRemembered.empty() ||
        mCSequenceOffset.GetBodyINT() != mRememberedOffset || mCSequence.GetBodyBOOL() != mbRememberedSequence)
        CheckFileSequence();
    ImageSequence_cls& seq = *mpCImageSequence;
    const int count = seq.FileSequence_cls::miFileNum;
    const double t = GetCurrentNT();
    int frame = 0, sub = 0;
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->GetFrameFromNT(t, frame, sub);
    seq.GenerateIfNot(frame);

    wxString name = mstrPathRemembered;
    if (seq.mbSequence) name = (frame >= 0 && frame < count) ? seq.GetModifiedStr(frame, 0, "") : wxString("None");
    if (IsNoPicture(name)) name = "None";

    const std::vector<float> values = GetVParam("Alpha", t, true);
    OverlayParam_cls record;
    record.mTexAlpha = values.empty() ? 0.0f : values[0];
    TextureProvider_cls* cache = GetPCTextureProvider();
    int index = -1;
    wxSize size(1, 1);
    glEnable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE1);
    if (cache && name != "None") {
        index = cache->BindTexture(name);
        size = cache->GetTextureSize(index);
    }
    // No picture, or one that could not be read: black on unit 1 and nothing laid over.
    if (index < 0 || size.x <= 0 || size.y <= 0) {
        if (cache) cache->BindBlankTexture(false, 1);
        glActiveTexture(GL_TEXTURE1);
        record.mTexAlpha = 0.0f;
    }
    GetScale(passepartout, mCFit.GetBodyBOOL(), size.x, size.y, record.mTexXScale, record.mTexYScale);
    if (ShaderCtrl_cls* shaders = GetPCShaderCtrl()) shaders->BeginShader("Overlay", &record);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glActiveTexture(GL_TEXTURE0);
}

void Overlay_cls::End()
{
    if (ShaderCtrl_cls* shaders = GetPCShaderCtrl()) shaders->EndShader();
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
