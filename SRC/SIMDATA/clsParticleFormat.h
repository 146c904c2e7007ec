// The user-described layout of a particle object's files: text or binary, one record per
// particle or one array per field, and the header and body fields as token lists in file
// order. ParticleFormatClone_cls is the value copy a reader thread works from; it shares
// nothing with the format, so later edits never reach a read in progress.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>
#include <vector>

#include "CORE/clsConfListContainer.h"

class Particle_cls;
class UndoManager_cls;

// Header token codes.
enum {
    PFH_PARTICLENUMBER = 0,
    PFH_TIME = 1,
    PFH_DUMMY = 2,
    PFH_DUMMYX3 = 3,
    PFH_DUMMYX10 = 4,
    PFH_COUNT = 5
};

// Body token codes; the binary list knows 0..11, the text list 0..17.
enum {
    PFB_XYZ = 0,
    PFB_VXVYVZ = 1,
    PFB_TYPE = 2,
    PFB_SIZE = 3,
    PFB_ID = 4,
    PFB_IDLONGLONG = 5,
    PFB_VALUE0 = 6,
    PFB_VALUE1 = 7,
    PFB_VALUE2 = 8,
    PFB_DUMMY = 9,
    PFB_DUMMYX3 = 10,
    PFB_DUMMYX10 = 11,
    PFB_X = 12,
    PFB_Y = 13,
    PFB_Z = 14,
    PFB_VX = 15,
    PFB_VY = 16,
    PFB_VZ = 17,
    PFB_COUNT_BINARY = 12,
    PFB_COUNT_ASCII = 18
};

// The layout panels give each row its buttons from ten-wide id ranges; a list longer than
// that cannot be edited row by row, so the editing commands never make one.
enum { PARTICLE_FORMAT_MAX_ROWS = 10 };

// Token tables shared by the format, its clone, the readers and the panels.
class ParticleFormatTable_cls {
public:
    static wxString GetStrHeaderFromIndex(int code);
    static wxString GetStrBodyFromIndex(int code, int type);
    static int GetTypeIndexHeader(const wxString& token);
    static int GetTypeIndexBody(const wxString& token, int type);
    // -1 for a token the table does not know (the code lookups leave such tokens out).
    static int FindHeaderCode(const wxString& token);
    static int FindBodyCode(const wxString& token, int type);
    static int GetHeaderByteOf(int code);
    static int GetHeaderLineOf(int code);
    static int GetBodyByteOf(int code);       // binary codes
    static int GetBodyValueNumOf(int code);   // text codes: numbers on a horizontal line
    static int GetBodyLineOf(int code);       // text codes: lines per particle, vertical
};

class ParticleFormat_cls : public ConfListContainer_cls {
public:
    ParticleFormat_cls(Particle_cls* owner, wxString name);
    ~ParticleFormat_cls();

    void SyncConfListTag(wxString name);

    wxString GetStrHeaderFromIndex(int code) const { return ParticleFormatTable_cls::GetStrHeaderFromIndex(code); }
    wxString GetStrBodyFromIndex(int code, int type) const { return ParticleFormatTable_cls::GetStrBodyFromIndex(code, type); }
    int GetTypeIndexHeader(wxString token) const { return ParticleFormatTable_cls::GetTypeIndexHeader(token); }
    int GetTypeIndexBody(wxString token, int type) const { return ParticleFormatTable_cls::GetTypeIndexBody(token, type); }
    bool DoesExistInBody(wxString token, int type) const;

    // Undoable edits of the token lists; name is the owning particle object's name.
    void AddHeaderCommand(int row, wxString name);
    void DeleteHeaderCommand(int row, wxString name);
    void UpDownHeaderCommand(int row, wxString name, int dir);
    void UpdateHeaderCommand(wxString name);
    void AddBodyCommand(int row, wxString name);
    void DeleteBodyCommand(int row, wxString name);
    void UpDownBodyCommand(int row, wxString name, int dir);
    void UpdateBodyCommand(wxString name);

    // Rebuild a list from the row choices of the last built panel.
    void UpdateHeader();
    void UpdateBody(int type);
    wxString GetStrTag(wxString name) const;

    // The body list that "DataType=" puts in force, or null for a type without a list.
    wxArrayString* GetPAstrBodyInForce();
    ConfItemSTRINGARRAY_cls* GetPCItemBodyInForce();
    // Whether a list shows a doubtful layout: a non-dummy token at two positions.
    static bool HasDuplicatedToken(const wxArrayString& list);

    Particle_cls* mpOwner;  // not owned

    wxArrayString mAstrHeader;
    wxArrayString mAstrBodyBinary;
    wxArrayString mAstrBodyAscii;

    ConfItemUINT_cls mCDataType;
    ConfItemUINT_cls mCArrayDirection;
    ConfItemBOOL_cls mCPreSortByID;
    ConfItemBOOL_cls mCRemoveDupli;
    ConfItemSTRINGARRAY_cls mCHeader;
    ConfItemSTRINGARRAY_cls mCBodyBinary;
    ConfItemSTRINGARRAY_cls mCBodyAscii;

    // Row choices of the last built Header and Body panels (the first mNumHeaderRow and
    // mNumBodyRow of them); the panels bind to them, so they live as long as the format.
    std::vector<std::unique_ptr<ConfItemUINT_cls>> mVCItemHeader;
    std::vector<std::unique_ptr<ConfItemUINT_cls>> mVCItemBody;
    int mNumHeaderRow;
    int mNumBodyRow;
    int mNumBodyType;  // the "DataType=" the Body panel was built for; -1 before

private:
    // Runs one list edit as an already-applied undoable pair.
    template <class Edit>
    void EditCommand(ConfItemSTRINGARRAY_cls& item, const wxString& name, Edit edit);
};

class ParticleFormatClone_cls : public ConfListContainer_cls {
public:
    ParticleFormatClone_cls();
    ~ParticleFormatClone_cls();

    void CloneFromFormat(ParticleFormat_cls& format, bool byID);
    bool DoesExistInBody(wxString token, int type) const;

    std::vector<int> GetVFormatHeader() const;
    std::vector<int> GetVFormatBody(int type) const;
    int GetHeaderByte() const;
    int GetHeaderLine() const;
    int GetBodyParticleByte() const;
    int GetBodyParticleLineAsciiVertical() const;
    // Flags: velocity, type, size, 32-bit ID, 64-bit ID, by ID, value 0, 1, 2.
    void GetInfoBinary(bool* p1, bool* p2, bool* p3, bool* p4, bool* p5, bool* p6, bool* p7, bool* p8,
                       bool* p9) const;
    void GetInfoAscii(bool* p1, bool* p2, bool* p3, bool* p4, bool* p5, bool* p6, bool* p7, bool* p8,
                      bool* p9) const;

    // Settings by key, with the value a missing item stands for.
    long long GetIntSetting(const wxString& key, long long fallback);

    wxArrayString mAstrHeader;
    wxArrayString mAstrBodyBinary;
    wxArrayString mAstrBodyAscii;
    bool mbInterpolateByID;
};
