#include "MODIFIER/clsModifierTable.h"

#include "CORE/clsMisc.h"

#include "MODIFIER/clsArrayCopy.h"
#include "MODIFIER/clsModifyApparentSize.h"
#include "MODIFIER/clsModifyParticleSize.h"
#include "MODIFIER/clsNestedVolume.h"
#include "MODIFIER/clsParticleBoolean.h"
#include "MODIFIER/clsParticleDownsizing.h"
#include "MODIFIER/clsParticleExclude.h"
#include "MODIFIER/clsParticleFiltering.h"
#include "MODIFIER/clsParticleMerge.h"
#include "MODIFIER/clsParticleTweak.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "MODIFIER/clsStreamFiltering.h"
#include "MODIFIER/clsStreamSetAlpha.h"
#include "MODIFIER/clsStreamTransform.h"
#include "MODIFIER/clsTexSpaceMod.h"
#include "MODIFIER/clsTracking.h"
#include "MODIFIER/clsTrimming.h"
#include "MODIFIER/clsVolumeBoolean.h"
#include "MODIFIER/clsVolumeCoord.h"
#include "MODIFIER/clsVolumeDownsize.h"
#include "MODIFIER/clsVolumeMask.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsSceneObj.h"

namespace {

// The copy class and its two synchronisations, reached by class name. The casts check the
// object's real class: a class name alone does not make an attribute of that class.
template <class Source, class Buffer>
Attribute_cls* NewBuffer(Attribute_cls* source)
{
    Source* s = dynamic_cast<Source*>(source);
    return s ? new Buffer(s) : nullptr;
}

template <class Buffer>
void SyncFromSrc(Attribute_cls* buffer)
{
    if (Buffer* b = dynamic_cast<Buffer*>(buffer)) b->SyncFromSrc();
}

template <class Buffer>
void ForceSrcToSyncBuffer(Attribute_cls* buffer, SceneObj_cls* owner)
{
    if (Buffer* b = dynamic_cast<Buffer*>(buffer)) b->ForceSrcToSyncBuffer(owner);
}

template <class Source>
Attribute_cls* New(const wxString& name, const wxString& owner)
{
    return new Source(name, owner);
}

template <class Source, class Buffer, class Synced = Buffer>
ModifierClassRow_cls Row(const char* className, bool dataProc, const char* label, int id, const char* name,
                         const char* tag, const char* pickKind = "ALL")
{
    return {className, dataProc, label, id, name, tag, &New<Source>, &NewBuffer<Source, Buffer>,
            &SyncFromSrc<Synced>, &ForceSrcToSyncBuffer<Synced>, pickKind};
}

const char* const GstrModifierTag = "VIEW3D::PROPERTY_MODIFIER";
const char* const GstrDataProcTag = "VIEW3D::PROPERTY_DATAPROC";

}  // namespace

const std::vector<ModifierClassRow_cls>& ModifierTable_cls::GetVRows()
{
    static const std::vector<ModifierClassRow_cls> rows = {
        Row<Tracking_cls, TrackingBuffer_cls>("Tracking_cls", false, "Tracking", 6141, "Tracking", GstrModifierTag),
        Row<ArrayCopy_cls, ArrayCopyBuffer_cls>("ArrayCopy_cls", false, "ArrayCopy", 6142, "ArrayCopy",
                                                GstrModifierTag),
        Row<ModifyApparentSize_cls, ModifyApparentSizeBuffer_cls>("ModifyApparentSize_cls", false,
                                                                  "Modify Apparent Size", 6143, "ModifyApparentSize",
                                                                  GstrDataProcTag),
        Row<ModifyParticleSize_cls, ModifyParticleSizeBuffer_cls>(
            "ModifyParticleSize_cls", false, "Modify Particle Size or Alpha", 6144, "ModifyParticleSizeOrAlpha",
            GstrDataProcTag),
        Row<NestedVolume_cls, NestedVolumeBuffer_cls>("NestedVolume_cls", false, "Nested Volume", 6145, "NestedVolume",
                                                      GstrModifierTag, "VOLUME"),
        Row<ParticleBoolean_cls, ParticleBooleanBuffer_cls, BooleanBufferBase_cls>(
            "ParticleBoolean_cls", false, "Particle Boolean", 6146, "ParticleBoolean", GstrDataProcTag),
        Row<ParticleFiltering_cls, ParticleFilteringBuffer_cls>(
            "ParticleFiltering_cls", false, "Particle Filtering", 6147, "ParticleFiltering",
            "VIEW3D::PROPERTY_DATAPROC::VIEW3D"),
        Row<ParticleTweak_cls, ParticleTweakBuffer_cls>("ParticleTweak_cls", false, "Particle Tweak", 6148,
                                                        "ParticleTweak", GstrModifierTag),
        Row<Trimming_cls, TrimmingBuffer_cls>("Trimming_cls", false, "Trimming", 6149, "Trimming", GstrModifierTag),
        Row<TexSpaceMod_cls, TexSpaceModBuffer_cls>("TexSpaceMod_cls", false, "Texture Space Modifier", 6150,
                                                    "TextureSpaceModifier", GstrModifierTag),
        Row<SequenceRemap_cls, SequenceRemapBuffer_cls>("SequenceRemap_cls", false, "Sequence Remap", 6151,
                                                        "SequenceRemap", GstrModifierTag),
        Row<VolumeCoord_cls, VolumeCoordBuffer_cls>("VolumeCoord_cls", false, "Volume Coordinates", 6152,
                                                    "VolumeCoordinate", GstrModifierTag),
        Row<VolumeMask_cls, VolumeMaskBuffer_cls>("VolumeMask_cls", false, "Volume Mask", 6153, "VolumeMask",
                                                  GstrModifierTag),
        Row<VolumeBoolean_cls, VolumeBooleanBuffer_cls, BooleanBufferBase_cls>(
            "VolumeBoolean_cls", true, "Volume Boolean", 6154, "VolumeBoolean", GstrDataProcTag, "SOLID"),
        Row<VolumeDownsize_cls, VolumeDownsizeBuffer_cls>("VolumeDownsize_cls", true, "Volume Downsize", 6155,
                                                          "VolumeDownsize", GstrDataProcTag),
        Row<ParticleDownsizing_cls, ParticleDownsizingBuffer_cls>("ParticleDownsizing_cls", true, "Particle Downsizing",
                                                                  6156, "ParticleDownsizing", GstrDataProcTag),
        Row<ParticleExclude_cls, ParticleExcludeBuffer_cls>("ParticleExclude_cls", true, "Particle Exclude", 6157,
                                                            "ParticleExclude", GstrDataProcTag),
        Row<ParticleMerge_cls, ParticleMergeBuffer_cls>("ParticleMerge_cls", true, "Particle Merge", 6158,
                                                        "ParticleMerge", GstrDataProcTag,
                                                        "PARTICLE"),
        Row<StreamFiltering_cls, StreamFilteringBuffer_cls>("StreamFiltering_cls", true, "Streamline Filtering", 6159,
                                                            "StreamFiltering", GstrDataProcTag),
        Row<StreamSetAlpha_cls, StreamSetAlphaBuffer_cls>("StreamSetAlpha_cls", true, "Streamline SetAlph", 6160,
                                                          "StreamSetAlpha", GstrDataProcTag),
        Row<StreamTransform_cls, StreamTransformBuffer_cls>("StreamTransform_cls", true, "Streamline Transform", 6161,
                                                            "StreamTransform", GstrDataProcTag),
    };
    return rows;
}

