// Named texts: free texts of a project, each under its own name, that are not part of the scene
// (scripts, notes, the sources of text objects). TextDataCtrl_cls holds them, writes them into
// every project and executes the lines that create, delete and rename them, so that every
// change is an undoable pair of command texts.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <istream>
#include <list>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfListContainer.h"
#include "CORE/clsParser.h"

// One named text. Its settings list holds the body only ("Text="); the name travels in the
// list tag "TextData::<name>" and in the line that creates the text.
class TextData_cls : public ConfListContainer_cls {
public:
    // An empty name takes the next free name derived from "Text".
    explicit TextData_cls(wxString name);

    wxString GetStrName() const { return mCName.mstrBody; }
    wxString GetStrText() const { return mCText.mstrBody; }
    // The creating line and the body block.
    void Serialize(wxString& out);
    // Name and list tag change together.
    void ProcRename(wxString name);

    ConfItemSTR_cls mCName;  // not in the list
    ConfItemSTR_cls mCText;
};

class TextDataCtrl_cls : public ClassProvider_cls, public Parser_cls {
public:
    TextDataCtrl_cls() = default;
    ~TextDataCtrl_cls();
    TextDataCtrl_cls(const TextDataCtrl_cls&) = delete;
    TextDataCtrl_cls& operator=(const TextDataCtrl_cls&) = delete;

    void Clear();
    // The first text of that name (exact, case-sensitive); null when none.
    TextData_cls* GetPCTextData(const wxString& name);
    bool IsAttributeExist(const wxString& name);
    // The base when free, else the first free of base.001, base.002, ...
    wxString GetStrUniqueName(const wxString& base);
    // Appends every text in list order; the vector is not emptied first.
    void GetVPCList(std::vector<TextData_cls*>& out);
    wxArrayString GetAstrNames();

    void Serialize(wxString& out);
    // The project-line receiver; true when the line was this receiver's.
    bool ReadStrLine(std::wistream& stream, wxString tag, wxString rest);
    bool ProcNew(std::wistream& stream, wxString name, wxString rest);
    bool ProcDelete(std::wistream& stream, wxString name, wxString rest);
    bool ProcRename(std::wistream& stream, wxString oldName, wxString rest);

    // Undoable commands; each is executed at once by running its do text.
    wxString AppendTextCommand();
    void DeleteTextCommand(wxString name);
    // Refuses (records nothing) an unchanged name, an empty one, one holding "::" or a line
    // break, one that another text already has, and a rename of a text that does not exist.
    void RenameTextCommand(wxString oldName, wxString newName);

    static const char* const msstrRefreshCommand;
    static const char* const msstrRefreshBlock;

private:
    std::list<TextData_cls*> mLpCText;  // owned, in creation order
};
