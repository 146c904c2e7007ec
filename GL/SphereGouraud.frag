#version 330 compatibility
uniform int useTexAlpha;
uniform int dissolveMode;
uniform int fogMode;
uniform vec3 fogObjColor;
uniform float projInv11;
uniform float projInv15;

in vec3 vEyePos;
in vec2 vTexCoord;
in vec2 vST;
in float vAlpha;
flat in int vBits;
in vec3 vBase;
in vec3 vDirect;

//##FUNC_SPOT_EFFECT##
//##FUNC_FOG_EFFECT##
//##FUNC_ENSEMBLE_DITHERING##
//##FUNC_SHADOW_MAP##
//##FUNC_PARTICLE##

void main()
{
    float colorFactor = 1.0;
    //##APPLY_SHADOW_MAP##
    vec4 image = ParticleImage(vBits, vTexCoord);
    vec3 rgb = (vBase + colorFactor * vDirect) * image.rgb;
    float alpha = ParticleRow(vST, 0).a * ParticleAlpha(vAlpha);
    if (useTexAlpha > 0) alpha *= image.a;
    //##APPLY_ENSEMBLE_DITHERING##
    float zDistance = FogZDistance(gl_FragCoord.z, projInv11, projInv15, vEyePos);
    gl_FragColor = ParticleBlend(FogEffect(vec4(rgb, alpha), vEyePos, zDistance, fogMode, fogObjColor), vBits);
}
