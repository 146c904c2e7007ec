// Every named colour of the interface and of the 3D views, kept as configuration items of the
// list "ColorProvider": written into every project, read back with it, and changed with undo.
#pragma once
#include <wx/colour.h>
#include <wx/string.h>

#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfListContainer.h"

class wxDC;
class wxWindow;

class ColorProvider_cls : public ConfListContainer_cls, public ClassProvider_cls {
public:
    ColorProvider_cls();

    void SetToDefault();

    // "Null" gives the null colour, "Black" black, an item's name (its key without "=") its
    // value, anything else grey.
    wxColour GetColor(wxString name);
    // Red, green, blue in 0 to 1, and 1 when alpha is asked for; "Null" reads as black.
    std::vector<float> GetVGLColor(wxString name, bool alpha);
    void SetGLColor(wxString name, bool alpha);
    void SetGLClearColor(wxString name, bool opaque, float alpha);
    void SetBGColor(wxWindow* window, wxString name);
    void SetBGColorDC(wxDC& dc, wxString name);
    void SetTextColorDC(wxDC& dc, bool selected);
    void SetTextColorWeakDC(wxDC& dc);
    static wxColour AlphaBlend(wxColour base, wxColour over, double a);

    // Changes one colour as an undoable command pair, marked as done. The value must be three
    // integers from 0 to 255 separated by blanks (typed, picked or pasted); anything else is
    // refused. Returns whether a command was recorded.
    bool SetColourCommand(wxString name, wxString value);
    // The safe reading of a colour text: exactly three integers 0 to 255 between blanks,
    // written back as "r g b". False, with `out` untouched, for anything else.
    static bool ParseColourText(const wxString& text, wxString& out);

    ConfItemINTARRAY_cls mCGuideObject;
    ConfItemINTARRAY_cls mCActive;
    ConfItemINTARRAY_cls mCSelected;
    ConfItemINTARRAY_cls mCTextActive;
    ConfItemINTARRAY_cls mCTextSelected;
    ConfItemINTARRAY_cls mCText;
    ConfItemINTARRAY_cls mCTextWeak;
    ConfItemINTARRAY_cls mCError;
    ConfItemINTARRAY_cls mCWarning;
    ConfItemINTARRAY_cls mCBasePanel;
    ConfItemINTARRAY_cls mCEditPanel;
    ConfItemINTARRAY_cls mCBarPanel;
    ConfItemINTARRAY_cls mCTextPanel;
    ConfItemINTARRAY_cls mCGLBG;
    ConfItemINTARRAY_cls mCMaskBG;
    ConfItemINTARRAY_cls mCGLGrid;
    ConfItemINTARRAY_cls mCClrX;
    ConfItemINTARRAY_cls mCClrY;
    ConfItemINTARRAY_cls mCClrZ;
    ConfItemUINT_cls mCGLBGAlphaType;

private:
    ConfItem_cls* FindItem(const wxString& name);
};
