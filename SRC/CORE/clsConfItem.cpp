#include "CORE/clsConfItem.h"

#include <wx/arrstr.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cwchar>

#include "CORE/clsClassProvider.h"
#include "CORE/clsNumberText.h"
#include "CORE/clsFilePreference.h"
#include "CORE/clsMisc.h"
#include "CORE/clsUndoSink.h"

// ---------------------------------------------------------------------------------------------
// Value text escaping of item lines. A newline is written as backslash + 'n'. A backslash is
// doubled only where it would otherwise be read as part of an escape (before 'n', before
// another backslash or before a newline), so values without backslashes keep their old form
// and a literal backslash + 'n' (a Lua string, a Windows path) survives a write and a read.

// Appends the body as an item line carries it. Most bodies need no escape: they are appended
// as they stand, without a copy (every item of a saved project passes here).
static void AppendEncoded(wxString& out, const wxString& body)
{
    if (body.find_first_of(wxS("\\\n")) == wxString::npos) {
        out += body;
        return;
    }
    out.reserve(out.length() + body.length() + 8);
    for (wxString::const_iterator it = body.begin(); it != body.end(); ++it) {
        wxUniChar c = *it;
        if (c == '\n') {
            out += wxS("\\n");
        } else if (c == '\\') {
            wxString::const_iterator next = it + 1;
            bool escape = next != body.end() && (*next == 'n' || *next == '\\' || *next == '\n');
            out += escape ? wxS("\\\\") : wxS("\\");
        } else {
            out += c;
        }
    }
}

static wxString DecodeValue(const wxString& text)
{
    if (text.find('\\') == wxString::npos) return text;
    wxString out;
    out.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        wxUniChar c = *it;
        wxString::const_iterator next = it + 1;
        if (c == '\\' && next != text.end() && (*next == 'n' || *next == '\\')) {
            out += (*next == 'n') ? wxUniChar('\n') : wxUniChar('\\');
            ++it;
        } else {
            out += c;
        }
    }
    return out;
}

// Numbers are parsed and printed in the C locale whatever locale the program runs in, so that
// project text stays the same everywhere.
static double ToDouble(const wxString& text)
{
    return NumberText_cls::ToDouble(text);
}

static long long ToLongLong(const wxString& text)
{
    return NumberText_cls::ToLongLong(text);
}

static wxString FromDoubleG(double value)
{
    return wxString::FromCDouble(value);
}

static wxString FromDoubleF(double value)
{
    return wxString::FromCDouble(value, 6);
}

// Splits at single spaces; an empty text gives no tokens.
static std::vector<wxString> SplitAtSpaces(const wxString& body)
{
    std::vector<wxString> tokens;
    if (body.empty()) return tokens;
    size_t start = 0;
    for (;;) {
        size_t pos = body.find(' ', start);
        if (pos == wxString::npos) {
            tokens.push_back(body.substr(start));
            break;
        }
        tokens.push_back(body.substr(start, pos - start));
        start = pos + 1;
    }
    return tokens;
}

