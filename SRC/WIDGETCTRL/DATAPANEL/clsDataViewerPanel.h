// The panels and panel colours of data viewers: the colour-curve panel with its "Send to
// Editor" button, the colour of the data path row, and the export button and export path
// colours of exporting viewers.
#pragma once
#include "CORE/clsIdRanges.h"

class wxWindow;
class ConfItemBOOL_cls;
class DataSequence_cls;
class DataViewerBase_cls;
class ExporterBase_cls;
class MNumPainBase_cls;
class MultiInputPanel_cls;

enum { ID_BTN_SEND_TO_COLOR_CURVE_EDITOR = ID_CURVE_SEND_BTN_FIRST, ID_BTN_EXPORTER = ID_DATA_FILE_BTN_FIRST + 1 };

class DataViewerPanel_cls {
public:
    // "ColorCurve": the "Send to Editor" button (painted with the viewer's first colour curve,
    // right click copies or pastes it), flagA beside it and the "Repeat" row of flagB; either
    // flag may be null.
    static MultiInputPanel_cls* GetPCNewPanelColorCurve(DataViewerBase_cls& viewer, wxWindow* parent,
                                                        ConfItemBOOL_cls* flagA, ConfItemBOOL_cls* flagB);
    // Colours the path row of the object's first input panel by the sequence's state.
    static void UpdatePathColor(DataViewerBase_cls& viewer, MNumPainBase_cls* pane, DataSequence_cls* seq);
    // The export button of the second input panel: "Active" while this viewer exports, else
    // plain (and the exporting flag cleared).
    static void UpdateButtonColorExporter(ExporterBase_cls& exporter, MNumPainBase_cls* pane);
    // The export path row: the error colour while its folder is missing, else white.
    static void UpdatePathColorExporter(ExporterBase_cls& exporter, MNumPainBase_cls* pane);
};
