#include "GLCANVAS/clsGLCanvas.h"

bool GLCanvas_cls::msbLockDragging = false;

GLCanvas_cls::GLCanvas_cls(wxWindow* parent, const wxGLAttributes& attributes)
    : wxGLCanvas(parent, attributes, wxID_ANY)
{
}
