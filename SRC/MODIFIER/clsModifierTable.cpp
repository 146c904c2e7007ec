/*
 * Builds one fixed table of modifier and data-process kinds and the lookups over it. Row binds
 * templates that construct the kind's class, build its panel copy through a checked downcast, and
 * forward the copy's reload and write-back. Particle adds the render-key and size-curve functions
 * of particle kinds, and NumberMenuIds numbers the add-menu ids by table position. GetVRows builds
 * the vector on its first call, and each lookup then scans it in order: by class name, by menu id,
 * by a clone's attribute name, or filtered and sorted into one object's add menu. GetPCNewBuffer
 * goes from a source attribute's class name to its row's copy factory.
 */
#include "MODIFIER/clsModifierTable.h"

#include <algorithm>
#include <cstring>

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
#include "SCENEOBJ/clsAttributeClone.h"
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
    // Synced may be a base of the copy class (the two boolean rows pass BooleanBufferBase_cls), so
    // both boolean copies share one reload path. A buffer of any other class is passed over
    // without a call.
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

// Every row starts with menu id 0, which NumberMenuIds overwrites, and with null render-key and
// size-curve functions, which only Particle sets. The pick kind defaults to "ALL".
template <class Source, class Buffer, class Synced = Buffer>
ModifierClassRow_cls Row(const char* className, bool dataProc, const char* label, const char* name, const char* tag,
                         ModifierFamily_e family, std::vector<ModifierMenuPlace_cls> menus,
                         const char* pickKind = "ALL")
{
    // The braces fill ModifierClassRow_cls in its declared field order, so a field added to or
    // moved in the struct must be matched here.
    return {className,  dataProc, label, 0, name, tag, &New<Source>, &NewBuffer<Source, Buffer>, &SyncFromSrc<Synced>,
            &ForceSrcToSyncBuffer<Synced>, pickKind, family, std::move(menus), nullptr, nullptr};
}

// A particle kind's part in the render data: its cache key and the sizes it writes.
ModifierClassRow_cls Particle(ModifierClassRow_cls row, wxString (*key)(ViewerClone_cls*, AttributeClone_cls*, double),
                              int (*sizeCurve)(AttributeClone_cls*) = nullptr)
{
    // The row arrives by value, so the caller's row is returned with the two particle functions
    // set and nothing else changed.
    row.mpRenderKey = key;
    row.mpSizeCurve = sizeCurve;
    return row;
}

// The settings' counters of a switched-on instance.
wxString KeyWhenValid(ViewerClone_cls*, AttributeClone_cls* clone, double)
{
    // The counter string becomes the key only when the clone passes the check against its own
    // attribute name. Otherwise the key is empty.
    return clone->IsAttributeValidAndSameAs(clone->GetStrAttributeName()) ? clone->mCConfList.GetStrProcCounter()
                                                                           : wxString();
}

wxString KeyOfBoolean(ViewerClone_cls* viewer, AttributeClone_cls* clone, double t)
{
    return BooleanBase_cls::GetStrProcCounterClone(viewer, clone, t);
}

wxString KeyOfApparentSize(ViewerClone_cls*, AttributeClone_cls* clone, double t)
{
    return ModifyApparentSize_cls::GetStrProcCounterClone(clone, t);
}

// A kind that writes the per-particle sizes without reading any colour curve. The apparent-size
// row is the only one given it.
int NoCurve(AttributeClone_cls*) { return -1; }

// The add menus' ids, one per row in table order.
std::vector<ModifierClassRow_cls> NumberMenuIds(std::vector<ModifierClassRow_cls> rows)
{
    // Ids are consecutive from ID_MENU_ADD_MODIFIER_FIRST: Tracking gets FIRST+0, ArrayCopy
    // FIRST+1, and StreamTransform, the 21st row, FIRST+20. Inserting or moving a row renumbers
    // every row after it.
    for (size_t i = 0; i < rows.size(); i++) rows[i].mMenuId = ID_MENU_ADD_MODIFIER_FIRST + (int)i;
    return rows;
}

// Panel tags that mark which property panels a row's items refresh.
const char* const GstrModifierTag = "VIEW3D::PROPERTY_MODIFIER";
const char* const GstrDataProcTag = "VIEW3D::PROPERTY_DATAPROC";
// Object class tags that GetVMenu compares with the objectClass argument.
const char* const GstrPrimitive = "Primitive_cls";
const char* const GstrVolume = "VolumeBox_cls";
const char* const GstrParticle = "Particle_cls";
const char* const GstrStreamline = "Streamline_cls";
const char* const GstrHeightField = "HeightField_cls";

