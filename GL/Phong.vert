#version 330 compatibility
// Phong shading: position and normal are interpolated and the light is summed per fragment.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

out vec3 vEyePos;
out vec3 vNormal;
out vec2 vTexCoord;
#if defined(HV_LEAN) && !defined(HV_LEAN_BAKED)
// The products the lean fragment stages read flat (see the light terms there).
flat out vec4 vLeanAmbient;
flat out vec4 vLeanDiffuse;
flat out vec3 vLeanSpecular;
#if !(defined(HV_LEAN_DIRECTIONAL) || defined(HV_LEAN_UNATTENUATED)) || !defined(HV_LEAN_NO_SPOT)
flat out vec3 vLeanAmbientProduct;
#endif
#endif

void main()
{
    HV_TransformVertex(vEyePos, vNormal, vTexCoord);
#if defined(HV_LEAN) && !defined(HV_LEAN_BAKED)
#if !(defined(HV_LEAN_DIRECTIONAL) || defined(HV_LEAN_UNATTENUATED)) || !defined(HV_LEAN_NO_SPOT)
    vLeanAmbient = vec4(gl_FrontLightModelProduct.sceneColor.rgb, gl_FrontMaterial.ambient.a);
    vLeanAmbientProduct = gl_FrontLightProduct[0].ambient.rgb;
#else
    vLeanAmbient = vec4(gl_FrontLightModelProduct.sceneColor.rgb + gl_FrontLightProduct[0].ambient.rgb,
                        gl_FrontMaterial.ambient.a);
#endif
    vLeanDiffuse = vec4(gl_FrontLightProduct[0].diffuse.rgb, max(gl_FrontMaterial.shininess, 1.0));
    vLeanSpecular = gl_FrontLightProduct[0].specular.rgb;
#endif
}
