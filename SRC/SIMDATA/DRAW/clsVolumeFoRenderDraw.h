// The GL part of a render-ready volume: its voxels as a 3-D luminance texture (16-bit or
// 8-bit), uploaded again only after the voxels were rebuilt, and its binding for drawing. GUI thread, with a GL context
// current. Filtering and wrapping are the volume box's, set when it binds.
#pragma once

class VolumeFoRender_cls;

class VolumeFoRenderDraw_cls {
public:
    static void PrepareTexture(VolumeFoRender_cls& volume, int unit);
    // Unit 0..4 (others: the active unit), 3-D texturing on, the texture bound.
    static void BindTexture(VolumeFoRender_cls& volume, int unit);
};
