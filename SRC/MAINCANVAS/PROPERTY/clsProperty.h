// The property window: a header with the type selector, the "View" menu and the split and fold
// buttons, a strip of page icons, and the pages, one shown at a time. It holds no scene state:
// it hands refresh tags to every page, object notifications to the object-bound pages, and
// keeps the shown page in its layout text.
//
// Pages keep their index in the strip's order (render, scene filter, object, material,
// modifier, data process, format, information) whether or not every page is built; the strip
// offers the built ones, and an index naming a page that is not built shows the first built
// page instead.
#pragma once
#include <istream>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfListContainer.h"
#include "CORE/clsIdRanges.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class IconSelector_cls;
class PropertyBase_cls;
class PropertyFormat_cls;
class PropertyInfo_cls;
class PropertyMaterial_cls;
class PropertyModifier_cls;
class PropertyObject_cls;
class PropertyRender_cls;
class PropertyScene_cls;
class TextButton_cls;

enum {
    PROPERTY_PAGE_RENDER = 0,
    PROPERTY_PAGE_SCENE,
    PROPERTY_PAGE_OBJECT,
    PROPERTY_PAGE_MATERIAL,
    PROPERTY_PAGE_MODIFIER,
    PROPERTY_PAGE_DATAPROC,
    PROPERTY_PAGE_FORMAT,
    PROPERTY_PAGE_INFO,
    PROPERTY_PAGE_NUM,
};

enum { ID_BTN_PROPERTY_VIEW = ID_HEADER_MENU_BTN_FIRST };

class Property_cls : public wxPanelEX, public ClassProvider_cls, public ConfListContainer_cls {
public:
    Property_cls(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~Property_cls() override;

    void SetDefault();
    void UpdatePanels(const wxString& tag);
    void ProcAfterMath(const wxString& word, wxString argument, bool force = false);
    // Links every object-bound page to the object, pinned or not.
    void SelectObject(wxString name);
    void Serialize(wxString& out);
    void ReadStrLine(std::wistream& stream, wxString line, wxString tag);
    void HideAndShow();
    // Has the pages that held their rebuild during a notice batch rebuilt when it ends, and
    // the window laid out once then.
    void HoldRebuild();

    void OnSelector(wxCommandEvent& event);
    void OnMenuView(wxCommandEvent& event);

    // The page of an index, or null while that page is not built.
    wxPanelEX* GetPCPage(int index) const;
    PropertyBase_cls* GetPCPageBase(int index) const;
    // The index of the page shown.
    int GetPageIndex() const;
    // Shows the page of the index, clamped to the pages; an index of a page not built
    // shows the first built page.
    void SelectPage(int index);

    ConfItemSTR_cls mCSelector;
    TextButton_cls* mpCView = nullptr;
    IconSelector_cls* mpCIconSelector = nullptr;
    PropertyFormat_cls* mpCFormat = nullptr;
    PropertyInfo_cls* mpCInfo = nullptr;
    PropertyMaterial_cls* mpCMaterial = nullptr;
    PropertyObject_cls* mpCObject = nullptr;
    PropertyRender_cls* mpCRender = nullptr;
    PropertyScene_cls* mpCScene = nullptr;
    PropertyModifier_cls* mpCModifier = nullptr;
    PropertyModifier_cls* mpCDataProc = nullptr;

    static const char* const msPageName[PROPERTY_PAGE_NUM];
    static const char* const msPageArt[PROPERTY_PAGE_NUM];

private:
    template <class Page>
    Page* AddPage(int index, Page* page);
    // The window laid out again after its pages changed.
    void LayoutPages();
    void RebuildHeldPages();

    wxPanelEX* mpCPage[PROPERTY_PAGE_NUM] = {};
    wxWindow* mpCPageHolder = nullptr;  // the parent of the pages not shown
    PropertyBase_cls* mpCPageBase[PROPERTY_PAGE_NUM] = {};
    std::vector<int> mViPageOfCell;  // the page index of each icon of the strip

    wxDECLARE_EVENT_TABLE();
};
