/*
 * Keeps configuration items in declaration order and moves their values between item objects and
 * text blocks that open with "ConfItemList::Begin::" plus the list's tag and close with
 * "ConfItemList::End". Reading offers each line of a block to every item; items that take it queue
 * their update tags, and one joined panel update follows the line. Edits between two lists become
 * undo/redo block pairs handed to the undo sink, which applies them by executing the do text.
 * ConfListWatch_cls compares a list with what it recorded on its last call and uses body stamps to
 * skip unchanged text. A container flagged as owner deletes its items by type code when destroyed.
 */
#include "CORE/clsConfListContainer.h"

#include <algorithm>
#include <istream>
#include <sstream>
#include <string>

#include "CORE/clsAsciiReader.h"
#include "CORE/clsClassProvider.h"
#include "CORE/clsUndoSink.h"

// These markers must match the block that SerializeSingleItem in clsConfItem.cpp writes, because
// undo texts from both places are read back through ReadStrLineAllWithTag.
static const wxString GstrBlockBegin = "ConfItemList::Begin::";
static const wxString GstrBlockEnd = "ConfItemList::End";

// ---------------------------------------------------------------------------------------------
// ConfItemList_cls

// Key, update tags, place in the list and owning tag; the body is the caller's part.
static void DeclareItem(ConfItemList_cls& list, ConfItem_cls* item, const ConfSharedText_cls& key,
                        const ConfSharedText_cls& updateTag)
{
    item->mstrKey = key;
    item->mstrUpdateTag = updateTag;
    // Lists hold a few to a few dozen items: room for eight at first, not one, two and four.
    std::vector<ConfItem_cls*>& items = list.mVpCItem;
    // When the vector is full, its capacity becomes max(8, 2 × size): 0 goes to 8, 8 to 16 and 16
    // to 32.
    if (items.size() == items.capacity()) items.reserve(std::max<size_t>(8, items.size() * 2));
    items.push_back(item);
    item->SetParentListTag(list.mstrTag);
}

void ConfItemList_cls::Add(ConfItem_cls* item, const ConfSharedText_cls& key, const wxString& value,
                           const ConfSharedText_cls& updateTag)
{
    if (!item) return;
    // An empty value keeps the body the item already has, for example "NONE" from its default
    // constructor.
    if (!value.empty()) item->mstrBody = value;
    DeclareItem(*this, item, key, updateTag);
}

void ConfItemList_cls::Add(ConfItem_cls* item, const ConfSharedText_cls& key, const char* value,
                           const ConfSharedText_cls& updateTag)
{
    if (!item) return;
    // Defaults are short ASCII literals: widened on the stack into the body's own storage.
    wchar_t wide[64];
    const size_t n = value ? AsciiReader_cls::WidenPlainAscii(value, wide, 64) : 0;
    // A count above the buffer size sends the text through the wxString overload instead. A count
    // of zero, as for a null pointer, keeps the current body.
    if (n > 64) {
        Add(item, key, wxString(value), updateTag);
        return;
    }
    if (n) item->mstrBody.assign(wide, n);
    DeclareItem(*this, item, key, updateTag);
}

void ConfItemList_cls::Add(ConfItem_cls* item, const ConfSharedText_cls& key, const wchar_t* value,
                           const ConfSharedText_cls& updateTag)
{
    if (!item) return;
    if (value && *value) item->mstrBody.assign(value);
    DeclareItem(*this, item, key, updateTag);
}

void ConfItemList_cls::Add(ConfItem_cls* item, ConfItemList_cls& source, const wxString& key)
{
    ConfItem_cls* from = source.GetPCItem(key);
    if (from) {
        Add(item, key, from->mstrBody, from->mstrUpdateTag);
    } else {
        // When the source has no such key, the item is declared with the body "None" and no update
        // tag.
        Add(item, key, "None", "");
    }
}

ConfItem_cls* ConfItemList_cls::GetPCItem(wxString key)
{
    // Stored keys end in "=", so "XRay" and "XRay=" find the same item. The length test rejects
    // most keys before any full compare.
    if (!key.EndsWith("=")) key += "=";
    const size_t len = key.length();
    for (ConfItem_cls* item : mVpCItem) {
        if (item->mstrKey.length() == len && item->mstrKey == key) return item;
    }
    return nullptr;
}

ConfItem_cls* ConfItemList_cls::GetPCItemOfKey(const ConfSharedText_cls& key)
{
    // The last character read in place: every object is asked for its "XRay=" item every frame.
    const wxString& text = key.GetStr();
    // A key without a trailing "=" goes to GetPCItem, which copies the key and appends the "=".
    if (text.empty() || text[text.length() - 1] != L'=') return GetPCItem(key);
    for (ConfItem_cls* item : mVpCItem) {
        if (item->mstrKey == key) return item;
    }
    return nullptr;
}

