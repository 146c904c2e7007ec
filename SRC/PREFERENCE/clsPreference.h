// The program-wide preferences: one settings list with the tag "Preference", written into
// every project file and read back from it. Consumers read the items each time they need them.
// The object is also the controller of the preference window, which lives in the widget
// library: the model's hooks make it (ModelHooks_cls::mpNewPreferenceGUI).
#pragma once
#include "CORE/clsConfListContainer.h"
#include "CORE/clsFilePreference.h"

// What the preferences need of their window.
class PreferenceWindow_cls {
public:
    // Redisplays what one panel tag ("PREFERENCE_MOUSE", ..., or "ALL") names.
    virtual void UpdatePanels(wxString tag) = 0;
    virtual bool IsGUIShownOnScreen() = 0;
    virtual void ShowGUI() = 0;
    virtual void RaiseGUI() = 0;
    // The preferences go before their window: it must let go of them and go too.
    virtual void DestroyGUI() = 0;

protected:
    ~PreferenceWindow_cls() = default;  // the window system owns the window
};

class Preference_cls : public ConfListContainer_cls, public FilePreference_cls {
public:
    Preference_cls();
    virtual ~Preference_cls();
    Preference_cls(const Preference_cls&) = delete;
    Preference_cls& operator=(const Preference_cls&) = delete;

    void SetToDefaultParam();

    bool IsPathRelative() override { return mCRelativePath.GetBodyINT() != 0; }
    void GetReplacePathPair(wxString& from, wxString& to) override;
    long long GetGZQuality() override { return mCPrefGZQuality.GetBodyINT(); }

    // Creates the window through the installed maker and keeps it; nothing without a maker.
    void InitGUI();
    // Hands one panel tag to the window; nothing before the window exists.
    void UpdatePanels(wxString tag);
    // Creates the window on first use, refreshes it with "ALL" and shows it when it is not
    // on screen, and raises it in every case.
    void OpenWindow();
    bool IsGUIShownOnScreen();
    PreferenceWindow_cls* GetPCGUI() { return mpCGUI; }
    // Called by a window that is being destroyed with its parent.
    void ForgetGUI(PreferenceWindow_cls* gui);

    // Particles per vertex buffer in thousands, at least 1: the drawers divide by it.
    long long GetParticleVBOMax() const;
    // Number of static particle buffers: "ParticleStaticBuffer" / "ParticleVBOMax=", 0 to 10.
    int GetStaticBufferNum() const;
    // "MemoryLimitMB=" of the registry's preferences in bytes (1024 MB without them), at least
    // 1 MB: the budget of the scene's data and the largest data file a reader takes whole.
    static long long GetMemoryLimitByte();
    // "MemoryLimitTexMB=" in bytes (512 MB without preferences), at least 1 MB: the budget of
    // the texture cache and the largest picture it takes.
    static long long GetMemoryLimitTexByte();

    ConfItemUINT_cls mCPrefGZQuality;            // gzip level: 1 fast, anything else smallest
    ConfItemUINT_cls mCPrefShortcutTemplate;     // preset chosen for the main-window keys
    ConfItemUINT_cls mCPrefTextShortcutTemplate; // preset chosen for the text-editor keys
    ConfItemUINT_cls mCGLDepthIndex;             // 1: 32-bit float depth, else 24-bit depth
    ConfItemFLOAT_cls mCGLDepthMin;              // near clip of a view without camera
    ConfItemFLOAT_cls mCGLDepthMax;              // far clip of such a view
    ConfItemSTR_cls mCPrefStrTest;               // read by nothing; travels with the project
    ConfItemINT_cls mCMemoryLimitMB;             // data snapshot budget
    ConfItemINT_cls mCMemoryLimitTexMB;          // texture cache budget
    ConfItemINT_cls mCPrefetchLength;            // frames read ahead in the background
    ConfItemINT_cls mCParticleMax;               // particles per file, thousands
    ConfItemINT_cls mCParticleVBOMax;            // particles per vertex buffer, thousands
    ConfItemINT_cls mCParticleStaticBuffer;      // particles in static buffers, thousands
    ConfItemBOOL_cls mCRelativePath;             // path items written relative to the working dir
    ConfItemBOOL_cls mCImageInterpTimeRemap;     // two renderings per frame with interpolation
    ConfItemSTR_cls mCReplacePathFrom;           // second search path: replace this ...
    ConfItemSTR_cls mCReplacePathTo;             // ... by this
    ConfItemINT_cls mCParamForDebugInt;          // shadow-map debug view: 1 depth, else colour
    ConfItemBOOL_cls mCToolTip;                  // tool tips and ribbon help shown

private:
    PreferenceWindow_cls* mpCGUI = nullptr;  // not owned
};
