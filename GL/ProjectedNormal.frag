#version 330 compatibility
uniform int bFlat;

in vec3 vEyePos;
in vec3 vNormal;
in vec2 vTexCoord;

//##FUNC_NORMAL##

void main()
{
    vec3 N = GetShadingNormal(vNormal, vEyePos, bFlat != 0);
    gl_FragColor = vec4(N * 0.5 + 0.5, 1.0);
}
