#version 330 compatibility
// Each pixel is averaged over a disc whose radius grows with its distance from the focal
// plane: widthBase * |d - focalDistance| / d of the image, d the eye distance that the
// projection terms 10 and 14 give for the depth on unit 1. quality is the number of rings.
// The average is taken in the colour raised to gamma and turned back after.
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
    float r = Radius(Distance(vTexCoord));
    int rings = clamp(quality, 1, 16);
    vec4 sum = Linear(vTexCoord);
    float total = 1.0;
    if (r > 0.0) {
        for (int i = 1; i <= rings; ++i) {
            float ringRadius = r * float(i) / float(rings);
            int count = 6 * i;
            for (int k = 0; k < count; ++k) {
                float a = 6.2831853 * (float(k) + 0.5 * float(i & 1)) / float(count);
                sum += Linear(vTexCoord + ringRadius * vec2(cos(a), sin(a)));
                total += 1.0;
            }
        }
    }
    vec4 c = sum / total;
    gl_FragColor = vec4(pow(max(c.rgb, vec3(0.0)), 1.0 / max(gamma.rgb, vec3(1e-3))), c.a);
}
