// A handle to an interned, immutable text. Setting keys and panel update tags come from a small
// set of program texts: items keep one pointer to the shared copy instead of a string of their
// own, so that an item is small and cheap to make and free. Equal texts give the same handle.
// Shared copies are never freed; make handles only from program texts, not from file contents.
#pragma once
#include <wx/string.h>

#include <cstddef>

class ConfSharedText_cls {
public:
    ConfSharedText_cls() = default;  // the empty text
    ConfSharedText_cls(const wxString& text) : mpText(Intern(text.wc_str(), text.length())) {}
    ConfSharedText_cls(const char* text) : mpText(InternNarrow(text)) {}
    ConfSharedText_cls(const wchar_t* text);

    // The shared text. It is read from several threads: read it through wide or copying calls
    // (wc_str, ToUTF8, mb_str), never the narrow c_str() view, whose buffer the text keeps.
    const wxString& GetStr() const { return mpText ? *mpText : GetEmpty(); }
    operator const wxString&() const { return GetStr(); }

    size_t length() const { return mpText ? mpText->length() : 0; }
    bool empty() const { return !mpText; }
    const wchar_t* wc_str() const { return GetStr().wc_str(); }

    // Interned: equal texts are equal handles.
    bool operator==(const ConfSharedText_cls& other) const { return mpText == other.mpText; }
    bool operator!=(const ConfSharedText_cls& other) const { return mpText != other.mpText; }
    bool operator==(const wxString& text) const { return GetStr() == text; }
    bool operator!=(const wxString& text) const { return GetStr() != text; }
    bool operator==(const char* text) const { return GetStr() == text; }
    bool operator!=(const char* text) const { return GetStr() != text; }
    bool operator==(const wchar_t* text) const { return GetStr() == text; }
    bool operator!=(const wchar_t* text) const { return GetStr() != text; }

    // Number of distinct texts shared so far (for tests and measurements).
    static size_t GetCount();

private:
    // Null for the empty text.
    static const wxString* Intern(const wchar_t* text, size_t length);
    static const wxString* InternNarrow(const char* text);
    static const wxString& GetEmpty();

    const wxString* mpText = nullptr;
};

inline bool operator==(const wxString& text, const ConfSharedText_cls& shared) { return shared == text; }
inline bool operator!=(const wxString& text, const ConfSharedText_cls& shared) { return shared != text; }
inline bool operator==(const char* text, const ConfSharedText_cls& shared) { return shared == text; }
inline bool operator!=(const char* text, const ConfSharedText_cls& shared) { return shared != text; }
