#version 330 compatibility
uniform sampler2D textureImage;
uniform float projMatrix10;
uniform float projMatrix14;
uniform float depthMax;

in vec2 vTexCoord;

void main()
{
    float ndc = texture(textureImage, vTexCoord).r * 2.0 - 1.0;
    float distance;
    if (projMatrix10 == 0.0 && projMatrix14 == 0.0)
        distance = ndc;  // no projection recorded
    else
        distance = projMatrix14 / (ndc + projMatrix10);
    float g = clamp(distance / max(depthMax, 1e-6), 0.0, 1.0);
    gl_FragColor = vec4(g, g, g, 1.0);
}
