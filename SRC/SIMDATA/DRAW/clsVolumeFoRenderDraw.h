// The GL part of a render-ready volume: its voxels as a 3-D luminance texture (16-bit or
// 8-bit), uploaded again only after the voxels were rebuilt (into the same texture while
// their sizes and width stay), and its binding for drawing. GUI thread, with a GL context
// current. Filtering and wrapping are the volume box's, set when it binds. It also finds out
// how the GL keeps such textures, which the model weighs stacks by.
#pragma once

class VolumeFoRender_cls;
struct VolumeTextureShape_cls;

class VolumeFoRenderDraw_cls {
public:
    static void PrepareTexture(VolumeFoRender_cls& volume, int unit);
    // Unit 0..4 (others: the active unit), 3-D texturing on, the texture bound.
    static void BindTexture(VolumeFoRender_cls& volume, int unit);
    // Asks the current context how it keeps volume textures: its largest 3-D texture, the
    // bytes it keeps a voxel of each sample width and the largest texture it accepts, by proxy
    // textures (nothing is made). Nothing without a context.
    static void ReadTextureShape();
    // What ReadTextureShape found; false before it has. Any thread.
    static bool GetTextureShape(VolumeTextureShape_cls& out);
};
