#pragma once
#include <wx/window.h>
#include "MYGL/clsGL.h"
#include "GLCANVAS/clsView.h"
#include "WIDGETCTRL/PANEL/clsFactory.h"
