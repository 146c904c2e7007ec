/*
 * Decides which mouse action a press means, using settings kept as text items in one tagged list
 * that SetToDefault fills with defaults. Callers pass a modifier array and a button array of four
 * entries each. ModulateBTN first rewrites them for middle-button emulation. Each IsMouse4 query
 * then compares them with one action's button and modifier items through IsGesture. Every stored
 * button or emulation value passes through ToIndex, so the arrays are read only at indices 0 to 3.
 */
#include "PREFERENCE/clsMousePreference.h"

namespace {

// Button and emulation values index four-entry arrays; anything a hand-edited project
// could hold outside 0 to 3 is the always-false entry.
int ToIndex(long long value)
{
    // A value of -1 or 7 reads as 3, just like an explicit 3.
    return (value >= 0 && value <= 3) ? (int)value : 3;
}

}  // namespace

MousePreference_cls::MousePreference_cls()
{
    SetToDefault();
}

void MousePreference_cls::SetToDefault()
{
    ConfItemList_cls& list = mCConfList;
    // The list is emptied first, so a repeated call rebuilds it from these defaults.
    list.Clear();
    list.SetTag("MousePreference");
    const wxString tag = "PREFERENCE_MOUSE";
    list.Add(&mCGyration, "GYRATION=", "0", tag);
    list.Add(&mCGyrationMod, "GYRATION_MOD=", "0 0 0", tag);
    list.Add(&mCGyrationInvert, "GYRATION_INVERT=", "0 ", tag);  // the blank is kept as written
    list.Add(&mCZoom, "ZOOM=", "1", tag);
    list.Add(&mCZoomMod, "ZOOM_MOD=", "0 0 0", tag);
    list.Add(&mCZoomInvert, "ZOOM_INVERT=", "0", tag);
    list.Add(&mCCenter, "CENTER=", "0", tag);
    list.Add(&mCCenterMod, "CENTER_MOD=", "1 1 0", tag);
    list.Add(&mCItem, "ITEM=", "0", tag);
    list.Add(&mCItemMod, "ITEM_MOD=", "1 0 0", tag);
    list.Add(&mCItemSnap, "ITEMSNAP=", "1 0 1", tag);  // reads as 1, the middle button
    list.Add(&mCItemSnapMod, "ITEMSANP_MOD=", "1 0 1", tag);  // spelled so in saved preferences
    list.Add(&mCMenu, "MENU=", "2", tag);
    list.Add(&mCMenuMod, "MENU_MOD=", "0 0 0", tag);
    list.Add(&mCHitTest, "HITTEST=", "2", tag);
    list.Add(&mCHitTestMod, "HITTEST_MOD=", "1 0 0", tag);
    list.Add(&mCHitTestAdd, "HITTEST_ADD=", "2", tag);
    list.Add(&mCHitTestAddMod, "HITTEST_ADD_MOD=", "1 0 1", tag);
    list.Add(&mCInertia, "INERTIA=", "0", tag);
    list.Add(&mCInertiaMod, "INERTIA_MOD=", "0 1 0", tag);
    // The default 2 makes modifier index 2 the emulation key. The MOD items list the same three
    // modifiers in the same order, since IsGesture compares them entry by entry.
    list.Add(&mCMButtonEmulate, "MBUTTON_EMULATE=", "2", tag);
}

int MousePreference_cls::GetEmulateIndex() const
{
    return ToIndex(mCMButtonEmulate.GetBodyINT());
}

void MousePreference_cls::ModulateBTN(bool* modifiers, bool* buttons)
{
    // Only a held left button is rewritten; without one, both arrays stay as they came, emulation
    // key included.
    if (!buttons[0]) return;
    const int e = GetEmulateIndex();
    if (modifiers[e]) {
        buttons[0] = false;
        buttons[1] = true;
    }
    // The key is cleared even when it was not held. With index 2, for example, Alt plus left
    // becomes middle with no modifier, and every later gesture check sees the emulation key as up.
    modifiers[e] = false;
}

bool MousePreference_cls::IsMiddleButton(int button, int modifier)
{
    return button == 0 && modifier == GetEmulateIndex();
}

bool MousePreference_cls::IsGesture(const ConfItem_cls& button, const ConfItem_cls& mod, Rule rule,
                                    const bool* modifiers, const bool* buttons) const
{
    const int b = ToIndex(button.GetBodyINT());
    if (!buttons[b]) return false;
    // With the left button, the emulation key is ignored as under EMULATION_KEY_UP. With any other
    // button, the modifiers must match exactly.
    if (rule == EMULATION_KEY_UP_IF_LEFT) rule = b == 0 ? EMULATION_KEY_UP : EXACT;
    const int e = GetEmulateIndex();
    std::vector<bool> expected = mod.GetBodyBOOLARRAY();
    // Entries missing from a short stored array count as not wanted, and entries past the third
    // are dropped.
    expected.resize(3, false);
    for (int i = 0; i < 3; i++) {
        bool want = expected[(size_t)i];
        // Wanting it up matches ModulateBTN, which clears this entry while the left button is
        // held. The default hit test, for example (right button, 1 0 0), needs Shift alone.
        if (rule == EMULATION_KEY_UP && i == e) want = false;
        if (modifiers[i] != want) return false;
    }
    return true;
}

bool MousePreference_cls::IsMouse4Gyration(bool* modifiers, bool* buttons)
{
    return IsGesture(mCGyration, mCGyrationMod, EMULATION_KEY_UP, modifiers, buttons);
}

bool MousePreference_cls::IsMouse4Zoom(bool* modifiers, bool* buttons)
{
    return IsGesture(mCZoom, mCZoomMod, EXACT, modifiers, buttons);
}

bool MousePreference_cls::IsMouse4MoveCenter(bool* modifiers, bool* buttons)
{
    return IsGesture(mCCenter, mCCenterMod, EMULATION_KEY_UP, modifiers, buttons);
}

bool MousePreference_cls::IsMouse4MoveItemBase(bool* modifiers, bool* buttons)
{
    return IsGesture(mCItem, mCItemMod, EMULATION_KEY_UP, modifiers, buttons);
}

bool MousePreference_cls::IsMouse4MoveItemSnap(bool* modifiers, bool* buttons)
{
    return IsGesture(mCItemSnap, mCItemSnapMod, EMULATION_KEY_UP, modifiers, buttons);
}

bool MousePreference_cls::IsMouse4MoveItem(bool* modifiers, bool* buttons)
{
    return IsMouse4MoveItemBase(modifiers, buttons) || IsMouse4MoveItemSnap(modifiers, buttons);
}

bool MousePreference_cls::IsMouse4Menu(bool* modifiers, bool* buttons)
{
    return IsGesture(mCMenu, mCMenuMod, EXACT, modifiers, buttons);
}

bool MousePreference_cls::IsMouse4HitTest(bool* modifiers, bool* buttons)
{
    return IsGesture(mCHitTest, mCHitTestMod, EMULATION_KEY_UP_IF_LEFT, modifiers, buttons);
}

bool MousePreference_cls::IsMouse4HitTestAdditive(bool* modifiers, bool* buttons)
{
    return IsGesture(mCHitTestAdd, mCHitTestAddMod, EMULATION_KEY_UP_IF_LEFT, modifiers, buttons);
}

bool MousePreference_cls::IsMouse4Inertia(bool* modifiers, bool* buttons)
{
    return IsGesture(mCInertia, mCInertiaMod, EMULATION_KEY_UP, modifiers, buttons);
}
