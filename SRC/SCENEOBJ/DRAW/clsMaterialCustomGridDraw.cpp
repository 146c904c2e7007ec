/*
 * Sets the current GL colour of a custom grid from its "Emission" and "AlphaFactor" groups at time
 * t.
 */
#include "SCENEOBJ/DRAW/clsMaterialCustomGridDraw.h"

#include <GL/gl.h>

#include <vector>

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsMaterialCustomGrid.h"

void MaterialCustomGridDraw_cls::SetGLColor(MaterialCustomGrid_cls& material, double t, bool useAlpha)
{
    std::vector<double> rgb, alpha;
    if (ParamGroup_cls* g = material.GetPCParamGroup("Emission")) rgb = g->GetVInterpolatedValue(t, true, nullptr, false);
    if (ParamGroup_cls* g = material.GetPCParamGroup("AlphaFactor")) alpha = g->GetVInterpolatedValue(t, true, nullptr, false);
    // A missing or short Emission is padded with zeros, so no group means black. Alpha is 1 unless
    // it is asked for and present.
    rgb.resize(3, 0.0);
    const double a = (useAlpha && !alpha.empty()) ? alpha[0] : 1.0;
    glColor4f((float)rgb[0], (float)rgb[1], (float)rgb[2], (float)a);
}
