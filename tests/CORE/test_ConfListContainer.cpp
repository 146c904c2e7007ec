/*
 * Tests ConfListContainer_cls and its ConfItemList_cls, which gather configuration items under a
 * tag. They write the items as one block between a "ConfItemList::Begin::<tag>" line and a
 * "ConfItemList::End" line. Reading a block gives each line to the item with that key and counts
 * the read on the item. It queues each update tag once on the main object's pending list. The
 * fixture provides the main object, the preferences and the undo manager, which commits and
 * ConfListWatch_cls change checks also use.
 */
#include <gtest/gtest.h>
#include <wx/arrstr.h>

#include <sstream>
#include <thread>

#include "CORE/clsConfListContainer.h"
#include "support/ModelRegistryFixture.h"
#include "support/ConfHolderAllTypes.h"
#include "PREFERENCE/clsPreference.h"
#include "TIME/clsUndoManager.h"

namespace {

// Both items are in a list tagged "MainConfList" and send "TIMELINE" when read. Add also gives
// each item its default body.
struct TwoItems : public ConfListContainer_cls {
    TwoItems()
    {
        mCConfList.SetTag("MainConfList");
        mCConfList.Add(&mA, "LastPath=", "/tmp", "TIMELINE");
        mCConfList.Add(&mB, "Version=", "4", "TIMELINE");
    }
    ConfItemSTR_cls mA;
    ConfItemINT_cls mB;
};

// The first line is split at its first ':' into the kind passed as head, and the rest after
// skipping one more character. For "ConfItemList::Begin::MainConfList" that gives "ConfItemList"
// and "Begin::MainConfList". The container then reads the remaining lines from the stream.
bool ReadBlock(ConfListContainer_cls& holder, const wxString& text)
{
    std::wistringstream in(text.ToStdWstring());
    std::wstring header;
    std::getline(in, header);
    wxString rest(header);
    wxString head = rest.BeforeFirst(':');
    rest = rest.AfterFirst(':').Mid(1);
    return holder.ReadStrLine(in, head, rest);
}

}  // namespace

using ConfList = ModelRegistryFixture;

TEST_F(ConfList, BlockTextAndReadBack)
{
    TwoItems list;
    wxString text;
    list.Serialize(text);
    // The header with the tag comes first, then one "Key=value" line per item in Add order, then
    // the end line. SerializeAll gives only the item lines.
    EXPECT_EQ(text, "ConfItemList::Begin::MainConfList\nLastPath=/tmp\nVersion=4\nConfItemList::End\n");
    EXPECT_EQ(list.mCConfList.SerializeAll(), "LastPath=/tmp\nVersion=4\n");

    TwoItems other;
    other.mA.mstrBody = "x";
    ASSERT_TRUE(ReadBlock(other, text));
    EXPECT_EQ(other.mA.mstrBody, "/tmp");
    // A read counts once per item, even for mB, whose value was already the text read.
    EXPECT_EQ(other.mA.mProcCounter, 1);
    EXPECT_EQ(other.mB.mProcCounter, 1);
    // The counters are joined, each one after "::", in item order.
    EXPECT_EQ(other.mCConfList.GetStrProcCounter(), "::1::1");
    // Both items send "TIMELINE", yet it is queued only once, and the list's update cache is empty
    // again after the read.
    ASSERT_EQ(mpMain->mastrPendingUpdate.size(), 1u);
    EXPECT_EQ(mpMain->mastrPendingUpdate[0], "TIMELINE");
    EXPECT_TRUE(other.mCConfList.mVstrUpdateCache.empty());
}

