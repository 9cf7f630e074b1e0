// Colour conversion post effect: each channel of the image on unit 0 looks itself up in the
// matching channel of the 1D table on unit 1.
//   UseFadeAlpha   mix the unconverted and converted colour by afFadeAlpha
#version 120
#extension GL_ARB_texture_rectangle : enable

@define sampler_aDiffuseMap 0
uniform sampler2DRect aDiffuseMap;
@define sampler_aConvMap 1
uniform sampler1D aConvMap;

@ifdef UseFadeAlpha
uniform float afFadeAlpha;
@endif

void main()
{
    vec3 vColor = texture2DRect(aDiffuseMap, gl_TexCoord[0].xy).xyz;
    vec3 vConv = vec3(texture1D(aConvMap, vColor.x).x, texture1D(aConvMap, vColor.y).y,
                      texture1D(aConvMap, vColor.z).z);
@ifdef UseFadeAlpha
    vConv = mix(vColor, vConv, afFadeAlpha);
@endif
    gl_FragColor = vec4(vConv, 1.0);
}
