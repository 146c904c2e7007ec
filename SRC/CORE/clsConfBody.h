// The value text of a configuration item, with a stamp that every write renews. An owner that
// checked the text against something once keeps the stamp it saw, and while the text still
// shows that stamp it knows the text has not changed without reading it again: a parameter
// group's expression text is compared with its shared function's body at every evaluation, and
// ten thousand such texts on the heap cost a frame more than the expressions themselves.
//
// The text is only reachable for writing through members that take a new stamp first:
// assignment of any kind (a copied body takes a stamp of its own, never its source's), assign,
// append, clear, non-const character access, and Edit() for an editor working in place. A
// reference or character handle taken from those must not be kept for writes after an owner
// has looked at the stamp. Stamps are unique across the program and never 0.
#pragma once
#include <wx/string.h>

#include <type_traits>
#include <utility>

class ConfBody_cls {
public:
    ConfBody_cls() : mnStamp(NewStamp()) {}
    ConfBody_cls(const wxString& text) : mstr(text), mnStamp(NewStamp()) {}
    ConfBody_cls(wxString&& text) : mstr(std::move(text)), mnStamp(NewStamp()) { Settle(); }
    ConfBody_cls(const ConfBody_cls& other) : mstr(other.mstr), mnStamp(NewStamp()) {}
    ConfBody_cls& operator=(const ConfBody_cls& other)
    {
        Renew();
        mstr = other.mstr;
        Settle();
        return *this;
    }
    // Whatever a wxString takes (texts, literals, characters).
    template <class T, class = std::enable_if_t<!std::is_same<std::decay_t<T>, ConfBody_cls>::value>>
    ConfBody_cls& operator=(T&& value)
    {
        Renew();
        mstr = std::forward<T>(value);
        Settle();
        return *this;
    }
    template <class... A>
    ConfBody_cls& assign(A&&... args)
    {
        Renew();
        mstr.assign(std::forward<A>(args)...);
        Settle();
        return *this;
    }
    template <class... A>
    ConfBody_cls& append(A&&... args)
    {
        Renew();
        mstr.append(std::forward<A>(args)...);
        return *this;
    }
    template <class T>
    ConfBody_cls& operator+=(T&& value)
    {
        Renew();
        mstr += std::forward<T>(value);
        return *this;
    }
    template <class T>
    ConfBody_cls& operator<<(T&& value)
    {
        Renew();
        mstr << std::forward<T>(value);
        return *this;
    }
    void clear()
    {
        Renew();
        mstr.clear();
        Settle();
    }
    // The text for an editor that changes it in place; the stamp is renewed here, before it.
    wxString& Edit()
    {
        Renew();
        return mstr;
    }
    template <class I>
    wxUniCharRef operator[](I n)
    {
        Renew();
        return mstr[n];
    }

    // Reading.
    const wxString& GetStr() const { return mstr; }
    operator const wxString&() const { return mstr; }
    template <class I>
    wxUniChar operator[](I n) const
    {
        return mstr[n];
    }
    size_t length() const { return mstr.length(); }
    size_t Len() const { return mstr.length(); }
    bool empty() const { return mstr.empty(); }
    bool IsEmpty() const { return mstr.empty(); }
    const wxStringCharType* wx_str() const { return mstr.wx_str(); }
    const wchar_t* wc_str() const { return mstr.wc_str(); }
    wxString::const_iterator begin() const { return mstr.begin(); }
    wxString::const_iterator end() const { return mstr.end(); }

    // The stamp the last write left; where it lies, to be asked for ahead.
    unsigned long long GetStamp() const { return mnStamp; }
    const void* GetPStamp() const { return &mnStamp; }

private:
    // Stamps are handed to each thread in blocks, so that threads copying items at once do not
    // queue on one counter.
    static unsigned long long NewStamp();
    void Renew() { mnStamp = NewStamp(); }
    // A text short enough for the string's own bytes is kept there. An item made with a longer
    // text ("NONE") and then given "0" or "1" would otherwise keep its heap block, and a switch
    // read at every evaluation would wait for a heap line besides the item's own.
    void Settle()
    {
        if (mstr.length() <= ShortChars && mstr.capacity() > ShortChars) mstr.Shrink();
    }
    // The characters a string holds in its own bytes (libstdc++: 15 bytes and the terminator).
    static constexpr size_t ShortChars = 15 / sizeof(wxStringCharType);

    // First: what a switch read touches (the text's pointer, length and short characters) lies
    // in the body's first 24 bytes, as in a plain wxString.
    wxString mstr;
    unsigned long long mnStamp;
};
