// The user's assignment of mouse gestures: for each action one button and one combination of
// Shift, Ctrl and Alt, two invert flags and the modifier that turns the left button into the
// middle one. One settings list with the tag "MousePreference" that travels with the project.
//
// Every call takes the caller's two four-entry arrays: modifiers (Shift, Ctrl, Alt, always
// false) and buttons (left, middle, right, always false). A button or emulation value of 3
// points at the always-false entry, so it never matches.
#pragma once
#include "CORE/clsConfListContainer.h"

class MousePreference_cls : public ConfListContainer_cls {
public:
    MousePreference_cls();

    void SetToDefault();

    // Middle-button emulation, in place: with the emulation key held, the left button
    // becomes the middle one; while the left button is held the emulation key reads as up.
    void ModulateBTN(bool* modifiers, bool* buttons);
    // Whether this button and modifier index make the emulated middle button.
    bool IsMiddleButton(int button, int modifier);

    bool IsMouse4Gyration(bool* modifiers, bool* buttons);
    bool IsMouse4Zoom(bool* modifiers, bool* buttons);
    bool IsMouse4MoveCenter(bool* modifiers, bool* buttons);
    bool IsMouse4MoveItemBase(bool* modifiers, bool* buttons);
    bool IsMouse4MoveItemSnap(bool* modifiers, bool* buttons);
    bool IsMouse4MoveItem(bool* modifiers, bool* buttons);
    bool IsMouse4Menu(bool* modifiers, bool* buttons);
    bool IsMouse4HitTest(bool* modifiers, bool* buttons);
    bool IsMouse4HitTestAdditive(bool* modifiers, bool* buttons);
    bool IsMouse4Inertia(bool* modifiers, bool* buttons);

    // The emulation modifier index, 0 to 3; values outside 0 to 3 count as 3 (off).
    int GetEmulateIndex() const;

    ConfItemUINT_cls mCGyration;
    ConfItemBOOLARRAY_cls mCGyrationMod;
    ConfItemBOOL_cls mCGyrationInvert;
    ConfItemUINT_cls mCZoom;
    ConfItemBOOLARRAY_cls mCZoomMod;
    ConfItemBOOL_cls mCZoomInvert;
    ConfItemUINT_cls mCCenter;
    ConfItemBOOLARRAY_cls mCCenterMod;
    ConfItemUINT_cls mCItem;
    ConfItemBOOLARRAY_cls mCItemMod;
    ConfItemUINT_cls mCItemSnap;
    ConfItemBOOLARRAY_cls mCItemSnapMod;
    ConfItemUINT_cls mCMenu;
    ConfItemBOOLARRAY_cls mCMenuMod;
    ConfItemUINT_cls mCHitTest;
    ConfItemBOOLARRAY_cls mCHitTestMod;
    ConfItemUINT_cls mCHitTestAdd;
    ConfItemBOOLARRAY_cls mCHitTestAddMod;
    ConfItemUINT_cls mCInertia;
    ConfItemBOOLARRAY_cls mCInertiaMod;
    ConfItemUINT_cls mCMButtonEmulate;

private:
    enum Rule { EXACT, EMULATION_KEY_UP, EMULATION_KEY_UP_IF_LEFT };
    bool IsGesture(const ConfItem_cls& button, const ConfItem_cls& mod, Rule rule,
                   const bool* modifiers, const bool* buttons) const;
};
