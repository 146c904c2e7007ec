#version 330 compatibility
// A volume's cross-section on a surface: the voxel value where the surface passes through the
// volume (or its nested volumes), coloured by the volume's colour curve, times the section
// colour. Outside the clip box nothing is drawn; with ignoreAlpha the curve's alpha is left out.
uniform sampler1D textureCC;
uniform sampler3D texVol_1;
uniform sampler3D texVol_2;
uniform sampler3D texVol_3;
uniform sampler3D texVol_4;
uniform float nestSize[3];
uniform float nestRim[3];
uniform int nestType;
uniform vec3 clipBoxMin;
uniform vec3 clipBoxMax;
uniform int ignoreAlpha;

in vec3 vTexCoord;

//##FUNC_VOLUME_COORD_BEGIN##
// Identity deformation: box coordinates are texture coordinates.
vec3 GetDeformCoord(vec3 vecOrg){
	return vecOrg;
}

#define GUSEMATRIX 0
mat3 GetDeformNormalMatrix(vec3 vecOrg, vec3 deformedCoord){
	return mat3(1, 0, 0, 0, 1, 0, 0, 0, 1);
}
//##FUNC_VOLUME_COORD_END##
//##FUNC_VOLUME_MASK_BEGIN##
// No mask: every sample is kept.
bool VolumeMask(vec3 texCoord) { return true; }
//##FUNC_VOLUME_MASK_END##
//##FUNC_VOLUME_NEST##

void main()
{
    vec3 q = GetDeformCoord(vTexCoord);
    // Outside the host's data only a round nest standing in the box is drawn.
    bool host = all(greaterThanEqual(q, vec3(0.0))) && all(lessThanEqual(q, vec3(1.0)));
    if (!host && !VolumeNestCovers(vTexCoord, nestType, nestSize)) discard;
    if (host && (any(lessThan(q, clipBoxMin)) || any(greaterThan(q, clipBoxMax)))) discard;
    if (host && !VolumeMask(q)) discard;
    float value = VolumeNestSample(q, vTexCoord, nestType, nestSize, nestRim, texVol_1, texVol_2, texVol_3, texVol_4).r;
    vec4 c = texture(textureCC, value);
    if (ignoreAlpha != 0) c.a = 1.0;
    gl_FragColor = c * gl_Color;
}