const ModifierClassRow_cls* ModifierTable_cls::GetPCRow(const wxString& className)
{
    // Compared in place: every modifier line of a project looks its class up here.
    for (const ModifierClassRow_cls& row : GetVRows())
        if (Misc_cls::IsSameAsNarrow(className, row.mpClassName)) return &row;
    return nullptr;
}

const ModifierClassRow_cls* ModifierTable_cls::GetPCRowFromMenuId(int menuId)
{
    for (const ModifierClassRow_cls& row : GetVRows())
        if (row.mMenuId == menuId) return &row;
    return nullptr;
}

std::vector<const ModifierClassRow_cls*> ModifierTable_cls::GetVMenu(const wxString& objectClass, bool dataProc)
{
    // The entries of each object class in the order its menus show them.
    struct Menu {
        const char* mpObjectClass;
        std::vector<const char*> mVModifier;
        std::vector<const char*> mVDataProc;
    };
    static const std::vector<Menu> menus = {
        {"Primitive_cls", {"TexSpaceMod_cls", "SequenceRemap_cls"}, {}},
        {"VolumeBox_cls",
         {"Trimming_cls", "TexSpaceMod_cls", "SequenceRemap_cls", "VolumeMask_cls", "VolumeCoord_cls", "NestedVolume_cls"},
         {"VolumeBoolean_cls", "VolumeDownsize_cls"}},
        {"Particle_cls",
         {"ParticleBoolean_cls", "ParticleFiltering_cls", "ParticleTweak_cls", "ModifyApparentSize_cls",
          "ModifyParticleSize_cls", "SequenceRemap_cls"},
         {"ParticleDownsizing_cls", "ParticleExclude_cls", "ParticleMerge_cls"}},
        {"Streamline_cls", {"SequenceRemap_cls", "Trimming_cls", "TexSpaceMod_cls"},
         {"StreamFiltering_cls", "StreamSetAlpha_cls", "StreamTransform_cls"}},
        {"HeightField_cls", {"SequenceRemap_cls", "TexSpaceMod_cls"}, {}},
    };
    std::vector<const ModifierClassRow_cls*> entries;
    if (!dataProc) {
        entries.push_back(GetPCRow("Tracking_cls"));
        entries.push_back(GetPCRow("ArrayCopy_cls"));
    }
    for (const Menu& menu : menus) {
        if (objectClass != menu.mpObjectClass) continue;
        for (const char* name : dataProc ? menu.mVDataProc : menu.mVModifier) entries.push_back(GetPCRow(name));
    }
    return entries;
}

Attribute_cls* ModifierTable_cls::GetPCNewBuffer(Attribute_cls* source)
{
    const ModifierClassRow_cls* row = source ? GetPCRow(source->GetStrAttributeName()) : nullptr;
    return row && row->mpNewBuffer ? row->mpNewBuffer(source) : nullptr;
}
