// Pop-up menus that pick a scene object, a parameter group (of an object, or of one of its
// attributes or data processors), a colour curve or a named text: pages of nine entries with
// "Next", and child menus for entries whose result ends in "::". The choice comes back to the
// owner as a menu command 6072 + k (6071 "Next"), which the owner hands to GetStr.
#pragma once
#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

#include "CORE/clsIdRanges.h"

class wxMenu;
class wxWindow;

enum {
    ID_MENU_SELECTOR_NEXT = ID_MENU_SELECTOR_LIST_FIRST,
    ID_MENU_SELECTOR_FIRST,
    ID_MENU_SELECTOR_LAST = ID_MENU_SELECTOR_LIST_LAST,
};

class SelectorPopup_cls {
public:
    void PopupObjectSelector(wxWindow* parent, wxString key, wxString filter, wxString ownName);
    void PopupObjectSelectorFiltered(wxWindow* parent, std::vector<wxString> classTags, wxString key, wxString ownName);
    void PopupParamGroupSelector(wxWindow* parent);
    void PopupColorCurveSelector(wxWindow* parent);
    void PopupTextSelector(wxWindow* parent);

    wxString GetStr(int id);
    wxString GetStrShort(int id);
    void ClearState();

    void ShowPopupMenu(wxWindow* parent);
    void ConstructMenu(wxMenu* menu);
    void NextMenu();
    void ChildMenu(wxString value);
    void ChildMenuColorCurve(wxString value);
    void NoItem();
    static bool IsDelimiterTail(const wxString& text);

    wxWindow* mpCParent = nullptr;
    wxPoint mPosition = wxPoint(0, 0);
    int mOffset = 0;
    int mDepth = 0;
    int mMode = 0;
    wxString mstrKey;
    wxArrayString mAstrLabel;
    wxArrayString mAstrValue;

    static constexpr int PAGE = 9;

private:
    void Begin(wxWindow* parent, int mode);
    void FillObjects(const std::vector<wxString>& classTags, bool all, const wxString& ownName);
    void PopupAndWait(wxMenu* menu);
};
