// The material of a particle object: the primitive the particles are drawn as (point,
// billboard, sphere), its shader, the blending, where the colour comes from (constant colours
// or a colour curve indexed per particle) and the alpha and size factors. Colours and factors
// are keyed groups; the panel edits plain copies of their values at the current time (the
// mirror items, never saved) and SyncMaterialParticle turns an edit into keys. Its panel is
// WIDGETCTRL/DATAPANEL/clsParticleMaterialPanel.
#pragma once
#include <wx/string.h>

#include "CORE/clsConfItem.h"
#include "SCENEOBJ/clsAttribute.h"

struct ParticleMaterialRow_cls;

class MaterialParticle_cls : public Attribute_cls {
public:
    // Instance name ("Material." + number) and the owning object's name.
    MaterialParticle_cls(wxString name, wxString ownerName);
    ~MaterialParticle_cls() override;

    // Member "A" of "AlphaFactor" at nt with its expression; not clamped.
    float GetAlpha(double nt);
    // The items a particle preparation reads, typed.
    ParticleMaterialRow_cls GetPrepareRow();
    // Groups into the mirror items at the current time.
    void SetMaterialInfo();
    // Mirror items into the groups at the current time: a key for every member that differs.
    void SyncMaterialParticle(wxString ownerName);

    // Listed items, saved with the attribute.
    ConfItemSTR_cls mCCustomName;
    ConfItemUINT_cls mCColorCurveType;
    ConfItemINT_cls mCColorCurveIndex;
    ConfItemUINT_cls mCAlphaType;
    ConfItemUINT_cls mCSizeType;
    ConfItemUINT_cls mCBaseType;
    ConfItemUINT_cls mCShaderTypePoint;
    ConfItemUINT_cls mCShaderTypeSphere;
    ConfItemUINT_cls mCShaderTypeBillboard;
    ConfItemFLOAT_cls mCLODThreshold;
    ConfItemFLOAT_cls mCLODCritRadius;
    ConfItemBOOL_cls mCShaderFlat;
    ConfItemFLOAT_cls mCToonThreshold;
    ConfItemFLOAT_cls mCToonBoldness;
    ConfItemUINT_cls mCColorCurveDepend;
    ConfItemSTR_cls mCCustomDependScript;
    ConfItemUINT_cls mCBlendType;
    ConfItemUINT_cls mCTextureType;
    ConfItemINT_cls mCTextureIndex;

    // Mirror items: the panel's copies of the groups, outside the list.
    ConfItemFLOATARRAY_cls mCEmit;
    ConfItemFLOATARRAY_cls mCAmbient;
    ConfItemFLOATARRAY_cls mCDiffuse;
    ConfItemFLOATARRAY_cls mCSpecular;
    ConfItemFLOAT_cls mCSizeFactorPoint;
    ConfItemFLOAT_cls mCSizeFactorSphere;
    ConfItemFLOAT_cls mCAlphaFactor;
    ConfItemFLOAT_cls mCAlphaModBase;
    ConfItemFLOAT_cls mCAlphaModMax;

    // The panel built last: its name and the rows its show, hide and colour rules address
    // (-1 before a panel exists).
    wxString mstrPanelName;
    int miRowDepend = -1;
    int miRowScript = -1;
    int miRowShader = -1;
    int miRowLOD = -1;
    int miRowFlat = -1;
    int miRowToon = -1;
    int miRowSizePoint = -1;
    int miRowEmit = -1;
    int miRowEmitSwatch = -1;
    int miRowAmbient = -1;
    int miRowAmbientSwatch = -1;
    int miRowDiffuse = -1;
    int miRowDiffuseSwatch = -1;
    int miRowSpecular = -1;
    int miRowSpecularSwatch = -1;
    int miRowAlphaMod = -1;
};
