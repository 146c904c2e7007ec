// The input panels that edit a particle file layout on the format page: "Format.Main" (text or
// binary, direction, ID sort and duplicate removal), "Header" and "Body" (one row per token with
// its choice and the buttons to insert, move and delete it). The buttons carry ten-wide id
// ranges per kind that the page maps back to rows; the commands keep every list within ten
// rows, so the ranges never meet.
#pragma once
#include <vector>

#include <wx/string.h>

#include "CORE/clsIdRanges.h"

class ParticleFormat_cls;
class MultiInputPanel_cls;
class MNumPainBase_cls;
class wxWindow;

enum {
    ID_PARTICLE_HEADER_DELETE = ID_FORMAT_ROW_BTN_FIRST,
    ID_PARTICLE_HEADER_ADD = ID_FORMAT_ROW_BTN_FIRST + 10,
    ID_PARTICLE_HEADER_UP = ID_FORMAT_ROW_BTN_FIRST + 20,
    ID_PARTICLE_HEADER_DOWN = ID_FORMAT_ROW_BTN_FIRST + 30,
    ID_PARTICLE_BODY_DELETE = ID_FORMAT_ROW_BTN_FIRST + 40,
    ID_PARTICLE_BODY_ADD = ID_FORMAT_ROW_BTN_FIRST + 50,
    ID_PARTICLE_BODY_UP = ID_FORMAT_ROW_BTN_FIRST + 60,
    ID_PARTICLE_BODY_DOWN = ID_FORMAT_ROW_BTN_FIRST + 70,
};

class ParticleFormatPanel_cls {
public:
    static MultiInputPanel_cls* GetPCNewPanelFormatMain(ParticleFormat_cls& format, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelFormatHeader(ParticleFormat_cls& format, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelFormatBody(ParticleFormat_cls& format, wxWindow* parent);
    static void UpdateHeaderPanel(ParticleFormat_cls& format, MNumPainBase_cls* pane);
    static void UpdateBodyPanel(ParticleFormat_cls& format, MNumPainBase_cls* pane);
    static void SetBitmapInfo(MultiInputPanel_cls* panel, std::vector<int> deleteRows, std::vector<int> upRows,
                              std::vector<int> downRows);
    static void CheckWarning(MNumPainBase_cls* pane, MultiInputPanel_cls* panel, bool show);
    // Runs the command of a row button of the page's Header or Body panel; false for other ids.
    static bool ProcButton(ParticleFormat_cls& format, int id, const wxString& objectName);
};
