// A view pose with the mouse steps of navigation: orbit, zoom and wheel zoom.
#pragma once
#include "CORE/clsPosition.h"

class MouseNormalized_cls;

class GLCamera_cls : public PositionAndDirection_cls {
public:
    // Copies position and frame only: pivot, locks and scale stay.
    void CopyPosition(PositionAndDirection_cls& pose);
    // Orbits around the pivot by the normalised move since the previous event.
    bool Gyration(MouseNormalized_cls& mouse, double xFactor, double yFactor);
    // Scales the distance to the pivot by 1 + dY - 0.2 dX.
    bool Zoom(MouseNormalized_cls& mouse);
    // The distance to the pivot times 1 - 0.2 sign.
    bool ZoomWheel(float sign);
};
