#version 330 compatibility
// Screen-space ambient occlusion from the depth on unit 1 (turned into eye distances with the
// projection terms 10 and 14). Around each pixel 4 x quality samples reach radius scene units
// (half a view height per unit at distance 1). Samples nearer than the pixel, by less than the
// radius, occlude it; samples farther away open it. type 0 moves occluded pixels toward
// baseColor ("Darken"), type 1 moves open ones toward its complement ("Lighten"), type 2 does
// both; factor scales the effect. The background (the far plane) is left alone.
uniform sampler2D textureImage;
uniform sampler2D textureImage1;
uniform int quality;
uniform float projMatrix10;
uniform float projMatrix14;
uniform float factor;
uniform float radius;
uniform vec3 baseColor;
uniform int type;

in vec2 vTexCoord;

float Distance(float depth)
{
    float ndc = depth * 2.0 - 1.0;
    if (projMatrix10 == 0.0 && projMatrix14 == 0.0) return ndc;  // no projection recorded
    return projMatrix14 / (ndc + projMatrix10);
}

void main()
{
    vec4 c = texture(textureImage, vTexCoord);
    float depth0 = texture(textureImage1, vTexCoord).r;
    float d0 = Distance(depth0);
    float reach = abs(radius);
    if (depth0 >= 1.0 || !(d0 > 0.0) || reach == 0.0) {
        gl_FragColor = c;
        return;
    }
    float screen = min(0.5 * reach / d0, 0.2);
    int n = 4 * clamp(quality, 1, 64);
    float occluded = 0.0, open = 0.0;
    for (int i = 0; i < n; ++i) {
        // A golden-angle spiral out to the screen radius.
        float u = (float(i) + 0.5) / float(n);
        float a = 2.3999632 * float(i);
        vec2 at = vTexCoord + screen * sqrt(u) * vec2(cos(a), sin(a));
        float ds = Distance(texture(textureImage1, at).r);
        float gap = d0 - ds;
        float margin = 0.02 * reach;
        if (gap > margin && gap < reach) occluded += 1.0 - gap / reach;
        else if (gap < -margin) open += min(-gap / reach, 1.0);
    }
    occluded /= float(n);
    open /= float(n);
    vec3 rgb = c.rgb;
    if (type == 0 || type == 2) rgb = mix(rgb, baseColor, clamp(2.0 * factor * occluded, 0.0, 1.0));
    if (type == 1 || type == 2) rgb = mix(rgb, vec3(1.0) - baseColor, clamp(2.0 * factor * open, 0.0, 1.0));
    gl_FragColor = vec4(rgb, c.a);
}
