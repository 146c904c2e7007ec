#version 330 compatibility
// Volume slices that cast and receive map shadows: each ensemble sample keeps a fragment with
// the probability of its opacity and makes it opaque, so that the shadow maps hold the volume's
// depth and the accumulated samples show its transparency; the shadow map of the current step
// darkens the kept fragments.
uniform int dissolveMode;
in vec3 vTexCoord;
in vec3 vEyePos;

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
//##FUNC_SPOT_EFFECT##
//##FUNC_VOLUME_NEST##
//##FUNC_VOLUME_SAMPLE##
//##FUNC_ENSEMBLE_DITHERING##
//##FUNC_SHADOW_MAP##

void main()
{
    vec4 c = VolumeSlab(vTexCoord);
    float alpha = c.a * gl_Color.a;
    if (alpha <= 0.0) discard;
    //##APPLY_ENSEMBLE_DITHERING##
    float colorFactor = 1.0;
    //##APPLY_SHADOW_MAP##
    gl_FragColor = VolumeOut(c.rgb * gl_Color.rgb * (0.3 + 0.7 * colorFactor), alpha);
}
