// Sort records: an item's index travelling with the key it is sorted by.
#pragma once

class ArrayAndIndex_cls {
public:
    ArrayAndIndex_cls() : mIndex(0), mfKey(0.0f) {}
    // Ascending by key. NaN keys (a broken depth or size from data) sort after every number:
    // a plain less-than is no strict weak order with NaN, and the standard sort may then run
    // outside the array.
    bool operator<(ArrayAndIndex_cls const& o) const
    {
        return mfKey < o.mfKey || (o.mfKey != o.mfKey && mfKey == mfKey);
    }

    int mIndex;
    float mfKey;
};

class LongLongArrayAndIndex_cls {
public:
    LongLongArrayAndIndex_cls() : mIndex(0), mKey(0) {}
    bool operator<(LongLongArrayAndIndex_cls const& o) const { return mKey < o.mKey; }

    long long mIndex;
    long long mKey;
};