// Short aliases that keep the table rows readable.
const ModifierFamily_e OBJECT = MODIFIER_FAMILY_OBJECT;
const ModifierFamily_e PARTICLE = MODIFIER_FAMILY_PARTICLE;
const ModifierFamily_e VOLUME = MODIFIER_FAMILY_VOLUME;
const ModifierFamily_e STREAMLINE = MODIFIER_FAMILY_STREAMLINE;

}  // namespace

// The function-local static is built once, on the first call from any lookup, and its rows are
// never changed afterwards. The returned row pointers therefore stay valid for the whole run. The
// 13 rows with dataProc false come before the 8 with dataProc true.
const std::vector<ModifierClassRow_cls>& ModifierTable_cls::GetVRows()
{
    // clang-format off
    static const std::vector<ModifierClassRow_cls> rows = NumberMenuIds({
        Row<Tracking_cls, TrackingBuffer_cls>(
            "Tracking_cls", false, "Tracking", "Tracking", GstrModifierTag, OBJECT, {{"*", 0}}),
        Row<ArrayCopy_cls, ArrayCopyBuffer_cls>(
            "ArrayCopy_cls", false, "ArrayCopy", "ArrayCopy", GstrModifierTag, OBJECT, {{"*", 0}}),
        Particle(Row<ModifyApparentSize_cls, ModifyApparentSizeBuffer_cls>(
            "ModifyApparentSize_cls", false, "Modify Apparent Size", "ModifyApparentSize", GstrDataProcTag, PARTICLE,
            {{GstrParticle, 4}}), &KeyOfApparentSize, &NoCurve),
        Particle(Row<ModifyParticleSize_cls, ModifyParticleSizeBuffer_cls>(
            "ModifyParticleSize_cls", false, "Modify Particle Size or Alpha", "ModifyParticleSizeOrAlpha",
            GstrDataProcTag, PARTICLE, {{GstrParticle, 5}}), &KeyWhenValid, &ModifyParticleSize_cls::GetCurveIndex),
        Row<NestedVolume_cls, NestedVolumeBuffer_cls>(
            "NestedVolume_cls", false, "Nested Volume", "NestedVolume", GstrModifierTag, VOLUME, {{GstrVolume, 6}},
            "VOLUME"),
        Particle(Row<ParticleBoolean_cls, ParticleBooleanBuffer_cls, BooleanBufferBase_cls>(
            "ParticleBoolean_cls", false, "Particle Boolean", "ParticleBoolean", GstrDataProcTag, PARTICLE,
            {{GstrParticle, 1}}), &KeyOfBoolean),
        Particle(Row<ParticleFiltering_cls, ParticleFilteringBuffer_cls>(
            "ParticleFiltering_cls", false, "Particle Filtering", "ParticleFiltering",
            "VIEW3D::PROPERTY_DATAPROC::VIEW3D", PARTICLE, {{GstrParticle, 2}}), &KeyWhenValid),
        Row<ParticleTweak_cls, ParticleTweakBuffer_cls>(
            "ParticleTweak_cls", false, "Particle Tweak", "ParticleTweak", GstrModifierTag, PARTICLE,
            {{GstrParticle, 3}}),
        Row<Trimming_cls, TrimmingBuffer_cls>(
            "Trimming_cls", false, "Trimming", "Trimming", GstrModifierTag, STREAMLINE,
            {{GstrVolume, 1}, {GstrStreamline, 2}}),
        Row<TexSpaceMod_cls, TexSpaceModBuffer_cls>(
            "TexSpaceMod_cls", false, "Texture Space Modifier", "TextureSpaceModifier", GstrModifierTag, OBJECT,
            {{GstrPrimitive, 1}, {GstrVolume, 2}, {GstrStreamline, 3}, {GstrHeightField, 2}}),
        Row<SequenceRemap_cls, SequenceRemapBuffer_cls>(
            "SequenceRemap_cls", false, "Sequence Remap", "SequenceRemap", GstrModifierTag, OBJECT,
            {{GstrPrimitive, 2}, {GstrVolume, 3}, {GstrParticle, 6}, {GstrStreamline, 1}, {GstrHeightField, 1}}),
        Row<VolumeCoord_cls, VolumeCoordBuffer_cls>(
            "VolumeCoord_cls", false, "Volume Coordinates", "VolumeCoordinate", GstrModifierTag, VOLUME,
            {{GstrVolume, 5}}),
        Row<VolumeMask_cls, VolumeMaskBuffer_cls>(
            "VolumeMask_cls", false, "Volume Mask", "VolumeMask", GstrModifierTag, VOLUME, {{GstrVolume, 4}}),
        Row<VolumeBoolean_cls, VolumeBooleanBuffer_cls, BooleanBufferBase_cls>(
            "VolumeBoolean_cls", true, "Volume Boolean", "VolumeBoolean", GstrDataProcTag, VOLUME, {{GstrVolume, 1}},
            "SOLID"),
        Row<VolumeDownsize_cls, VolumeDownsizeBuffer_cls>(
            "VolumeDownsize_cls", true, "Volume Downsize", "VolumeDownsize", GstrDataProcTag, VOLUME,
            {{GstrVolume, 2}}),
        Particle(Row<ParticleDownsizing_cls, ParticleDownsizingBuffer_cls>(
            "ParticleDownsizing_cls", true, "Particle Downsizing", "ParticleDownsizing", GstrDataProcTag, PARTICLE,
            {{GstrParticle, 1}}), &KeyWhenValid),
        Row<ParticleExclude_cls, ParticleExcludeBuffer_cls>(
            "ParticleExclude_cls", true, "Particle Exclude", "ParticleExclude", GstrDataProcTag, PARTICLE,
            {{GstrParticle, 2}}),
        Particle(Row<ParticleMerge_cls, ParticleMergeBuffer_cls>(
            "ParticleMerge_cls", true, "Particle Merge", "ParticleMerge", GstrDataProcTag, PARTICLE,
            {{GstrParticle, 3}}, "PARTICLE"), &KeyWhenValid),
        Row<StreamFiltering_cls, StreamFilteringBuffer_cls>(
            "StreamFiltering_cls", true, "Streamline Filtering", "StreamFiltering", GstrDataProcTag, STREAMLINE,
            {{GstrStreamline, 1}}),
        Row<StreamSetAlpha_cls, StreamSetAlphaBuffer_cls>(
            "StreamSetAlpha_cls", true, "Streamline SetAlph", "StreamSetAlpha", GstrDataProcTag, STREAMLINE,
            {{GstrStreamline, 2}}),
        Row<StreamTransform_cls, StreamTransformBuffer_cls>(
            "StreamTransform_cls", true, "Streamline Transform", "StreamTransform", GstrDataProcTag, STREAMLINE,
            {{GstrStreamline, 3}}),
    });
    // clang-format on
    return rows;
}