void ConfItemList_cls::DeleteAllItems()
{
    for (ConfItem_cls* item : mVpCItem) {
        // Each item is deleted through its concrete class, chosen by its type code, because the
        // base class declares no virtual destructor.
        switch (item->mType) {
        case CONFITEM_STR: delete static_cast<ConfItemSTR_cls*>(item); break;
        case CONFITEM_INT: delete static_cast<ConfItemINT_cls*>(item); break;
        case CONFITEM_INTARRAY: delete static_cast<ConfItemINTARRAY_cls*>(item); break;
        case CONFITEM_UINT: delete static_cast<ConfItemUINT_cls*>(item); break;
        case CONFITEM_FLOAT: delete static_cast<ConfItemFLOAT_cls*>(item); break;
        case CONFITEM_FLOATARRAY: delete static_cast<ConfItemFLOATARRAY_cls*>(item); break;
        case CONFITEM_BOOL: delete static_cast<ConfItemBOOL_cls*>(item); break;
        case CONFITEM_BOOLARRAY: delete static_cast<ConfItemBOOLARRAY_cls*>(item); break;
        case CONFITEM_STRINGARRAY: delete static_cast<ConfItemSTRINGARRAY_cls*>(item); break;
        default: break;  // items of other codes are only dropped
        }
    }
    mVpCItem.clear();
}

void ConfItemList_cls::SyncFrom(ConfItemList_cls& source)
{
    // Items are matched by key, not by position. Items whose key the source lacks keep their body.
    // The copy creates no undo entry and sends no panel update.
    for (ConfItem_cls* item : mVpCItem) {
        ConfItem_cls* from = source.GetPCItemOfKey(item->mstrKey);
        if (!from) continue;
        item->mstrBody = from->mstrBody;
        item->mProcCounter = from->mProcCounter;
    }
}

void ConfItemList_cls::SyncFromCommand(ConfItemList_cls& edited)
{
    for (ConfItem_cls* item : mVpCItem) {
        ConfItem_cls* other = edited.GetPCItemOfKey(item->mstrKey);
        // Only items whose body text differs produce a pair, one undo entry per item. Keys absent
        // from the edited list are skipped. A path item's Serialize normalises its own body while
        // it writes.
        if (!other || item->mstrBody == other->mstrBody) continue;
        wxString undoText = GstrBlockBegin + mstrTag + "\n";
        item->Serialize(undoText);
        undoText += GstrBlockEnd;
        wxString doText = GstrBlockBegin + mstrTag + "\n";
        other->Serialize(doText);
        doText += GstrBlockEnd;
        // The change happens only by executing the do text, which the project reader routes
        // back to this list by its tag.
        UndoSink_cls* undo = ClassProvider_cls::GetPCUndoSink();
        // Without an undo sink the item stays unchanged, since only executing the do text applies
        // the change.
        if (!undo) continue;
        undo->PushCommandPairAndDo(undoText, doText);
    }
}

bool ConfItemList_cls::ReadStrLineAll(const wxString& line)
{
    // A line starting with "--" is offered to no item and counts as not taken.
    if (line.length() >= 2 && line[0] == '-' && line[1] == '-') return false;
    if (mVpCItem.empty()) return false;
    bool taken = false;
    for (ConfItem_cls* item : mVpCItem) {
        if (!item->ReadStrLine(line)) continue;
        taken = true;
        PushUpdateCache(item->mstrUpdateTag);
    }
    // At most one panel message goes out per line, and only when some item took the line.
    if (taken && !mVstrUpdateCache.empty()) SendUpdateMessage();
    return taken;
}

bool ConfItemList_cls::ReadStrLineAllWithTag(std::wistream& stream, const wxString& rest)
{
    // "Begin::" + tag, compared in place: every receiver of the project reader is asked.
    const size_t tagLength = mstrTag.length();
    // For the tag "Light", rest must be exactly "Begin::Light", which is 7 + 5 = 12 characters. A
    // longer tag that merely starts with "Light" fails the length test.
    if (rest.length() != tagLength + 7 || !rest.StartsWith(L"Begin::") ||
        rest.compare(7, tagLength, mstrTag) != 0)
        return false;
    std::wstring line;
    wxString text;  // one buffer for every line of the block
    // The end marker is consumed here. Lines that no item takes are dropped. If the stream ends
    // before the marker, the block still counts as read.
    while (std::getline(stream, line)) {
        text.assign(line.data(), line.length());
        if (text == GstrBlockEnd) break;
        ReadStrLineAll(text);
    }
    return true;
}

void ConfItemList_cls::SerializeAllWithTag(wxString& out)
{
    out += GstrBlockBegin;
    out += mstrTag;
    out += '\n';
    for (ConfItem_cls* item : mVpCItem) item->Serialize(out);
    out += GstrBlockEnd;
    out += '\n';
}

wxString ConfItemList_cls::SerializeAll()
{
    wxString out;
    for (ConfItem_cls* item : mVpCItem) item->Serialize(out);
    return out;
}

