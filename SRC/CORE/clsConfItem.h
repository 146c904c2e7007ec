// Configuration items: one named setting whose value is kept as text. Lists of them
// (clsConfListContainer.h) are written to and read from project and configuration text as
// lines "key=value". Behaviour that differs by type is chosen by the type code; there are no
// virtual operations.
#pragma once
#include <wx/string.h>

#include <vector>

#include "CORE/clsColorRGBA.h"
#include "CORE/clsConfBody.h"
#include "CORE/clsConfSharedText.h"
#include "CORE/clsTextCaps.h"

class wxArrayString;
class ConfItemSTR_cls;

// Type codes of the item classes.
enum {
    CONFITEM_NONE = 0,
    CONFITEM_STR = 1,
    CONFITEM_INT = 2,
    CONFITEM_INTARRAY = 3,
    CONFITEM_UINT = 4,
    CONFITEM_FLOAT = 5,
    CONFITEM_FLOATARRAY = 6,
    CONFITEM_BOOL = 7,
    CONFITEM_BOOLARRAY = 8,
    CONFITEM_STRINGARRAY = 9
};

class ConfItemBase_cls {
public:
    // Typed getters; each parses the body again, whatever the type code.
    wxString GetBodySTR() const { return mstrBody; }
    long long GetBodyINT() const;
    bool GetBodyBOOL() const { return GetBodyINT() != 0; }
    double GetBodyDOUBLE() const;
    wxString GetBodySTRShortString() const;
    std::vector<int> GetBodyINTARRAY() const;
    std::vector<float> GetBodyFLOATARRAY() const;
    std::vector<bool> GetBodyBOOLARRAY() const;
    ColorRGBA_cls GetBodyWXColor() const;

    // Setters: each replaces the whole body and advances the change counter by one.
    void SetBodyFromData(const wxString& text);
    void SetBodyFromData(const char* text) { SetBodyFromData(wxString(text)); }
    void SetBodyFromData(const wchar_t* text) { SetBodyFromData(wxString(text)); }
    void SetBodyFromData(long long value);
    void SetBodyFromData(int value) { SetBodyFromData((long long)value); }
    void SetBodyFromData(long value) { SetBodyFromData((long long)value); }
    void SetBodyFromData(unsigned int value) { SetBodyFromData((long long)value); }
    void SetBodyFromData(float value);
    void SetBodyFromData(double value);
    void SetBodyFromDataBOOL(bool value);
    void SetBodyFromData(const std::vector<int>& values);
    void SetBodyFromData(const std::vector<bool>& values);
    void SetBodyFromData(const std::vector<float>& values);

    // A value text as item lines carry it: line breaks escaped, and backslashes doubled where
    // a reader would otherwise take them for an escape.
    static wxString GetStrEncoded(const wxString& body);

    // Appends the item's line, with the writer of its type code.
    void Serialize(wxString& out);

    // Undo bridges: the item block of this item, and a value change as one undoable pair.
    void SerializeSingleItem(wxString& out);
    void PushCommandPair(wxString value);

    // The body comes first: a switch read at every evaluation (a parameter's "TimeDepend=")
    // then lies within the first 24 bytes of its item (the text's pointer, length and short
    // characters), and an owner can place it in the line of its own hot fields. Every write
    // renews its stamp (clsConfBody.h).
    ConfBody_cls mstrBody;                   // the value text
    wxString* mpstrParentListTag = nullptr;  // the owning list's tag; not owned
    // Key and update tags are shared program texts; the body is the item's own.
    ConfSharedText_cls mstrKey;              // ends in "="
    ConfSharedText_cls mstrUpdateTag;        // panel tags refreshed after a read, "::"-joined
    int mType = CONFITEM_NONE;
    int mProcCounter = 0;                    // change counter

protected:
    ConfItemBase_cls() = default;
};

// Items of code 1 are always ConfItemSTR_cls and of code 9 ConfItemSTRINGARRAY_cls objects:
// the code selects their reader and writer.
class ConfItem_cls : public ConfItemBase_cls {
public:
    explicit ConfItem_cls(int type);
    // As the type alone followed by SetItem, without making the "NONE" texts first.
    ConfItem_cls(int type, const ConfSharedText_cls& key, const wxString& value);

    void SetItem(const ConfSharedText_cls& key, const wxString& value);
    void SetParentListTag(wxString& tag) { mpstrParentListTag = &tag; }
    // Whether the line was this item's; chooses the reader by type code.
    bool ReadStrLine(const wxString& line);
    void ReplaceSeparator();

protected:
    // The generic reader; the text reader skips the newline decoding for paths and leaves out
    // a body longer than its cap.
    bool ReadStrLineGeneric(const wxString& line, bool decode, const ConfItemSTR_cls* capped = nullptr);
};

