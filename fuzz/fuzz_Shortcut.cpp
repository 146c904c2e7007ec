// Shortcut blocks and the preference and mouse-assignment lists from arbitrary bytes, read as
// project text through the dispatcher. The shortcut blocks that result must read back to the
// same text, and the reader must never index outside the tables or the mouse arrays. The
// services are made once; each input starts from the defaults, restored only where it changed
// them, and only what it changed is checked again.
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "CORE/clsClassProvider.h"
#include "FILEIO/clsProjectReader.h"
#include "FuzzSupport.h"
#include "PREFERENCE/clsMousePreference.h"
#include "PREFERENCE/clsPreference.h"
#include "PREFERENCE/clsShortcut.h"
#include "clsMain.h"

namespace {

struct Services {
    Services() { ClassProvider_cls::CreateSingleton(); }
    Main_cls main;
};

// Reading sets the keys and modifiers of existing rows and nothing else: a table is reset by
// copying them back from its defaults, and is unchanged when they all equal the defaults.
bool SameKeys(const Shortcut_cls& a, const Shortcut_cls& b)
{
    if (a.mVCItem.size() != b.mVCItem.size()) return false;
    for (size_t i = 0; i < a.mVCItem.size(); i++) {
        const ShortcutItem_cls &x = a.mVCItem[i], &y = b.mVCItem[i];
        if (x.mKey != y.mKey || x.mbShift != y.mbShift || x.mbCtrl != y.mbCtrl || x.mbAlt != y.mbAlt) return false;
    }
    return true;
}

void ResetKeys(Shortcut_cls& table, const Shortcut_cls& defaults)
{
    if (table.mVCItem.size() != defaults.mVCItem.size()) {
        table = defaults;
        return;
    }
    for (size_t i = 0; i < table.mVCItem.size(); i++) {
        ShortcutItem_cls& x = table.mVCItem[i];
        const ShortcutItem_cls& y = defaults.mVCItem[i];
        x.mKey = y.mKey;
        x.mbShift = y.mbShift;
        x.mbCtrl = y.mbCtrl;
        x.mbAlt = y.mbAlt;
    }
}

struct Defaults {
    Shortcut_cls frame{0};
    Shortcut_cls text{1};
    Defaults()
    {
        frame.SetDefault(0);
        text.SetTextDefault(0);
    }
};

const Defaults& GetDefaults()
{
    static const Defaults* defaults = new Defaults;
    return *defaults;
}

// The table's block read into a scratch table of its kind at its defaults must write the same
// text. Returns the block.
wxString CheckRoundTrip(Shortcut_cls* table)
{
    wxString first;
    table->Serialize(first);
    static Shortcut_cls* scratch[2] = {new Shortcut_cls(0), new Shortcut_cls(1)};
    const bool frameKind = table->mKind == 0;
    Shortcut_cls& other = *scratch[frameKind ? 0 : 1];
    ResetKeys(other, frameKind ? GetDefaults().frame : GetDefaults().text);
    std::wistringstream stream(first.ToStdWstring());
    std::wstring head;
    std::getline(stream, head);
    wxString rest(head);
    wxString tag = other.PopStrItemFromStrLine(rest, "::");
    other.ReadStrLine(stream, tag, rest);
    wxString second;
    other.Serialize(second);
    if (first != second) {
        std::fprintf(stderr, "shortcut block changed on reading back:\n%s\n---\n%s\n",
                     (const char*)first.utf8_str(), (const char*)second.utf8_str());
        std::abort();
    }
    return first;
}

wxString Preferences()
{
    wxString text;
    ClassProvider_cls::GetPCPreference()->Serialize(text);
    ClassProvider_cls::GetPCMousePreference()->Serialize(text);
    return text;
}

// Every gesture question for each button alone under every modifier combination.
void AskGestures(MousePreference_cls* mouse)
{
    for (int state = 0; state < 24; state++) {
        const int button = state / 8;
        bool mods[4] = {(state & 1) != 0, (state & 2) != 0, (state & 4) != 0, false};
        bool buttons[4] = {button == 0, button == 1, button == 2, false};
        mouse->ModulateBTN(mods, buttons);
        (void)(mouse->IsMouse4Gyration(mods, buttons) + mouse->IsMouse4Zoom(mods, buttons) +
               mouse->IsMouse4MoveCenter(mods, buttons) + mouse->IsMouse4MoveItem(mods, buttons) +
               mouse->IsMouse4Menu(mods, buttons) + mouse->IsMouse4HitTest(mods, buttons) +
               mouse->IsMouse4HitTestAdditive(mods, buttons) + mouse->IsMouse4Inertia(mods, buttons));
        if (mods[3] || buttons[3]) {
            std::fprintf(stderr, "the always-false array entries were set\n");
            std::abort();
        }
    }
}

// The questions asked of a changed frame table.
void AskRows(Shortcut_cls* frame)
{
    for (int i = 0; i < frame->GetRowNum(); i++) {
        (void)frame->GetStrShortcut(i);
        (void)frame->GetVstrItem(i);
    }
    (void)frame->GetMenuString(6171);
}

bool Mentions(const uint8_t* data, size_t size, const char* word)
{
    return memmem(data, size, word, std::strlen(word)) != nullptr;
}

// Everything checked of one state: both tables' round trips, the rows, the gestures, and the
// four sections as the writer writes them reading back to themselves.
void Check(bool preferences)
{
    Shortcut_cls* frame = ClassProvider_cls::GetPCShortcut();
    Shortcut_cls* text = ClassProvider_cls::GetPCTextShortcut();
    const bool frameChanged = !SameKeys(*frame, GetDefaults().frame);
    const bool textChanged = !SameKeys(*text, GetDefaults().text);
    // Unchanged parts were checked in their default state once, at the start.
    static bool first = true;
    const bool all = first;
    first = false;
    if (!all && !frameChanged && !textChanged && !preferences) return;
    const wxString frameBlock = CheckRoundTrip(frame);
    const wxString textBlock = CheckRoundTrip(text);
    if (all || frameChanged) AskRows(frame);
    (void)ClassProvider_cls::GetPCPreference()->GetStaticBufferNum();
    if (all || preferences) AskGestures(ClassProvider_cls::GetPCMousePreference());

    const wxString saved = Preferences() + frameBlock + textBlock;
    hvfuzz::ReadProjectText(saved);
    wxString again = Preferences();
    frame->Serialize(again);
    text->Serialize(again);
    if (saved != again) {
        std::fprintf(stderr, "sections changed on reading back:\n%s\n---\n%s\n",
                     (const char*)saved.utf8_str(), (const char*)again.utf8_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    static Services* services = new Services;
    static bool setUp = [] {
        ClassProvider_cls::GetPCShortcut()->SetDefault(0);
        ClassProvider_cls::GetPCTextShortcut()->SetTextDefault(0);
        ClassProvider_cls::GetPCPreference()->SetToDefaultParam();
        ClassProvider_cls::GetPCMousePreference()->SetToDefault();
        Check(true);
        return true;
    }();
    (void)setUp;
    // Both preference lists answer only to blocks bearing their tags.
    const bool preferences = Mentions(data, size, "Preference");

    unsigned char* input = new unsigned char[size + 1];
    if (size) std::memcpy(input, data, size);
    input[size] = 0;
    ClassProvider_cls::GetPCProjectReader()->ReadProject(input, false);
    Check(preferences);

    // Back to the defaults, as far as the input changed them.
    ResetKeys(*ClassProvider_cls::GetPCShortcut(), GetDefaults().frame);
    ResetKeys(*ClassProvider_cls::GetPCTextShortcut(), GetDefaults().text);
    if (preferences) {
        ClassProvider_cls::GetPCPreference()->SetToDefaultParam();
        ClassProvider_cls::GetPCMousePreference()->SetToDefault();
    }
    services->main.mastrPendingUpdate.clear();
    return 0;
}
