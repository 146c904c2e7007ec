#include "GRAPHIC/clsImageOutput.h"

ImageOutput_cls::ImageOutput_cls()
{
    SetToDefaultParam();
}

void ImageOutput_cls::SetToDefaultParam()
{
    ConfItemList_cls& list = mCConfList;
    list.Clear();
    list.SetTag("ImageOutput");
    list.Add(&mCImageType, "ImageType=", "0", "PropertyRender");
    list.Add(&mCImageAlpha, "ImageAlpha=", "0", "PropertyRender");
    list.Add(&mCStereoOutput, "StereoOutput=", "0", "PropertyRender");
    list.Add(&mCFileFormat, "FileFormat=", "preview.png", "PropertyRender");
    list.Add(&mCWidth, "Width=", "640", "VIEW3D::PropertyRender");
    list.Add(&mCHeight, "Height=", "360", "VIEW3D::PropertyRender");
    list.Add(&mCSizeType, "SizeType=", "1", "VIEW3D::PropertyRender");
    list.Add(&mCSizeIndex, "SizeIndex=", "6", "VIEW3D::PropertyRender");
    list.Add(&mCRenderFromIn, "RenderFromIn=", "1", "VIEW3D::PropertyRender");
    mCFileFormat.mbPath = true;
}

wxSize ImageOutput_cls::GetSize()
{
    return wxSize((int)mCWidth.GetBodyINT(), (int)mCHeight.GetBodyINT());
}

double ImageOutput_cls::GetAspectRatioWonH()
{
    double w = mCWidth.GetBodyDOUBLE(), h = mCHeight.GetBodyDOUBLE();
    // Cameras take their horizontal angle from this; a zero height must not make it infinite.
    if (!(w > 0) || !(h > 0)) return 1.0;
    return w / h;
}
