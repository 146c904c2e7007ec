/*
 * Registers each interface and 3D-view colour as a configuration item with a key such as "Active="
 * and a default "R G B" text, then answers colour requests by name. Lookups drop the "=" signs
 * from stored keys before comparing, so "Active" finds "Active=". A found item's integer array
 * becomes a wxColour, which the GL, window and device-context helpers turn into their own calls.
 * SetColourCommand checks a typed value, writes it into the item and records the serialised item
 * before and after as an undo pair.
 */
#include "WIDGETCTRL/WX/clsColorProvider.h"

#include <GL/gl.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/window.h>

#include "TIME/clsUndoManager.h"

ColorProvider_cls::ColorProvider_cls()
{
    SetToDefault();
}

void ColorProvider_cls::SetToDefault()
{
    ConfItemList_cls& list = mCConfList;
    // Clearing first makes a second call rebuild the items instead of adding a second copy of each
    // key.
    list.Clear();
    list.SetTag("ColorProvider");
    list.Add(&mCGuideObject, "GuideObject=", "51 179 51", "");
    list.Add(&mCActive, "Active=", "242 196 9", "");
    list.Add(&mCSelected, "Selected=", "0 128 255", "");
    list.Add(&mCTextActive, "TextActive=", "250 236 188", "");
    list.Add(&mCTextSelected, "TextSelected=", "209 226 242", "");
    list.Add(&mCText, "Text=", "0 0 0", "");
    list.Add(&mCTextWeak, "TextWeak=", "128 128 128", "");
    list.Add(&mCError, "Error=", "255 128 128", "");
    list.Add(&mCWarning, "Warning=", "255 255 192", "");
    list.Add(&mCBasePanel, "BasePanel=", "216 216 216", "");
    list.Add(&mCEditPanel, "EditPanel=", "196 196 196", "");
    list.Add(&mCBarPanel, "BarPanel=", "240 240 240", "");
    list.Add(&mCTextPanel, "TextPanel=", "255 255 255", "");
    list.Add(&mCGLBG, "GLBG=", "0 0 51", "VIEW3D::PROPERTY_RENDER");
    list.Add(&mCMaskBG, "MaskBG=", "0 0 0", "VIEW3D::PROPERTY_RENDER");
    list.Add(&mCGLGrid, "GLGrid=", "128 128 128", "");
    list.Add(&mCClrX, "ClrX=", "255 244 244", "");
    list.Add(&mCClrY, "ClrY=", "244 255 244", "");
    list.Add(&mCClrZ, "ClrZ=", "244 244 255", "");
    // This is the one item that is not an integer array.
    list.Add(&mCGLBGAlphaType, "GLBGAlphaType=", "0", "VIEW3D::PROPERTY_RENDER");
}

// A key read without its "=" signs, compared in place: the window asks for colours every frame.
static bool IsKeyOfName(const wxString& key, const wxString& name)
{
    // Skips every "=" in the key and matches the rest against name character by character.
    // "Active=" matches "Active". "Act=" fails against "Active" because j stops at 3, not 6, and
    // "Active=" fails against "Act" once j passes the name's end.
    const wchar_t* k = key.wc_str();
    const wchar_t* n = name.wc_str();
    const size_t keyLength = key.length(), nameLength = name.length();
    size_t j = 0;
    for (size_t i = 0; i < keyLength; ++i) {
        if (k[i] == L'=') continue;
        if (j >= nameLength || n[j] != k[i]) return false;
        ++j;
    }
    return j == nameLength;
}

ConfItem_cls* ColorProvider_cls::FindItem(const wxString& name)
{
    // The first match wins, in the order SetToDefault added the items.
    for (ConfItem_cls* item : mCConfList.mVpCItem)
        if (IsKeyOfName(item->mstrKey, name)) return item;
    return nullptr;
}

wxColour ColorProvider_cls::GetColor(wxString name)
{
    // These two names are answered before any item lookup, so no item can change them.
    if (name == L"Null") return wxNullColour;
    if (name == L"Black") return wxColour(0, 0, 0);
    ConfItem_cls* item = FindItem(name);
    if (!item) return wxColour(128, 128, 128);
    // Missing channels read as 0; each channel keeps its low eight bits.
    std::vector<int> v = item->GetBodyINTARRAY();
    v.resize(3, 0);
    // Masking keeps the low byte: a stored 300 reads as 44.
    return wxColour((unsigned char)(v[0] & 0xFF), (unsigned char)(v[1] & 0xFF), (unsigned char)(v[2] & 0xFF), 255);
}

std::vector<float> ColorProvider_cls::GetVGLColor(wxString name, bool alpha)
{
    wxColour c = GetColor(name);
    std::vector<float> out(3, 0.0f);
    if (c.IsOk()) {
        out[0] = c.Red() / 255.0f;
        out[1] = c.Green() / 255.0f;
        out[2] = c.Blue() / 255.0f;
    }
    if (alpha) out.push_back(1.0f);
    return out;
}

