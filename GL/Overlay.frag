#version 330 compatibility
// The picture on unit 1 laid over the image on unit 0 with its own alpha times texAlpha, in a
// centred rectangle texXScale by texYScale frame heights (the units in which a camera's frame
// is given). Scales of exactly 1 and 1, what a view without a camera frame sends, cover the
// whole image. Outside the picture the image shows.
uniform sampler2D textureImage;
uniform sampler2D textureImage1;
uniform float texAlpha;
uniform float texXScale;
uniform float texYScale;

in vec2 vTexCoord;

void main()
{
    vec4 c = texture(textureImage, vTexCoord);
    vec2 size = vec2(textureSize(textureImage, 0));
    vec2 scale = vec2(texXScale, texYScale);
    if (scale != vec2(1.0)) scale.x *= size.y / max(size.x, 1.0);
    vec4 picture = vec4(0.0);
    if (scale.x != 0.0 && scale.y != 0.0) {
        vec2 at = (vTexCoord - 0.5) / scale + 0.5;
        if (all(greaterThanEqual(at, vec2(0.0))) && all(lessThanEqual(at, vec2(1.0))))
            picture = texture(textureImage1, at);
    }
    float a = clamp(picture.a * texAlpha, 0.0, 1.0);
    gl_FragColor = vec4(mix(c.rgb, picture.rgb, a), max(c.a, a));
}
