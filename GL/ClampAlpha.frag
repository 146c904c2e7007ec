#version 330 compatibility
uniform sampler2D textureImage;

in vec2 vTexCoord;

void main()
{
    gl_FragColor = clamp(texture(textureImage, vTexCoord), 0.0, 1.0);
}
