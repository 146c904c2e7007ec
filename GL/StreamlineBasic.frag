#version 330 compatibility
uniform sampler1D textureColorCurve;
uniform int dissolveMode;
uniform int fogMode;
uniform vec3 fogObjColor;
uniform int useClip;
uniform vec3 clipBoxMin;
uniform vec3 clipBoxMax;
uniform float smoothWidth;
uniform float thinningFactor;

in vec3 vEyePos;
in vec3 vClipPos;
in float vU;
in float vAlpha;
in float vLine;
flat in float vLineFlat;

//##FUNC_FOG_EFFECT##
//##FUNC_ENSEMBLE_DITHERING##

// How much of a point the clip region keeps: 1 inside, 0 outside, a ramp of smoothWidth at the
// rim. Mode 1 box, 2 sphere, 3 cylinder along z, all fitted into the box.
float ClipKeep(vec3 p)
{
    if (useClip == 0) return 1.0;
    vec3 c = 0.5 * (clipBoxMin + clipBoxMax);
    vec3 h = max(0.5 * (clipBoxMax - clipBoxMin), vec3(1e-6));
    vec3 q = (p - c) / h;
    float d;
    if (useClip == 2) d = length(q) - 1.0;
    else if (useClip == 3) d = max(length(q.xy) - 1.0, abs(q.z) - 1.0);
    else d = max(max(abs(q.x), abs(q.y)), abs(q.z)) - 1.0;
    if (smoothWidth <= 0.0) return d <= 0.0 ? 1.0 : 0.0;
    return clamp(-d / smoothWidth, 0.0, 1.0);
}

// Thinning drops whole lines by a hash of their index.
bool Thinned(float line)
{
    return thinningFactor > 0.0 && fract(sin(line * 12.9898) * 43758.547) < thinningFactor;
}

void main()
{
    // The strip runs on from one line to the next: the join between them is not drawn.
    if (abs(vLine - vLineFlat) > 1e-3 || Thinned(vLineFlat)) discard;
    vec4 c = gl_Color * texture(textureColorCurve, vU);
    float alpha = c.a * vAlpha * ClipKeep(vClipPos);
    if (alpha <= 0.0) discard;
    //##APPLY_ENSEMBLE_DITHERING##
    gl_FragColor = FogEffect(vec4(c.rgb, alpha), vEyePos, -vEyePos.z, fogMode, fogObjColor);
}
