#include "SIMDATA/DRAW/clsVolumeFoRenderDraw.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "SIMDATA/clsVolumeFoRender.h"

void VolumeFoRenderDraw_cls::PrepareTexture(VolumeFoRender_cls& volume, int)
{
    const bool empty = volume.mNumX <= 0 || volume.mNumY <= 0 || volume.mNumZ <= 0 ||
                       (!volume.mpData_ushort && !volume.mpData_uchar);
    // Voxels unchanged since the last upload: the texture stands.
    if (!empty && volume.mTextureID != 0 && volume.mTextureCounter == volume.mPrepareCounter) return;
    volume.ClearTexture();
    if (empty) return;
    GLuint name = 0;
    glGenTextures(1, &name);
    volume.mTextureID = name;
    glBindTexture(GL_TEXTURE_3D, name);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const int x = volume.mNumX;
    const int bytesPerRow = volume.mpData_ushort ? 2 * x : x;
    glPixelStorei(GL_UNPACK_ALIGNMENT, bytesPerRow % 8 == 0 ? 8 : (bytesPerRow % 4 == 0 ? 4 : (bytesPerRow % 2 == 0 ? 2 : 1)));
    if (volume.mpData_ushort)
        glTexImage3D(GL_TEXTURE_3D, 0, GL_LUMINANCE16, x, volume.mNumY, volume.mNumZ, 0, GL_LUMINANCE,
                     GL_UNSIGNED_SHORT, volume.mpData_ushort);
    else
        glTexImage3D(GL_TEXTURE_3D, 0, GL_LUMINANCE, x, volume.mNumY, volume.mNumZ, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                     volume.mpData_uchar);
    volume.mTextureCounter = volume.mPrepareCounter;
    // A volume beyond the GL's largest 3-D texture (or its memory) leaves it empty: nothing
    // is held to count.
    GLint made = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_WIDTH, &made);
    volume.mTextureByte = made > 0 ? (long long)bytesPerRow * volume.mNumY * volume.mNumZ : 0;
}

void VolumeFoRenderDraw_cls::BindTexture(VolumeFoRender_cls& volume, int unit)
{
    if (unit >= 0 && unit <= 4) glActiveTexture(GL_TEXTURE0 + unit);
    glEnable(GL_TEXTURE_3D);
    glBindTexture(GL_TEXTURE_3D, volume.mTextureID);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}
