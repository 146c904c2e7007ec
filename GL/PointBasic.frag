#version 330 compatibility
// Square points, round points, or round points shaded as small spheres (pseudo spheres) lit by
// the scene's lights; the texture of the material spans the point. The lean variants are those
// of the vertex stage, and HV_LEAN_OPAQUE: every point is opaque (alpha 1, alpha blended, no
// texture), which needs neither the filter alpha nor the skip of see-through fragments.
uniform int lightNumber;
uniform int lightRecieve[7];
uniform int dissolveMode;
uniform int fogMode;
uniform vec3 fogObjColor;

#ifdef HV_LEAN_ONE_COLOR
uniform vec4 leanColor;
#define vColor leanColor
#elif defined(HV_LEAN_COLOR) || defined(HV_LEAN_ROWS)
flat in vec4 vColor;
#endif
#ifdef HV_LEAN_ROWS
flat in vec3 vKd;
flat in vec3 vKs;
flat in vec3 vKa;
#endif
#ifndef HV_LEAN_COLOR
in vec3 vEyePos;
#endif
#if !defined(HV_LEAN_COLOR) && !defined(HV_LEAN_ROWS)
in vec2 vST;
#endif
#ifndef HV_LEAN_OPAQUE
flat in float vAlpha;
#endif
#ifdef HV_LEAN_BITS
const int vBits = HV_LEAN_BITS;
#else
flat in int vBits;
#endif
#ifndef HV_LEAN
flat in float vFog;
#endif

//##FUNC_SPOT_EFFECT##
//##FUNC_FOG_EFFECT##
//##FUNC_ENSEMBLE_DITHERING##
//##FUNC_PARTICLE##

void main()
{
#if defined(HV_LEAN_COLOR) || defined(HV_LEAN_ROWS)
    vec4 emission = vColor;
#else
    vec4 emission = ParticleRow(vST, 0);
#endif
    vec3 rgb = emission.rgb;
#ifdef HV_LEAN_OPAQUE
    float alpha = 1.0;
#else
    float alpha = emission.a * ParticleAlpha(vAlpha);
#endif
    // Square points without texture or shading need nothing of the point's shape.
    if ((vBits & (4 | 16 | 128)) != 128) {
        vec2 p = gl_PointCoord * 2.0 - 1.0;
        float r2 = dot(p, p);
        // This pixel's centre from the point's, in pixels.
        vec2 pixels = (gl_PointCoord - 0.5) / fwidth(gl_PointCoord);
        if ((vBits & 128) == 0 && r2 > 1.0) {
            // A point too small for its disc (under 1.42 pixels across) keeps the pixel that
            // holds its centre, lit as the disc's edge: else it vanishes wherever its centre
            // lies near a pixel's corner. A little over half a pixel: the rasterizer may have
            // moved the point onto its sub-pixel grid.
            if (max(abs(pixels.x), abs(pixels.y)) > 0.55) discard;
            p *= inversesqrt(r2);
            r2 = 1.0;
        }
#ifndef HV_LEAN_COLOR
        if ((vBits & 4) != 0) {
            vec3 N = vec3(p.x, -p.y, sqrt(max(1.0 - r2, 0.0)));
            vec3 base, direct;
#ifdef HV_LEAN_ROWS
            ParticleLightRows(vColor.rgb, vKd, vKs, vKa, lightNumber, lightRecieve, N, normalize(-vEyePos), vEyePos,
                              false, base, direct);
#else
            ParticleLight(vST, lightNumber, lightRecieve, N, normalize(-vEyePos), vEyePos, false, base, direct);
#endif
            rgb = base + direct;
        }
#endif
        vec4 image = ParticleImage(vBits, gl_PointCoord);
        rgb *= image.rgb;
        alpha *= image.a;
    }
#ifndef HV_LEAN_OPAQUE
    if (ParticleSkip(alpha, vBits)) discard;
    //##APPLY_ENSEMBLE_DITHERING##
#endif
    vec4 c = vec4(rgb, alpha);
#ifndef HV_LEAN
    c = FogApply(c, vFog, fogMode, fogObjColor);
#endif
#ifdef HV_LEAN_OPAQUE
    gl_FragColor = c;
#else
    gl_FragColor = ParticleBlend(c, vBits);
#endif
}
