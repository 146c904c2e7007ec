#version 330 compatibility
uniform sampler2D textureImage;
uniform int textureMode;
uniform int useTexAlpha;
uniform int dissolveMode;
uniform int fogMode;
uniform vec3 fogObjColor;
uniform float projInv11;
uniform float projInv15;

in vec3 vEyePos;
in vec2 vTexCoord;
in vec3 vAmbient;
in vec3 vDiffuse;
in vec3 vSpecular;

//##FUNC_FOG_EFFECT##
//##FUNC_ENSEMBLE_DITHERING##
//##FUNC_SHADOW_MAP##

void main()
{
    float colorFactor = 1.0;
    //##APPLY_SHADOW_MAP##
    vec4 tex = (textureMode > 0) ? texture(textureImage, vTexCoord) : vec4(1.0);
    float alpha = gl_FrontMaterial.ambient.a;
    if (useTexAlpha > 0) alpha *= tex.a;
    //##APPLY_ENSEMBLE_DITHERING##
    vec3 rgb = (vAmbient + colorFactor * vDiffuse) * tex.rgb + colorFactor * vSpecular;
    float zDistance = FogZDistance(gl_FragCoord.z, projInv11, projInv15, vEyePos);
    gl_FragColor = FogEffect(vec4(rgb, alpha), vEyePos, zDistance, fogMode, fogObjColor);
}
