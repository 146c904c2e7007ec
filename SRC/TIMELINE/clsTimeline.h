// The timeline panel: a header with its menus, three strips above the key area (the displayed
// range over the whole scene, the frame ruler, the working area with the time slider) with
// their controls, and the play strip at the bottom. It owns what its strips share: the
// displayed range, the ruler's label mode, the sash, the row font and three row filters,
// written with the window layout. The parameter rows lie between the strips and the play
// strip.
#pragma once
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <istream>

#include "CORE/clsConfListContainer.h"
#include "CORE/clsIdRanges.h"
#include "CORE/clsParser.h"
#include "TIMELINE/clsAACtrl.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class AtoSTextCtrl_cls;
class BitmapPanel_cls;
class PlayCtrl_cls;
class TextButton_cls;
class TimelineAA_cls;
class TimelineParam_cls;
class TimelineTics_cls;
class TimelineWA_cls;
class wxBoxSizer;
class wxSizerItem;
class wxStaticText;

enum {
    ID_BTN_TL_TICS_MODE = ID_TIMELINE_BTN_FIRST,
    ID_BTN_TL_KILROY,
    ID_BTN_TL_TIME_DEPEND,
    ID_BTN_TL_SELECT_ONLY,
    ID_TEXT_TL_FRAME = ID_TIMELINE_TEXT_FIRST,
    ID_TEXT_TL_SUBFRAME,
    ID_BTN_TL_MENU_VIEW = ID_HEADER_MENU_BTN_FIRST,
    ID_BTN_TL_MENU_SELECT,
    ID_BTN_TL_MENU_TIMELINE = ID_HEADER_MENU_BTN_LAST,
    ID_BTN_TL_MENU_CHANNEL = ID_HEADER_MENU_BTN_FIRST + 2,
    ID_BTN_TL_MENU_KEY = ID_HEADER_MENU_BTN_FIRST + 4,
    ID_MENU_TL_DELETE = ID_MENU_COMMON_FIRST + 29,
    ID_MENU_TL_COPY_KEY = ID_MENU_TIMELINE_KEY_FIRST + 2,
    ID_MENU_TL_PASTE_KEY,
    ID_MENU_TL_PASTE_CVS,
    ID_MENU_TL_EXTRAPOLATE_OFF = ID_MENU_EXTRAPOLATE_FIRST,
    ID_MENU_TL_EXTRAPOLATE_ON,
    ID_MENU_TL_ZOOM_PLUS = ID_MENU_TIMELINE_KEY_FIRST,
    ID_MENU_TL_ZOOM_MINUS,
    ID_MENU_TL_DESELECT = ID_MENU_DESELECT_FIRST,
    ID_MENU_TL_TIME_DEPEND = ID_MENU_TIMELINE_EDIT_FIRST,
    ID_MENU_TL_SHY,
    ID_MENU_TL_WA_IN,
    ID_MENU_TL_WA_OUT,
    ID_MENU_TL_OFFSET_PLUS1,
    ID_MENU_TL_OFFSET_MINUS1,
    ID_MENU_TL_OFFSET_PLUS10,
    ID_MENU_TL_OFFSET_MINUS10,
};

