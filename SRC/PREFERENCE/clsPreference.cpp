/*
 * Holds the program-wide settings as text items in one list tagged "Preference", each grouped
 * under a panel tag, and owns the window that edits them. The window is created on demand through
 * the model hooks and brought up by OpenWindow. The getters turn stored numbers into bounded
 * values: byte budgets for memory and counts for particle buffers.
 */
#include "PREFERENCE/clsPreference.h"

#include <algorithm>

#include "CORE/clsClassProvider.h"
#include "CORE/clsModelHooks.h"

FilePreference_cls* ClassProvider_cls::GetPCFilePreference()
{
    return GpCPreference;
}

void Preference_cls::GetReplacePathPair(wxString& from, wxString& to)
{
    from = mCReplacePathFrom.GetBodySTR();
    to = mCReplacePathTo.GetBodySTR();
}

Preference_cls::Preference_cls()
{
    SetToDefaultParam();
}

Preference_cls::~Preference_cls()
{
    // The pointer is cleared before DestroyGUI, so anything running during it, ForgetGUI included,
    // sees no window.
    PreferenceWindow_cls* gui = mpCGUI;
    mpCGUI = nullptr;
    if (gui) gui->DestroyGUI();
}

void Preference_cls::ForgetGUI(PreferenceWindow_cls* gui)
{
    // Only the window this object holds is forgotten; any other pointer is ignored.
    if (mpCGUI == gui) mpCGUI = nullptr;
}

void Preference_cls::SetToDefaultParam()
{
    ConfItemList_cls& list = mCConfList;
    list.Clear();
    list.SetTag("Preference");
    const wxString gl = "VIEW3D::PREFERENCE_GL";
    const wxString perf = "PREFERENCE_PERFORMANCE";
    list.Add(&mCPrefGZQuality, "PrefGZQuality=", "0", "");
    list.Add(&mCPrefShortcutTemplate, "PrefShortcutTemplate=", "1", "");
    list.Add(&mCPrefTextShortcutTemplate, "PrefTextShortcutTemplate=", "1", "");
    list.Add(&mCGLDepthIndex, "GLDepthIndex=", "0", gl);
    list.Add(&mCGLDepthMin, "GLDepthMin=", "0.01", gl);
    list.Add(&mCGLDepthMax, "GLDepthMax=", "1000", gl);
    list.Add(&mCPrefStrTest, "PrefStrTest=", "strTest", "");
    list.Add(&mCMemoryLimitMB, "MemoryLimitMB=", "1024", perf);
    list.Add(&mCMemoryLimitTexMB, "MemoryLimitTexMB=", "512", perf);
    list.Add(&mCPrefetchLength, "PrefetchLength=", "10", perf);
    list.Add(&mCParticleMax, "ParticleMax=", "20000", perf);
    list.Add(&mCParticleVBOMax, "ParticleVBOMax=", "2000", gl);
    // The one key without "=": its line is the key followed directly by the value.
    list.Add(&mCParticleStaticBuffer, "ParticleStaticBuffer", "6000", gl);
    list.Add(&mCRelativePath, "RelativePath=", "0", perf);
    list.Add(&mCImageInterpTimeRemap, "ImageInterpTimeRemap=", "1", "");
    list.Add(&mCReplacePathFrom, "ReplacePathFrom=", "C:", perf);
    list.Add(&mCReplacePathTo, "ReplacePathTo=", "C:", perf);
    list.Add(&mCParamForDebugInt, "ParamForDebugInt=", "1", perf);
    list.Add(&mCToolTip, "ToolTip=", "1", "");
}

void Preference_cls::InitGUI()
{
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    // Without hooks or their factory, the window stays null and OpenWindow does nothing.
    if (!mpCGUI && hooks && hooks->mpNewPreferenceGUI) mpCGUI = hooks->mpNewPreferenceGUI(this);
}

void Preference_cls::UpdatePanels(wxString tag)
{
    if (mpCGUI) mpCGUI->UpdatePanels(tag);
}

void Preference_cls::OpenWindow()
{
    if (!mpCGUI) InitGUI();
    if (!mpCGUI) return;
    if (!mpCGUI->IsGUIShownOnScreen()) {
        // A hidden window has all its panels refreshed before it shows; one already on screen is
        // only raised.
        UpdatePanels("ALL");
        mpCGUI->ShowGUI();
    }
    mpCGUI->RaiseGUI();
}

bool Preference_cls::IsGUIShownOnScreen()
{
    return mpCGUI && mpCGUI->IsGUIShownOnScreen();
}

long long Preference_cls::GetParticleVBOMax() const
{
    // The result is at least 1, so the division in GetStaticBufferNum never has a zero divisor.
    return std::max(1LL, mCParticleVBOMax.GetBodyINT());
}

// A budget setting of the registry's preferences in bytes (mb without them), at least 1 MB.
static long long BudgetByte(ConfItemINT_cls Preference_cls::*item, long long mb)
{
    // The registry's preference is read, not this object's; mb is used only when the registry has
    // none.
    if (Preference_cls* pref = ClassProvider_cls::GetPCPreference()) mb = (pref->*item).GetBodyINT();
    // The value is clamped to 1 through 2^40 MB before the shift, so 1024 becomes 1073741824, and
    // 0 or a negative value becomes 1048576.
    return std::clamp(mb, 1LL, 1LL << 40) << 20;
}

long long Preference_cls::GetMemoryLimitByte()
{
    return BudgetByte(&Preference_cls::mCMemoryLimitMB, 1024);
}

long long Preference_cls::GetMemoryLimitTexByte()
{
    return BudgetByte(&Preference_cls::mCMemoryLimitTexMB, 512);
}

int Preference_cls::GetStaticBufferNum() const
{
    // This is integer division: the defaults 6000 and 2000 give 3, and 5000 with 2000 gives 2. A
    // negative result becomes 0 and anything above 10 becomes 10.
    long long n = mCParticleStaticBuffer.GetBodyINT() / GetParticleVBOMax();
    return (int)std::clamp(n, 0LL, 10LL);
}
