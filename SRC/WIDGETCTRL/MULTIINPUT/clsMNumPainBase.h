// A numeric pane: generated input panels stacked in one vertically scrolling window, each under
// a header with a collapse toggle and its title; optionally a pane-hide button, eye toggles,
// close buttons, drag handles with insertion strips for reordering, and warning icons.
#pragma once
#include <wx/dnd.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsIdRanges.h"
#include "CORE/clsParser.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"

class MultiInputPanel_cls;
class MNumPainBase_cls;
class wxBoxSizer;
class wxStaticText;

enum {
    ID_BTN_PANE_HIDE = ID_PANE_BTN_FIRST,
    ID_BTN_PANE_CLOSE,
    ID_BTN_PANE_EYE,
};

// The collapse toggle of one panel and its title label.
class HideAndShowButton_cls : public wxEvtHandler {
public:
    HideAndShowButton_cls(wxArrayString* closedNames, wxWindow* window, wxString name);
    ~HideAndShowButton_cls() override;

    void SetToSizer(wxBoxSizer* sizer);
    void SyncStateToData();
    void HideAndShow();
    void OnButton(wxCommandEvent& event);

    wxArrayString* mpAstrClosedName;
    wxWindow* mpCPanelWindow;
    wxString mstrName;
    BitmapPanel_cls* mpCButton = nullptr;
    wxStaticText* mpCTitleLabel = nullptr;
    bool mbFitParentHeight = false;
};

// The drag handle of one panel: a left press starts a drag of the panel's title.
class DragButton_cls : public BitmapPanel_cls {
public:
    DragButton_cls(MNumPainBase_cls* pane, wxString name);
    void OnLeftDown(wxMouseEvent& event);
    void OnFeedBack();

    MNumPainBase_cls* mpCMNumPain;
    wxString mstrPanelName;

private:
    wxDECLARE_EVENT_TABLE();
};

// A thin strip above, between or below the panels where a dragged panel can be dropped.
class InsertTarget_cls : public wxPanel {
public:
    InsertTarget_cls(MNumPainBase_cls* pane, int index);
    void CheckHover(wxPoint screen);
    void ClearHover();
    void ProcDrop(wxString text);

    MNumPainBase_cls* mpCMNumPain;
    int mIndex;
    bool mbHover = false;
};

class AcceptDropPanel_cls : public wxTextDropTarget {
public:
    explicit AcceptDropPanel_cls(InsertTarget_cls* target) : mpCInsertTarget(target) {}
    bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override;

    InsertTarget_cls* mpCInsertTarget;
};

class PanelDropSouece_cls : public wxDropSource {
public:
    explicit PanelDropSouece_cls(DragButton_cls* handle);
    bool GiveFeedback(wxDragResult effect) override;

    DragButton_cls* mpCDragButton;
};

class MNumPainBase_cls : public wxScrolled<wxPanel>, public Parser_cls, public ClassProvider_cls {
public:
    MNumPainBase_cls(wxWindow* parent, wxSize& size, bool scrolling);
    ~MNumPainBase_cls() override;

    void SetMNum(MultiInputPanel_cls* panel, wxArrayString& closedNames, wxString name, bool valid,
                 bool fitParentHeight);
    void InitLayoutNumPanels(wxBoxSizer* sizer);
    void LayoutNumPanels(bool relayout);
    void SyncStateToData();
    void SyncValidityToData(std::vector<bool> validity);
    void UpdateValues();
    MultiInputPanel_cls* GetPCMNum(wxString name);
    void ProcDrop(wxString text, int index);
    void CheckHover();
    void ClearHover();

    // The drag text of a panel of this pane.
    wxString GetStrDragText(const wxString& panelName) const;

    bool mbPanelHideButton = true;
    bool mbDragAndDrop = false;
    bool mbCloseAndEye = false;
    wxString mstrOwnerAddress;
    std::vector<MultiInputPanel_cls*> mVpCMNumPanelLink;
    std::vector<HideAndShowButton_cls*> mVpCHSButton;
    std::vector<InsertTarget_cls*> mVpCInsertTarget;
    std::vector<bool> mVbValidity;
    std::vector<BitmapPanel_cls*> mVpCEyeButton;
};
