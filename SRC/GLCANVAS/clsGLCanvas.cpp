#include "GLCANVAS/clsGLCanvas.h"

GLCanvas_cls::GLCanvas_cls(wxWindow* parent, const wxGLAttributes& attributes)
    : wxGLCanvas(parent, attributes, wxID_ANY)
{
}
