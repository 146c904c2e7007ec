// The common part of the property window's pages: the link to one scene object (following the
// selection unless pinned), the page header with the pin, the link label and the object
// drop-down, the numeric pane that holds a page's input panels and the steps every object-bound
// page takes to empty and rebuild itself.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfItem.h"
#include "CORE/clsIdRanges.h"
#include "CORE/clsParser.h"
#include "WIDGETCTRL/EX/clsSelectorPopup.h"

class HookItem_cls;
class MNumPainBase_cls;
class MultiInputPanel_cls;
class Property_cls;
class SceneObj_cls;
class wxBoxSizer;
class wxColour;
class wxCommandEvent;
class wxFileDialogEX;
class wxFileName;
class wxPanelEX;
class wxStaticText;
class wxWindow;

enum {
    ID_BTN_PROPERTY_DROPDOWN = ID_PANEL_HEAD_BTN_FIRST,
    ID_BTN_PROPERTY_PIN,
};

class PropertyBase_cls : public Parser_cls, public ClassProvider_cls {
public:
    explicit PropertyBase_cls(Property_cls* owner);
    virtual ~PropertyBase_cls();

    // Rebuilds the page's content for the current link.
    virtual void Reconnect() = 0;
    // Refreshes the page for one panel tag.
    virtual void UpdatePanels(const wxString& tag) = 0;
    // Rebuilds the page for its link, and refreshes it for "ALL" when refresh is on. While a
    // notice batch is open the rebuild waits until the batch ends and runs once, however many
    // notices asked for it meanwhile.
    void ReconnectOrHold(bool refresh);
    // The rebuild held during a batch, if one was; true when it ran.
    bool RebuildHeld();
    // What a page does when its first rebuild is held: by default it empties itself, so that it
    // points at nothing that goes meanwhile.
    virtual void EmptyWhileHeld() { Disconnect(); }

    MNumPainBase_cls* GetPCNewPain(wxWindow* parent, bool addressActive);
    wxBoxSizer* GetNewPCBoxSizerInfoWithItems(wxWindow* parent);
    // The linked object, or null for "None" or a name that no object has.
    SceneObj_cls* GetPCLinkedObj();
    // "DeleteObject", "RenameObject" and "SelectObject"; other words do nothing.
    void ProcAfterMathProperty(const wxString& word, wxString argument, bool force);
    // Red, green and blue in [0, 1] from the shared colour dialog; empty when cancelled.
    std::vector<float> GetColorFromDialog(wxColour colour);
    // The shared file dialog made for opening a file on the page, with its title and filter
    // ("IMAGE" for the image types), opening in the start path's folder with its file name.
    wxFileDialogEX* OpenFilePathDialog(const wxString& message, const wxString& wildcard, const wxFileName& start);
    // The path chosen in that dialog; empty when it was cancelled (or another one is showing).
    wxString ChooseFilePath(const wxString& message, const wxString& wildcard, const wxFileName& start);

    // The clipboard's text, when it offers one; and text put on it.
    static bool ReadClipboardText(wxString& text);
    static void PutClipboardText(const wxString& text);

    // The link text of an object: "SceneObjCtrl::Obj::" and its name.
    static wxString GetStrLinkOf(const wxString& objectName);

    // The page pattern. Disconnect is the page's own (it may clear more before the common
    // steps); the others are shared by every page.
    virtual void Disconnect();
    void OnPinMode(wxCommandEvent& event);
    // The header's drop-down and the selector's choice; pages with drop-downs of their own
    // (told apart by the event's text) override both.
    virtual void OnDropDown(wxCommandEvent& event);
    virtual void OnPopMenu(wxCommandEvent& event);
    void ClearPanels();

    Property_cls* mpCProperty;
    ConfItemSTR_cls mCLinkedObject;
    ConfItemBOOL_cls mCPinned;
    wxStaticText* mpCObjName = nullptr;

    // The concrete page's members of the pattern.
    wxPanelEX* mpCPage = nullptr;
    wxBoxSizer* mpCSizer = nullptr;
    MNumPainBase_cls* mpCMNumPain = nullptr;
    wxArrayString mAstrClosedPanel;
    SelectorPopup_cls mCSelectorPopup;
    // Where the pane goes in the page's sizer: below the header and the page's fixed panels.
    int miPaneSizerIndex = 1;
    bool mbRebuildHeld = false;
    bool mbRefreshHeld = false;

protected:
    // Construction steps shared by the pages: the page window and its list tag, the two link
    // items, the header's handlers.
    void InitPage(wxPanelEX* page);
    void DeclareLinkItems();
    // After the page's widgets are laid out: links to the active object, or empties the page.
    void LinkToActive();
    // Steps of Reconnect before the page's own panels: the page is emptied, the link resolved
    // and a pane made ready. Null when there is no object to show.
    SceneObj_cls* BeginReconnect();
    // Steps after them: the pane lays out its panels and goes in below the header.
    void FinishReconnect();
    // Appends a panel to the pane under the label, remembering its collapsed state.
    void AddPanel(MultiInputPanel_cls* panel, const wxString& label);
    // A box ticked or a choice made in the panel calls the page's fifth hook once the row has
    // written its value, so that the page shows the rows the value calls for at once: the
    // refresh that would show them waits until the program is idle, and a wheel turned before
    // would stop at the page's old end. Registered once per panel.
    static void ShowRowsAtOnce(MultiInputPanel_cls* panel, HookItem_cls* page);
    // The same for every panel of the pane.
    void ShowRowsAtOnce(HookItem_cls* page);
    // Takes a link text and shows it in the header (while a rebuild is held, when it runs: the
    // label measures itself each time it is set).
    void SetLink(const wxString& link, bool countChange, bool showNow = true);
    // Whether a rebuild asked for now waits for the end of a notice batch.
    bool IsHolding() const;
};
