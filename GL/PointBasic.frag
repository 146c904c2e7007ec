#version 330 compatibility
// Square points, round points, or round points shaded as small spheres (pseudo spheres) lit by
// the scene's lights; the texture of the material spans the point.
uniform int lightNumber;
uniform int lightRecieve[7];
uniform int dissolveMode;
uniform int fogMode;
uniform vec3 fogObjColor;

in vec3 vEyePos;
in vec2 vST;
in float vAlpha;
flat in int vBits;
flat in float vFog;

//##FUNC_SPOT_EFFECT##
//##FUNC_FOG_EFFECT##
//##FUNC_ENSEMBLE_DITHERING##
//##FUNC_PARTICLE##

void main()
{
    vec4 emission = ParticleRow(vST, 0);
    vec3 rgb = emission.rgb;
    float alpha = emission.a * ParticleAlpha(vAlpha);
    // Square points without texture or shading need nothing of the point's shape.
    if ((vBits & (4 | 16 | 128)) != 128) {
        vec2 p = gl_PointCoord * 2.0 - 1.0;
        float r2 = dot(p, p);
        if ((vBits & 128) == 0 && r2 > 1.0) discard;
        if ((vBits & 4) != 0) {
            vec3 N = vec3(p.x, -p.y, sqrt(max(1.0 - r2, 0.0)));
            vec3 base, direct;
            ParticleLight(vST, lightNumber, lightRecieve, N, normalize(-vEyePos), vEyePos, false, base, direct);
            rgb = base + direct;
        }
        vec4 image = ParticleImage(vBits, gl_PointCoord);
        rgb *= image.rgb;
        alpha *= image.a;
    }
    if (ParticleSkip(alpha, vBits)) discard;
    //##APPLY_ENSEMBLE_DITHERING##
    vec4 c = vec4(rgb, alpha);
    c = FogApply(c, vFog, fogMode, fogObjColor);
    gl_FragColor = ParticleBlend(c, vBits);
}
