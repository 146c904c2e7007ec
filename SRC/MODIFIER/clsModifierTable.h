// The kinds of modifiers and data processes, one row each: class name, creator, panel copy,
// menu label and id, the objects whose menus offer it, its picker kind and the family of data
// preparation that applies it. Every place that treats the kinds one by one reads this table;
// the panels the widgets build for each row are in SRC/WIDGETCTRL/MODIFIER/clsModifierPanel.cpp,
// whose test checks that every row has one.
#pragma once
#include <wx/string.h>

#include <vector>

#include "CORE/clsIdRanges.h"

class Attribute_cls;
class AttributeClone_cls;
class SceneObj_cls;
class ViewerClone_cls;

// The preparation that applies a kind.
enum ModifierFamily_e : int {
    MODIFIER_FAMILY_OBJECT = 1,   // any object's placement, copies, texture space or frames
    MODIFIER_FAMILY_PARTICLE,     // the particle render data
    MODIFIER_FAMILY_VOLUME,       // the volume programs and their masks
    MODIFIER_FAMILY_STREAMLINE,   // the prepared streamline frame (and the volume's trimming)
};

// Where an add menu shows a kind: for objects of that class ("*": every class), at that
// position (rows of one position keep table order).
struct ModifierMenuPlace_cls {
    const char* mpObjectClass;
    int mPosition;
};

struct ModifierClassRow_cls {
    const char* mpClassName;   // "Tracking_cls": the AttributeName= value and the project word
    bool mbDataProc;           // data-process list and page, "New::DataProc::"
    const char* mpLabel;       // add-menu label, translated when shown
    int mMenuId;               // add-menu command id, from the table order
    const char* mpDefaultName;  // base name of a new instance
    const char* mpPanelTag;    // panels its items refresh
    // A new instance of the class by that name for the object named owner, which appends it.
    Attribute_cls* (*mpNew)(const wxString& name, const wxString& owner);
    // The panel copy: a new copy of the source (null when the class has none yet), its reload
    // from the source and its write-back as commands on the owning object.
    Attribute_cls* (*mpNewBuffer)(Attribute_cls* source);
    void (*mpSyncFromSrc)(Attribute_cls* buffer);
    void (*mpForceSrcToSyncBuffer)(Attribute_cls* buffer, SceneObj_cls* owner);
    // The objects its target picker offers: "ALL", "SOLID", "VOLUME" or "PARTICLE".
    const char* mpPickKind;
    ModifierFamily_e mFamily;
    std::vector<ModifierMenuPlace_cls> mVMenuPlace;
    // Particle kinds: its part of the render data's cache key (null: it changes no prepared
    // array); and, for a kind that writes the per-particle sizes, the colour curve it reads
    // (-1: none; null for a kind that leaves the sizes alone).
    wxString (*mpRenderKey)(ViewerClone_cls* viewer, AttributeClone_cls* clone, double t);
    int (*mpSizeCurve)(AttributeClone_cls* clone);
};

class ModifierTable_cls {
public:
    // Every row, modifiers first, in menu-id order.
    static const std::vector<ModifierClassRow_cls>& GetVRows();
    static const ModifierClassRow_cls* GetPCRow(const wxString& className);
    static const ModifierClassRow_cls* GetPCRowFromMenuId(int menuId);
    // The row of a clone's class; null for any other attribute.
    static const ModifierClassRow_cls* GetPCRowOf(const AttributeClone_cls* clone);
    // The add menu of the modifier page (dataProc false) or the data-process page for an
    // object of that class tag, in menu order.
    static std::vector<const ModifierClassRow_cls*> GetVMenu(const wxString& objectClass, bool dataProc);
    // A new panel copy of the source, of the copy class of its class name; null for a class
    // without one. The caller destroys it with Attribute_cls::DeleteBuffer.
    static Attribute_cls* GetPCNewBuffer(Attribute_cls* source);
};
