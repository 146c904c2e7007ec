// What the screen shows of a 3D view's canvas once it has painted.
#pragma once
#include <wx/image.h>

#include "GLCANVAS/clsGLCanvas.h"
#include "WIDGETCTRL/WidgetTestUtil.h"
#include "support/TestUtil.h"

namespace wtest {

// Asks the canvas to paint, waits for the paint and grabs the window.
inline wxImage PaintAndGrab(GLCanvas_cls* canvas)
{
    canvas->RefreshEX();
    hvtest::WaitUntil([&] {
        Pump(20);
        return !canvas->mbRequestRedraw && !canvas->mbPainting;
    });
    Pump(100);
    return Grab(canvas);
}

}  // namespace wtest