TEST_F(ConfList, EveryTypeSurvivesWriteAndRead)
{
    ConfHolderAllTypes a;
    // The string holds a real newline and a literal backslash-n. The array gains an empty element
    // and "tail". These are the forms most easily mangled in text.
    a.mStr.mstrBody = "two\nlines with \\n inside";
    a.mArr.Add("");
    a.mArr.Add("tail");
    wxString text;
    a.Serialize(text);
    ConfHolderAllTypes b;
    b.mArr.Clear();
    for (ConfItem_cls* item : b.mCConfList.mVpCItem) item->mstrBody = "changed";
    ASSERT_TRUE(ReadBlock(b, text));
    wxString again;
    b.Serialize(again);
    // The reader overwrote every "changed" body, so writing the read copy must reproduce the text
    // exactly.
    EXPECT_EQ(again, text);
    EXPECT_EQ(b.mArr, a.mArr);
}

TEST_F(ConfList, BlockReadingEdgeCases)
{
    struct Case {
        const char* text;
        bool result;
        const char* a;
        const char* remaining;  // what the stream still holds
    };
    const Case cases[] = {
        // another tag: nothing consumed
        {"ConfItemList::Begin::Other\nLastPath=/x\nConfItemList::End\nNext", false, "/tmp", "LastPath=/x"},
        // tags compare exactly
        {"ConfItemList::Begin::MainConfList \nLastPath=/x\nConfItemList::End\n", false, "/tmp", "LastPath=/x"},
        // comments, blank lines and unknown keys are skipped
        {"ConfItemList::Begin::MainConfList\n--LastPath=/c\n\nUnknown=1\nLastPath=/x\nConfItemList::End\nNext", true, "/x",
         "Next"},
        // no end line: values read so far stay
        {"ConfItemList::Begin::MainConfList\nLastPath=/x", true, "/x", ""},
        // an end line with a trailing space does not end the block
        {"ConfItemList::Begin::MainConfList\nConfItemList::End \nLastPath=/x\nConfItemList::End\nNext", true, "/x",
         "Next"},
    };
    for (const Case& c : cases) {
        TwoItems list;
        // The header is cut after "ConfItemList::" so that rest is "Begin::<tag>". The stream is
        // then read on to see which line the container left unread.
        std::wistringstream in(wxString(c.text).ToStdWstring());
        std::wstring header;
        std::getline(in, header);
        wxString rest = wxString(header).Mid(wxStrlen("ConfItemList::"));
        EXPECT_EQ(list.ReadStrLine(in, "ConfItemList", rest), c.result) << c.text;
        EXPECT_EQ(list.mA.mstrBody, c.a) << c.text;
        std::wstring next;
        std::getline(in, next);
        EXPECT_EQ(wxString(next), c.remaining) << c.text;
    }
    TwoItems list;
    std::wistringstream in(L"LastPath=/x\n");
    // A head other than "ConfItemList" is refused, and no value changes.
    EXPECT_FALSE(list.ReadStrLine(in, "SceneObjCtrl", "Begin::MainConfList"));
    EXPECT_EQ(list.mA.mstrBody, "/tmp");
}

