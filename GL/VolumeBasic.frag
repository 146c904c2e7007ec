#version 330 compatibility
// Volume slices coloured by the colour curve alone: each slab's curve colour and opacity,
// premultiplied, times the slice colour.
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

void main()
{
    vec4 c = VolumeSlab(vTexCoord);
    gl_FragColor = VolumeOut(c.rgb * gl_Color.rgb, c.a * gl_Color.a);
}
