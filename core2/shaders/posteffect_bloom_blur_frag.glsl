// One direction of the bloom's separable blur over the image on unit 0: vertical, or
// horizontal with BlurHorisontal. afBlurSize scales the tap spacing, in texels.
#version 120
#extension GL_ARB_texture_rectangle : enable

@define sampler_aDiffuseMap 0
uniform sampler2DRect aDiffuseMap;

uniform float afBlurSize;

@ifdef BlurHorisontal
const vec2 vDir = vec2(1.0, 0.0);
@else
const vec2 vDir = vec2(0.0, 1.0);
@endif

void main()
{
    vec2 vStep = vDir * afBlurSize;
    vec2 vUv = gl_TexCoord[0].xy;
    vec3 vSum = texture2DRect(aDiffuseMap, vUv).xyz * 0.2270270;
    vSum += texture2DRect(aDiffuseMap, vUv + vStep).xyz * 0.1945946;
    vSum += texture2DRect(aDiffuseMap, vUv - vStep).xyz * 0.1945946;
    vSum += texture2DRect(aDiffuseMap, vUv + vStep * 2.0).xyz * 0.1216216;
    vSum += texture2DRect(aDiffuseMap, vUv - vStep * 2.0).xyz * 0.1216216;
    vSum += texture2DRect(aDiffuseMap, vUv + vStep * 3.0).xyz * 0.0540541;
    vSum += texture2DRect(aDiffuseMap, vUv - vStep * 3.0).xyz * 0.0540541;
    vSum += texture2DRect(aDiffuseMap, vUv + vStep * 4.0).xyz * 0.0162162;
    vSum += texture2DRect(aDiffuseMap, vUv - vStep * 4.0).xyz * 0.0162162;
    gl_FragColor = vec4(vSum, 1.0);
}
