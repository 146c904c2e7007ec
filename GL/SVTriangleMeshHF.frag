#version 330 compatibility
// Colour writes are off while volumes are counted; only the stencil matters.
void main()
{
    gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
}
