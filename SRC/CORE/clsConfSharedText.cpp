/*
 * Interns texts in one process-wide, mutex-guarded open-addressing table, so handles made from
 * equal characters hold the same pointer and equality is a pointer compare. Intern hashes the
 * characters and probes for an equal entry; otherwise it allocates a new wxString into the empty
 * slot where the probe stopped. InternNarrow and the wide constructor widen or measure their input
 * and end in Intern. Stored texts and the table itself are never freed.
 */
#include "CORE/clsConfSharedText.h"

#include "CORE/clsAsciiReader.h"

#include <cwchar>
#include <mutex>
#include <string_view>
#include <vector>

namespace {

// Open addressing over the shared copies; the table only grows. Its members live in a function
// static so that items made by static constructors of other files find it ready.
struct SharedTable {
    std::mutex mMutex;
    std::vector<const wxString*> mVpText = std::vector<const wxString*>(1024, nullptr);
    std::vector<size_t> mVHash = std::vector<size_t>(1024, 0);
    size_t mCount = 0;

    const wxString* Find(const wchar_t* text, size_t length, size_t hash, size_t& slot) const
    {
        // The size is a power of two (1024, then doubled by Grow), so the mask wraps the probe.
        // Intern keeps at most half the slots used, so an empty slot always ends the loop.
        const size_t mask = mVpText.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const wxString* held = mVpText[i];
            if (!held) {
                slot = i;
                return nullptr;
            }
            if (mVHash[i] == hash && held->length() == length &&
                std::wmemcmp(held->wc_str(), text, length) == 0)
                return held;
        }
    }

    void Grow()
    {
        std::vector<const wxString*> texts(mVpText.size() * 2, nullptr);
        std::vector<size_t> hashes(texts.size(), 0);
        const size_t mask = texts.size() - 1;
        for (size_t j = 0; j < mVpText.size(); ++j) {
            if (!mVpText[j]) continue;
            size_t i = mVHash[j] & mask;
            while (texts[i]) i = (i + 1) & mask;
            texts[i] = mVpText[j];
            hashes[i] = mVHash[j];
        }
        mVpText.swap(texts);
        mVHash.swap(hashes);
    }
};

SharedTable& GetTable()
{
    static SharedTable* table = new SharedTable;  // never destroyed: handles outlive static destructors
    return *table;
}

}  // namespace

const wxString* ConfSharedText_cls::Intern(const wchar_t* text, size_t length)
{
    if (length == 0) return nullptr;
    const size_t hash = std::hash<std::wstring_view>()(std::wstring_view(text, length));
    SharedTable& table = GetTable();
    std::lock_guard<std::mutex> lock(table.mMutex);
    size_t slot = 0;
    if (const wxString* held = table.Find(text, length, hash, slot)) return held;
    // Grows when the insert would pass half full. With 1024 slots the 512th text still fits
    // ((511+1)*2 = 1024), and the 513th doubles the table to 2048.
    if ((table.mCount + 1) * 2 > table.mVpText.size()) {
        table.Grow();
        // The slot from the first probe indexed the old layout, so the grown table is searched
        // again for a new one.
        table.Find(text, length, hash, slot);
    }
    const wxString* made = new wxString(text, length);
    table.mVpText[slot] = made;
    table.mVHash[slot] = hash;
    table.mCount++;
    return made;
}

const wxString* ConfSharedText_cls::InternNarrow(const char* text)
{
    if (!text || !*text) return nullptr;
    // Program texts are short and plain ASCII: widened on the stack.
    wchar_t wide[128];
    const size_t n = AsciiReader_cls::WidenPlainAscii(text, wide, 128);
    // A count above the 128-slot buffer takes the slower wxString conversion instead.
    if (n <= 128) return Intern(wide, n);
    const wxString converted(text);
    return Intern(converted.wc_str(), converted.length());
}

ConfSharedText_cls::ConfSharedText_cls(const wchar_t* text)
    : mpText(text ? Intern(text, std::wcslen(text)) : nullptr)
{
}

const wxString& ConfSharedText_cls::GetEmpty()
{
    static const wxString* empty = new wxString;
    return *empty;
}

size_t ConfSharedText_cls::GetCount()
{
    SharedTable& table = GetTable();
    std::lock_guard<std::mutex> lock(table.mMutex);
    return table.mCount;
}
