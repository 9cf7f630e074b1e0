// The glow of items within the player's reach, added over the lit scene. The diffuse map
// (unit 0) is brightened most where the surface turns away from the eye, times afColorMul.
#version 120

@define sampler_aDiffuseMap 0
uniform sampler2D aDiffuseMap;

uniform float afColorMul;

varying vec3 vNormal;

void main()
{
    float fRim = 1.0 - abs(normalize(vNormal).z);
    vec3 vDiffuse = texture2D(aDiffuseMap, gl_TexCoord[0].xy).xyz;
    gl_FragColor = vec4(vDiffuse * (0.25 + 0.75 * fRim) * afColorMul * 0.5, 0.0);
}
