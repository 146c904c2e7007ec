#include "SCENEOBJ/clsTextObj.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include <string>

#include "CORE/clsMisc.h"
#include "CORE/clsUseGZ.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsTextProp.h"

namespace {

// The bytes in the locale's multibyte encoding; bytes that do not convert are read as UTF-8,
// else as Latin-1, so that no text is refused and no conversion runs past the bytes.
wxString Decode(const std::string& bytes)
{
    if (bytes.empty()) return wxString();
    wxString text(bytes.data(), wxConvLibc, bytes.size());
    if (text.empty()) text = Misc_cls::FromUTF8Text(bytes.data(), bytes.size());
    if (text.empty()) text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    return text;
}

}  // namespace

TextObj_cls::TextObj_cls(ParentObj_cls* parent, wxString name) : SceneObj_cls(parent)
{
    mDrawOrder = 1;
    const wxString tag = "VIEW3D::PROPERTY_OBJECT";
    mCConfList.Add(&mCXRay, "XRay=", "0", tag);
    mCConfList.Add(&mCDepthTest, "DepthTest=", "1", tag);
    mStrClassTag = "TextObj_cls";
    mpCMaterial = new Material_cls(name, "TextObj_cls");
    Initialize(name);
    mpCTextProp = new TextProp_cls(name, "TextProp_cls");
    mLpCAttribute.push_back(mpCTextProp);
    mLpCAttribute.push_back(mpCMaterial);
    SyncConfListTag();
}

TextObj_cls::~TextObj_cls() = default;

bool TextObj_cls::GetStrText(wxString& text)
{
    if (!mpCTextProp->mCTextExternal.GetBodyBOOL()) {
        text = mpCTextProp->mCTextText.GetBodySTR();
        return true;
    }
    const wxString path = mpCTextProp->mCTextPath.GetBodySTR();
    if (path != mstrPathKey) {
        std::string bytes;
        // A text to show, not data: a few MB at most.
        if (!UseGZ_cls::CopyToText(&bytes, path, UseGZ_cls::mscTextMaxBytes)) {
            if (path != mstrUnreadablePath) wxLogWarning(_("The text file cannot be read: %s\n"), UseGZ_cls::GetStrLastError());
            mstrUnreadablePath = path;
            return false;
        }
        mstrUnreadablePath.clear();
        wxString joined = Decode(bytes);
        joined.Replace("\r", "");
        joined.Replace("\n", "");
        mstrPathKey = path;
        mstrFileText = joined;
    }
    text = mstrFileText;
    return true;
}

void TextObj_cls::SerializeMaterial(wxString& text)
{
    mpCMaterial->Serialize(text);
}

bool TextObj_cls::ReadStrLineMaterial(std::wistream& in, wxString head, wxString rest)
{
    return mpCMaterial->ReadStrLine(in, head, rest);
}