bool ConfListWatch_cls::IsChanged(const ConfItemList_cls& list)
{
    // A change in the number of items counts as a change. The resize keeps the records of the
    // remaining positions.
    bool changed = list.mVpCItem.size() != mVSeen.size();
    mVSeen.resize(list.mVpCItem.size());
    for (size_t i = 0; i < mVSeen.size(); i++) {
        const ConfItem_cls* item = list.mVpCItem[i];
        Seen& seen = mVSeen[i];
        if (seen.mpItem != item) {
            // Another item in this place (the list was made again): its key and value count.
            if (seen.mpItem && item->mstrKey != seen.mstrKey) changed = true;
            seen.mpItem = item;
            seen.mstrKey = item->mstrKey.GetStr();
            seen.mnStamp = 0;
        }
        // String arrays keep their elements outside the body, so the linked array is compared
        // element by element and copied. A missing link compares like an empty array.
        if (item->mType == CONFITEM_STRINGARRAY) {
            const wxArrayString* linked = static_cast<const ConfItemSTRINGARRAY_cls*>(item)->mpastrLink;
            const wxArrayString none;
            const wxArrayString& now = linked ? *linked : none;
            if (now != seen.mAstrLinked) {
                changed = true;
                seen.mAstrLinked = now;
            }
            continue;
        }
        // A body write renews its stamp, so an equal stamp skips the text compare. A new stamp
        // with the same text, such as a value written again, is not a change.
        const unsigned long long stamp = item->mstrBody.GetStamp();
        if (stamp == seen.mnStamp) continue;
        seen.mnStamp = stamp;
        if (item->mstrBody.GetStr() != seen.mstrBody) {
            changed = true;
            seen.mstrBody = item->mstrBody.GetStr();
        }
    }
    // The first call only records the state and returns false, whatever it finds.
    const bool first = !mbSeen;
    mbSeen = true;
    return changed && !first;
}

wxString ConfItemList_cls::GetStrProcCounter() const
{
    wxString out;
    // Three items with counters 0, 2 and 1 give "::0::2::1".
    for (const ConfItem_cls* item : mVpCItem) out += wxString::Format("::%d", item->mProcCounter);
    return out;
}

void ConfItemList_cls::PushUpdateCache(const wxString& updateTag)
{
    if (updateTag.empty()) return;
    const size_t len = updateTag.length();
    // Duplicates are dropped, so the tags "Light", "Mesh" and "Light" are joined as "Light::Mesh".
    for (const wxString& pending : mVstrUpdateCache) {
        if (pending.length() == len && pending == updateTag) return;
    }
    mVstrUpdateCache.push_back(updateTag);
}

void ConfItemList_cls::SendUpdateMessage()
{
    wxString joined;
    for (size_t i = 0; i < mVstrUpdateCache.size(); i++) {
        if (i) joined += "::";
        joined += mVstrUpdateCache[i];
    }
    // The cache is cleared before UpdatePanels runs, so tags queued during the update start a
    // fresh batch.
    mVstrUpdateCache.clear();
    ClassProvider_cls::UpdatePanels(joined);
}

// ---------------------------------------------------------------------------------------------
// ConfListContainer_cls

ConfListContainer_cls::~ConfListContainer_cls()
{
    // Only owning containers delete their items; otherwise the items remain with whoever declared
    // them.
    if (mbOwnItems) mCConfList.DeleteAllItems();
}

bool ConfListContainer_cls::ReadStrLine(std::wistream& stream, const wxString& head, const wxString& rest)
{
    // Only "ConfItemList" heads are accepted here; the tag test happens in the list.
    if (head != L"ConfItemList") return false;
    return mCConfList.ReadStrLineAllWithTag(stream, rest);
}

wxArrayString ConfListContainer_cls::GetAstrItemList() const
{
    wxArrayString keys;
    for (const ConfItem_cls* item : mCConfList.mVpCItem) keys.Add(item->mstrKey);
    return keys;
}

static ConfItem_cls* NewItemOfType(int type)
{
    switch (type) {
    case CONFITEM_STR: return new ConfItemSTR_cls;
    case CONFITEM_INT: return new ConfItemINT_cls;
    case CONFITEM_INTARRAY: return new ConfItemINTARRAY_cls;
    case CONFITEM_UINT: return new ConfItemUINT_cls;
    case CONFITEM_FLOAT: return new ConfItemFLOAT_cls;
    case CONFITEM_FLOATARRAY: return new ConfItemFLOATARRAY_cls;
    case CONFITEM_BOOL: return new ConfItemBOOL_cls;
    case CONFITEM_BOOLARRAY: return new ConfItemBOOLARRAY_cls;
    case CONFITEM_STRINGARRAY: return new ConfItemSTRINGARRAY_cls;
    default: return new ConfItem_cls(CONFITEM_NONE);
    }
}

void ConfListContainer_cls::CloneConfListFrom(ConfListContainer_cls& source)
{
    mCConfList.Clear();
    for (ConfItem_cls* from : source.mCConfList.mVpCItem) {
        // Clones get their key and change counter but no update tag or parent list tag. Their
        // bodies come from SyncFrom by key, so when the source has duplicate keys, each clone
        // takes the first matching item's body.
        ConfItem_cls* item = NewItemOfType(from->mType);
        item->mstrKey = from->mstrKey;
        item->mProcCounter = from->mProcCounter;
        mCConfList.mVpCItem.push_back(item);
    }
    mCConfList.SyncFrom(source.mCConfList);
}
