// A wxObject that carries one text, given as the user data of an event binding so that the
// handler can tell which value it serves.
#pragma once
#include <wx/object.h>
#include <wx/string.h>

class ContainerObject_cls : public wxObject {
public:
    explicit ContainerObject_cls(wxString text) : mstrText(text) {}
    ~ContainerObject_cls() override {}

    wxString mstrText;
};
