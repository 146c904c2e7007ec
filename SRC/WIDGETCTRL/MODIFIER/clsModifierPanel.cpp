/*
 * Maps a modifier copy to its panel builder and its row-visibility function by looking up the
 * copy's attribute name in a fixed table, then forwards to the matching per-kind panel class after
 * a dynamic_cast to that row's buffer type. GetPCNewPanel and HideAndShow both go through RowOf,
 * so a copy whose name is not in the table, or whose real class does not match its row's buffer
 * type, yields null or false. The panel classes' HideAndShow functions read the panel pointer
 * their builders store in the copy, so a copy's panel must be built before its rows are toggled.
 * SetHooks and AddObjectPicker are helpers shared by the builders and the pages.
 */
#include "WIDGETCTRL/MODIFIER/clsModifierPanel.h"

#include <wx/textctrl.h>

#include "SCENEOBJ/clsAttribute.h"
#include "WIDGETCTRL/MODIFIER/clsArrayCopyPanel.h"
#include "WIDGETCTRL/MODIFIER/clsBooleanPanel.h"
#include "WIDGETCTRL/MODIFIER/clsNestedVolumePanel.h"
#include "WIDGETCTRL/MODIFIER/clsParticleModifierPanel.h"
#include "WIDGETCTRL/MODIFIER/clsSequenceRemapPanel.h"
#include "WIDGETCTRL/MODIFIER/clsStreamProcessPanel.h"
#include "WIDGETCTRL/MODIFIER/clsTexSpaceModPanel.h"
#include "WIDGETCTRL/MODIFIER/clsTrackingPanel.h"
#include "WIDGETCTRL/MODIFIER/clsTrimmingPanel.h"
#include "WIDGETCTRL/MODIFIER/clsVolumeCoordPanel.h"
#include "WIDGETCTRL/MODIFIER/clsVolumeDownsizePanel.h"
#include "WIDGETCTRL/MODIFIER/clsVolumeMaskPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

namespace {

// One table entry: the name matched against the copy's attribute name, the builder, and the
// optional visibility function.
struct PanelRow {
    const char* mpClassName;
    // Builders are stored as adapters taking Attribute_cls, so every row has the same signature
    // whatever buffer type it builds for.
    MultiInputPanel_cls* (*mpNewPanel)(Attribute_cls* buffer, wxWindow* parent);
    bool (*mpHideAndShow)(Attribute_cls* buffer, SceneObj_cls* owner);  // null: every row always shows
};

// The casts check the copy's real class: its class name alone does not make it one.
template <class Buffer, class Panel>
MultiInputPanel_cls* NewPanel(Attribute_cls* buffer, wxWindow* parent)
{
    // A copy whose real class is not Buffer gets no panel, rather than a panel bound to the wrong
    // items.
    Buffer* b = dynamic_cast<Buffer*>(buffer);
    return b ? Panel::GetPCNewPanel(*b, parent) : nullptr;
}

// For panel classes whose HideAndShow takes only the copy; the owner argument is dropped so the
// row keeps the shared signature.
template <class Buffer, class Panel>
bool HideAndShowOf(Attribute_cls* buffer, SceneObj_cls*)
{
    Buffer* b = dynamic_cast<Buffer*>(buffer);
    // A type mismatch reports false, the same as "no row changed".
    return b ? Panel::HideAndShow(*b) : false;
}

// Rows that also follow the owner's settings.
template <class Buffer, class Panel>
bool HideAndShowWithOwner(Attribute_cls* buffer, SceneObj_cls* owner)
{
    Buffer* b = dynamic_cast<Buffer*>(buffer);
    return b ? Panel::HideAndShow(*b, owner) : false;
}

// The particle panels share one class, and the overload is chosen by the buffer type given in each
// row.
typedef ParticleModifierPanel_cls ParticlePanels;

// Both boolean kinds share one buffer base and panel class, and the three stream rows share one
// panel class. Lookup takes the first row whose name matches exactly, so a repeated name would
// leave the later row unreachable. The table order is the order GetVClassNames reports.
const PanelRow GaPanelRow[] = {
    {"Tracking_cls", &NewPanel<TrackingBuffer_cls, TrackingPanel_cls>,
     &HideAndShowOf<TrackingBuffer_cls, TrackingPanel_cls>},
    {"ArrayCopy_cls", &NewPanel<ArrayCopyBuffer_cls, ArrayCopyPanel_cls>, nullptr},
    {"ParticleBoolean_cls", &NewPanel<BooleanBufferBase_cls, BooleanPanel_cls>,
     &HideAndShowOf<BooleanBufferBase_cls, BooleanPanel_cls>},
    {"TexSpaceMod_cls", &NewPanel<TexSpaceModBuffer_cls, TexSpaceModPanel_cls>, nullptr},
    {"SequenceRemap_cls", &NewPanel<SequenceRemapBuffer_cls, SequenceRemapPanel_cls>, nullptr},
    {"VolumeBoolean_cls", &NewPanel<BooleanBufferBase_cls, BooleanPanel_cls>,
     &HideAndShowOf<BooleanBufferBase_cls, BooleanPanel_cls>},
    {"VolumeDownsize_cls", &NewPanel<VolumeDownsizeBuffer_cls, VolumeDownsizePanel_cls>, nullptr},
    {"NestedVolume_cls", &NewPanel<NestedVolumeBuffer_cls, NestedVolumePanel_cls>, nullptr},
    {"VolumeMask_cls", &NewPanel<VolumeMaskBuffer_cls, VolumeMaskPanel_cls>, nullptr},
    {"VolumeCoord_cls", &NewPanel<VolumeCoordBuffer_cls, VolumeCoordPanel_cls>,
     &HideAndShowOf<VolumeCoordBuffer_cls, VolumeCoordPanel_cls>},
    {"Trimming_cls", &NewPanel<TrimmingBuffer_cls, TrimmingPanel_cls>, nullptr},
    {"StreamFiltering_cls", &NewPanel<StreamFilteringBuffer_cls, StreamProcessPanel_cls>, nullptr},
    {"StreamSetAlpha_cls", &NewPanel<StreamSetAlphaBuffer_cls, StreamProcessPanel_cls>, nullptr},
    {"StreamTransform_cls", &NewPanel<StreamTransformBuffer_cls, StreamProcessPanel_cls>, nullptr},
    {"ParticleTweak_cls", &NewPanel<ParticleTweakBuffer_cls, ParticlePanels>, nullptr},
    {"ModifyApparentSize_cls", &NewPanel<ModifyApparentSizeBuffer_cls, ParticlePanels>,
     &HideAndShowWithOwner<ModifyApparentSizeBuffer_cls, ParticlePanels>},
    {"ModifyParticleSize_cls", &NewPanel<ModifyParticleSizeBuffer_cls, ParticlePanels>,
     &HideAndShowWithOwner<ModifyParticleSizeBuffer_cls, ParticlePanels>},
    {"ParticleFiltering_cls", &NewPanel<ParticleFilteringBuffer_cls, ParticlePanels>,
     &HideAndShowWithOwner<ParticleFilteringBuffer_cls, ParticlePanels>},
    {"ParticleDownsizing_cls", &NewPanel<ParticleDownsizingBuffer_cls, ParticlePanels>, nullptr},
    {"ParticleExclude_cls", &NewPanel<ParticleExcludeBuffer_cls, ParticlePanels>, nullptr},
    {"ParticleMerge_cls", &NewPanel<ParticleMergeBuffer_cls, ParticlePanels>, nullptr},
};

// Linear search comparing the copy's attribute name with each row's name; a null copy or an
// unknown name gives null.
const PanelRow* RowOf(Attribute_cls* buffer)
{
    if (!buffer) return nullptr;
    const wxString name = buffer->GetStrAttributeName();
    for (const PanelRow& row : GaPanelRow)
        if (name == row.mpClassName) return &row;
    return nullptr;
}

}  // namespace

