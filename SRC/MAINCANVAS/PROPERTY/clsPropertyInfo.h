// The information page: a read-only text about the linked object's data (its sequence and the
// current frame, or a mesh's counts), below the input panels that choose what the text
// describes. Classes without data show "Empty". The text is wrapped to the page's width, so that
// a long line (a path, a read's reason) is read whole in a narrow window.
#pragma once
#include <functional>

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
    // The text with every line no wider than `width` as `measure` gives widths: a wider line
    // breaks after a space or a '/', and a piece wider than a line alone between characters.
    // Only line feeds are added (spaces stay at the ends of the lines they close).
    static wxString GetStrWrapped(const wxString& text, int width, const std::function<int(const wxString&)>& measure);

    // Shows the search's answer; a plain message box with an OK button unless replaced.
    static void (*msfnShowMessage)(const wxString& text, const wxString& title);

    wxStaticText* mpCStaticInfo = nullptr;
    wxString mStrInfo;      // the text shown, as the object gives it (before it is wrapped)
    int mnLineNumber = -1;  // no text shown yet: the first one always fits the page

private:
    // Shows mStrInfo wrapped to the page's width (unwrapped while the page is not shown);
    // touches the widget only when that changes it.
    void ShowInfo();
    // The width the text wraps to: the page's, within the property window's; 0 while hidden.
    int GetWrapWidth() const;
    // A new width (of the page or of the property window), or the page shown again, wraps the
    // text anew.
    void OnSize(wxSizeEvent& event);
    void OnShow(wxShowEvent& event);

    int mnWrapWidth = -1;  // the page width the text was last wrapped to
    bool mbWrapping = false;

    wxDECLARE_EVENT_TABLE();
};
