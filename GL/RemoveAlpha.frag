#version 330 compatibility
// The image laid over an opaque background by its alpha: black, or with backgroundTile a
// grey checkerboard of 16-pixel tiles. extremeAlpha makes every pixel with any coverage fully
// opaque; convert turns the result grey by its luminance. The output is opaque.
uniform sampler2D textureImage;
uniform int extremeAlpha;
uniform int convert;
uniform int backgroundTile;

in vec2 vTexCoord;

void main()
{
    vec4 c = texture(textureImage, vTexCoord);
    float a = clamp(c.a, 0.0, 1.0);
    if (extremeAlpha != 0) a = a > 0.5 / 255.0 ? 1.0 : 0.0;
    vec3 back = vec3(0.0);
    if (backgroundTile != 0) {
        ivec2 tile = ivec2(floor(gl_FragCoord.xy / 16.0));
        back = ((tile.x + tile.y) & 1) == 0 ? vec3(0.8) : vec3(0.6);
    }
    vec3 rgb = mix(back, c.rgb, a);
    if (convert != 0) rgb = vec3(dot(rgb, vec3(0.299, 0.587, 0.114)));
    gl_FragColor = vec4(rgb, 1.0);
}