TEST_F(ConfList, LookupAndDeclaration)
{
    TwoItems list;
    // Lookup by name works with or without the trailing "=", and it is case-sensitive.
    EXPECT_EQ(list.GetPCItem("Version"), &list.mB);
    EXPECT_EQ(list.GetPCItem("Version="), &list.mB);
    EXPECT_EQ(list.GetPCItem("version="), nullptr);
    // By the shared key: a key without its "=" is completed, as by name.
    EXPECT_EQ(list.mCConfList.GetPCItemOfKey(ConfSharedText_cls("Version=")), &list.mB);
    EXPECT_EQ(list.mCConfList.GetPCItemOfKey(ConfSharedText_cls("Version")), &list.mB);
    EXPECT_EQ(list.mCConfList.GetPCItemOfKey(ConfSharedText_cls("LastPath=")), &list.mA);
    EXPECT_EQ(list.mCConfList.GetPCItemOfKey(ConfSharedText_cls("Version=4")), nullptr);
    EXPECT_EQ(list.mCConfList.GetPCItemOfKey(ConfSharedText_cls("=")), nullptr);
    EXPECT_EQ(list.mCConfList.GetPCItemOfKey(ConfSharedText_cls()), nullptr);
    // Each item points at the list's own tag field, so it sees that field's current text.
    EXPECT_EQ(list.mB.mpstrParentListTag, &list.mCConfList.mstrTag);
    wxArrayString keys = list.GetAstrItemList();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[1], "Version=");

    ConfItemINT_cls copy, missing;
    ConfItemList_cls other;
    // Adding from another list copies the body and the update tag of the item with that key. A
    // missing key leaves the body "None" and no update tag.
    other.Add(&copy, list.mCConfList, "Version=");
    other.Add(&missing, list.mCConfList, "Nothing=");
    EXPECT_EQ(copy.mstrBody, "4");
    EXPECT_EQ(copy.mstrUpdateTag, "TIMELINE");
    EXPECT_EQ(missing.mstrBody, "None");
    EXPECT_EQ(missing.mstrUpdateTag, "");

    ConfItemList_cls empty;
    EXPECT_EQ(empty.GetStrProcCounter(), "");
    // An empty list takes no line.
    EXPECT_FALSE(empty.ReadStrLineAll("Version=1"));
    list.mA.mProcCounter = 2;
    EXPECT_EQ(list.mCConfList.GetStrProcCounter(), "::2::0");
}

TEST_F(ConfList, DuplicateKeysAndSharedTagsSendOnce)
{
    ConfItemList_cls list;
    list.SetTag("T");
    ConfItemINT_cls a, b, c;
    // a and b share the key "Key=" and the update tag. Both take the line, while c is not touched,
    // and the shared tag is queued once.
    list.Add(&a, "Key=", "0", "TIMELINE::VIEW3D");
    list.Add(&b, "Key=", "0", "TIMELINE::VIEW3D");
    list.Add(&c, "Other=", "0", "OUTLINER");
    EXPECT_TRUE(list.ReadStrLineAll("Key=5"));
    EXPECT_EQ(a.mstrBody, "5");
    EXPECT_EQ(b.mstrBody, "5");
    EXPECT_EQ(c.mProcCounter, 0);
    ASSERT_EQ(mpMain->mastrPendingUpdate.size(), 1u);
    EXPECT_EQ(mpMain->mastrPendingUpdate[0], "TIMELINE::VIEW3D");
    // A line starting with "--" is a comment, so no item takes it.
    EXPECT_FALSE(list.ReadStrLineAll("--Key=6"));
    EXPECT_EQ(a.mstrBody, "5");
}

// Commits go through the undo history and the project reader, which routes the blocks back
// to the preferences by their tag.
TEST_F(ConfList, SyncFromCommandPushesOnePairPerChangedItem)
{
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    // edited is a clone of the preferences that owns its items. Syncing it back unchanged pushes
    // nothing.
    ConfListContainer_cls edited;
    edited.CloneConfListFrom(*pref);
    edited.mbOwnItems = true;
    pref->mCConfList.SyncFromCommand(edited.mCConfList);
    EXPECT_TRUE(undo->mVstrDo.empty());

    // Each changed item becomes its own undo/redo pair of one-item Preference blocks, with the old
    // value for undo and the new one for redo. The writer doubles the path's backslash. The redo
    // is applied at once, which counts one read on each item and queues its update tag.
    edited.GetPCItem("PrefGZQuality=")->mstrBody = "1";
    edited.GetPCItem("ReplacePathTo=")->mstrBody = "D:\\new";
    pref->mCConfList.SyncFromCommand(edited.mCConfList);
    ASSERT_EQ(undo->mVstrDo.size(), 2u);
    EXPECT_EQ(undo->mVstrUndo[0], "ConfItemList::Begin::Preference\nPrefGZQuality=0\nConfItemList::End\n");
    EXPECT_EQ(undo->mVstrDo[0], "ConfItemList::Begin::Preference\nPrefGZQuality=1\nConfItemList::End\n");
    EXPECT_EQ(undo->mVstrUndo[1], "ConfItemList::Begin::Preference\nReplacePathTo=C:\nConfItemList::End\n");
    EXPECT_EQ(undo->mVstrDo[1], "ConfItemList::Begin::Preference\nReplacePathTo=D:\\\\new\nConfItemList::End\n");
    EXPECT_EQ(undo->mCurrent, 2);
    EXPECT_EQ(pref->mCPrefGZQuality.mstrBody, "1");
    EXPECT_EQ(pref->mCReplacePathTo.mstrBody, "D:\\new");
    EXPECT_EQ(pref->mCPrefGZQuality.mProcCounter, 1);
    EXPECT_EQ(pref->mCReplacePathTo.mProcCounter, 1);
    EXPECT_NE(mpMain->mastrPendingUpdate.Index("PREFERENCE_PERFORMANCE"), wxNOT_FOUND);

    // Two undos restore both old values and move the history position back to 0.
    undo->Undo();
    undo->Undo();
    EXPECT_EQ(pref->mCPrefGZQuality.mstrBody, "0");
    EXPECT_EQ(pref->mCReplacePathTo.mstrBody, "C:");
    EXPECT_EQ(undo->mCurrent, 0);
}

