// The classes of modifiers and data processes by class name: their category, add-menu label
// and id, default name, panel tag, which objects offer them, and their panel copies. Every
// place that treats the classes one by one reads this table; a new class is one more row here
// (and one in the panel table of the widgets).
#pragma once
#include <wx/string.h>

#include <vector>

class Attribute_cls;
class SceneObj_cls;

// The add menus' command ids: one per row, in table order.
enum {
    ID_MENU_ADD_MODIFIER_FIRST = 6141,
    ID_MENU_ADD_MODIFIER_LAST = 6161,
};

struct ModifierClassRow_cls {
    const char* mpClassName;   // "Tracking_cls": the AttributeName= value and the project word
    bool mbDataProc;           // data-process list and page, "New::DataProc::"
    const char* mpLabel;       // add-menu label, translated when shown
    int mMenuId;               // add-menu command id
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
};

class ModifierTable_cls {
public:
    // All 21 rows, modifiers first, in menu-id order.
    static const std::vector<ModifierClassRow_cls>& GetVRows();
    static const ModifierClassRow_cls* GetPCRow(const wxString& className);
    static const ModifierClassRow_cls* GetPCRowFromMenuId(int menuId);
    // The add menu of the modifier page (dataProc false) or the data-process page for an
    // object of that class tag, in menu order.
    static std::vector<const ModifierClassRow_cls*> GetVMenu(const wxString& objectClass, bool dataProc);
    // A new panel copy of the source, of the copy class of its class name; null for a class
    // without one. The caller destroys it with Attribute_cls::DeleteBuffer.
    static Attribute_cls* GetPCNewBuffer(Attribute_cls* source);
};
