// Image trail post effect: the new frame on unit 0, written with afAlpha for blending over
// the trail.
#version 120
#extension GL_ARB_texture_rectangle : enable

@define sampler_aDiffuseMap 0
uniform sampler2DRect aDiffuseMap;

uniform float afAlpha;

void main()
{
    gl_FragColor = vec4(texture2DRect(aDiffuseMap, gl_TexCoord[0].xy).xyz, afAlpha);
}
