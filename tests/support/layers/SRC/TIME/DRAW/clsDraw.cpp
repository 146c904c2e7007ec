#include <GL/gl.h>
#include <wx/dc.h>
#include "MYGL/clsGL.h"
#include "TIME/clsModel.h"
#include "GLCANVAS/clsView.h"
