#version 330 compatibility
// type 0 blurs along the rows, 1 along the columns; width is the reach on each side as a
// fraction of the image; kernel 0 weighs every tap alike, 1 by a Gaussian of sigma width / 2;
// quality sets the taps on each side (2 + 4 per level). The colour is raised to gamma before
// it is averaged and left so: an exposure pass of 1 / gamma brings it back.
uniform sampler2D textureImage;
uniform int type;
uniform int kernel;
uniform float width;
uniform int quality;
uniform vec4 gamma;

in vec2 vTexCoord;

vec4 Linear(vec2 at)
{
    vec4 c = texture(textureImage, at);
    return vec4(pow(max(c.rgb, vec3(0.0)), gamma.rgb), c.a);
}

void main()
{
    int taps = 2 + 4 * clamp(quality, 0, 32);
    vec2 axis = (type == 1) ? vec2(0.0, 1.0) : vec2(1.0, 0.0);
    float reach = max(width, 0.0);
    vec4 sum = Linear(vTexCoord);
    float total = 1.0;
    for (int i = 1; i <= taps; ++i) {
        float u = float(i) / float(taps);
        float w = 1.0;
        if (kernel == 1) w = exp(-2.0 * u * u);  // sigma = reach / 2
        vec2 d = axis * (u * reach);
        sum += w * (Linear(vTexCoord + d) + Linear(vTexCoord - d));
        total += 2.0 * w;
    }
    gl_FragColor = sum / total;
}
