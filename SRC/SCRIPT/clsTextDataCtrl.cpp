/*
 * Keeps an owned list of named texts and turns project lines into creating, deleting and renaming
 * them. ReadStrLine first offers each line to every text's settings list, which claims the body
 * block tagged with that text's name. Otherwise it splits "TextDataCtrl::<word>::<name>..." and
 * hands it to ProcNew, ProcDelete or ProcRename. The *Command methods check the request, push a
 * do/undo pair of such lines to the undo manager and run the do line at once with Redo.
 */
#include "SCRIPT/clsTextDataCtrl.h"

#include "CORE/clsNamingRule.h"
#include "CORE/clsTextCaps.h"
#include "TIME/clsUndoManager.h"

const char* const TextDataCtrl_cls::msstrRefreshCommand =
    "OUTLINER::TIMELINE::CONSOLE::GRAPH::COLOR_CURVE::VIEW3D::PROPERTY_OBJECT::PROPERTY_MATERIAL::"
    "PROPERTY_MODIFIER::PROPERTY_DATAPROC";
const char* const TextDataCtrl_cls::msstrRefreshBlock =
    "OUTLINER::CONSOLE::VIEW3D::PROPERTY_OBJECT::PROPERTY_MATERIAL::PROPERTY_MODIFIER::PROPERTY_DATAPROC";

TextData_cls::TextData_cls(wxString name)
{
    // With an empty name, the controller supplies a free name derived from "Text". Without a
    // controller, plain "Text" is taken even if another text already has it.
    if (name.empty()) {
        TextDataCtrl_cls* ctrl = ClassProvider_cls::GetPCTextDataCtrl();
        name = ctrl ? ctrl->GetStrUniqueName("Text") : wxString("Text");
    }
    // The name item is never added to the settings list, so the list writes only the body. The
    // name travels in the tag and in the creating line.
    mCName.mstrKey = "Name=";
    mCName.mstrBody = name;
    // ReadStrLine routes a body block to the text whose list tag matches the block's, so the tag
    // must carry the current name.
    mCConfList.SetTag("TextData::" + name);
    mCConfList.Add(&mCText, "Text=", "Input any text.", "");
}

void TextData_cls::Serialize(wxString& out)
{
    // The creating line goes before the body block: on reading, the text must exist before its tag
    // can claim the block.
    out += "TextDataCtrl::New::" + GetStrName() + "\n";
    ConfListContainer_cls::Serialize(out);
}

void TextData_cls::ProcRename(wxString name)
{
    mCName.SetBodyFromData(name);
    // If the tag kept the old name, body blocks read later would no longer find this text.
    mCConfList.SetTag("TextData::" + name);
}

TextDataCtrl_cls::~TextDataCtrl_cls()
{
    Clear();
}

void TextDataCtrl_cls::Clear()
{
    // The list owns its texts, so each is deleted before the pointers are dropped.
    for (TextData_cls* text : mLpCText) delete text;
    mLpCText.clear();
}

TextData_cls* TextDataCtrl_cls::GetPCTextData(const wxString& name)
{
    // This is a linear search in creation order: with a duplicate name, only the first text is
    // ever returned.
    for (TextData_cls* text : mLpCText)
        if (text->GetStrName() == name) return text;
    return nullptr;
}

bool TextDataCtrl_cls::IsAttributeExist(const wxString& name)
{
    return GetPCTextData(name) != nullptr;
}

wxString TextDataCtrl_cls::GetStrUniqueName(const wxString& base)
{
    NamingRule_cls rule;
    wxString candidate = base;
    while (IsAttributeExist(candidate)) candidate = rule.GetStrNewCandidate(candidate);
    return candidate;
}

void TextDataCtrl_cls::GetVPCList(std::vector<TextData_cls*>& out)
{
    out.insert(out.end(), mLpCText.begin(), mLpCText.end());
}

wxArrayString TextDataCtrl_cls::GetAstrNames()
{
    wxArrayString names;
    for (TextData_cls* text : mLpCText) names.Add(text->GetStrName());
    return names;
}

void TextDataCtrl_cls::Serialize(wxString& out)
{
    for (TextData_cls* text : mLpCText) text->Serialize(out);
}

