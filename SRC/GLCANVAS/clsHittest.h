// Picking: the GL selection buffer of a pick render and the table that maps the GL names of
// the drawn objects back to them (object i of the table was drawn under name i).
#pragma once
#include <vector>

class SceneObj_cls;

class Hittest_cls {
public:
    // Sets every entry of the selection buffer to all ones and empties the table.
    void ClearReferTable();
    // Appends the object; its index is the GL name it was drawn under.
    void SetReferTable(SceneObj_cls* object) { mVpCReferTable.push_back(object); }
    bool IsObjectInTable(SceneObj_cls* object) const;

    static const int kSelectBufferSize = 100;  // 25 hit records of 4 ints
    unsigned int mSelectBuffer[kSelectBufferSize] = {};
    std::vector<SceneObj_cls*> mVpCReferTable;
};