template <class T, class F>
static wxString JoinWithSpaces(const std::vector<T>& values, F format)
{
    wxString out;
    for (size_t i = 0; i < values.size(); i++) {
        if (i) out += ' ';
        out += format(values[i]);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// ConfItemBase_cls

wxString ConfItemBase_cls::GetStrEncoded(const wxString& body)
{
    wxString out;
    AppendEncoded(out, body);
    return out;
}

long long ConfItemBase_cls::GetBodyINT() const
{
    // Switches are read at every evaluation of every parameter: a single digit needs no parse.
    if (mstrBody.length() == 1) {
        const wxUniChar c = mstrBody[0];
        if (c >= '0' && c <= '9') return (long long)(c.GetValue() - '0');
    }
    return ToLongLong(mstrBody);
}

double ConfItemBase_cls::GetBodyDOUBLE() const
{
    return ToDouble(mstrBody);
}

wxString ConfItemBase_cls::GetBodySTRShortString() const
{
    return FromDoubleG(GetBodyDOUBLE());
}

std::vector<int> ConfItemBase_cls::GetBodyINTARRAY() const
{
    std::vector<int> values;
    for (const wxString& t : SplitAtSpaces(mstrBody)) values.push_back((int)ToLongLong(t));
    return values;
}

std::vector<float> ConfItemBase_cls::GetBodyFLOATARRAY() const
{
    std::vector<float> values;
    for (const wxString& t : SplitAtSpaces(mstrBody)) values.push_back((float)ToDouble(t));
    return values;
}

std::vector<bool> ConfItemBase_cls::GetBodyBOOLARRAY() const
{
    std::vector<bool> values;
    for (const wxString& t : SplitAtSpaces(mstrBody)) values.push_back(ToLongLong(t) != 0);
    return values;
}

ColorRGBA_cls ConfItemBase_cls::GetBodyWXColor() const
{
    std::vector<float> v = GetBodyFLOATARRAY();
    if (v.size() < 3) return ColorRGBA_cls(0, 0, 0, 255);
    auto channel = [](float f) {
        double c = (double)f * 255.0;
        // Out-of-range values are clamped so that the conversion stays defined.
        if (!(c > 0.0)) return (unsigned char)0;
        if (c >= 255.0) return (unsigned char)255;
        return (unsigned char)(int)c;
    };
    return ColorRGBA_cls(channel(v[0]), channel(v[1]), channel(v[2]), 255);
}

void ConfItemBase_cls::SetBodyFromData(const wxString& text)
{
    mstrBody = text;
    mProcCounter++;
}

void ConfItemBase_cls::SetBodyFromData(long long value)
{
    SetBodyFromData(wxString::Format("%lld", value));
}

void ConfItemBase_cls::SetBodyFromData(float value)
{
    SetBodyFromData(FromDoubleF(value));
}

void ConfItemBase_cls::SetBodyFromData(double value)
{
    SetBodyFromData(FromDoubleG(value));
}

void ConfItemBase_cls::SetBodyFromDataBOOL(bool value)
{
    SetBodyFromData(wxString(value ? "1" : "0"));
}

void ConfItemBase_cls::SetBodyFromData(const std::vector<int>& values)
{
    SetBodyFromData(JoinWithSpaces(values, [](int v) { return wxString::Format("%d", v); }));
}

void ConfItemBase_cls::SetBodyFromData(const std::vector<bool>& values)
{
    SetBodyFromData(JoinWithSpaces(values, [](bool v) { return wxString(v ? "1" : "0"); }));
}

void ConfItemBase_cls::SetBodyFromData(const std::vector<float>& values)
{
    SetBodyFromData(JoinWithSpaces(values, [](float v) { return FromDoubleF(v); }));
}

void ConfItemBase_cls::Serialize(wxString& out)
{
    // Every item is a ConfItem_cls; the code names its class.
    if (mType == CONFITEM_STR) {
        static_cast<ConfItemSTR_cls*>(this)->Serialize(out);
    } else if (mType == CONFITEM_STRINGARRAY) {
        static_cast<ConfItemSTRINGARRAY_cls*>(this)->Serialize(out);
    } else {
        out += mstrKey;
        AppendEncoded(out, mstrBody);
        out += '\n';
    }
}

void ConfItemBase_cls::SerializeSingleItem(wxString& out)
{
    out += "ConfItemList::Begin::";
    if (mpstrParentListTag) out += *mpstrParentListTag;
    out += '\n';
    Serialize(out);
    out += "ConfItemList::End";
}

void ConfItemBase_cls::PushCommandPair(wxString value)
{
    // An edit a project line could not carry back is refused before anything changes.
    if (mType == CONFITEM_STR && static_cast<ConfItemSTR_cls*>(this)->IsRefusedAsTooLong(value)) return;
    wxString undoText;
    SerializeSingleItem(undoText);
    mstrBody = value;
    mProcCounter++;
    wxString doText;
    SerializeSingleItem(doText);

    // Executing the do text reads the line once more through the owning list, which also
    // refreshes the item's panels.
    UndoSink_cls* undo = ClassProvider_cls::GetPCUndoSink();
    if (!undo) return;
    undo->PushCommandPairAndDo(undoText, doText);
}

// ---------------------------------------------------------------------------------------------
// ConfItem_cls

ConfItem_cls::ConfItem_cls(int type)
{
    static const ConfSharedText_cls keyNone(L"NONE");  // looked up once, not per item
    mstrKey = keyNone;
    mstrBody = L"NONE";
    mType = type;
}

ConfItem_cls::ConfItem_cls(int type, const ConfSharedText_cls& key, const wxString& value)
{
    mstrKey = key;
    mstrBody = value.empty() ? wxString(L"NONE") : value;
    mType = type;
}

void ConfItem_cls::SetItem(const ConfSharedText_cls& key, const wxString& value)
{
    mstrKey = key;
    if (!value.empty()) mstrBody = value;
}

// Where the body starts when the line, its leading white space left out (as Trim(false) leaves
// it out), begins with the key; npos otherwise. Compares in place: a list offers every line to
// each of its items, and a copy per item would make reading cost grow with the list.
static size_t BodyStartAfterKey(const wxString& line, const wxString& key)
{
    const wchar_t* p = line.wc_str();
    const size_t n = line.length();
    size_t i = 0;
    while (i < n && (p[i] == L' ' || (p[i] >= L'\t' && p[i] <= L'\r'))) ++i;
    const size_t k = key.length();
    if (n - i < k) return wxString::npos;
    // Keys are short and most differ in their first characters: a plain loop beats wmemcmp.
    const wchar_t* q = key.wc_str();
    for (size_t j = 0; j < k; ++j)
        if (p[i + j] != q[j]) return wxString::npos;
    return i + k;
}

bool ConfItem_cls::ReadStrLineGeneric(const wxString& line, bool decode, const ConfItemSTR_cls* capped)
{
    const size_t start = BodyStartAfterKey(line, mstrKey);
    if (start == wxString::npos) return false;
    wxString body = line.Mid(start);
    if (decode) body = DecodeValue(body);
    // The line was the item's all the same: no other item of the list takes it.
    if (capped && capped->IsRefusedAsTooLong(body)) return true;
    mstrBody = body;
    mProcCounter++;
    return true;
}

bool ConfItem_cls::ReadStrLine(const wxString& line)
{
    if (mType == CONFITEM_STRINGARRAY) return static_cast<ConfItemSTRINGARRAY_cls*>(this)->ReadStrLine(line);
    if (mType == CONFITEM_STR) return static_cast<ConfItemSTR_cls*>(this)->ReadStrLine(line);
    return ReadStrLineGeneric(line, true);
}

void ConfItem_cls::ReplaceSeparator()
{
    wxString out;
    out.reserve(mstrBody.length() + 4);
    for (wxUniChar c : mstrBody) {
        if (c == '\\') {
            out += '/';
        } else if (c == ' ') {
            out += wxS("\\ ");
        } else {
            out += c;
        }
    }
    mstrBody = out;
}

// ---------------------------------------------------------------------------------------------
// Typed items

ConfItemSTR_cls::ConfItemSTR_cls(const ConfSharedText_cls& key, const wxString& value)
    : ConfItem_cls(CONFITEM_STR, key, value)
{
}

static const int GNormAbsolute = wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE;

bool ConfItemSTR_cls::ReadStrLine(const wxString& line)
{
    return ReadStrLineGeneric(line, !mbPath, this);
}

bool ConfItemSTR_cls::IsRefusedAsTooLong(const wxString& body) const
{
    const size_t cap = GetMaxLength();
    if (body.length() <= cap) return false;
    const wxString list = mpstrParentListTag ? *mpstrParentListTag : wxString();
    wxLogWarning(_("The value of %s in %s has %llu characters, more than the %llu it can take; the setting "
                   "keeps its value.\n"),
                 wxString(mstrKey), list, (unsigned long long)body.length(), (unsigned long long)cap);
    return true;
}

void ConfItemSTR_cls::Serialize(wxString& out)
{
    if (mstrBody == L"!!SKIP!!") return;
    if (!mbPath) {
        out += mstrKey;
        AppendEncoded(out, mstrBody);
        out += '\n';
        return;
    }
    if (mstrBody != L"None" && mstrBody != L"NONE" && !mstrBody.empty()) {
        FilePreference_cls* pref = ClassProvider_cls::GetPCFilePreference();
        const bool relative = pref && pref->IsPathRelative();
        wxFileName name(mstrBody);
        bool ok = !relative
                      ? name.Normalize(GNormAbsolute)
                      : name.MakeRelativeTo(wxGetCwd());
        if (ok) mstrBody = name.GetFullPath();
    }
    out += mstrKey;
    out += mstrBody;
    out += '\n';
}

bool ConfItemSTR_cls::DoesDirExist() const
{
    wxFileName name = wxFileName::DirName(mstrBody);
    name.Normalize(GNormAbsolute);
    return name.DirExists();
}

bool ConfItemSTR_cls::DoesFileExist() const
{
    wxFileName name(mstrBody);
    name.Normalize(GNormAbsolute);
    return name.FileExists();
}

ConfItemINT_cls::ConfItemINT_cls(const ConfSharedText_cls& key, const wxString& value)
    : ConfItem_cls(CONFITEM_INT, key, value)
{
}

ConfItemINT_cls::ConfItemINT_cls(const ConfSharedText_cls& key, long long value)
    : ConfItem_cls(CONFITEM_INT, key, wxString::Format("%lld", value))
{
}

void ConfItemINTARRAY_cls::SetItem(const ConfSharedText_cls& key, const wxString& value)
{
    ConfItem_cls::SetItem(key, value);
    ConfItem_cls::ReadStrLine(key + value);
}

ConfItemUINT_cls::ConfItemUINT_cls(const ConfSharedText_cls& key, const wxString& value)
    : ConfItem_cls(CONFITEM_UINT, key, value)
{
}

ConfItemUINT_cls::ConfItemUINT_cls(const ConfSharedText_cls& key, unsigned int value)
    : ConfItem_cls(CONFITEM_UINT, key, wxString::Format("%u", value))
{
}

ConfItemFLOAT_cls::ConfItemFLOAT_cls(const ConfSharedText_cls& key, const wxString& value)
    : ConfItem_cls(CONFITEM_FLOAT, key, value)
{
}

ConfItemFLOAT_cls::ConfItemFLOAT_cls(const ConfSharedText_cls& key, float value)
    : ConfItem_cls(CONFITEM_FLOAT, key, FromDoubleF(value))
{
}

ConfItemFLOATARRAY_cls::ConfItemFLOATARRAY_cls(const ConfSharedText_cls& key, const wxString& value)
    : ConfItem_cls(CONFITEM_FLOATARRAY, key, value)
{
}

ConfItemBOOL_cls::ConfItemBOOL_cls(const ConfSharedText_cls& key, const char* value)
    : ConfItemBOOL_cls(key, Misc_cls::FromNarrow(value))
{
}

ConfItemBOOL_cls::ConfItemBOOL_cls(const ConfSharedText_cls& key, const wxString& value)
    : ConfItem_cls(CONFITEM_BOOL, key, value)
{
}

ConfItemBOOL_cls::ConfItemBOOL_cls(const ConfSharedText_cls& key, bool value)
    : ConfItem_cls(CONFITEM_BOOL, key, value ? wxS("1") : wxS("0"))
{
}

ConfItemBOOLARRAY_cls::ConfItemBOOLARRAY_cls(const ConfSharedText_cls& key, const wxString& value)
    : ConfItem_cls(CONFITEM_BOOLARRAY, key, value)
{
}

ConfItemSTRINGARRAY_cls::ConfItemSTRINGARRAY_cls(const ConfSharedText_cls& key, const wxString&)
    : ConfItem_cls(CONFITEM_STRINGARRAY)
{
    mstrKey = key;
    mstrBody = "dummy";
}

static const wxString GstrArraySeparator = "::##::";

bool ConfItemSTRINGARRAY_cls::ReadStrLine(const wxString& line)
{
    if (!mpastrLink) return false;
    const size_t restStart = BodyStartAfterKey(line, mstrKey);
    if (restStart == wxString::npos) return false;
    wxString rest = line.Mid(restStart);
    mpastrLink->Clear();
    size_t start = 0;
    for (;;) {
        size_t pos = rest.find(GstrArraySeparator, start);
        if (pos == wxString::npos) {
            wxString last = rest.substr(start);
            if (!last.empty()) mpastrLink->Add(DecodeValue(last));
            break;
        }
        mpastrLink->Add(DecodeValue(rest.substr(start, pos - start)));
        start = pos + GstrArraySeparator.length();
    }
    return true;
}

void ConfItemSTRINGARRAY_cls::Serialize(wxString& out)
{
    if (!mpastrLink) return;
    out += mstrKey;
    for (size_t i = 0; i < mpastrLink->size(); i++) {
        if (i) out += GstrArraySeparator;
        AppendEncoded(out, (*mpastrLink)[i]);
    }
    // The reader drops an empty piece after the last separator, so an empty last element
    // gets one more separator to come back.
    if (!mpastrLink->empty() && mpastrLink->Last().empty()) out += GstrArraySeparator;
    out += '\n';
}

int ConfArray_cls::CountDimension(const wxString& text)
{
    int n = 1;
    for (size_t i = 1; i < text.length(); i++) {
        if (text[i] == ' ') n++;
    }
    return n;
}
