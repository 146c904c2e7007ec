// The colour-curve editor panel: the four channels of one colour curve over the curve position
// x in [0, 1] (1024 steps), its colours on the colour bar, the data range that x = 0 and x = 1
// stand for, and the edits of the curve: key colour, copy and paste of colours, keys and whole
// curves, templates, flip and channel rotation.
#pragma once
#include <istream>

#include "GRAPH/clsEditorBase.h"
#include "TIMELINE/clsDefaultKey.h"
#include "WIDGETCTRL/EX/clsSelectorPopup.h"

class ColorCurve_cls;
class GraphColorCurve_cls;
class IconSelector_cls;

class ColorCurveEditor_cls : public DefaultKey_cls, public EditorBase_cls {
public:
    ColorCurveEditor_cls(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~ColorCurveEditor_cls() override;

    void SetToDefaultParam();
    void UpdatePanels(const wxString& tags, bool refreshBar);
    void ProcAfterMath(const wxString& word, wxString text, bool force = false);
    void ReadStrLine(std::wistream& stream, wxString tag, wxString line);
    void Serialize(wxString& out);
    // The linked colour curve and the path its commands are built under (the link without its
    // last item); null and empty without a link.
    ColorCurve_cls* GetPCColorCurve();
    wxString GetStrOwnerPath();

    void OnMenuView(wxCommandEvent& event);
    void OnMenuEdit(wxCommandEvent& event);
    void OnDropDown(wxCommandEvent& event);
    void OnPopMenu(wxCommandEvent& event);
    void OnTicsMode(wxCommandEvent& event);
    void OnRescale(wxCommandEvent& event);
    void OnButtonDefaultKey(wxCommandEvent& event);
    void OnCmbDefaultKey(wxCommandEvent& event);
    void OnMenuZoom(wxCommandEvent& event);
    void OnSelector(wxCommandEvent& event);

    // Edits of the linked curve.
    void UpdateColorButton();
    void OnKeyColor(wxCommandEvent& event);
    void OnBtnColorRight(wxMouseEvent& event);
    void OnCopyColor(wxCommandEvent& event);
    void OnPasteColor(wxCommandEvent& event);
    void OnCopyColorCurve(wxCommandEvent& event);
    void OnPasteColorCurve(wxCommandEvent& event);
    void SetColorCurveTemplate(int index);
    void OnFlipColor(wxCommandEvent& event);
    void OnSwapRGB(wxCommandEvent& event);
    void OnMenuCopyKey(wxCommandEvent& event);
    void OnMenuPasteKey(wxCommandEvent& event);
    void SyncronizeParamToPanelXRange();
    // The clipboard texts without the clipboard.
    wxString GetStrCopyColor();
    // False when the text is no colour text or holds fewer than three numbers.
    bool PasteColor(const wxString& text);
    void PasteColorCurve(const wxString& text);
    wxString GetStrCopySelectedKeys();
    void PasteKeys(const wxString& text);
    // Flip (true) or channel rotation of the linked curve as one undo step.
    void ApplyToTemporary(bool flip);

    ConfItemINT_cls mCColorCurveMode;
    ConfItemBOOL_cls mCTemplateAlpha;
    ConfItemFLOAT_cls mCXRangeMin;
    ConfItemFLOAT_cls mCXRangeMax;
    SelectorPopup_cls mCSelector;
    BitmapPanel_cls* mpCButtonColor = nullptr;
    GraphColorCurve_cls* mpCColorBar = nullptr;
    IconSelector_cls* mpCSelectorRGBA = nullptr;
    TextButton_cls* mpCButtonEdit = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