class Timeline_cls : public wxPanelEX, public ConfListContainer_cls, public AACtrl_cls, public Parser_cls {
public:
    Timeline_cls(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~Timeline_cls() override;

    void SetToDefaultParam();
    int GetLineHeight() const;
    int GetSashX() const;
    // Refreshes for "ALL" and "TIMELINE": follows a changed scene length, applies a moved
    // sash, repaints the strips and the play strip and shows the time in the fields.
    void UpdatePanels(const wxString& tags, bool withBar);
    void UpdateTextCtrls();
    void UpdateStatusButtons();
    // The rows' font index + step, within 0 to 6.
    void Zoom(int step);
    void ProcAfterMath(const wxString& word, const wxString& argument);
    // The settings block of the layout text, after the panel-type line.
    void Serialize(wxString& text);
    void ReadStrLine(std::wistream& stream, wxString line, wxString tag);

    void OnTicsMode(wxCommandEvent& event);
    void OnKilroy(wxCommandEvent& event);
    void OnTimeDepend(wxCommandEvent& event);
    void OnSelectOnly(wxCommandEvent& event);
    void OnMenuView(wxCommandEvent& event);
    void OnMenuSelect(wxCommandEvent& event);
    void OnMenuTimeline(wxCommandEvent& event);
    void OnDeselect(wxCommandEvent& event);
    void OnMenuZoom(wxCommandEvent& event);
    void OnMenuTimeDepend(wxCommandEvent& event);
    void OnMenuShy(wxCommandEvent& event);
    void OnMenuTLIn(wxCommandEvent& event);
    void OnMenuTLOut(wxCommandEvent& event);
    void OnMenuTLPlus1(wxCommandEvent& event);
    void OnMenuTLMinus1(wxCommandEvent& event);
    void OnMenuTLPlus10(wxCommandEvent& event);
    void OnMenuTLMinus10(wxCommandEvent& event);
    void OnFrame(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);

    // The Key and Channel menus: the selected keys of the scene and the filter stack.
    void OnMenuKey(wxCommandEvent& event);
    void OnMenuChannel(wxCommandEvent& event);
    void OnMenuCopyKey(wxCommandEvent& event);
    void OnMenuPasteKey(wxCommandEvent& event);
    void OnMenuDelete(wxCommandEvent& event);
    void OnMenuPasteCVS(wxCommandEvent& event);
    void OnMenuExtrapolate(wxCommandEvent& event);
    // What those commands do, apart from the clipboard. Copy and delete serve the filter
    // stack when it has a selected key, else the scene; false when neither has one.
    static bool CopySelectedKeys(wxString& text);
    static bool DeleteSelectedKeys();
    // Pastes key clipboard text at the current time as one undo step "PasteKey".
    static void PasteKeys(const wxString& text);
    // Keys the first group with a selected key from rows of comma-separated values, one row
    // per play step from the current time, as one undo step "PasteCVS".
    static void PasteValueRows(const wxString& text);
    // "Extrapolate=" of every parameter with a selected key, as one undo step.
    static void SetExtrapolate(bool on);

    // Handed to the rows as the bitmap of every key row; its context measures row names.
    wxBitmap mBitmapScratch;
    wxMemoryDC mDCScratch;
    wxBoxSizer* mpSizerTics = nullptr;
    wxBoxSizer* mpSizerAA = nullptr;
    wxBoxSizer* mpSizerWA = nullptr;
    wxSizerItem* mpSpacerTics = nullptr;
    wxSizerItem* mpSpacerAA = nullptr;
    wxSizerItem* mpSpacerWA = nullptr;
    BitmapPanel_cls* mpCButtonKilroy = nullptr;
    BitmapPanel_cls* mpCButtonTimeDepend = nullptr;
    BitmapPanel_cls* mpCButtonSelectOnly = nullptr;
    BitmapPanel_cls* mpCButtonTicsMode = nullptr;
    TimelineTics_cls* mpCTimelineTics = nullptr;
    wxStaticText* mpTextTicsMode = nullptr;
    TimelineAA_cls* mpCTimelineAA = nullptr;
    TimelineWA_cls* mpCTimelineWA = nullptr;
    TimelineParam_cls* mpCTimelineParam = nullptr;
    PlayCtrl_cls* mpCPlayCtrl = nullptr;
    AtoSTextCtrl_cls* mpTextFrame = nullptr;
    AtoSTextCtrl_cls* mpTextSubFrame = nullptr;
    TextButton_cls* mpCButtonView = nullptr;
    TextButton_cls* mpCButtonSelect = nullptr;
    TextButton_cls* mpCButtonTimeline = nullptr;
    TextButton_cls* mpCButtonChannel = nullptr;
    TextButton_cls* mpCButtonKey = nullptr;
    ConfItemINT_cls mCSashX;
    ConfItemINT_cls mCFontSize;
    ConfItemBOOL_cls mCKilroy;
    ConfItemBOOL_cls mCTimeDepend;
    ConfItemBOOL_cls mCSelectOnly;
    int miSashXApplied = 136;

protected:
    // A menu button of the header bar, inserted at `at` (which then moves on); its clicks come
    // to this panel.
    void InsertMenuButton(TextButton_cls*& button, int buttonId, const char* word, size_t& at);
    // The curve editors' base: the settings list, the displayed range and the label mode,
    // without the timeline's own strips, rows and play strip; the editors build their windows.
    struct BarePanel_cls {};
    Timeline_cls(wxWindow* parent, BarePanel_cls);

private:
    // The width of the fixed controls at the left of every strip row.
    static const int kLeftColumn = 136;
    void RepaintRows();
    void SetFilter(ConfItemBOOL_cls& item, BitmapPanel_cls* toggle, bool on);
    wxDECLARE_EVENT_TABLE();
};
