/*
 * Implements the behaviour that every data viewer shares. The constructor registers the three
 * source settings; everything else is a lookup or a helper. Clone copies the settings, snapshots
 * each attribute and then each data processor, and records the matrix. The colour-curve and remap
 * lookups check the type of what they find with a dynamic_cast. ModFrame keeps frame indices in
 * range, and the memory helpers hand the work on to the data sequence.
 */
#include "SCENEOBJ/DATAVIEWER/clsDataViewerBase.h"

#include <algorithm>
#include <climits>

#include "CORE/clsMisc.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "SIMDATA/clsDataSequence.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsAttributeClone.h"

DataViewerBase_cls::DataViewerBase_cls(ParentObj_cls* parent) : SceneObj_cls(parent)
{
    mCPath.mbPath = true;
    mCConfList.Add(&mCPath, "Path=", "None", "VIEW3D::PROPERTY_OBJECT");
    mCConfList.Add(&mCDataSequence, "DataSequence=", "1", "VIEW3D::PROPERTY_OBJECT");
    mCConfList.Add(&mCSeqOffset, "SeqOffset=", "0", "VIEW3D::PROPERTY_OBJECT");
}

DataViewerBase_cls::~DataViewerBase_cls() = default;

void DataViewerBase_cls::Clone(ViewerClone_cls& clone, double nt)
{
    clone.CloneConfListFrom(*this);
    // Attribute snapshots go into the clone's list before the data-processor snapshots, so that
    // list keeps this order.
    for (std::list<Attribute_cls*>* list : {&mLpCAttribute, &mLpCDataProc}) {
        for (Attribute_cls* a : *list) {
            auto* snapshot = new AttributeClone_cls();
            // The mirror items take the values of the current time first.
            if (a->IsAttributeSameAs("MaterialParticle_cls"))
                if (auto* material = dynamic_cast<MaterialParticle_cls*>(a)) material->SetMaterialInfo();
            a->Clone(*snapshot);
            clone.mvpAttribClone.push_back(snapshot);
        }
    }
    GetMatrix16(clone.mMatrix, nt, nullptr);
}

ColorCurve_cls* DataViewerBase_cls::GetPCColorCurve(int i)
{
    // n counts only the attributes named "ColorCurve_cls". For example, in [material, curve A,
    // curve B], i = 1 passes A with n = 0 and returns B.
    int n = 0;
    for (Attribute_cls* a : mLpCAttribute) {
        if (a->GetStrAttributeName() != "ColorCurve_cls") continue;
        // The class name alone could be carried by any attribute; the cast checks the object.
        if (n++ == i) return dynamic_cast<ColorCurve_cls*>(a);
    }
    return nullptr;
}

void DataViewerBase_cls::ClearTexture()
{
    if (ColorCurve_cls* curve = GetPCColorCurve(0)) curve->ClearTexture();
}

void DataViewerBase_cls::ModFrame(int& frame, int count, bool wrap)
{
    // An index already in range is left untouched, even when count is 0.
    if (frame >= 0 && frame < count) return;
    if (count <= 0) {
        frame = 0;
        return;
    }
    // Without wrap the index is clamped: count 10 turns frame 12 into 9 and frame -3 into 0.
    if (frame >= count) frame = wrap ? Misc_cls().Surplus(frame, count) : count - 1;
    else frame = wrap ? Misc_cls().Surplus(frame, count) : 0;
}

SequenceRemap_cls* DataViewerBase_cls::GetPCRemap(bool validOnly)
{
    Attribute_cls* a = validOnly ? GetPCValidModifier("SequenceRemap") : GetPCAttribute("SequenceRemap", 0);
    // The name alone could be any attribute's.
    return dynamic_cast<SequenceRemap_cls*>(a);
}

int DataViewerBase_cls::ClampedInt(const ConfItemBase_cls& item)
{
    // The value is clamped as a 64-bit number before it is narrowed, so 3000000000 becomes
    // 2147483647 instead of wrapping.
    return (int)std::clamp<long long>(item.GetBodyINT(), INT_MIN, INT_MAX);
}

unsigned long long DataViewerBase_cls::GetUsedMemoryMBOf(DataSequence_cls& sequence)
{
    const int mb = sequence.GetTotalUsedMemoryMB();
    // A zero or negative count is reported as 0.
    return mb > 0 ? (unsigned long long)mb : 0;
}

long long DataViewerBase_cls::GetUsedMemoryByteOf(DataSequence_cls& sequence)
{
    // The MB result is discarded; the call is made so that mUsedMemoryByte is counted afresh
    // before it is read.
    sequence.GetTotalUsedMemoryMB();
    return sequence.mUsedMemoryByte;
}

void DataViewerBase_cls::ReleaseMemoryDataOf(DataSequence_cls& sequence)
{
    // Takes the first "SequenceRemap" attribute whether or not it is valid.
    sequence.ReleaseMemoryData(GetPCRemap(false));
}
