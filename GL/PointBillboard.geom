#version 330 compatibility
// SetParameter GL_GEOMETRY_INPUT_TYPE_EXT=GL_POINTS
// SetParameter GL_GEOMETRY_OUTPUT_TYPE_EXT=GL_TRIANGLE_STRIP
// SetParameter GL_GEOMETRY_VERTICES_OUT_EXT=4
//
// One quad per particle, of half-width pointSize, lying square to the reference view (the base
// matrix: the view's own matrix turned by the billboard focus), so that every pass of a frame
// (stereo eyes, shadow maps) sees the same quads. With twistMode the quad turns in its plane
// by the particle's ID; with a texture atlas the ID picks the cell.
layout(points) in;
layout(triangle_strip, max_vertices = 4) out;
#define HV_BILLBOARD_STAGE
//##COMMON_DEFINITIONS_SHADER##

uniform mat4 baseInvModelMatrix;
uniform mat4 modelInvBaseMatrix;
uniform mat4 modelViewMatrix;
uniform mat4 modelViewProjectionMatrix;
uniform mat4 rotationMatrix;
uniform int ortho;
uniform int twistMode;
uniform vec4 viewport;
uniform int atras_sizeX;
uniform int atras_sizeY;

in vec3 gCenter[];
in float gSize[];
in vec2 gST[];
in float gAlpha[];
flat in int gBits[];
flat in int gID[];

out vec3 vEyePos;
out vec2 vUV;
out vec2 vCorner;
out vec2 vLocal;
flat out vec3 vOwnPixel;
out vec2 vST;
out float vAlpha;
flat out int vBits;
flat out mat3 vBaseToEye;

void main()
{
    float size = gSize[0];
    if (!(size > 0.0)) return;
    vec4 c = baseInvModelMatrix * vec4(gCenter[0], 1.0);
    uint id = uint(gID[0]);
    float angle = twistMode != 0 ? radians(float((id * 137u) % 360u)) : 0.0;
    vec2 ax = vec2(cos(angle), sin(angle));
    vec2 ay = vec2(-ax.y, ax.x);
    int nx = max(atras_sizeX, 1), ny = max(atras_sizeY, 1);
    uint cell = id % uint(nx * ny);
    vec2 cellMin = vec2(float(cell % uint(nx)), float(cell / uint(nx)));
    // The quad's axes in the reference frame: square to it in orthographic views; in
    // perspective views lying in its horizontal plane, tipped up by the fixed rotation, which
    // with the default focus (the frame pitched by -60 degrees) makes it face the eye.
    vec3 axisX = vec3(1.0, 0.0, 0.0), axisY = vec3(0.0, 1.0, 0.0), axisN = vec3(0.0, 0.0, 1.0);
    if (ortho == 0) {
        mat3 tip = transpose(mat3(rotationMatrix));
        axisY = tip * vec3(0.0, 0.0, -1.0);
        axisN = tip * vec3(0.0, 1.0, 0.0);
    }
    mat4 baseToObject = modelInvBaseMatrix;
    mat3 baseToEye = mat3(modelViewMatrix * baseToObject) * mat3(axisX, axisY, axisN);
    const vec2 corners[4] = vec2[4](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
    vec4 p[4];
    for (int i = 0; i < 4; ++i) {
        vec2 q = corners[i].x * ax + corners[i].y * ay;
        p[i] = baseToObject * (c + vec4((q.x * axisX + q.y * axisY) * size * c.w, 0.0));
    }
    vec4 clip[4], eye[4];
    vec2 local[4];
    vec3 ownPixel;
    HV_BillboardQuad(vec4(gCenter[0], 1.0), p, (gBits[0] & 4) != 0, modelViewMatrix, modelViewProjectionMatrix,
                     viewport, clip, eye, local, ownPixel);
    for (int i = 0; i < 4; ++i) {
        vEyePos = eye[i].xyz / eye[i].w;
        gl_ClipVertex = eye[i];
        gl_Position = clip[i];
        vUV = (cellMin + local[i] * 0.5 + 0.5) / vec2(float(nx), float(ny));
        vCorner = local[i].x * ax + local[i].y * ay;
        vLocal = local[i];
        vOwnPixel = ownPixel;
        vST = gST[0];
        vAlpha = gAlpha[0];
        vBits = gBits[0];
        vBaseToEye = baseToEye;
        EmitVertex();
    }
    EndPrimitive();
}
