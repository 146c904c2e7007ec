#version 330 compatibility
uniform int fogMode;
uniform int dissolveMode;

in vec3 vEyePos;

//##FUNC_FOG_EFFECT##
//##FUNC_ENSEMBLE_DITHERING##

void main()
{
    float alpha = gl_Color.a;
    //##APPLY_ENSEMBLE_DITHERING##
    gl_FragColor = FogEffect(vec4(gl_Color.rgb, alpha), vEyePos, -vEyePos.z, fogMode, gl_Color.rgb);
}
