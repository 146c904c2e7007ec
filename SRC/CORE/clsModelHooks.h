// What the model asks of the floors above it: the main controller and its frames, the
// settings lists that live above the model, the preference window, the GL names that model
// objects hold, how the GL keeps volume textures, and the image files of volume slices. One
// set is connected at a time; clsClassProviderCreate.cpp fills it, so that file names who
// answers each call. Unconnected (headless use, or after the main controller has gone), every
// call falls back as noted.
#pragma once
#include <wx/string.h>

#include <functional>
#include <istream>

#include "CORE/clsHookSet.h"

class ConfListContainer_cls;
class FrameMain_cls;
class GLTexture_cls;
class Preference_cls;
class PreferenceWindow_cls;
class wxWindow;
struct SliceImage_cls;
struct SliceWeight_cls;
struct VolumeTextureShape_cls;

struct ModelHooks_cls : HookSet_cls<ModelHooks_cls> {
    // The main controller and its frames (nothing happens, or null, while unset).
    void (*mpUpdatePanels)(const wxString& tags) = nullptr;
    FrameMain_cls* (*mpGetFrameMain)(int i) = nullptr;
    wxWindow* (*mpGetWindowTop)() = nullptr;
    void (*mpPostLog)(const wxString& text) = nullptr;
    wxString (*mpGetStartDir)() = nullptr;  // unset: the current directory
    void (*mpProcAfterMath)(const wxString& word, const wxString& argument) = nullptr;
    // The main frame's progress gauge, its message, the abort button's poll and the aborted
    // status; the 3D views report their frames through them.
    void (*mpSetGauge)(int percent, bool force) = nullptr;
    void (*mpSetGaugeMessage)(const wxString& text) = nullptr;
    void (*mpCheckAbortion)() = nullptr;
    void (*mpSetStatusAborted)() = nullptr;
    bool (*mpSetClipboardText)(const wxString& text) = nullptr;  // unset: false
    void (*mpPostDataRead)() = nullptr;                          // menu event 6044, any thread
    void (*mpSetStatusText)(const wxString& text) = nullptr;     // status field 0, GUI thread
    void (*mpMessageBox)(const wxString& text, const wxString& caption) = nullptr;  // warning box, GUI thread
    // The undo history came to hold unsaved edits, or no longer does (GUI thread).
    void (*mpUndoModifiedChanged)() = nullptr;

    // The project reader's receivers above the model, each giving its settings list or null:
    // the main controller, the colour provider, the image output and the two shadow settings.
    ConfListContainer_cls* (*mpMainReceiver)() = nullptr;
    ConfListContainer_cls* (*mpColorProviderReceiver)() = nullptr;
    ConfListContainer_cls* (*mpImageOutputReceiver)() = nullptr;
    ConfListContainer_cls* (*mpShadowMapReceiver)() = nullptr;
    ConfListContainer_cls* (*mpShadowVolumeReceiver)() = nullptr;
    // The window layout, first receiver and first section of every project: its lines go to
    // the first main frame, and every main frame writes its block. Unset, layout lines are
    // ignored and nothing is written for them.
    void (*mpLayoutRead)(std::wistream& stream, const wxString& tag, const wxString& rest) = nullptr;
    void (*mpLayoutWrite)(wxString& text) = nullptr;

    // The main controller's setting commands on parameter groups (the path of a group, or of a
    // group and member): one undoable step each, executed at once. Unset, nothing changes and
    // the group setters report 0.
    int (*mpSetParamGroupConfText)(const wxString& path, const wxString& key, const wxString& text) = nullptr;
    int (*mpSetParamGroupConfBool)(const wxString& path, const wxString& key, bool value) = nullptr;
    void (*mpSetParameterConfBool)(const wxString& path, const wxString& key, bool value, bool selectedOnly) = nullptr;

    // Makes the preference window of the preferences (unset: there is none).
    PreferenceWindow_cls* (*mpNewPreferenceGUI)(Preference_cls* pref) = nullptr;

    // GL objects that model objects hold go with them: a particle frame's colour-curve texture
    // and the texture names of volumes and colour curves. Called on the GUI thread; a model
    // object that holds none never calls them.
    void (*mpDeleteTexture)(GLTexture_cls* texture) = nullptr;
    void (*mpDeleteTextureName)(unsigned int name) = nullptr;
    // How the GL keeps a volume as a 3-D texture, for the weighing of stacks; any thread.
    // Unset, or false while no GL context has told it: the weighing takes a texture to be made.
    bool (*mpGetVolumeTextureShape)(VolumeTextureShape_cls& out) = nullptr;

    // Volume slices as image files: one slice read as 16-bit grey levels, and a stack of slices of
    // 8 or 16 bits written. Unset, slice reading and writing fail.
    bool (*mpReadSliceImage)(const wxString& path, SliceImage_cls& out) = nullptr;
    // One slice weighed from its header, nothing decoded (unset: a stack is not weighed).
    bool (*mpWeighSliceImage)(const wxString& path, SliceWeight_cls& out) = nullptr;
    // The depth grey slices of width x height samples from grey on (x fastest, then y, then z),
    // slice z written to name(z) as a grey RGB picture, bottom row last (8-bit in the format of
    // the name's extension, 16-bit as PNG). Returns once every slice begun is written; none is
    // begun once one has failed. False with the first slice that failed and the reason.
    bool (*mpSaveSlices8)(const unsigned char* grey, int width, int height, int depth, const std::function<wxString(int)>& name,
                          wxString* failed, wxString* why) = nullptr;
    bool (*mpSaveSlices16)(const unsigned short* grey, int width, int height, int depth, const std::function<wxString(int)>& name,
                           wxString* failed, wxString* why) = nullptr;

    // Whether a volume slice can be written under that name: a picture format for its
    // extension (unset: none can).
    bool (*mpCanSaveSlice)(const wxString& path) = nullptr;
};

// The project reader's receivers above the model by place, as every floor asks for them.
struct UpperReceiver_cls {
    enum UpperPlace {
        kPlaceMain,
        kPlaceColorProvider,
        kPlaceImageOutput,
        kPlaceShadowMapCtrl,
        kPlaceShadowVolumeCtrl,
        kUpperPlaceCount
    };
    // The settings list of the place, or null while the hooks or its owner are missing.
    static ConfListContainer_cls* GetUpperReceiver(UpperPlace place)
    {
        const ModelHooks_cls* hooks = ModelHooks_cls::Get();
        if (!hooks) return nullptr;
        ConfListContainer_cls* (*getter)() = nullptr;
        switch (place) {
        case kPlaceMain: getter = hooks->mpMainReceiver; break;
        case kPlaceColorProvider: getter = hooks->mpColorProviderReceiver; break;
        case kPlaceImageOutput: getter = hooks->mpImageOutputReceiver; break;
        case kPlaceShadowMapCtrl: getter = hooks->mpShadowMapReceiver; break;
        case kPlaceShadowVolumeCtrl: getter = hooks->mpShadowVolumeReceiver; break;
        default: break;
        }
        return getter ? getter() : nullptr;
    }
};
