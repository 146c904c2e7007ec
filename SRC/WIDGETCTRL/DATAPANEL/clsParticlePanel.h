// The particle object's input panels on the object, format and information pages: the object
// panel (classification, depth order, file path, sequence and options), the exporter, the
// information and the interpolation panels, the format's panels, and the rules that show
// their rows. The page maps the button ids back to the object's operations.
#pragma once
#include <wx/string.h>

#include "CORE/clsIdRanges.h"

class MNumPainBase_cls;
class MultiInputPanel_cls;
class Particle_cls;
class wxWindow;

enum {
    ID_BTN_PARTICLE_SEARCH_ID = ID_PARTICLE_SEARCH_BTN_FIRST,
    ID_BTN_PARTICLE_RELOAD = ID_DATA_FILE_BTN_FIRST,
    ID_BTN_PARTICLE_EXPORT,
    ID_BTN_PARTICLE_EXPORT_FORMAT,
    ID_BTN_PARTICLE_CLASSIFY_EDIT,
    ID_BTN_PARTICLE_PATH = ID_PARTICLE_PATH_BTN_FIRST,
    ID_BTN_PARTICLE_EXPORT_PATH,
};

class ParticlePanel_cls {
public:
    // The caller owns the panels. The object panel carries the object's name; the others are
    // "Exporter", "Particle.InfoIndex" and "Interpolate" (whose edits record no undo step).
    static MultiInputPanel_cls* GetPCNewPanel(Particle_cls& particle, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelExporter(Particle_cls& particle, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelInfo(Particle_cls& particle, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelInterpolate(Particle_cls& particle, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelFormatMain(Particle_cls& particle, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelFormatHeader(Particle_cls& particle, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelFormatBody(Particle_cls& particle, wxWindow* parent);
    static void UpdateHeaderPanel(Particle_cls& particle, MNumPainBase_cls* pane);
    static void UpdateBodyPanel(Particle_cls& particle, MNumPainBase_cls* pane);

    // The sort rows of the pane's first panel (the object panel) by "SortType="; true when
    // one changed visibility.
    static bool HideAndShow(Particle_cls& particle, MNumPainBase_cls* pane);
    // The warning icon of the "Interpolate" panel: shown when particles are matched by index
    // although the body has an ID field, or by ID although it has none.
    static void UpdateFormatPanel(Particle_cls& particle, MNumPainBase_cls* pane);
    // A chosen path into the panel's "Path=" ("PathExporter=") row as a typed, undoable edit.
    static void SetPathGUI(Particle_cls& particle, MultiInputPanel_cls* panel, wxString path);
    static void SetPathGUIExporter(Particle_cls& particle, MultiInputPanel_cls* panel, wxString path);
};
