// The OpenGL canvas of a 3D view. For now it only carries what frame buffers need of it: the
// buffer that is current on it, so that nested buffers give the outer one back when they end.
#pragma once
#include <wx/glcanvas.h>

class FBO_cls;

class GLCanvas_cls : public wxGLCanvas {
public:
    GLCanvas_cls(wxWindow* parent, const wxGLAttributes& attributes);

    // The frame buffer current on this canvas; null when drawing goes to the window. Written
    // only by FBO_cls::Begin, End and ClearFBO.
    FBO_cls* mpCFBOCurrent = nullptr;

    // While set, the canvases skip their drag handling (a dialog has just closed over them).
    static bool msbLockDragging;
};
