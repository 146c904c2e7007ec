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
uniform int sphereImpostor;
uniform vec2 sphereViewportOrigin;  // the viewport's lower left corner in pixels
uniform vec2 sphereViewportScale;   // 2 / its width and height

in vec3 vEyePosIn;
in vec3 vNormal;
in vec2 vTexCoord;
in float vAlpha;
flat in int vBits;
flat in vec4 vSphere;
flat in vec4 vRow0;
flat in vec3 vRow1;
flat in vec3 vRow2;
flat in vec3 vRow3;

// The eye-space point shaded: the interpolated one of a mesh, the ray's hit of an impostor.
vec3 vEyePos;

//##FUNC_SPOT_EFFECT##
//##FUNC_FOG_EFFECT##
//##FUNC_NORMAL##
//##FUNC_ENSEMBLE_DITHERING##
//##FUNC_SHADOW_MAP##
//##FUNC_PARTICLE##

// The ray through this pixel, from the near plane to the far one, meets the sphere at its
// near side (P, its normal N and window depth); false where the pixel lies outside the outline.
// Distances are taken from the ray's point nearest the centre: squared from the near plane, many
// radii away, their rounding swamped the sphere's own square (small spheres got ragged rims).
bool SphereHit(out vec3 P, out vec3 N, out float depth)
{
    vec2 ndc = (gl_FragCoord.xy - sphereViewportOrigin) * sphereViewportScale - 1.0;
    vec4 a = gl_ProjectionMatrixInverse * vec4(ndc, -1.0, 1.0);
    vec4 z = gl_ProjectionMatrixInverse * vec4(ndc, 1.0, 1.0);
    vec3 O = a.xyz / a.w;
    vec3 D = normalize(z.xyz / z.w - O);
    vec3 toCentre = vSphere.xyz - O;
    vec3 miss = dot(toCentre, D) * D - toCentre;  // from the centre to the ray's nearest point
    float disc = vSphere.w * vSphere.w - dot(miss, miss);
    if (disc < 0.0) return false;
    N = (miss - sqrt(disc) * D) / vSphere.w;
    P = vSphere.xyz + vSphere.w * N;
    vec4 clip = gl_ProjectionMatrix * vec4(P, 1.0);
    depth = 0.5 * (gl_DepthRange.diff * clip.z / clip.w + gl_DepthRange.near + gl_DepthRange.far);
    return true;
}

#ifdef HV_SPHERE_IMPOSTOR
#ifdef HV_SPHERE_SUN
flat in vec3 vSunL0;
flat in vec3 vSunL1;
flat in vec3 vSunKd0;
flat in vec3 vSunKd1;
flat in vec3 vSunKs0;
flat in vec3 vSunKs1;

// The diffuse and specular light of one directional light, its products with the particle's
// colours given.
vec3 SunLight(vec3 N, vec3 V, vec3 L, vec3 kd, vec3 ks)
{
    float nl = max(dot(N, L), 0.0);
    float s = nl > 0.0 ? pow(max(dot(N, normalize(L + V)), 0.0), 32.0) : 0.0;
    return nl * kd + s * ks;
}
#endif

// Ray-cast only, for frames without shadow map, fog, dissolving or particle images: what the
// software renderer runs per fragment is all it pays, whatever a branch leaves unused (a branch
// on a uniform saves nothing either, hence one program for a single light).
void main()
{
    vec3 P, N;
    float depth;
    if (!SphereHit(P, N, depth)) discard;
    gl_FragDepth = depth;
#ifdef HV_SPHERE_SUN
    vec3 V = normalize(-P);
#ifdef HV_SPHERE_SUN_ONE
    vec3 rgb = vRow0.rgb + SunLight(N, V, vSunL0, vSunKd0, vSunKs0);
#else
    vec3 rgb = vRow0.rgb + SunLight(N, V, vSunL0, vSunKd0, vSunKs0) + SunLight(N, V, vSunL1, vSunKd1, vSunKs1);
#endif
    gl_FragColor = ParticleBlend(vec4(rgb, vRow0.a * ParticleAlpha(vAlpha)), vBits);
#else
    vec3 base, direct;
    ParticleLightRows(vRow0.rgb, vRow1, vRow2, vRow3, lightNumber, lightRecieve, N, normalize(-P), P, false, base,
                      direct);
    gl_FragColor = ParticleBlend(vec4(base + direct, vRow0.a * ParticleAlpha(vAlpha)), vBits);
#endif
}
#else
void main()
{
    vEyePos = vEyePosIn;
    vec3 normal = vNormal;
    float depth = gl_FragCoord.z;
    if (sphereImpostor != 0 && !SphereHit(vEyePos, normal, depth)) discard;
    gl_FragDepth = depth;
    float colorFactor = 1.0;
    //##APPLY_SHADOW_MAP##
    vec3 N = GetShadingNormal(normal, vEyePos, bFlat != 0);
    vec3 base, direct;
    ParticleLightRows(vRow0.rgb, vRow1, vRow2, vRow3, lightNumber, lightRecieve, N, normalize(-vEyePos), vEyePos, false,
                      base, direct);
    vec4 image = ParticleImage(vBits, vTexCoord);
    vec3 rgb = (base + colorFactor * direct) * image.rgb;
    float alpha = vRow0.a * ParticleAlpha(vAlpha);
    if (useTexAlpha > 0) alpha *= image.a;
    //##APPLY_ENSEMBLE_DITHERING##
    float zDistance = FogZDistance(depth, projInv11, projInv15, vEyePos);
    gl_FragColor = ParticleBlend(FogEffect(vec4(rgb, alpha), vEyePos, zDistance, fogMode, fogObjColor), vBits);
}
#endif
