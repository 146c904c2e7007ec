// Shared definitions of the vertex and geometry stages. A vertex text defines HV_VERTEX_STAGE
// before its placeholder to get the vertex helpers (gl_Vertex does not exist in a geometry stage).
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
