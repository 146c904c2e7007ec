/*
 * Keeps a single wxGLContext for all canvases in a static pointer, created on the first
 * SetGLContext call and freed by DeleteSharedContext, and records how much of the canvas shows
 * inside its owner. OnSize refreshes that size while the canvas is shown, and GetWindowSize
 * returns it together with the client size.
 */
#include "GLCANVAS/clsGLCanvasBase.h"

#include <wx/log.h>

wxGLContext* GLCanvasBase_cls::mspCGLContext = nullptr;

wxBEGIN_EVENT_TABLE(GLCanvasBase_cls, wxGLCanvas)
    EVT_SIZE(GLCanvasBase_cls::OnSize)
wxEND_EVENT_TABLE()

GLCanvasBase_cls::GLCanvasBase_cls(wxWindow* owner, int* attributes, long style, wxString name)
    : wxGLCanvas(owner, wxID_ANY, attributes, wxDefaultPosition, wxDefaultSize,
                 style | wxFULL_REPAINT_ON_RESIZE, name),
      mpOwner(owner)
{
}

GLCanvasBase_cls::~GLCanvasBase_cls() = default;

void GLCanvasBase_cls::SetGLContext(bool)
{
    if (!mspCGLContext) {
        // A compatibility context: the drawing uses the fixed pipeline beside its programs.
        wxGLContextAttrs attrs;
        attrs.PlatformDefaults().CompatibilityProfile().OGLVersion(3, 3).EndList();
        // When a 3.3 compatibility context is refused, IsOK fails and a default context takes its
        // place.
        mspCGLContext = new wxGLContext(this, nullptr, &attrs);
        if (!mspCGLContext->IsOK()) {
            delete mspCGLContext;
            mspCGLContext = new wxGLContext(this);
        }
    }
    if (!wxGLCanvasBase::SetCurrent(*mspCGLContext)) {
        wxLogMessage("Set Current Failed");
        wxLogMessage("\n");
    }
}

void GLCanvasBase_cls::DeleteSharedContext()
{
    delete mspCGLContext;
    mspCGLContext = nullptr;
}

void GLCanvasBase_cls::UpdateSize()
{
    const wxRect canvas(GetScreenPosition(), GetSize());
    wxRect owner = canvas;
    if (mpOwner) owner = wxRect(mpOwner->GetScreenPosition(), mpOwner->GetSize());
    // Without an owner this is the whole canvas; a canvas lying outside its owner gives no
    // positive width or height, and the clamps store 0.
    const wxRect visible = canvas.Intersect(owner);
    miVisibleWidth = visible.GetWidth() > 0 ? visible.GetWidth() : 0;
    miVisibleHeight = visible.GetHeight() > 0 ? visible.GetHeight() : 0;
}

void GLCanvasBase_cls::OnSize(wxSizeEvent& event)
{
    if (IsShownOnScreen()) UpdateSize();
    event.Skip();
}

void GLCanvasBase_cls::GetWindowSize(int* visibleW, int* visibleH, int* clientW, int* clientH)
{
    *visibleW = miVisibleWidth;
    *visibleH = miVisibleHeight;
    GetClientSize(clientW, clientH);
}