TEST_F(ConfList, SingleItemBlockAndCommandPair)
{
    ConfItemSTR_cls loose("Loose=", "v");
    wxString text;
    loose.SerializeSingleItem(text);
    // A loose item writes a block with an empty tag and no line feed after the end line. A skipped
    // item leaves only the header and the end line.
    EXPECT_EQ(text, "ConfItemList::Begin::\nLoose=v\nConfItemList::End");
    loose.mstrBody = "!!SKIP!!";
    text.clear();
    loose.SerializeSingleItem(text);
    EXPECT_EQ(text, "ConfItemList::Begin::\nConfItemList::End");

    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    // The undo text holds the current value 512 and the redo text the new value 256. The redo is
    // applied, and its update tag is queued.
    pref->mCMemoryLimitTexMB.PushCommandPair("256");
    ASSERT_EQ(undo->mVstrDo.size(), 1u);
    EXPECT_EQ(undo->mVstrUndo[0], "ConfItemList::Begin::Preference\nMemoryLimitTexMB=512\nConfItemList::End\n");
    EXPECT_EQ(undo->mVstrDo[0], "ConfItemList::Begin::Preference\nMemoryLimitTexMB=256\nConfItemList::End\n");
    EXPECT_EQ(undo->mCurrent, 1);
    EXPECT_EQ(pref->mCMemoryLimitTexMB.mstrBody, "256");
    EXPECT_EQ(pref->mCMemoryLimitTexMB.mProcCounter, 2);
    EXPECT_NE(mpMain->mastrPendingUpdate.Index("PREFERENCE_PERFORMANCE"), wxNOT_FOUND);
    undo->Undo();
    EXPECT_EQ(pref->mCMemoryLimitTexMB.mstrBody, "512");
}

TEST_F(ConfList, CloneCopiesValuesIntoOwnedItems)
{
    ConfHolderAllTypes source;
    source.mInt.SetBodyFromData(42LL);
    // The clone is made on the heap and deleted. Because mbOwnItems is set after cloning, deleting
    // it also deletes the cloned items.
    auto* clone = new ConfListContainer_cls;
    clone->mCConfList.SetTag("Clone");
    clone->CloneConfListFrom(source);
    clone->mbOwnItems = true;
    ASSERT_EQ(clone->mCConfList.mVpCItem.size(), source.mCConfList.mVpCItem.size());
    // Each cloned item matches its source's type, key, body and counter, but it has no parent tag
    // and no update tag.
    for (size_t i = 0; i < source.mCConfList.mVpCItem.size(); i++) {
        ConfItem_cls* from = source.mCConfList.mVpCItem[i];
        ConfItem_cls* to = clone->mCConfList.mVpCItem[i];
        EXPECT_EQ(to->mType, from->mType);
        EXPECT_EQ(to->mstrKey, from->mstrKey);
        EXPECT_EQ(to->mstrBody, from->mstrBody);
        EXPECT_EQ(to->mProcCounter, from->mProcCounter);
        EXPECT_EQ(to->mpstrParentListTag, nullptr);
        EXPECT_EQ(to->mstrUpdateTag, "");
    }
    EXPECT_EQ(clone->GetPCItem("Count=")->GetBodyINT(), 42);
    EXPECT_EQ(clone->mCConfList.mstrTag, "Clone");
    delete clone;  // deletes the items (the sanitizer build checks it)
}

