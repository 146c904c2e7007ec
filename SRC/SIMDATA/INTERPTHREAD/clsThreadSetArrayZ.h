// The depth pass of one range of render-ready particles: a sort record {index, key} per
// particle by the sort kind (view depth, distance or type, seen from a reference pose), and
// the filter alpha folded with the interpolation alpha and the materials' hide bit.
#pragma once
#include "CORE/clsArrayAndIndex.h"
#include "CORE/clsPosition.h"
#include "CORE/clsRangeJob.h"

class ThreadSetArrayZ_cls : public RangeJob_cls {
public:
    enum {
        SORT_NONE = 0,
        SORT_VIEWZ = 1,
        SORT_VIEWZ_INVERSE = 2,
        SORT_DISTANCE = 3,
        SORT_DISTANCE_INVERSE = 4,
        SORT_TYPE = 5,
        SORT_OBJECT = 6,
        SORT_DISTANCE_SKIP = 7
    };
    // The material's hide bit: particles of a material that is not drawn.
    static const unsigned char msbHideBit = 8;

    ThreadSetArrayZ_cls();
    // Without the bits array, a particle's bits are those of its type (stateBitsOfType[type]).
    void SetParameters(float (*positions)[3], unsigned char* types, float* opacity, float* interpOpacity,
                       unsigned char* stateBits, ArrayAndIndex_cls* records, PositionAndDirection_cls pose,
                       int sortType, const unsigned char* stateBitsOfType = nullptr);
    void DummyEntry() override;

private:
    float (*mpXYZ)[3];
    unsigned char* mpType;
    float* mpAlpha;
    float* mpAlphaInterp;
    unsigned char* mpStateBits;
    const unsigned char* mpStateBitsOfType;
    ArrayAndIndex_cls* mpSortIndex;
    PositionAndDirection_cls mCPose;
    int mnSortType;
};
