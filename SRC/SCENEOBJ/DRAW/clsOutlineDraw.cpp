/*
 * Draws a caller-supplied shape as lines in one colour. GetSelectionColor picks that colour, and
 * Draw wraps the callback in line mode, polygon offset and the material's line program, then
 * restores fill mode afterwards.
 */
#include "SCENEOBJ/DRAW/clsOutlineDraw.h"

#include <GL/gl.h>

#include "CORE/clsClassProvider.h"
#include "SCENEOBJ/DRAW/clsMaterialDraw.h"
#include "SCENEOBJ/clsMaterial.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

std::vector<float> OutlineDraw_cls::GetSelectionColor(int status)
{
    ColorProvider_cls* colours = ClassProvider_cls::GetPCColorProvider();
    // Without a colour provider the outline falls back to opaque white.
    if (!colours) return {1, 1, 1, 1};
    return colours->GetVGLColor(status == 1 ? "Selected" : "Active", true);
}

void OutlineDraw_cls::Draw(Material_cls& material, std::vector<float> colour, int sampleIndex, bool offset,
                           const std::function<void()>& draw)
{
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // A colour with fewer than four parts is padded with 1 so that index 3 exists, e.g. {1,0,0}
    // becomes {1,0,0,1} before its alpha is overwritten.
    colour.resize(4, 1.0f);
    colour[3] = material.GetAlpha();
    glColor4fv(colour.data());
    glEnable(GL_POLYGON_OFFSET_LINE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    if (offset) glPolygonOffset(30.0f, 30.0f);
    MaterialDraw_cls::BeginLineShader(material, sampleIndex);
    draw();
    MaterialDraw_cls::EndLineShader(material);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_POLYGON_OFFSET_LINE);
}
