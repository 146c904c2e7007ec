// The common part of the objects that draw a wire box around their data (volume boxes,
// isosurfaces); its drawing is DRAW/clsBoxDraw.
#pragma once
#include "CORE/clsClassProvider.h"

class Box_cls : public virtual ClassProvider_cls {};