bool TextDataCtrl_cls::ReadStrLine(std::wistream& stream, wxString tag, wxString rest)
{
    // A body block goes to the text whose list tag it names.
    std::vector<TextData_cls*> texts;
    GetVPCList(texts);
    for (TextData_cls* text : texts) {
        // The first text whose list accepts the line ends the search, refreshes the block panels
        // and reports "ChangeText" with that text's name.
        if (text->ConfListContainer_cls::ReadStrLine(stream, tag, rest)) {
            ClassProvider_cls::UpdatePanels(msstrRefreshBlock);
            ClassProvider_cls::ProcAfterMath("ChangeText", text->GetStrName());
            return true;
        }
    }
    // Any line tagged TextDataCtrl is claimed, whatever its word and whether the step succeeded.
    // Panels are refreshed only when it did.
    if (tag != "TextDataCtrl") return false;
    // For example, rest "New::Text.001" gives the word "New", and the next pop gives the name
    // "Text.001".
    const wxString word = PopStrItemFromStrLine(rest, "::");
    bool done = false;
    if (word == "New") {
        const wxString name = PopStrItemFromStrLine(rest, "::");
        done = ProcNew(stream, name, rest);
    } else if (word == "Delete") {
        const wxString name = PopStrItemFromStrLine(rest, "::");
        done = ProcDelete(stream, name, rest);
    } else if (word == "Rename") {
        const wxString name = PopStrItemFromStrLine(rest, "::");
        done = ProcRename(stream, name, rest);
    }
    if (done) ClassProvider_cls::UpdatePanels(msstrRefreshCommand);
    return true;
}

bool TextDataCtrl_cls::ProcNew(std::wistream& stream, wxString name, wxString rest)
{
    (void)stream;
    (void)rest;
    // A refused name creates nothing and returns false, so no refresh follows. Duplicates are not
    // checked here; the commands pick or check names first.
    if (TextCaps_cls::IsNameRefused(name, "TextDataCtrl::New")) return false;
    mLpCText.push_back(new TextData_cls(name));
    ClassProvider_cls::ProcAfterMath("NewText", name);
    return true;
}

bool TextDataCtrl_cls::ProcDelete(std::wistream& stream, wxString name, wxString rest)
{
    (void)stream;
    (void)rest;
    for (auto it = mLpCText.begin(); it != mLpCText.end(); ++it) {
        if ((*it)->GetStrName() != name) continue;
        TextData_cls* text = *it;
        // The iterator is invalid after erase, so the function returns without touching it again.
        mLpCText.erase(it);
        delete text;
        ClassProvider_cls::ProcAfterMath("DeleteText", name);
        return true;
    }
    return false;
}

bool TextDataCtrl_cls::ProcRename(std::wistream& stream, wxString oldName, wxString rest)
{
    (void)stream;
    TextData_cls* text = GetPCTextData(oldName);
    if (!text) return false;
    // The line reads "Rename::<old>::To::<new>", and the "To" item is dropped unchecked.
    PopStrItemFromStrLine(rest, "::");  // "To"
    const wxString newName = PopStrItemFromStrLine(rest, "::");
    if (TextCaps_cls::IsNameRefused(newName, "TextDataCtrl::Rename")) return false;
    text->ProcRename(newName);
    ClassProvider_cls::ProcAfterMath("RenameText", oldName + "::" + newName);
    return true;
}

wxString TextDataCtrl_cls::AppendTextCommand()
{
    const wxString name = GetStrUniqueName("Text");
    UndoManager_cls* undo = GetPCUndo();
    if (!undo) return name;
    // The name is chosen once, so the undo line deletes exactly the text the do line creates.
    undo->PushCommandPair("TextDataCtrl::Delete::" + name, "TextDataCtrl::New::" + name);
    undo->Redo();
    return name;
}

void TextDataCtrl_cls::DeleteTextCommand(wxString name)
{
    TextData_cls* text = GetPCTextData(name);
    UndoManager_cls* undo = GetPCUndo();
    if (!text || !undo) return;
    wxString whole;
    // The undo line is the whole serialized text, a creating line plus its body block, so undoing
    // a delete restores the body as well as the name.
    text->Serialize(whole);
    undo->OpenBlock("DeleteText");
    undo->PushCommandPair(whole, "TextDataCtrl::Delete::" + name);
    undo->Redo();
    undo->CloseBlock("DeleteText");
}

void TextDataCtrl_cls::RenameTextCommand(wxString oldName, wxString newName)
{
    // "::" separates the items of a command line and a line break ends one, so a name holding
    // either could not be read back.
    if (newName == oldName || newName.empty() || newName.length() > TextCaps_cls::mscnName ||
        newName.Contains("::") || newName.Contains("\n"))
        return;
    // Two texts of one name could no longer be told apart: only the first is ever found.
    if (!IsAttributeExist(oldName) || IsAttributeExist(newName)) return;
    UndoManager_cls* undo = GetPCUndo();
    if (!undo) return;
    // Undo renames the text back, giving the pair old→new and new→old.
    undo->PushCommandPair("TextDataCtrl::Rename::" + newName + "::To::" + oldName,
                          "TextDataCtrl::Rename::" + oldName + "::To::" + newName);
    undo->Redo();
}
