// Fragment shader of a group of point lights drawn in one pass: light 0's shape bounds the
// pass exactly as in its own pass, and lights 1 to 3 lie inside it; with CoverShape (lights
// around the camera) the pass covers the screen. The G-buffer is read once and every light's
// share, the one deferred_light_frag.glsl gives a point light without gobo, is added up before
// the one blend into the accumulation buffer. Lights 1 to 3, and with CoverShape light 0 too, add
// nothing from their radius on, where their own shapes end.
// Units: 0-2 (3) G-buffer colour, normal, depth (, specular); 4-7 the falloff map of light 0-3.
// Lights 0 and 1 are always there, light 2 with UseThirdLight, light 3 with UseFourthLight.
// RampFalloff: every falloff map is a straight ramp, worked out from its avLightRamp (a, b) as
// clamp(a - b * t, 0, 1) where the map would be read.
#version 120
#extension GL_ARB_texture_rectangle : enable
@ifdef Deferred_64bit
#define GBUFFER_64BIT
@endif
@ifdef RenderTargets_4
#define GBUFFER_4_TARGETS
@endif
#define GBUFFER_READ_ONLY
@include deferred_gbuffer.glsl

@define sampler_aColorMap 0
uniform sampler2DRect aColorMap;
@define sampler_aNormalMap 1
uniform sampler2DRect aNormalMap;
@define sampler_aDepthMap 2
uniform sampler2DRect aDepthMap;
@ifdef RenderTargets_4
@define sampler_aExtraMap 3
uniform sampler2DRect aExtraMap;
@endif
@define sampler_aAttenuationMap0 4
uniform sampler1D aAttenuationMap0;
@define sampler_aAttenuationMap1 5
uniform sampler1D aAttenuationMap1;
@ifdef UseThirdLight
@define sampler_aAttenuationMap2 6
uniform sampler1D aAttenuationMap2;
@endif
@ifdef UseFourthLight
@define sampler_aAttenuationMap3 7
uniform sampler1D aAttenuationMap3;
@endif

uniform float afNegFarPlane;
uniform vec3 avLightPos0;
uniform vec4 avLightColor0;
uniform float afInvLightRadius0;
uniform vec3 avLightPos1;
uniform vec4 avLightColor1;
uniform float afInvLightRadius1;
@ifdef UseThirdLight
uniform vec3 avLightPos2;
uniform vec4 avLightColor2;
uniform float afInvLightRadius2;
@endif
@ifdef UseFourthLight
uniform vec3 avLightPos3;
uniform vec4 avLightColor3;
uniform float afInvLightRadius3;
@endif
@ifdef RampFalloff
uniform vec2 avLightRamp0;
uniform vec2 avLightRamp1;
@ifdef UseThirdLight
uniform vec2 avLightRamp2;
@endif
@ifdef UseFourthLight
uniform vec2 avLightRamp3;
@endif
@else
const vec2 avLightRamp0 = vec2(0.0);
const vec2 avLightRamp1 = vec2(0.0);
const vec2 avLightRamp2 = vec2(0.0);
const vec2 avLightRamp3 = vec2(0.0);
@endif

varying vec3 vViewPos;

// The share of the light that reaches the point and the direction from the point to the
// light. abInner: 0 from the radius on. One inverse square root gives both the distance and
// the direction: on a software rasterizer a square root and three divisions cost more.
float Attenuation(sampler1D aFalloff, vec2 avRamp, vec3 avLightPos, float afInvRadius,
                  vec3 avPos, bool abInner, out vec3 avLightDir)
{
    vec3 vToLight = avLightPos - avPos;
    float fDistSqr = max(dot(vToLight, vToLight), 0.00000001);
    float fInvDist = inversesqrt(fDistSqr);
    avLightDir = vToLight * fInvDist;
    float fT = fDistSqr * fInvDist * afInvRadius;
@ifdef RampFalloff
    float fAtt = clamp(avRamp.x - avRamp.y * fT, 0.0, 1.0);
@else
    float fAtt = texture1D(aFalloff, fT).r;
@endif
    return abInner && fT > 1.0 ? 0.0 : fAtt;
}

