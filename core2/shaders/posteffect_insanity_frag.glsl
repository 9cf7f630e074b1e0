// The game's insanity distortion. The screen (unit 0, addressed in texels) is displaced by
// waves whose strength per pixel comes from two amplitude maps (units 1 and 2) blended by
// afAmpT, and a slightly zoomed copy tinted by the zoom picture (unit 3) is blended over it.
// At afWaveAlpha and afZoomAlpha 0 the screen passes through unchanged.
#version 120
#extension GL_ARB_texture_rectangle : enable

@define sampler_aScreenMap 0
uniform sampler2DRect aScreenMap;
@define sampler_aAmpMap0 1
uniform sampler2D aAmpMap0;
@define sampler_aAmpMap1 2
uniform sampler2D aAmpMap1;
@define sampler_aZoomMap 3
uniform sampler2D aZoomMap;

uniform float afAlpha;
uniform float afT;
uniform vec2 avScreenSize;
uniform float afAmpT;
uniform float afWaveAlpha;
uniform float afZoomAlpha;

void main()
{
    vec2 vUv = gl_TexCoord[0].xy;
    vec2 vScreen = max(avScreenSize, vec2(1.0));
    vec2 vNorm = vUv / vScreen;

    float fAmp = mix(texture2D(aAmpMap0, vNorm).x, texture2D(aAmpMap1, vNorm).x, afAmpT);
    vec2 vWave = vec2(sin(afT + vNorm.y * 23.0), cos(afT * 1.3 + vNorm.x * 17.0));
    vec2 vOffset = vWave * (fAmp * afWaveAlpha * 0.03) * vScreen;
    vec3 vColor = texture2DRect(aScreenMap, vUv + vOffset).xyz;

    vec2 vCentre = vScreen * 0.5;
    vec3 vZoomed = texture2DRect(aScreenMap, vCentre + (vUv - vCentre) * 0.85).xyz;
    vZoomed *= texture2D(aZoomMap, vNorm).xyz;
    vColor = mix(vColor, vZoomed, clamp(afZoomAlpha, 0.0, 1.0));

    gl_FragColor = vec4(vColor, afAlpha);
}
