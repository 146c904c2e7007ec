#version 330 compatibility
uniform int lightNumber;
uniform int lightRecieve[7];
uniform sampler2D textureImage;
uniform int textureMode;
uniform int useTexAlpha;
uniform int dissolveMode;
uniform int bFlat;
uniform int fogMode;
uniform vec3 fogObjColor;
uniform float projInv11;
uniform float projInv15;

in vec3 vEyePos;
in vec3 vNormal;
in vec2 vTexCoord;

//##FUNC_SPOT_EFFECT##
//##FUNC_FOG_EFFECT##
//##FUNC_NORMAL##
//##FUNC_ENSEMBLE_DITHERING##
//##FUNC_SHADOW_MAP##

void main()
{
    float colorFactor = 1.0;
    //##APPLY_SHADOW_MAP##
    vec3 N = GetShadingNormal(vNormal, vEyePos, bFlat != 0);
    vec3 ambient, diffuse, specular;
    LightTerms(lightNumber, lightRecieve, N, vEyePos, false, ambient, diffuse, specular);
#ifdef HV_LEAN_NO_TEXTURE
    vec4 tex = vec4(1.0);
#else
    vec4 tex = (textureMode > 0) ? texture(textureImage, vTexCoord) : vec4(1.0);
#endif
#ifdef HV_LEAN
    float alpha = vLeanAmbient.a;
#else
    float alpha = gl_FrontMaterial.ambient.a;
#endif
    if (useTexAlpha > 0) alpha *= tex.a;
    //##APPLY_ENSEMBLE_DITHERING##
    vec3 rgb = (ambient + colorFactor * diffuse) * tex.rgb + colorFactor * specular;
    float zDistance = FogZDistance(gl_FragCoord.z, projInv11, projInv15, vEyePos);
    gl_FragColor = FogEffect(vec4(rgb, alpha), vEyePos, zDistance, fogMode, fogObjColor);
}
