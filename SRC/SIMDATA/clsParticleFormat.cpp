/*
 * Describes the layout of a particle data file: the token tables give each header and body token a
 * code, a byte size for binary files, and a value and line count for ASCII files.
 * ParticleFormat_cls keeps one header list and one body list per file form (binary and ASCII) as
 * string arrays linked to settings items, so each list is stored with the object. Every list edit
 * goes through EditCommand, which serializes the item before and after the edit and pushes the
 * pair to the undo manager. ParticleFormatClone_cls copies the lists and their settings, turns
 * tokens into codes, and sums the sizes a reader needs.
 */
#include "SIMDATA/clsParticleFormat.h"

#include <utility>

#include "CORE/clsClassProvider.h"
#include "TIME/clsUndoManager.h"

namespace {

// One header token: its name, the bytes it takes in a binary header and the lines it takes in an
// ASCII header.
struct HeaderToken {
    const char* name;
    int bytes;
    int lines;
};
// Indexed by header code, because FindHeaderCode returns the position here; "Time" is code 1, with
// 4 bytes and 1 line.
const HeaderToken GHeader[PFH_COUNT] = {
    {"ParticleNumber", 4, 1}, {"Time", 4, 1}, {"Dummy", 4, 1}, {"Dummyx3", 12, 3}, {"Dummyx10", 40, 10},
};

// Binary body tokens by code; GBodyBinaryBytes below runs parallel to this table.
const char* const GBodyBinary[PFB_COUNT_BINARY] = {
    "XYZ(float)",    "VXVYVZ(float)", "Type(int)",     "Size(float)",  "ID(int)",         "ID(long long)",
    "Value0(float)", "Value1(float)", "Value2(float)", "Dummy(4byte)", "Dummyx3(12byte)", "Dummyx10(40byte)",
};
// Bytes per particle of each binary token; XYZ(float) is three floats, so 12 bytes, and ID(long
// long) is 8.
const int GBodyBinaryBytes[PFB_COUNT_BINARY] = {12, 12, 4, 4, 4, 8, 4, 4, 4, 4, 12, 40};

// The first twelve ASCII tokens follow the binary order; the six after them name single components
// of position and velocity.
const char* const GBodyAscii[PFB_COUNT_ASCII] = {
    "XYZ",    "VXVYVZ", "Type",   "Size",    "ID",       "ID(long long)", "Value0", "Value1", "Value2",
    "Dummy",  "Dummyx3", "Dummyx10", "X",    "Y",        "Z",             "VX",     "VY",     "VZ",
};
// Numbers each ASCII token holds: XYZ holds 3 on one line, while Dummyx3 holds 3 spread over 3
// lines, as the line table gives.
const int GBodyAsciiValues[PFB_COUNT_ASCII] = {3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 3, 10, 1, 1, 1, 1, 1, 1};
const int GBodyAsciiLines[PFB_COUNT_ASCII] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 10, 1, 1, 1, 1, 1, 1};

