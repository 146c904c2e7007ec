// Shared definitions of the vertex and geometry stages. A vertex text defines HV_VERTEX_STAGE
// before its placeholder to get the vertex helpers (gl_Vertex does not exist in a geometry stage),
// a billboard geometry text HV_BILLBOARD_STAGE for the billboard quad.
const float HV_PI = 3.14159265;

// Direction of the light's rays at an eye-space point (away from the light).
vec3 HV_LightRayDir(vec4 lightPos, vec3 p)
{
    if (lightPos.w == 0.0) return -normalize(lightPos.xyz);
    return normalize(p - lightPos.xyz / lightPos.w);
}

#ifdef HV_VERTEX_STAGE
// Eye-space position and normal and the texture coordinates of a fixed-function vertex;
// sets the clip position.
void HV_TransformVertex(out vec3 eyePos, out vec3 normal, out vec2 texCoord)
{
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    eyePos = eye.xyz / eye.w;
    normal = normalize(gl_NormalMatrix * gl_Normal);
    texCoord = (gl_TextureMatrix[0] * gl_MultiTexCoord0).st;
#ifndef HV_LEAN
    gl_ClipVertex = eye;  // lean programs serve views without user clip planes
#endif
    gl_Position = gl_ProjectionMatrix * eye;
    gl_FrontColor = gl_Color;
}

// A textured screen quad: clip position and texture coordinates only.
void HV_TransformQuad(out vec2 texCoord)
{
    texCoord = (gl_TextureMatrix[0] * gl_MultiTexCoord0).st;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
    gl_FrontColor = gl_Color;
}
#endif

#ifdef HV_BILLBOARD_STAGE
// The quad of a billboard about its centre (object space), from its corners p (object space,
// strip order: local corners (-1, -1), (1, -1), (-1, 1), (1, 1)): the clip and eye positions and
// the local point of each vertex to emit. A quad too small to hold the centre of the pixel its
// own centre falls in (disc: within its disc) would light no pixel where its centre lies near
// a pixel's border: it becomes the window-aligned box over itself and that pixel, at its
// centre's depth, and ownPixel gives its centre's window position with z 1 (z 0 otherwise), for
// the fragment stage to keep the quad's own pixels and that one.
void HV_BillboardQuad(vec4 centre, vec4 p[4], bool disc, mat4 modelView, mat4 modelViewProjection, vec4 viewport,
                      out vec4 clip[4], out vec4 eye[4], out vec2 local[4], out vec3 ownPixel)
{
    const vec2 corners[4] = vec2[4](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
    bool ahead = true;
    for (int i = 0; i < 4; ++i) {
        clip[i] = modelViewProjection * p[i];
        eye[i] = modelView * p[i];
        local[i] = corners[i];
        ahead = ahead && clip[i].w > 0.0;
    }
    ownPixel = vec3(0.0);
    vec4 c = modelViewProjection * centre;
    if (!ahead || !(c.w > 0.0) || !(viewport.z > 0.0 && viewport.w > 0.0)) return;
    vec2 win[4];
    for (int i = 0; i < 4; ++i) win[i] = viewport.xy + (clip[i].xy / clip[i].w * 0.5 + 0.5) * viewport.zw;
    vec2 w = viewport.xy + (c.xy / c.w * 0.5 + 0.5) * viewport.zw;
    vec2 lo = min(min(win[0], win[1]), min(win[2], win[3]));
    vec2 hi = max(max(win[0], win[1]), max(win[2], win[3]));
    // Quads a few pixels across hold that pixel unless seen edge on: they stay as they are.
    if (any(greaterThan(hi - lo, vec2(3.0)))) return;
    mat2 toWindow = mat2(0.5 * (win[1] - win[0]), 0.5 * (win[2] - win[0]));
    bool edgeOn = abs(determinant(toWindow)) < 1e-8;
    mat2 toLocal = edgeOn ? mat2(0.0) : inverse(toWindow);
    vec2 pixel = floor(w);
    vec2 own = toLocal * (pixel + 0.5 - w);
    if (!edgeOn && (disc ? dot(own, own) <= 0.98 : max(abs(own.x), abs(own.y)) <= 0.99)) return;
    lo = min(lo, pixel) - 0.25;
    hi = max(hi, pixel + 1.0) + 0.25;
    vec4 e = modelView * centre;
    for (int i = 0; i < 4; ++i) {
        vec2 b = mix(lo, hi, corners[i] * 0.5 + 0.5);
        clip[i] = vec4(((b - viewport.xy) / viewport.zw * 2.0 - 1.0) * c.w, c.z, c.w);
        eye[i] = e;
        local[i] = edgeOn ? vec2(4.0) : toLocal * (b - w);
    }
    ownPixel = vec3(w, 1.0);
}
#endif
