// One direction of the main menu's separable blur over the rectangle texture on unit 0:
// along x with BlurHorisontal, otherwise along y. Taps two pixels apart, so seven passes of
// both directions soften the game picture well.
#version 120
#extension GL_ARB_texture_rectangle : enable

@define sampler_aDiffuseMap 0
uniform sampler2DRect aDiffuseMap;

@ifdef BlurHorisontal
const vec2 vStep = vec2(2.0, 0.0);
@else
const vec2 vStep = vec2(0.0, 2.0);
@endif

void main()
{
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
