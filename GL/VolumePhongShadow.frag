#version 330 compatibility
// Volume slices lit as surfaces (normal from the gradient), each light dimmed by the volume
// between the sample and the light: shadowQuality steps of opacity times shadowAlpha.
uniform int lightNumber;
uniform vec3 ambientClr;
uniform vec3 diffuseClr;
uniform vec3 specularClr;
uniform int shininess;
uniform float delta;
uniform float shadowAlpha;
uniform int shadowQuality;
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
    if (c.a <= 0.0) discard;
    vec3 g = VolumeGradient(vTexCoord, delta);
    vec3 N = dot(g, g) > 1e-12 ? normalize(gl_NormalMatrix * -g) : vec3(0.0);
    vec3 ambient, diffuse, specular;
    VolumeLight(lightNumber, N, vEyePos, vTexCoord, float(shininess), 0.0, false, shadowQuality, shadowAlpha, ambient,
                diffuse, specular);
    vec3 rgb = c.rgb * (ambientClr * ambient + diffuseClr * diffuse) + specularClr * specular;
    gl_FragColor = VolumeOut(rgb * gl_Color.rgb, c.a * gl_Color.a);
}
