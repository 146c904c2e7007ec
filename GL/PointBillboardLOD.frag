#version 330 compatibility
// As the plain billboards near the eye; the far ones are flat discs in their emission colour.
uniform int lightNumber;
uniform int lightRecieve[7];
uniform int dissolveMode;
uniform int ortho;
uniform int fogMode;
uniform vec3 fogObjColor;
uniform float projInv11;
uniform float projInv15;

in vec3 vEyePos;
in vec2 vUV;
in vec2 vCorner;
in vec2 vLocal;
flat in vec3 vOwnPixel;
in vec2 vST;
in float vAlpha;
flat in int vBits;
flat in mat3 vBaseToEye;
flat in int vFar;

//##FUNC_SPOT_EFFECT##
//##FUNC_FOG_EFFECT##
//##FUNC_ENSEMBLE_DITHERING##
//##FUNC_SHADOW_MAP##
//##FUNC_PARTICLE##

void main()
{
    float colorFactor = 1.0;
    //##APPLY_SHADOW_MAP##
    vec4 emission = ParticleRow(vST, 0);
    vec3 rgb = emission.rgb;
    vec2 corner = vCorner;
    if (!ParticleBillboardKeeps(gl_FragCoord.xy, vLocal, vOwnPixel, vFar != 0 || (vBits & 4) != 0, corner)) discard;
    if (vFar != 0) {
        if (dot(corner, corner) > 1.0) discard;
    } else if ((vBits & 4) != 0) {
        float r2 = dot(corner, corner);
        if (r2 > 1.0) discard;
        vec3 N = normalize(vBaseToEye * vec3(corner, sqrt(max(1.0 - r2, 0.0))));
        vec3 V = ortho != 0 ? vec3(0.0, 0.0, 1.0) : normalize(-vEyePos);
        vec3 base, direct;
        ParticleLight(vST, lightNumber, lightRecieve, N, V, vEyePos, false, base, direct);
        rgb = base + colorFactor * direct;
    }
    vec4 image = vFar != 0 ? vec4(1.0) : ParticleImage(vBits, vUV);
    rgb *= image.rgb;
    float alpha = emission.a * ParticleAlpha(vAlpha) * image.a;
    if (ParticleSkip(alpha, vBits)) discard;
    //##APPLY_ENSEMBLE_DITHERING##
    float zDistance = FogZDistance(gl_FragCoord.z, projInv11, projInv15, vEyePos);
    gl_FragColor = ParticleBlend(FogEffect(vec4(rgb, alpha), vEyePos, zDistance, fogMode, fogObjColor), vBits);
}
