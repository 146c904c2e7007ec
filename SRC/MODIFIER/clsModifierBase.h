// The common part of modifiers, data processes and their panel copies: an attribute with a
// validity switch that every application point tests, and a guard against re-entrant
// evaluation.
//
// A panel copy is built from its source with the copy constructor: it carries the source's
// class name, name and switches, and its own list holds only what its panel edits, under the
// source's list tag. Animatable values are edited through mirror items: each mirror binds one
// parameter group of the source to one item (all members, blank-separated) or to one item per
// member. Loading writes the keyed values at the current time into the mirrors; writing back
// keys only the members whose mirror the user changed since the last load, so that a value a
// mirror cannot show exactly (a fraction shown as a whole number, a long number in single
// precision) is never keyed by an edit of another row.
#pragma once
#include <wx/string.h>

#include <vector>

#include "SCENEOBJ/clsAttribute.h"

class SceneObj_cls;

class ModifierBase_cls : public Attribute_cls {
public:
    ModifierBase_cls(wxString className, wxString instanceName);
    // Panel copy of the source: "Validity=" is copied but not listed, the list tag is the
    // source's, the list and the groups start empty.
    ModifierBase_cls(const ModifierBase_cls& source);
    ModifierBase_cls& operator=(const ModifierBase_cls&) = delete;

    bool IsValid() const { return mCValidity.GetBodyBOOL(); }

    // Mirror items of a panel copy. With one item it holds every member of the group; with
    // several, item i holds member i. Whole-number mirrors show the values truncated toward
    // zero.
    void AddMirror(const wxString& group, std::vector<ConfItem_cls*> items, bool wholeNumbers = false);
    // Loads the copy: its items take the source's values by key, its mirrors the source's
    // groups at the current time, keys only (no expression).
    void LoadCopyFrom(Attribute_cls& source);
    // Writes the copy back: each item that differs from the source's item of its key, then
    // each changed member of each mirror keyed at the current time, one undoable command
    // each. "Shy=" and "Validity=", which a copy never lists, are never touched.
    void WriteCopyBack(Attribute_cls& source, SceneObj_cls* owner);

    ConfItemBOOL_cls mCValidity;  // "Validity=": "1" applies the modifier
    int mBusy = 0;                // 1 while the modifier evaluates

private:
    struct Mirror {
        wxString mstrGroup;
        std::vector<ConfItem_cls*> mVpCItem;
        bool mbWhole = false;
        std::vector<double> mVLoaded;  // the values as the mirror showed them after the load
    };
    std::vector<double> ReadMirror(const Mirror& mirror) const;
    std::vector<Mirror> mVCMirror;
};
