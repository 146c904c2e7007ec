// Configuration lists: the tagged, ordered set of items one object declares, written and read
// as a "ConfItemList::Begin::<tag>" ... "ConfItemList::End" block, and committed as undoable
// command pairs. ConfListContainer_cls is the common part of every settings holder.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <iosfwd>
#include <vector>

#include "CORE/clsConfItem.h"

class ConfItemList_cls {
public:
    ConfItemList_cls() = default;

    void SetTag(const wxString& tag) { mstrTag = tag; }
    // Declares an item: key, default value (when not empty) and update tags.
    void Add(ConfItem_cls* item, const ConfSharedText_cls& key, const wxString& value,
             const ConfSharedText_cls& updateTag);
    // The same for a literal default value, without a temporary string per item.
    void Add(ConfItem_cls* item, const ConfSharedText_cls& key, const char* value,
             const ConfSharedText_cls& updateTag);
    void Add(ConfItem_cls* item, const ConfSharedText_cls& key, const wchar_t* value,
             const ConfSharedText_cls& updateTag);
    // Declares an item with the default value and update tags of the source's item of that key.
    void Add(ConfItem_cls* item, ConfItemList_cls& source, const wxString& key);
    ConfItem_cls* GetPCItem(wxString key);
    // GetPCItem for a shared key text: shared keys are equal exactly when their handles are, so
    // no characters are compared.
    ConfItem_cls* GetPCItemOfKey(const ConfSharedText_cls& key);
    void Clear() { mVpCItem.clear(); }
    void DeleteAllItems();
    void SyncFrom(ConfItemList_cls& source);
    void SyncFromCommand(ConfItemList_cls& edited);

    bool ReadStrLineAll(const wxString& line);
    bool ReadStrLineAllWithTag(std::wistream& stream, const wxString& rest);
    void SerializeAllWithTag(wxString& out);
    wxString SerializeAll();
    wxString GetStrProcCounter() const;

    void PushUpdateCache(const wxString& updateTag);
    void SendUpdateMessage();

    wxString mstrTag;                      // first member: items point at it
    std::vector<ConfItem_cls*> mVpCItem;   // declaration order; not owned
    std::vector<wxString> mVstrUpdateCache;
};

// Tells whether the values of a list changed since the last look without writing the list out,
// so that an owner can ask at every frame. An item whose body still shows the stamp seen last
// is unchanged (a body takes a new stamp at every write, and a copied body one of its own, so
// neither a copied list nor another thread's stamps can pass for the one seen); only an item
// with a new stamp has its value compared, so writing the value it had counts as no change.
// String arrays keep their text in the array they are linked to, which is compared whole.
// One owner, on one thread.
class ConfListWatch_cls {
public:
    // True when a value, or the list's items, differ from what the last call saw; the first
    // call only takes note.
    bool IsChanged(const ConfItemList_cls& list);

private:
    struct Seen {
        const ConfItem_cls* mpItem = nullptr;  // only compared, never read
        wxString mstrKey;
        unsigned long long mnStamp = 0;
        wxString mstrBody;
        wxArrayString mAstrLinked;
    };
    std::vector<Seen> mVSeen;
    bool mbSeen = false;
};

class ConfListContainer_cls {
public:
    ConfListContainer_cls() = default;
    ~ConfListContainer_cls();

    // The project reader's entry: takes a "ConfItemList" block with this list's tag.
    bool ReadStrLine(std::wistream& stream, const wxString& head, const wxString& rest);
    void Serialize(wxString& out) { mCConfList.SerializeAllWithTag(out); }
    ConfItem_cls* GetPCItem(const wxString& key) { return mCConfList.GetPCItem(key); }
    wxArrayString GetAstrItemList() const;
    // Makes the list a value copy of the source's items; the new items belong to the caller.
    void CloneConfListFrom(ConfListContainer_cls& source);

    ConfItemList_cls mCConfList;
    bool mbOwnItems = false;  // the destructor deletes the items
};
