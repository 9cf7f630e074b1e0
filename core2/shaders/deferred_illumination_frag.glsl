// Self-illumination of solid materials, added over the lit image: the illumination map
// (unit 0) times the object's illumination amount (afColorMul).
#version 120

@define sampler_illuminationMap 0
uniform sampler2D illuminationMap;
uniform float afColorMul;

void main()
{
    vec4 vIllum = texture2D(illuminationMap, gl_TexCoord[0].xy);
    gl_FragColor = vec4(vIllum.rgb * afColorMul, vIllum.a);
}
