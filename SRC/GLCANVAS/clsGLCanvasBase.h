// The window-system side of a 3D view's GL canvas: the visible part of the canvas inside its
// owner, and the one GL context that every canvas of the program shares.
#pragma once
#include <wx/glcanvas.h>

class GLCanvasBase_cls : public wxGLCanvas {
public:
    // owner: the window that clips the visible size (the 3D view panel).
    GLCanvasBase_cls(wxWindow* owner, int* attributes, long style, wxString name);
    ~GLCanvasBase_cls() override;

    // Makes the shared context current here, creating it on first use; a failure is logged.
    void SetGLContext(bool unused);
    // Measures the part of the canvas that lies inside its owner on screen.
    void UpdateSize();
    void OnSize(wxSizeEvent& event);
    // Visible width and height, then the client width and height.
    void GetWindowSize(int* visibleW, int* visibleH, int* clientW, int* clientH);

    // The context shared by every canvas; deleted only by the registry at shutdown.
    static wxGLContext* mspCGLContext;
    // Deletes the shared context when one was made (the registry's last step).
    static void DeleteSharedContext();

    wxWindow* mpOwner;
    int miVisibleWidth = 0;
    int miVisibleHeight = 0;

private:
    wxDECLARE_EVENT_TABLE();
};

// The GL capability record consulted before a canvas is made; every display qualifies.
class GLAttribute_cls {
public:
    explicit GLAttribute_cls(bool unused) { (void)unused; }
    bool SupportCheck() { return true; }

    wxString mStrName;
    bool mbFlag = false;
};