void ColorProvider_cls::SetGLColor(wxString name, bool alpha)
{
    std::vector<float> c = GetVGLColor(name, alpha);
    // The vector holds four floats only when alpha is set, as glColor4fv needs; otherwise it holds
    // three, for glColor3fv.
    if (alpha)
        glColor4fv(c.data());
    else
        glColor3fv(c.data());
}

void ColorProvider_cls::SetGLClearColor(wxString name, bool opaque, float alpha)
{
    std::vector<float> c = GetVGLColor(name, false);
    // When opaque is set, the alpha argument is ignored and 1 is used.
    glClearColor(c[0], c[1], c[2], opaque ? 1.0f : alpha);
}

void ColorProvider_cls::SetBGColor(wxWindow* window, wxString name)
{
    if (!window) return;
    wxColour c = GetColor(name);
    // An unchanged colour returns early, so repeated calls cause no repaint.
    if (window->GetBackgroundColour() == c) return;
    window->SetBackgroundColour(c);
    window->Refresh(true);
}

void ColorProvider_cls::SetBGColorDC(wxDC& dc, wxString name)
{
    dc.SetBackground(wxBrush(GetColor(name), wxBRUSHSTYLE_SOLID));
}

void ColorProvider_cls::SetTextColorDC(wxDC& dc, bool selected)
{
    dc.SetTextForeground(GetColor(selected ? "Selected" : "Text"));
}

void ColorProvider_cls::SetTextColorWeakDC(wxDC& dc)
{
    dc.SetTextForeground(GetColor("TextWeak"));
}

wxColour ColorProvider_cls::AlphaBlend(wxColour base, wxColour over, double a)
{
    double o[3] = {(double)over.Red(), (double)over.Green(), (double)over.Blue()};
    // A weight above 1 first scales over by it, truncating each channel, and then blends fully
    // toward the scaled colour. With a = 1.5 and a red of 200 the channel becomes 300, and the
    // clamp below turns it into 255.
    if (a > 1.0) {
        for (double& c : o) c = (double)(int)(c * a);
        a = 1.0;
    }
    const double b[3] = {(double)base.Red(), (double)base.Green(), (double)base.Blue()};
    unsigned char r[3];
    for (int i = 0; i < 3; ++i) {
        // Linear mix per channel, truncated and then clamped to 0 to 255. Base 0, over 200 and a =
        // 0.25 give 50; a negative weight can push a channel outside the range before the clamp.
        int v = (int)(b[i] * (1.0 - a) + o[i] * a);
        r[i] = (unsigned char)(v > 255 ? 255 : (v < 0 ? 0 : v));
    }
    return wxColour(r[0], r[1], r[2], 255);
}

bool ColorProvider_cls::ParseColourText(const wxString& text, wxString& out)
{
    wxString t = text;
    t.Trim(true).Trim(false);
    int values[3];
    int n = 0;
    size_t i = 0;
    // Each pass reads one number of one to three digits and the blanks after it. "12  34\t56"
    // gives "12 34 56". "12,34,56" fails because a comma follows 12 with no blank, "0012" fails on
    // its fourth digit, and an empty or blank text fails with n at 0.
    while (i < t.length()) {
        if (n == 3) return false;  // a fourth token
        int v = 0, digits = 0;
        while (i < t.length() && t[i] >= '0' && t[i] <= '9') {
            v = v * 10 + (int)(t[i] - '0');
            if (++digits > 3) return false;
            ++i;
        }
        if (digits == 0 || v > 255) return false;
        values[n++] = v;
        // Only blanks separate the numbers: no line breaks, commas or further text.
        size_t blanks = 0;
        while (i < t.length() && (t[i] == ' ' || t[i] == '\t')) {
            ++i;
            ++blanks;
        }
        if (i < t.length() && blanks == 0) return false;
    }
    if (n != 3) return false;
    out = wxString::Format("%d %d %d", values[0], values[1], values[2]);
    return true;
}

bool ColorProvider_cls::SetColourCommand(wxString name, wxString value)
{
    ConfItem_cls* item = FindItem(name);
    // Only integer-array items take a colour text.
    if (!item || item->mType != CONFITEM_INTARRAY) return false;
    wxString safe;
    if (!ParseColourText(value, safe)) return false;

    wxString before;
    // Serialising before and after gives the undo pair. It also catches a value that changes
    // nothing, such as "0 0 0" typed over black, in which case nothing is recorded.
    item->SerializeSingleItem(before);
    item->SetBodyFromData(safe);
    wxString after;
    item->SerializeSingleItem(after);
    if (before == after) return false;

    UndoManager_cls* undo = GetPCUndo();
    if (!undo) return false;
    undo->PushCommandPair(before, after);
    undo->Skip();
    return true;
}
