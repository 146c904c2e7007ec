/*
 * Sets up a custom grid object. The constructor registers its option items with defaults and makes
 * a grid material before Initialize(name). It pushes that material on the attribute list after
 * Initialize. The label text is built only for the planar kinds. Material syncing, serialising and
 * parsing are all forwarded to the owned material.
 */
#include "SCENEOBJ/clsCustomGrid.h"

#include "SCENEOBJ/clsMaterialCustomGrid.h"

CustomGrid_cls::CustomGrid_cls(ParentObj_cls* parent, wxString name) : SceneObj_cls(parent)
{
    mDrawOrder = 1;
    const wxString tag = "VIEW3D::PROPERTY_OBJECT";
    mCConfList.Add(&mCGridType, "GridType=", "0", tag);
    mCConfList.Add(&mCGridMin, "GridMin=", "-1", tag);
    mCConfList.Add(&mCGridMax, "GridMax=", "1", tag);
    mCConfList.Add(&mCGridNum, "GridNum=", "20", tag);
    mCConfList.Add(&mCGridLineWidth, "GridLineWidth=", "1", tag);
    mCConfList.Add(&mCGridAxis, "GridAxis=", "0", tag);
    mCConfList.Add(&mCGridCoord, "GridCoord=", "0", tag);
    mCConfList.Add(&mCScale3D, "Scale3D=", "0", tag);
    mCConfList.Add(&mCTextFontDesc, "TextFontDesc=", "Arial 24", tag);
    mCConfList.Add(&mCGridTextScale, "GridTextScale=", "0.2", tag);
    mCConfList.Add(&mCXRay, "XRay=", "0", tag);
    mCConfList.Add(&mCDepthTest, "DepthTest=", "1", tag);
    mStrClassTag = "CustomGrid_cls";
    mpCMaterial = new MaterialCustomGrid_cls("Material", GetStrName());
    Initialize(name);
    mLpCAttribute.push_back(mpCMaterial);
    // Tagged with the grid's name at once, so that its option items are found again under the
    // same tag after a rename, a save and a load.
    SyncConfListTag();
}

CustomGrid_cls::~CustomGrid_cls() = default;

wxString CustomGrid_cls::GetStrLabelText()
{
    const long long k = mCGridType.GetBodyINT();
    // Types 3 to 6 (circular and cubic) and any value outside 0-2 get an empty label. This also
    // keeps k inside the two three-entry tables below.
    if (k < 0 || k > 2) return wxString();
    wxString text;
    // Each planar kind lists the two axes of its plane, negative before positive. For example, k =
    // 1 is the XZ plane, so it gives "-X +X -Z +Z" on four lines.
    static const char* const axes[3] = {"-X\n+X\n-Y\n+Y\n", "-X\n+X\n-Z\n+Z\n", "-Y\n+Y\n-Z\n+Z\n"};
    if (mCGridAxis.GetBodyBOOL()) text += axes[k];
    if (mCGridCoord.GetBodyBOOL()) {
        static const char* const formats[3] = {"(%+g, %+g, 0)\n", "(%+g, 0, %+g)\n", "(0, %+g, %+g)\n"};
        const double lo = (float)mCGridMin.GetBodyDOUBLE(), hi = (float)mCGridMax.GetBodyDOUBLE();
        // Corners go lo-lo, hi-lo, lo-hi, hi-hi, and %+g signs each value. With the defaults -1
        // and 1 and k = 0, the first line is "(-1, -1, 0)" and the last is "(+1, +1, 0)".
        const double corners[4][2] = {{lo, lo}, {hi, lo}, {lo, hi}, {hi, hi}};
        for (const auto& c : corners) text += wxString::Format(formats[k], c[0], c[1]);
    }
    return text;
}

void CustomGrid_cls::SetMaterialInfo()
{
    mpCMaterial->SetMaterialInfo();
}

void CustomGrid_cls::SyncMaterialCustomGrid()
{
    // The grid's name is passed so that the material writes its keys addressed through this
    // object.
    mpCMaterial->SyncMaterialCustomGrid(GetStrName());
}

void CustomGrid_cls::SerializeMaterial(wxString& text)
{
    mpCMaterial->Serialize(text);
}

bool CustomGrid_cls::ReadStrLineMaterial(std::wistream& in, wxString head, wxString rest)
{
    return mpCMaterial->ReadStrLine(in, head, rest);
}
