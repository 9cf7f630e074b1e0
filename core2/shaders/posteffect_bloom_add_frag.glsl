// The bloom's last pass: the blurred image (unit 0, first UV set) added to the input (unit
// 1, second UV set), weighted by the blurred colour's intensity.
#version 120
#extension GL_ARB_texture_rectangle : enable

@define sampler_aBlurMap 0
uniform sampler2DRect aBlurMap;
@define sampler_aDiffuseMap 1
uniform sampler2DRect aDiffuseMap;

uniform vec3 avRgbToIntensity;

void main()
{
    vec3 vBlur = texture2DRect(aBlurMap, gl_TexCoord[0].xy).xyz;
    vec3 vDiffuse = texture2DRect(aDiffuseMap, gl_TexCoord[1].xy).xyz;
    float fIntensity = dot(avRgbToIntensity, vBlur);
    gl_FragColor = vec4(vDiffuse + vBlur * fIntensity, 1.0);
}
