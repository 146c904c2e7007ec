// The information page: a read-only text about the linked object's data (its sequence and the
// current frame, or a mesh's counts), below the input panels that choose what the text
// describes. Classes without data show "Empty".
#pragma once
#include "CORE/clsConfListContainer.h"
#include "MAINCANVAS/PROPERTY/clsPropertyBase.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class wxStaticText;

class PropertyInfo_cls : public wxPanelEX, public PropertyBase_cls, public ConfListContainer_cls {
public:
    PropertyInfo_cls(Property_cls* owner, int id, const wxPoint& pos, const wxSize& size, long style);
    ~PropertyInfo_cls() override;

    void SetToDefaultParam();
    void Disconnect() override;
    void Reconnect() override;
    void UpdatePanels(const wxString& tag) override;
    // The text for the object's class.
    static wxString GetStrInfoOf(SceneObj_cls* object);
    // Fits the page's height when the text's number of lines changed.
    void CheckLineNumber(const wxString& text);

    wxStaticText* mpCStaticInfo = nullptr;
    int mnLineNumber = -1;  // no text shown yet: the first one always fits the page
};
