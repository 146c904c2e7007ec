#version 330 compatibility
// The part of each colour above crit, times enhance, spreads over its neighbours and is added
// to the image. type 0: along rayNum lines through the pixel, turned by offset degrees, each
// reaching width of the image both ways; type 1: over a disc of radius width. The spread fades
// by fade per sixteenth of its reach; quality sets the samples.
uniform sampler2D textureImage;
uniform int type;
uniform float width;
uniform int quality;
uniform int rayNum;
uniform float offset;
uniform float crit;
uniform float enhance;
uniform float fade;

in vec2 vTexCoord;

vec3 Bright(vec2 at)
{
    vec3 c = texture(textureImage, at).rgb;
    return max(c - vec3(crit), vec3(0.0)) * enhance;
}

float Falloff(float u)
{
    return pow(max(fade, 0.0), 16.0 * u);
}

void main()
{
    vec4 c = texture(textureImage, vTexCoord);
    float reach = max(width, 0.0);
    vec3 glow = vec3(0.0);
    if (reach > 0.0 && type == 0) {
        int rays = clamp(rayNum, 1, 16);
        int steps = clamp(4 * quality, 4, 128);
        for (int k = 0; k < rays; ++k) {
            float a = radians(offset) + 3.14159265 * float(k) / float(rays);
            vec2 dir = vec2(cos(a), sin(a));
            for (int j = 1; j <= steps; ++j) {
                float u = float(j) / float(steps);
                vec2 d = dir * (u * reach);
                glow += Falloff(u) * (Bright(vTexCoord + d) + Bright(vTexCoord - d));
            }
        }
        glow /= float(steps);
    } else if (reach > 0.0 && type == 1) {
        // A golden-angle spiral, turned by a hash of the pixel so that the few samples give a
        // fine grain rather than a lattice of copies of a small bright spot.
        int n = 12 * clamp(quality, 1, 32) * clamp(quality, 1, 32);
        n = clamp(n, 12, 1024);
        float turn = 6.2831853 * fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
        float total = 0.0;
        for (int i = 0; i < n; ++i) {
            float u = sqrt((float(i) + 0.5) / float(n));
            float a = turn + 2.3999632 * float(i);
            float w = Falloff(u);
            glow += w * Bright(vTexCoord + u * reach * vec2(cos(a), sin(a)));
            total += w;
        }
        glow *= 4.0 / max(total, 1e-6);
    }
    float lift = max(glow.r, max(glow.g, glow.b));
    gl_FragColor = vec4(c.rgb + glow, clamp(c.a + lift, 0.0, 1.0));
}
