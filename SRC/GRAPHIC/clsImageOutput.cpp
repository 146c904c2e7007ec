#include "GRAPHIC/clsImageOutput.h"

#include <wx/filefn.h>
#include <wx/filename.h>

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
    // Project text may hold any number: an image side outside 1 to msMaxSide would give a
    // negative or wrapped size to every buffer made from it.
    auto side = [](long long v) { return (int)(v < 1 ? 1 : v > msMaxSide ? msMaxSide : v); };
    return wxSize(side(mCWidth.GetBodyINT()), side(mCHeight.GetBodyINT()));
}

double ImageOutput_cls::GetAspectRatioWonH()
{
    double w = mCWidth.GetBodyDOUBLE(), h = mCHeight.GetBodyDOUBLE();
    // Cameras take their horizontal angle from this; a zero height must not make it infinite.
    if (!(w > 0) || !(h > 0)) return 1.0;
    return w / h;
}

wxString ImageOutput_cls::GetModifiedStr(int step, int eye)
{
    return mCFileSequence.GetModifiedStr(step, eye, "");
}

wxFileName ImageOutput_cls::GetAbsolutePath()
{
    wxFileName name(mCFileFormat.GetBodySTR());
    if (!name.IsAbsolute()) name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    return name;
}

bool ImageOutput_cls::DoesOutputDirExist()
{
    return wxDirExists(GetAbsolutePath().GetPath(wxPATH_GET_VOLUME, wxPATH_NATIVE));
}

bool ImageOutput_cls::CheckFileSequence()
{
    if (!DoesOutputDirExist()) return false;
    mCFileSequence.Set(GetAbsolutePath().GetFullPath(), 0, 1);
    return true;
}
