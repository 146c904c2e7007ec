#include "SIMDATA/DRAW/clsVolumeFoRenderDraw.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <mutex>

#include "SIMDATA/clsVolumeFoRender.h"

namespace {

// Told once a context exists; read by the weighing on any thread.
std::mutex GVolumeShapeLock;
VolumeTextureShape_cls GCVolumeShape;
bool GbVolumeShapeKnown = false;

// The one format the volume textures are made in: 16-bit samples as 16-bit luminance, 8-bit
// ones as the GL's luminance. `target` may be a proxy.
void UploadVolume(GLenum target, bool ushort, int x, int y, int z, const void* voxels)
{
    if (ushort) glTexImage3D(target, 0, GL_LUMINANCE16, x, y, z, 0, GL_LUMINANCE, GL_UNSIGNED_SHORT, voxels);
    else glTexImage3D(target, 0, GL_LUMINANCE, x, y, z, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, voxels);
}

// Whether the volume's texture (bound by this) is of its sizes and sample width.
bool IsTextureOf(const VolumeFoRender_cls& volume, bool ushort)
{
    if (volume.mTextureID == 0) return false;
    glBindTexture(GL_TEXTURE_3D, volume.mTextureID);
    GLint x = 0, y = 0, z = 0, format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_WIDTH, &x);
    glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_HEIGHT, &y);
    glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_DEPTH, &z);
    glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    return x == volume.mNumX && y == volume.mNumY && z == volume.mNumZ &&
           format == (ushort ? GL_LUMINANCE16 : GL_LUMINANCE);
}

bool ProxyAccepts(bool ushort, int x, int y, int z)
{
    UploadVolume(GL_PROXY_TEXTURE_3D, ushort, x, y, z, nullptr);
    GLint made = 0;
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_3D, 0, GL_TEXTURE_WIDTH, &made);
    return made > 0;
}

}  // namespace

void VolumeFoRenderDraw_cls::ReadTextureShape()
{
    GLint most = 0;
    glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &most);
    if (most <= 0) return;
    VolumeTextureShape_cls shape;
    shape.mMaxSize = most;
    for (bool ushort : {false, true}) {
        const int kind = ushort ? 1 : 0;
        if (ProxyAccepts(ushort, 1, 1, 1)) {
            GLint bits = 0;
            glGetTexLevelParameteriv(GL_PROXY_TEXTURE_3D, 0, GL_TEXTURE_LUMINANCE_SIZE, &bits);
            if (bits > 0) shape.mVoxelByte[kind] = (bits + 7) / 8;
        }
        // Software GL caps a texture's bytes below its largest sizes: the deepest stack of the
        // largest slices it accepts tells the cap.
        int low = 0, high = most;
        while (low < high) {
            const int depth = low + (high - low + 1) / 2;
            if (ProxyAccepts(ushort, most, most, depth)) low = depth;
            else high = depth - 1;
        }
        if (low > 0 && low < most) shape.mMaxByte[kind] = shape.GetLaidOutByte(most, most, low, ushort);
    }
    std::lock_guard<std::mutex> lock(GVolumeShapeLock);
    GCVolumeShape = shape;
    GbVolumeShapeKnown = true;
}

bool VolumeFoRenderDraw_cls::GetTextureShape(VolumeTextureShape_cls& out)
{
    std::lock_guard<std::mutex> lock(GVolumeShapeLock);
    if (GbVolumeShapeKnown) out = GCVolumeShape;
    return GbVolumeShapeKnown;
}

void VolumeFoRenderDraw_cls::PrepareTexture(VolumeFoRender_cls& volume, int)
{
    const bool empty = volume.mNumX <= 0 || volume.mNumY <= 0 || volume.mNumZ <= 0 ||
                       (!volume.mpData_ushort && !volume.mpData_uchar);
    // Voxels unchanged since the last upload: the texture stands.
    if (!empty && volume.mTextureID != 0 && volume.mTextureCounter == volume.mPrepareCounter) return;
    const bool ushort = volume.mpData_ushort != nullptr;
    // New voxels of the texture's sizes and sample width go into it: a texture deleted while
    // it is bound stays with software GL until the next draw, so a new one beside it would
    // hold the volume's texture twice.
    if (empty || !IsTextureOf(volume, ushort)) volume.ClearTexture();
    if (empty) return;
    VolumeTextureShape_cls shape;
    if (!GetTextureShape(shape)) {
        ReadTextureShape();
        GetTextureShape(shape);
    }
    if (volume.mTextureID == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        volume.mTextureID = name;
    }
    glBindTexture(GL_TEXTURE_3D, volume.mTextureID);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Level 0 is all it ever has: no GL reserves a mipmap chain for it.
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAX_LEVEL, 0);
    const int x = volume.mNumX;
    const int bytesPerRow = ushort ? 2 * x : x;
    glPixelStorei(GL_UNPACK_ALIGNMENT, bytesPerRow % 8 == 0 ? 8 : (bytesPerRow % 4 == 0 ? 4 : (bytesPerRow % 2 == 0 ? 2 : 1)));
    UploadVolume(GL_TEXTURE_3D, ushort, x, volume.mNumY, volume.mNumZ,
                 ushort ? (const void*)volume.mpData_ushort : (const void*)volume.mpData_uchar);
    volume.mTextureCounter = volume.mPrepareCounter;
    // A volume beyond the GL's largest 3-D texture (or its memory) leaves it empty: nothing
    // is held to count.
    GLint made = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_WIDTH, &made);
    volume.mTextureByte = made > 0 ? shape.GetLaidOutByte(x, volume.mNumY, volume.mNumZ, ushort) : 0;
}

void VolumeFoRenderDraw_cls::BindTexture(VolumeFoRender_cls& volume, int unit)
{
    if (unit >= 0 && unit <= 4) glActiveTexture(GL_TEXTURE0 + unit);
    glEnable(GL_TEXTURE_3D);
    glBindTexture(GL_TEXTURE_3D, volume.mTextureID);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}
