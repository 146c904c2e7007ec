// Shortcut blocks and the preference and mouse-assignment lists from arbitrary bytes, read as
// project text through the dispatcher. The shortcut blocks that result must read back to the
// same text, and the reader must never index outside the tables or the mouse arrays.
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

void ReadText(const wxString& text)
{
    wxScopedCharBuffer utf8 = text.utf8_str();
    unsigned char* copy = new unsigned char[utf8.length() + 1];
    std::memcpy(copy, utf8.data(), utf8.length() + 1);
    ClassProvider_cls::GetPCProjectReader()->ReadProject(copy, false);
}

wxString Sections()
{
    wxString text;
    ClassProvider_cls::GetPCPreference()->Serialize(text);
    ClassProvider_cls::GetPCMousePreference()->Serialize(text);
    ClassProvider_cls::GetPCShortcut()->Serialize(text);
    ClassProvider_cls::GetPCTextShortcut()->Serialize(text);
    return text;
}

void CheckRoundTrip(Shortcut_cls* table)
{
    wxString first;
    table->Serialize(first);
    // One scratch table per kind, reset to its defaults: building a table costs more than
    // reading a block.
    static Shortcut_cls* scratch[2] = {new Shortcut_cls(0), new Shortcut_cls(1)};
    Shortcut_cls& other = *scratch[table->mKind == 0 ? 0 : 1];
    if (table->mKind == 0) {
        other.SetDefault(0);
    } else {
        other.SetTextDefault(0);
    }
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    static Services* services = new Services;
    Shortcut_cls* frame = ClassProvider_cls::GetPCShortcut();
    Shortcut_cls* text = ClassProvider_cls::GetPCTextShortcut();
    frame->SetDefault(0);
    text->SetTextDefault(0);
    ClassProvider_cls::GetPCPreference()->SetToDefaultParam();
    MousePreference_cls* mouse = ClassProvider_cls::GetPCMousePreference();
    mouse->SetToDefault();

    unsigned char* input = new unsigned char[size + 1];
    if (size) std::memcpy(input, data, size);
    input[size] = 0;
    ClassProvider_cls::GetPCProjectReader()->ReadProject(input, false);

    CheckRoundTrip(frame);
    CheckRoundTrip(text);
    for (int i = 0; i < frame->GetRowNum(); i++) {
        (void)frame->GetStrShortcut(i);
        (void)frame->GetVstrItem(i);
    }
    (void)frame->GetMenuString(6171);
    (void)ClassProvider_cls::GetPCPreference()->GetStaticBufferNum();

    // Every gesture question for each button alone under every modifier combination.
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

    // The four sections as the writer writes them read back to themselves.
    const wxString saved = Sections();
    ReadText(saved);
    const wxString again = Sections();
    if (saved != again) {
        std::fprintf(stderr, "sections changed on reading back:\n%s\n---\n%s\n",
                     (const char*)saved.utf8_str(), (const char*)again.utf8_str());
        std::abort();
    }
    services->main.mastrPendingUpdate.clear();
    return 0;
}
