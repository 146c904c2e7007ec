#version 330 compatibility
uniform int lightNumber;
uniform int lightRecieve[7];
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
in vec2 vST;
in float vAlpha;
flat in int vBits;

//##FUNC_SPOT_EFFECT##
//##FUNC_FOG_EFFECT##
//##FUNC_NORMAL##
//##FUNC_ENSEMBLE_DITHERING##
//##FUNC_SHADOW_MAP##
//##FUNC_PARTICLE##

void main()
{
    float colorFactor = 1.0;
    //##APPLY_SHADOW_MAP##
    vec3 N = GetShadingNormal(vNormal, vEyePos, bFlat != 0);
    vec3 base, direct;
    ParticleLight(vST, lightNumber, lightRecieve, N, normalize(-vEyePos), vEyePos, false, base, direct);
    vec4 image = ParticleImage(vBits, vTexCoord);
    vec3 rgb = (base + colorFactor * direct) * image.rgb;
    float alpha = ParticleRow(vST, 0).a * ParticleAlpha(vAlpha);
    if (useTexAlpha > 0) alpha *= image.a;
    //##APPLY_ENSEMBLE_DITHERING##
    float zDistance = FogZDistance(gl_FragCoord.z, projInv11, projInv15, vEyePos);
    gl_FragColor = ParticleBlend(FogEffect(vec4(rgb, alpha), vEyePos, zDistance, fogMode, fogObjColor), vBits);
}