// The light's diffuse and specular shares at the point, as the light's own pass computes
// them, before the pixel's diffuse colour and specular intensity, which every light shares,
// multiply them. afSpecExp: the pixel's specular exponent, the same for every light.
void Share(vec3 avLightDir, float afAtt, vec4 avLightColor, vec3 avNormal, vec3 avEyeDir,
           float afSpecExp, inout vec3 avDiffuseSum, inout vec3 avSpecSum)
{
    avDiffuseSum += avLightColor.rgb * (max(dot(avNormal, avLightDir), 0.0) * afAtt);
@ifdef UseSpecular
    vec3 vHalf = normalize(avLightDir - avEyeDir);
    float fSpec = pow(max(dot(avNormal, vHalf), 0.0), afSpecExp);
    avSpecSum += avLightColor.rgb * (fSpec * avLightColor.a * afAtt);
@endif
}

void main()
{
    vec2 vPixel = gl_FragCoord.xy;
    float fViewZ = GBuffer_ReadViewZ(aDepthMap, vPixel, afNegFarPlane);
    vec3 vPos = vViewPos * (fViewZ / vViewPos.z);

    // Out of every light's reach the rest of the G-buffer is not read.
    vec3 vDir0, vDir1, vDir2, vDir3;
@ifdef CoverShape
    float fAtt0 = Attenuation(aAttenuationMap0, avLightRamp0, avLightPos0,
                              afInvLightRadius0, vPos, true, vDir0);
@else
    float fAtt0 = Attenuation(aAttenuationMap0, avLightRamp0, avLightPos0,
                              afInvLightRadius0, vPos, false, vDir0);
@endif
    float fAtt1 = Attenuation(aAttenuationMap1, avLightRamp1, avLightPos1,
                              afInvLightRadius1, vPos, true, vDir1);
    float fAttMax = max(fAtt0, fAtt1);
@ifdef UseThirdLight
    float fAtt2 = Attenuation(aAttenuationMap2, avLightRamp2, avLightPos2,
                              afInvLightRadius2, vPos, true, vDir2);
    fAttMax = max(fAttMax, fAtt2);
@endif
@ifdef UseFourthLight
    float fAtt3 = Attenuation(aAttenuationMap3, avLightRamp3, avLightPos3,
                              afInvLightRadius3, vPos, true, vDir3);
    fAttMax = max(fAttMax, fAtt3);
@endif
    if (fAttMax <= 0.0)
        discard;

    vec4 vNormalTexel = texture2DRect(aNormalMap, vPixel);
    vec3 vNormal = GBuffer_DecodeNormal(vNormalTexel.rgb);
    vec3 vDiffuse = GBuffer_ReadColor(aColorMap, vPixel);
    vec3 vEyeDir = vec3(0.0);
    vec2 vSpec = vec2(0.0);
    float fSpecExp = 0.0;
@ifdef UseSpecular
@ifdef RenderTargets_4
    vec4 vFourth = texture2DRect(aExtraMap, vPixel);
@else
    vec4 vFourth = vec4(0.0);
@endif
    vSpec = GBuffer_DecodeSpecular(vNormalTexel, texture2DRect(aDepthMap, vPixel), vFourth);
    vEyeDir = normalize(vPos);
    fSpecExp = GBuffer_SpecularExponent(vSpec.y);
@endif

    vec3 vDiffuseSum = vec3(0.0);
    vec3 vSpecSum = vec3(0.0);
    Share(vDir0, fAtt0, avLightColor0, vNormal, vEyeDir, fSpecExp, vDiffuseSum, vSpecSum);
    Share(vDir1, fAtt1, avLightColor1, vNormal, vEyeDir, fSpecExp, vDiffuseSum, vSpecSum);
@ifdef UseThirdLight
    Share(vDir2, fAtt2, avLightColor2, vNormal, vEyeDir, fSpecExp, vDiffuseSum, vSpecSum);
@endif
@ifdef UseFourthLight
    Share(vDir3, fAtt3, avLightColor3, vNormal, vEyeDir, fSpecExp, vDiffuseSum, vSpecSum);
@endif
    gl_FragColor = vec4(vDiffuse * vDiffuseSum + vSpecSum * vSpec.x, 0.0);
}
