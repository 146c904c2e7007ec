// The information page: a read-only text about the linked object's data (its sequence and the
// current frame, or a mesh's counts), below the input panels that choose what the text
// describes. Classes without data show "Empty".
#pragma once
#include "CORE/clsConfListContainer.h"
#include "MAINCANVAS/PROPERTY/clsPropertyBase.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class Particle_cls;
class VolumeBox_cls;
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
    void ConnectParticle(Particle_cls* particle);
    void ConnectVolume(VolumeBox_cls* box);
    // Where a particle ID lies in the current frame, in a message box.
    void OnIDSearch(wxCommandEvent& event);
    // The answer to an ID search: "index:12 ID:4711", or "Not Found" for a negative index.
    static wxString GetStrIDSearch(long long index, long long id);

    // Shows the search's answer; a plain message box with an OK button unless replaced.
    static void (*msfnShowMessage)(const wxString& text, const wxString& title);

    wxStaticText* mpCStaticInfo = nullptr;
    int mnLineNumber = -1;  // no text shown yet: the first one always fits the page

private:
    wxDECLARE_EVENT_TABLE();
};