// One name per table row, in table order.
std::vector<wxString> ModifierPanel_cls::GetVClassNames()
{
    std::vector<wxString> names;
    for (const PanelRow& row : GaPanelRow) names.push_back(row.mpClassName);
    return names;
}

MultiInputPanel_cls* ModifierPanel_cls::GetPCNewPanel(Attribute_cls* buffer, wxWindow* parent)
{
    const PanelRow* row = RowOf(buffer);
    return row ? row->mpNewPanel(buffer, parent) : nullptr;
}

bool ModifierPanel_cls::HideAndShow(Attribute_cls* buffer, SceneObj_cls* owner)
{
    const PanelRow* row = RowOf(buffer);
    // A row without a visibility function has nothing to hide, so it reports false.
    return row && row->mpHideAndShow ? row->mpHideAndShow(buffer, owner) : false;
}

void ModifierPanel_cls::SetHooks(MultiInputPanel_cls* panel, HookItem_cls* owner, HookFunc_t func, const wxString& name)
{
    if (!panel) return;
    // The same hook is registered once per event kind, so a text entry, a choice selection and a
    // check box edit each reach func.
    for (int type : {(int)wxEVT_TEXT_ENTER, (int)wxEVT_COMBOBOX, (int)wxEVT_CHECKBOX})
        panel->SetHook(owner, func, type, -1, name);
}

int ModifierPanel_cls::AddObjectPicker(MultiInputPanel_cls* panel, const wxString& modifierName)
{
    // The row index returned by CombineBitmapPanel is used directly to index mVCInputItem. Setting
    // mstrEvent to the modifier's name is what lets the event's text name the modifier.
    const int i = panel->CombineBitmapPanel(ID_BTN_MODIFIER_OBJECT, "", 14, true);
    InputItem_cls& button = panel->mVCInputItem[(size_t)i];
    button.mBitmapType = 0;
    button.mbVCenter = true;
    button.mstrEvent = modifierName;
    return i;
}