// This is a linear scan that returns the first row whose narrow class name matches, so if two rows
// shared a class name, the later one could never be found.
const ModifierClassRow_cls* ModifierTable_cls::GetPCRow(const wxString& className)
{
    // Compared in place: every modifier line of a project looks its class up here.
    for (const ModifierClassRow_cls& row : GetVRows())
        if (Misc_cls::IsSameAsNarrow(className, row.mpClassName)) return &row;
    return nullptr;
}

// NumberMenuIds makes each id unique, so at most one row matches. An id outside the numbered span
// gives null.
const ModifierClassRow_cls* ModifierTable_cls::GetPCRowFromMenuId(int menuId)
{
    for (const ModifierClassRow_cls& row : GetVRows())
        if (row.mMenuId == menuId) return &row;
    return nullptr;
}

// A null clone gives null, and so does a clone whose attribute name is not a class in the table.
const ModifierClassRow_cls* ModifierTable_cls::GetPCRowOf(const AttributeClone_cls* clone)
{
    return clone ? GetPCRow(clone->GetStrAttributeName()) : nullptr;
}

// Each row on the requested page contributes its first menu place that is either "*" or equal to
// the object class. The break keeps a row from appearing twice. Example for a particle's modifier
// page: Tracking and ArrayCopy at 0, then ParticleBoolean, ParticleFiltering, ParticleTweak,
// ModifyApparentSize, ModifyParticleSize and SequenceRemap at 1 to 6.
std::vector<const ModifierClassRow_cls*> ModifierTable_cls::GetVMenu(const wxString& objectClass, bool dataProc)
{
    std::vector<std::pair<int, const ModifierClassRow_cls*>> placed;
    for (const ModifierClassRow_cls& row : GetVRows()) {
        if (row.mbDataProc != dataProc) continue;
        for (const ModifierMenuPlace_cls& place : row.mVMenuPlace) {
            if (std::strcmp(place.mpObjectClass, "*") != 0 && objectClass != place.mpObjectClass) continue;
            placed.emplace_back(place.mPosition, &row);
            break;
        }
    }
    // stable_sort keeps table order among equal positions, so Tracking stays ahead of ArrayCopy at
    // 0. For a HeightField_cls, SequenceRemap at 1 moves ahead of TexSpaceMod at 2, although it
    // comes later in the table.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const ModifierClassRow_cls*> entries;
    for (const auto& p : placed) entries.push_back(p.second);
    return entries;
}

// The result is null for a null source, an unknown class name or a row with no copy factory. The
// factory itself also returns null when the source is not really of the row's class.
Attribute_cls* ModifierTable_cls::GetPCNewBuffer(Attribute_cls* source)
{
    const ModifierClassRow_cls* row = source ? GetPCRow(source->GetStrAttributeName()) : nullptr;
    return row && row->mpNewBuffer ? row->mpNewBuffer(source) : nullptr;
}