// The watch a data viewer asks at every frame whether its file layout changed: every value
// written differently counts, a value written again as it was does not, and neither a list
// copied from it nor change counters copied back with a value can hide a change.
TEST_F(ConfList, WatchSeesEveryValueChangeOnly)
{
    ConfHolderAllTypes list;
    ConfListWatch_cls watch;
    EXPECT_FALSE(watch.IsChanged(list.mCConfList));  // the first look only takes note
    EXPECT_FALSE(watch.IsChanged(list.mCConfList));

    list.mInt.SetBodyFromData(3LL);  // the value it had
    EXPECT_FALSE(watch.IsChanged(list.mCConfList));
    list.mInt.SetBodyFromData(4LL);
    EXPECT_TRUE(watch.IsChanged(list.mCConfList));
    EXPECT_FALSE(watch.IsChanged(list.mCConfList));

    // A string array keeps its text in the linked array, edited in place by the layout panels.
    list.mArr[1] = "w";
    EXPECT_TRUE(watch.IsChanged(list.mCConfList));
    list.mArr.Add("v");
    EXPECT_TRUE(watch.IsChanged(list.mCConfList));
    EXPECT_FALSE(watch.IsChanged(list.mCConfList));

    // A copy edited apart leaves the list as it was.
    ConfListContainer_cls copy;
    copy.mCConfList.SetTag("Copy");
    copy.CloneConfListFrom(list);
    copy.mbOwnItems = true;
    copy.GetPCItem("Name=")->SetBodyFromData("Sphere");
    EXPECT_FALSE(watch.IsChanged(list.mCConfList));

    // Taken back with its change counters: the counters read as before, the value does not.
    const wxString counters = list.mCConfList.GetStrProcCounter();
    copy.GetPCItem("Name=")->mProcCounter = list.mStr.mProcCounter;
    list.mCConfList.SyncFrom(copy.mCConfList);
    // Equal counter strings show that the watch cannot rely on counters alone to see the new
    // value.
    EXPECT_EQ(list.mCConfList.GetStrProcCounter(), counters);
    EXPECT_EQ(list.mStr.GetBodySTR(), "Sphere");
    EXPECT_TRUE(watch.IsChanged(list.mCConfList));

    // A value written on another thread is seen once that thread is done.
    std::thread writer([&] { list.mFloat.SetBodyFromData(0.25); });
    writer.join();
    EXPECT_TRUE(watch.IsChanged(list.mCConfList));
    EXPECT_FALSE(watch.IsChanged(list.mCConfList));

    // Another list in the watch's place counts by its keys and values.
    ConfHolderAllTypes same;
    same.mInt.SetBodyFromData(4LL);
    same.mArr = list.mArr;
    same.mStr.SetBodyFromData("Sphere");
    same.mFloat.SetBodyFromData(0.25);
    // same matches the keys and values last seen, so nothing counts as changed. One differing
    // value then does.
    EXPECT_FALSE(watch.IsChanged(same.mCConfList));
    same.mBool.SetBodyFromData(0LL);
    EXPECT_TRUE(watch.IsChanged(same.mCConfList));
}
