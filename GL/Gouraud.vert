#version 330 compatibility
// Gouraud shading: the light is summed per vertex; the fragment stage applies texture, shadow
// map, dissolve and fog.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##
//##FUNC_SPOT_EFFECT##

uniform int lightNumber;
uniform int lightRecieve[7];

out vec3 vEyePos;
out vec2 vTexCoord;
out vec3 vAmbient;
out vec3 vDiffuse;
out vec3 vSpecular;

void main()
{
    vec3 normal;
    HV_TransformVertex(vEyePos, normal, vTexCoord);
    LightTerms(lightNumber, lightRecieve, normal, vEyePos, false, vAmbient, vDiffuse, vSpecular);
}
