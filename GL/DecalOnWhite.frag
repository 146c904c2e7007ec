#version 330 compatibility
// The texture as a decal over white: what fixed-function GL_DECAL gives with the colour white,
// without interpolating that colour for every fragment.
uniform sampler2D textureImage;
in vec2 vTexCoord;

void main()
{
    vec4 t = texture(textureImage, vTexCoord);
    gl_FragColor = vec4(mix(vec3(1.0), t.rgb, t.a), 1.0);
}