class ConfItemSTR_cls : public ConfItem_cls {
public:
    ConfItemSTR_cls() : ConfItem_cls(CONFITEM_STR) {}
    ConfItemSTR_cls(const ConfSharedText_cls& key, const wxString& value);

    bool ReadStrLine(const wxString& line);
    void Serialize(wxString& out);
    bool IsEmpty() const { return mstrBody.empty() || mstrBody == "NONE"; }
    bool DoesDirExist() const;
    bool DoesFileExist() const;
    // The longest body a line or an edit may give (TextCaps_cls); a path's is the system's.
    size_t GetMaxLength() const { return mbPath ? TextCaps_cls::mscnPath : mnMaxLength; }
    // Whether the body is longer than that; then says so, naming the item.
    bool IsRefusedAsTooLong(const wxString& body) const;

    bool mbPath = false;  // the body is a file path: no newline decoding, normalised on write
    unsigned int mnMaxLength = TextCaps_cls::mscnScript;
};

class ConfItemINT_cls : public ConfItem_cls {
public:
    ConfItemINT_cls() : ConfItem_cls(CONFITEM_INT) {}
    ConfItemINT_cls(const ConfSharedText_cls& key, const wxString& value);
    ConfItemINT_cls(const ConfSharedText_cls& key, long long value);
};

class ConfItemINTARRAY_cls : public ConfItem_cls {
public:
    ConfItemINTARRAY_cls() : ConfItem_cls(CONFITEM_INTARRAY) {}
    // Also reads "key" + "value" as a line, so the change counter advances.
    void SetItem(const ConfSharedText_cls& key, const wxString& value);
};

class ConfItemUINT_cls : public ConfItem_cls {
public:
    ConfItemUINT_cls() : ConfItem_cls(CONFITEM_UINT) {}
    ConfItemUINT_cls(const ConfSharedText_cls& key, const wxString& value);
    ConfItemUINT_cls(const ConfSharedText_cls& key, unsigned int value);
};

class ConfItemFLOAT_cls : public ConfItem_cls {
public:
    ConfItemFLOAT_cls() : ConfItem_cls(CONFITEM_FLOAT) {}
    ConfItemFLOAT_cls(const ConfSharedText_cls& key, const wxString& value);
    ConfItemFLOAT_cls(const ConfSharedText_cls& key, float value);
};

class ConfItemFLOATARRAY_cls : public ConfItem_cls {
public:
    ConfItemFLOATARRAY_cls() : ConfItem_cls(CONFITEM_FLOATARRAY) {}
    ConfItemFLOATARRAY_cls(const ConfSharedText_cls& key, const wxString& value);
};

class ConfItemBOOL_cls : public ConfItem_cls {
public:
    ConfItemBOOL_cls() : ConfItem_cls(CONFITEM_BOOL) {}
    ConfItemBOOL_cls(const ConfSharedText_cls& key, const wxString& value);
    // A text literal is the value text, not a pointer taken as true.
    ConfItemBOOL_cls(const ConfSharedText_cls& key, const char* value);
    // A wide literal would otherwise become `true` the same way: written as a wxString instead.
    ConfItemBOOL_cls(const ConfSharedText_cls& key, const wchar_t* value) : ConfItemBOOL_cls(key, wxString(value)) {}
    ConfItemBOOL_cls(const ConfSharedText_cls& key, bool value);
};

class ConfItemBOOLARRAY_cls : public ConfItem_cls {
public:
    ConfItemBOOLARRAY_cls() : ConfItem_cls(CONFITEM_BOOLARRAY) {}
    ConfItemBOOLARRAY_cls(const ConfSharedText_cls& key, const wxString& value);
};

// Keeps its elements in an array owned by the item's owner, not in the body.
class ConfItemSTRINGARRAY_cls : public ConfItem_cls {
public:
    ConfItemSTRINGARRAY_cls() : ConfItem_cls(CONFITEM_STRINGARRAY) {}
    ConfItemSTRINGARRAY_cls(const ConfSharedText_cls& key, const wxString& unused);

    void SetLink(wxArrayString* array) { mpastrLink = array; }
    bool ReadStrLine(const wxString& line);
    void Serialize(wxString& out);

    wxArrayString* mpastrLink = nullptr;
};

class ConfArray_cls {
public:
    // 1 plus the number of spaces from the second character on.
    static int CountDimension(const wxString& text);
};
