#version 330 compatibility
// levelMin/levelMax map the input range to 0..1; the colour is then raised to the power gamma;
// hueOffset turns the hue by that many degrees and saturation scales it by (100 + s) percent.
// blendMode 1 keeps the image's alpha (times alpha), 0 writes alpha alone. The whole output is
// weighted by the alpha of the current colour: sample accumulation draws each of N samples with
// 1/N there and adds them up.
uniform sampler2D textureImage;
uniform vec4 levelMin;
uniform vec4 levelMax;
uniform vec4 gamma;
uniform int hueOffset;
uniform int saturation;
uniform int blendMode;
uniform float alpha;

in vec2 vTexCoord;

vec3 RgbToHsv(vec3 c)
{
    vec4 K = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, K.wz), vec4(c.gb, K.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float d = q.x - min(q.w, q.y);
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + 1e-10)), d / (q.x + 1e-10), q.x);
}

vec3 HsvToRgb(vec3 c)
{
    vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
    return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
}

void main()
{
    vec4 c = texture(textureImage, vTexCoord);
    vec4 range = max(levelMax - levelMin, vec4(1e-6));
    vec4 v = (c - levelMin) / range;
    vec3 rgb = pow(max(v.rgb, vec3(0.0)), gamma.rgb);
    if (hueOffset != 0 || saturation != 0) {
        vec3 hsv = RgbToHsv(rgb);
        hsv.x = fract(hsv.x + float(hueOffset) / 360.0);
        hsv.y = clamp(hsv.y * (1.0 + float(saturation) / 100.0), 0.0, 1.0);
        rgb = HsvToRgb(hsv);
    }
    float a = (blendMode == 1) ? v.a * alpha : alpha;
    gl_FragColor = vec4(rgb, a) * gl_Color.a;
}
