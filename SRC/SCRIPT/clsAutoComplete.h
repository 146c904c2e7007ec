// Word completion for the console and the text editor: the word that ends at the caret is
// looked up in a tree of known words (the Lua scene interface and Lua's own words, or GLSL's),
// or, right after a double quote, among the scene's object names.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class Dictionary_cls;

// One word as completion inserts it, with the words that may follow it after a ".".
class DictionaryItem_cls {
public:
    DictionaryItem_cls(const wxString& name, Dictionary_cls* sub);
    ~DictionaryItem_cls();
    DictionaryItem_cls(const DictionaryItem_cls&) = delete;
    DictionaryItem_cls& operator=(const DictionaryItem_cls&) = delete;

    wxString mName;
    Dictionary_cls* mPCSubDictionary = nullptr;  // owned; null without members
};

// Words in insertion order, which is the order candidates are offered in.
class Dictionary_cls {
public:
    Dictionary_cls() = default;
    ~Dictionary_cls();
    Dictionary_cls(const Dictionary_cls&) = delete;
    Dictionary_cls& operator=(const Dictionary_cls&) = delete;

    // Takes ownership of the sub-dictionary.
    void PushItem(const wxString& name, Dictionary_cls* sub = nullptr);
    void Clear();
    // The candidates for path element `level`, looked up from here downwards; commonLength
    // gets the length of their common beginning.
    wxArrayString FindCadidates(const wxArrayString& words, int level, int& commonLength) const;
    // Whether the typed element selects the word: equal, or a call with its arguments
    // ("Object(\"Cam\")" selects "Object(").
    static bool CompareTagAndInput(const wxString& tag, const wxString& input);

    std::vector<DictionaryItem_cls*> mVItem;  // owned
};

class AutoComplete_cls {
public:
    // 0 Lua, 1 GLSL; any other mode completes nothing from the word tree.
    explicit AutoComplete_cls(int mode);
    ~AutoComplete_cls();
    AutoComplete_cls(const AutoComplete_cls&) = delete;
    AutoComplete_cls& operator=(const AutoComplete_cls&) = delete;

    // Completes the word of `text` that ends at column pos: returns the text to put in place
    // of the word, the candidates, the candidates each with the typed path before it, and
    // the word.
    wxString AutoComplete(const wxString& text, int pos, wxArrayString& candidates, wxArrayString& fullCandidates,
                          wxString& word);
    static int GetWordHead(const wxString& text, int pos);
    static int FindLuaDelimiters(const wxString& text, int start);
    static int FindUnclosed(const wxString& text, const wxString& open, const wxString& close);
    static int FindUnquoted(const wxString& text, const wxString& sub);
    static int GetStrCount(const wxString& text, const wxString& sub);
    // The object names of the scene tree, then "Position", "Rotation", "Scale".
    void UpdateDirectoryObject();

    Dictionary_cls mDictionaryWord;
    Dictionary_cls mDictionaryObject;

private:
    void InitializeLua();
    void InitializeGLSL();
};