// Exact, case-sensitive match against each entry in turn.
bool ContainsToken(const wxArrayString& list, const wxString& token)
{
    for (const wxString& t : list) {
        if (t == token) return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Token tables

wxString ParticleFormatTable_cls::GetStrHeaderFromIndex(int code)
{
    // An out-of-range code yields an empty string, not an error.
    if (code < 0 || code >= PFH_COUNT) return wxString();
    return GHeader[code].name;
}

wxString ParticleFormatTable_cls::GetStrBodyFromIndex(int code, int type)
{
    // Type 1 is the binary table, type 0 the ASCII one; any other type yields an empty string.
    if (type == 1) return (code >= 0 && code < PFB_COUNT_BINARY) ? wxString(GBodyBinary[code]) : wxString();
    if (type == 0) return (code >= 0 && code < PFB_COUNT_ASCII) ? wxString(GBodyAscii[code]) : wxString();
    return wxString();
}

// Returns -1 for an unknown token; the GetTypeIndex methods below turn that into a usable code.
int ParticleFormatTable_cls::FindHeaderCode(const wxString& token)
{
    for (int i = 0; i < PFH_COUNT; i++) {
        if (token == GHeader[i].name) return i;
    }
    return -1;
}

int ParticleFormatTable_cls::FindBodyCode(const wxString& token, int type)
{
    if (type == 1) {
        for (int i = 0; i < PFB_COUNT_BINARY; i++) {
            if (token == GBodyBinary[i]) return i;
        }
    } else if (type == 0) {
        for (int i = 0; i < PFB_COUNT_ASCII; i++) {
            if (token == GBodyAscii[i]) return i;
        }
    }
    return -1;
}

int ParticleFormatTable_cls::GetTypeIndexHeader(const wxString& token)
{
    int code = FindHeaderCode(token);
    // Unknown tokens fall back to PFH_DUMMYX10, so the result can always index the header tables.
    return code < 0 ? PFH_DUMMYX10 : code;
}

int ParticleFormatTable_cls::GetTypeIndexBody(const wxString& token, int type)
{
    if (type == 1) {
        int code = FindBodyCode(token, 1);
        // An unknown token falls back to the table's last code, so the result is never -1.
        return code < 0 ? PFB_COUNT_BINARY - 1 : code;
    }
    int code = FindBodyCode(token, 0);
    return code < 0 ? PFB_COUNT_ASCII - 1 : code;
}

int ParticleFormatTable_cls::GetHeaderByteOf(int code)
{
    // Out-of-range codes count as 0, so a sum over codes simply skips them; the same holds for the
    // getters below.
    return (code >= 0 && code < PFH_COUNT) ? GHeader[code].bytes : 0;
}

int ParticleFormatTable_cls::GetHeaderLineOf(int code)
{
    return (code >= 0 && code < PFH_COUNT) ? GHeader[code].lines : 0;
}

int ParticleFormatTable_cls::GetBodyByteOf(int code)
{
    // Only binary codes have a byte size; the ASCII-only codes past them yield 0.
    return (code >= 0 && code < PFB_COUNT_BINARY) ? GBodyBinaryBytes[code] : 0;
}

int ParticleFormatTable_cls::GetBodyValueNumOf(int code)
{
    return (code >= 0 && code < PFB_COUNT_ASCII) ? GBodyAsciiValues[code] : 0;
}

int ParticleFormatTable_cls::GetBodyLineOf(int code)
{
    return (code >= 0 && code < PFB_COUNT_ASCII) ? GBodyAsciiLines[code] : 0;
}

// ---------------------------------------------------------------------------------------------
// ParticleFormat_cls

ParticleFormat_cls::ParticleFormat_cls(Particle_cls* owner, wxString name)
    : mpOwner(owner), mNumHeaderRow(0), mNumBodyRow(0), mNumBodyType(-1)
{
    // Registers seven items with their default texts; DataType "1" selects the binary body lists.
    ConfItemList_cls& list = mCConfList;
    list.Add(&mCDataType, "DataType=", "1", "PROPERTY_FORMAT");
    list.Add(&mCArrayDirection, "ArrayDirection=", "0", "");
    list.Add(&mCPreSortByID, "PreSortByID=", "0", "PROPERTY_FORMAT");
    list.Add(&mCRemoveDupli, "RemoveDupli=", "0", "PROPERTY_FORMAT");
    list.Add(&mCHeader, "ParticleFormatHeader=", "", "PROPERTY_FORMAT");
    list.Add(&mCBodyBinary, "ParticleFormatBodyBinary=", "", "PROPERTY_FORMAT");
    list.Add(&mCBodyAscii, "ParticleFormatBodyAscii=", "", "PROPERTY_FORMAT");
    // Ties the three string-array items to the lists they serialize.
    mCHeader.SetLink(&mAstrHeader);
    mCBodyBinary.SetLink(&mAstrBodyBinary);
    mCBodyAscii.SetLink(&mAstrBodyAscii);

    // Default lists: a header of particle count and time, and a body of position, type and size in
    // both forms.
    mAstrHeader.Add("ParticleNumber");
    mAstrHeader.Add("Time");
    mAstrBodyBinary.Add("XYZ(float)");
    mAstrBodyBinary.Add("Type(int)");
    mAstrBodyBinary.Add("Size(float)");
    mAstrBodyAscii.Add("XYZ");
    mAstrBodyAscii.Add("Type");
    mAstrBodyAscii.Add("Size");
    SyncConfListTag(name);
}

ParticleFormat_cls::~ParticleFormat_cls()
{
    // The items are members; the list only points at them.
    mCConfList.Clear();
}

void ParticleFormat_cls::SyncConfListTag(wxString name)
{
    // The settings tag reads "SceneObj::<name>::Format"; it must follow renames of the object.
    mCConfList.SetTag("SceneObj::" + name + "::" + "Format");
}

bool ParticleFormat_cls::DoesExistInBody(wxString token, int type) const
{
    if (type == 1) return ContainsToken(mAstrBodyBinary, token);
    if (type == 0) return ContainsToken(mAstrBodyAscii, token);
    return false;
}

wxString ParticleFormat_cls::GetStrTag(wxString name) const
{
    // Prefix of the undo texts; it differs from the settings tag set in SyncConfListTag.
    return "SceneObjCtrl::" + wxString("Obj::") + name + "::";
}

wxArrayString* ParticleFormat_cls::GetPAstrBodyInForce()
{
    // Any data type other than 0 or 1 gives null, and the body commands then do nothing.
    long long type = mCDataType.GetBodyINT();
    if (type == 1) return &mAstrBodyBinary;
    if (type == 0) return &mAstrBodyAscii;
    return nullptr;
}

ConfItemSTRINGARRAY_cls* ParticleFormat_cls::GetPCItemBodyInForce()
{
    long long type = mCDataType.GetBodyINT();
    if (type == 1) return &mCBodyBinary;
    if (type == 0) return &mCBodyAscii;
    return nullptr;
}

// Tokens containing "Dummy" may repeat; a repeat of any other token counts.
// ["XYZ","Dummy","Dummy"] gives false, ["XYZ","Type","XYZ"] gives true.
bool ParticleFormat_cls::HasDuplicatedToken(const wxArrayString& list)
{
    for (size_t i = 0; i < list.size(); i++) {
        if (list[i].Contains("Dummy")) continue;
        for (size_t j = i + 1; j < list.size(); j++) {
            if (list[i] == list[j]) return true;
        }
    }
    return false;
}

// The before-text is taken before the edit runs. An edit that changes nothing leaves the counter
// alone and records no undo. Without an undo manager the edit stays applied and counted, with no
// undo entry.
template <class Edit>
void ParticleFormat_cls::EditCommand(ConfItemSTRINGARRAY_cls& item, const wxString& name, Edit edit)
{
    const wxString prefix = GetStrTag(name);
    wxString undoText = prefix;
    item.SerializeSingleItem(undoText);
    if (!edit()) return;
    item.mProcCounter++;
    wxString doText = prefix;
    item.SerializeSingleItem(doText);
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    if (!undo) return;
    undo->PushCommandPair(undoText, doText);
    undo->Skip();
}

namespace {

// The edits return false when they change nothing: a row outside the list (the panels never
// ask for one, but a stale page might) or a list already at its row limit.
bool InsertCopy(wxArrayString& list, int row, const wxString& whenEmpty)
{
    // An empty list gets `whenEmpty` whatever the row. Otherwise row r is duplicated in place, so
    // [A,B] with row 1 becomes [A,B,B].
    if (list.empty()) {
        list.Add(whenEmpty);
        return true;
    }
    if (row < 0 || row >= (int)list.size() || (int)list.size() >= PARTICLE_FORMAT_MAX_ROWS) return false;
    wxString copy = list[row];
    list.Insert(copy, row);
    return true;
}

bool RemoveAt(wxArrayString& list, int row)
{
    if (row < 0 || row >= (int)list.size()) return false;
    list.RemoveAt(row);
    return true;
}

bool SwapWith(wxArrayString& list, int row, int dir)
{
    // `dir` is the step to the neighbour; row 0 with dir -1 aims at -1 and is refused.
    int other = row + dir;
    if (row < 0 || row >= (int)list.size() || other < 0 || other >= (int)list.size()) return false;
    wxString t = list[row];
    list[row] = list[other];
    list[other] = t;
    return true;
}

}  // namespace

void ParticleFormat_cls::AddHeaderCommand(int row, wxString name)
{
    // An empty header starts with "Time".
    EditCommand(mCHeader, name, [&] { return InsertCopy(mAstrHeader, row, "Time"); });
}

void ParticleFormat_cls::DeleteHeaderCommand(int row, wxString name)
{
    EditCommand(mCHeader, name, [&] { return RemoveAt(mAstrHeader, row); });
}

void ParticleFormat_cls::UpDownHeaderCommand(int row, wxString name, int dir)
{
    EditCommand(mCHeader, name, [&] { return SwapWith(mAstrHeader, row, dir); });
}

void ParticleFormat_cls::UpdateHeaderCommand(wxString name)
{
    EditCommand(mCHeader, name, [&] {
        UpdateHeader();
        return true;
    });
}

void ParticleFormat_cls::AddBodyCommand(int row, wxString name)
{
    wxArrayString* list = GetPAstrBodyInForce();
    ConfItemSTRINGARRAY_cls* item = GetPCItemBodyInForce();
    if (!list || !item) return;
    // An empty body starts with the position token of the current form.
    const wxString first = mCDataType.GetBodyINT() == 1 ? "XYZ(float)" : "XYZ";
    EditCommand(*item, name, [&] { return InsertCopy(*list, row, first); });
}

void ParticleFormat_cls::DeleteBodyCommand(int row, wxString name)
{
    wxArrayString* list = GetPAstrBodyInForce();
    ConfItemSTRINGARRAY_cls* item = GetPCItemBodyInForce();
    if (!list || !item) return;
    EditCommand(*item, name, [&] { return RemoveAt(*list, row); });
}

void ParticleFormat_cls::UpDownBodyCommand(int row, wxString name, int dir)
{
    wxArrayString* list = GetPAstrBodyInForce();
    ConfItemSTRINGARRAY_cls* item = GetPCItemBodyInForce();
    if (!list || !item) return;
    EditCommand(*item, name, [&] { return SwapWith(*list, row, dir); });
}

void ParticleFormat_cls::UpdateBodyCommand(wxString name)
{
    ConfItemSTRINGARRAY_cls* item = GetPCItemBodyInForce();
    if (!item) return;
    // The data type is read before the edit, so the rebuild and the item chosen above refer to the
    // same form.
    const int type = (int)mCDataType.GetBodyINT();
    EditCommand(*item, name, [&] {
        UpdateBody(type);
        return true;
    });
}

void ParticleFormat_cls::UpdateHeader()
{
    mAstrHeader.Clear();
    // Rows are bounded both by mNumHeaderRow and by the items present. A code outside the table
    // adds an empty name.
    for (int i = 0; i < mNumHeaderRow && i < (int)mVCItemHeader.size(); i++)
        mAstrHeader.Add(GetStrHeaderFromIndex((int)mVCItemHeader[(size_t)i]->GetBodyINT()));
}

void ParticleFormat_cls::UpdateBody(int type)
{
    // A type other than 0 or 1 leaves both lists untouched.
    wxArrayString* list = type == 1 ? &mAstrBodyBinary : type == 0 ? &mAstrBodyAscii : nullptr;
    if (!list) return;
    list->Clear();
    for (int i = 0; i < mNumBodyRow && i < (int)mVCItemBody.size(); i++)
        list->Add(GetStrBodyFromIndex((int)mVCItemBody[(size_t)i]->GetBodyINT(), type));
}

// ---------------------------------------------------------------------------------------------
// ParticleFormatClone_cls

ParticleFormatClone_cls::ParticleFormatClone_cls() : mbInterpolateByID(false)
{
    mbOwnItems = true;
}

ParticleFormatClone_cls::~ParticleFormatClone_cls() = default;

void ParticleFormatClone_cls::CloneFromFormat(ParticleFormat_cls& format, bool byID)
{
    mAstrHeader = format.mAstrHeader;
    mAstrBodyBinary = format.mAstrBodyBinary;
    mAstrBodyAscii = format.mAstrBodyAscii;
    mbInterpolateByID = byID;
    // Old items are deleted before the clone from the format, so repeated clones do not pile up
    // items.
    mCConfList.DeleteAllItems();
    CloneConfListFrom(format);
}

bool ParticleFormatClone_cls::DoesExistInBody(wxString token, int type) const
{
    if (type == 1) return ContainsToken(mAstrBodyBinary, token);
    if (type == 0) return ContainsToken(mAstrBodyAscii, token);
    return false;
}

std::vector<int> ParticleFormatClone_cls::GetVFormatHeader() const
{
    std::vector<int> codes;
    for (const wxString& t : mAstrHeader) {
        int code = ParticleFormatTable_cls::FindHeaderCode(t);
        // Unknown tokens are dropped here rather than mapped to a fallback, so the sums below
        // count only known tokens.
        if (code >= 0) codes.push_back(code);
    }
    return codes;
}

std::vector<int> ParticleFormatClone_cls::GetVFormatBody(int type) const
{
    std::vector<int> codes;
    if (type != 0 && type != 1) return codes;
    const wxArrayString& list = type == 1 ? mAstrBodyBinary : mAstrBodyAscii;
    for (const wxString& t : list) {
        int code = ParticleFormatTable_cls::FindBodyCode(t, type);
        if (code >= 0) codes.push_back(code);
    }
    return codes;
}

int ParticleFormatClone_cls::GetHeaderByte() const
{
    // With the default header (ParticleNumber, Time) this gives 4 + 4 = 8 bytes; GetHeaderLine
    // gives 2 lines.
    int sum = 0;
    for (int code : GetVFormatHeader()) sum += ParticleFormatTable_cls::GetHeaderByteOf(code);
    return sum;
}

int ParticleFormatClone_cls::GetHeaderLine() const
{
    int sum = 0;
    for (int code : GetVFormatHeader()) sum += ParticleFormatTable_cls::GetHeaderLineOf(code);
    return sum;
}

int ParticleFormatClone_cls::GetBodyParticleByte() const
{
    // With the default binary body: 12 + 4 + 4 = 20 bytes per particle.
    int sum = 0;
    for (int code : GetVFormatBody(1)) sum += ParticleFormatTable_cls::GetBodyByteOf(code);
    return sum;
}

int ParticleFormatClone_cls::GetBodyParticleLineAsciiVertical() const
{
    // Lines per particle when ASCII values are laid out one token per line; the default body gives
    // 1 + 1 + 1 = 3.
    int sum = 0;
    for (int code : GetVFormatBody(0)) sum += ParticleFormatTable_cls::GetBodyLineOf(code);
    return sum;
}

// Flags in order: velocity, type, size, int ID, long long ID, interpolation by ID, then values 0
// to 2.
void ParticleFormatClone_cls::GetInfoBinary(bool* p1, bool* p2, bool* p3, bool* p4, bool* p5, bool* p6,
                                            bool* p7, bool* p8, bool* p9) const
{
    *p1 = DoesExistInBody("VXVYVZ(float)", 1);
    *p2 = DoesExistInBody("Type(int)", 1);
    *p3 = DoesExistInBody("Size(float)", 1);
    *p4 = DoesExistInBody("ID(int)", 1);
    *p5 = DoesExistInBody("ID(long long)", 1);
    *p6 = mbInterpolateByID;
    *p7 = DoesExistInBody("Value0(float)", 1);
    *p8 = DoesExistInBody("Value1(float)", 1);
    *p9 = DoesExistInBody("Value2(float)", 1);
}

void ParticleFormatClone_cls::GetInfoAscii(bool* p1, bool* p2, bool* p3, bool* p4, bool* p5, bool* p6,
                                           bool* p7, bool* p8, bool* p9) const
{
    *p1 = DoesExistInBody("VXVYVZ", 0) || DoesExistInBody("VX", 0) || DoesExistInBody("VY", 0) ||
          DoesExistInBody("VZ", 0);
    *p2 = DoesExistInBody("Type", 0);
    *p3 = DoesExistInBody("Size", 0);
    *p4 = DoesExistInBody("ID", 0);
    *p5 = DoesExistInBody("ID(long long)", 0);
    *p6 = mbInterpolateByID;
    *p7 = DoesExistInBody("Value0", 0);
    *p8 = DoesExistInBody("Value1", 0);
    *p9 = DoesExistInBody("Value2", 0);
}

long long ParticleFormatClone_cls::GetIntSetting(const wxString& key, long long fallback)
{
    // The fallback is used when no item has this key.
    ConfItem_cls* item = GetPCItem(key);
    return item ? item->GetBodyINT() : fallback;
}
