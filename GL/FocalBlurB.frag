#version 330 compatibility
// As the simple focal blur, but every sample is weighed by its own blur: a sample in front of
// the pixel spreads over it as far as its own radius reaches, one behind it only within the
// smaller of the two radii. So a sharp object keeps its edges against a blurred background and
// a blurred foreground spreads over a sharp one. quality sets the samples (as many as the simple
// blur's rings hold).
uniform sampler2D textureImage;
uniform sampler2D textureImage1;
uniform int quality;
uniform vec4 gamma;
uniform float projMatrix10;
uniform float projMatrix14;
uniform float focalDistance;
uniform float widthBase;

in vec2 vTexCoord;

const float kMaxRadius = 0.15;

float Distance(vec2 at)
{
    float ndc = texture(textureImage1, at).r * 2.0 - 1.0;
    if (projMatrix10 == 0.0 && projMatrix14 == 0.0) return ndc;  // no projection recorded
    return projMatrix14 / (ndc + projMatrix10);
}

float Radius(float d)
{
    if (!(d > 0.0) || !(focalDistance > 0.0) || !(widthBase > 0.0)) return 0.0;
    return min(widthBase * abs(d - focalDistance) / d, kMaxRadius);
}

vec4 Linear(vec2 at)
{
    vec4 c = texture(textureImage, at);
    return vec4(pow(max(c.rgb, vec3(0.0)), gamma.rgb), c.a);
}

void main()
{
    float d0 = Distance(vTexCoord);
    float r0 = Radius(d0);
    // Far enough to find foreground that spreads over this pixel.
    float reach = clamp(max(r0, 2.0 * widthBase), 0.0, kMaxRadius);
    // A golden-angle spiral over the disc: no ring lines up with a regular pattern in the image.
    int rings = clamp(quality, 1, 16);
    int n = 3 * rings * (rings + 1);
    float edge = 1.0 / float(textureSize(textureImage, 0).x);
    vec4 sum = Linear(vTexCoord);
    float total = 1.0;
    if (reach > 0.0) {
        for (int i = 0; i < n; ++i) {
            float l = reach * sqrt((float(i) + 0.5) / float(n));
            float a = 2.3999632 * float(i);
            vec2 at = vTexCoord + l * vec2(cos(a), sin(a));
            float ds = Distance(at);
            float rs = Radius(ds);
            float cover = ds < d0 ? rs : min(rs, r0);
            float w = clamp((cover - l) / edge + 0.5, 0.0, 1.0);
            sum += w * Linear(at);
            total += w;
        }
    }
    vec4 c = sum / total;
    gl_FragColor = vec4(pow(max(c.rgb, vec3(0.0)), 1.0 / max(gamma.rgb, vec3(1e-3))), c.a);
}
