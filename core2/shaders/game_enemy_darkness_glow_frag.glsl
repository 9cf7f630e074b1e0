// The faint violet glow along the edges of an enemy in the dark, added over the lit scene,
// times afColorMul. The diffuse map (unit 0) only gives it some grain.
#version 120

@define sampler_aDiffuseMap 0
uniform sampler2D aDiffuseMap;

uniform float afColorMul;

varying vec3 vNormal;

void main()
{
    float fRim = 1.0 - abs(normalize(vNormal).z);
    float fGrain = texture2D(aDiffuseMap, gl_TexCoord[0].xy).y;
    vec3 vGlow = vec3(0.25, 0.1, 0.45) * (fRim * fRim) * (0.5 + 0.5 * fGrain);
    gl_FragColor = vec4(vGlow * afColorMul, 0.0);
}
