/*
 * Both members do nothing, so constructing and initialising have no effect.
 */
#include "GLSL/clsGLSL.h"

GLSL_cls::GLSL_cls() {}

void GLSL_cls::InitializeFunctions() {}
