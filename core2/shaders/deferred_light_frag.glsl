// Fragment shader of the deferred lights: reads the G-buffer at this pixel, rebuilds the
// view-space position from the depth along the view ray and adds the light's share.
// Units: 0-2 (3) G-buffer colour, normal, depth (, specular); 4 falloff map; 5 gobo, or the
// spot falloff map for spot lights without gobo; 6 shadow map; 7 shadow jitter offsets.
// The jitter defines are numbers at every shadow quality (0 where there is no jitter).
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
@define sampler_aAttenuationMap 4
uniform sampler1D aAttenuationMap;

@ifdef UseGobo
@define sampler_aGoboMap 5
@ifdef LightType_Spot
uniform sampler2D aGoboMap;
@else
uniform samplerCube aGoboMap;
@endif
@else
@ifdef LightType_Spot
@define sampler_aSpotFalloffMap 5
uniform sampler1D aSpotFalloffMap;
@endif
@endif

@ifdef UseShadowMap
@define sampler_aShadowMap 6
uniform sampler2DShadow aShadowMap;
@ifdef ShadowMapQuality_Low
@else
@define sampler_aShadowOffsetMap 7
uniform sampler2D aShadowOffsetMap;
uniform vec2 avShadowMapOffsetMul;
@include deferred_shadow_jitter.glsl
@endif
@endif

uniform vec3 avLightPos;
uniform vec4 avLightColor;
uniform float afInvLightRadius;
uniform float afNegFarPlane;
@ifdef LightType_Spot
uniform vec3 avLightForward;
uniform float afOneMinusCosHalfSpotFOV;
@ifdef UseGobo || UseShadowMap
uniform mat4 a_mtxSpotViewProj;
@endif
@else
@ifdef UseGobo
uniform mat4 a_mtxInvViewRotation;
@endif
@endif

varying vec3 vViewPos;

@ifdef UseShadowMap
// Share of light that reaches the point, 0 in shadow and 1 lit.
float ShadowAmount(vec4 avProj)
{
@ifdef ShadowMapQuality_Low
    return shadow2DProj(aShadowMap, avProj).r;
@else
    // Pairs of offsets in the jitter texture, its tile repeated over the screen.
    float fSum = 0.0;
    for (int i = 0; i < $ShadowJitterSamplesDiv2; i++)
    {
        vec4 vOffset = ShadowJitterOffsets(aShadowOffsetMap, gl_FragCoord.xy,
                                           $ShadowJitterLookupMul,
                                           float($ShadowJitterSamplesDiv2), float(i));
        vOffset = (vOffset * 2.0 - 1.0) * avProj.w;
        fSum += shadow2DProj(aShadowMap,
                             avProj + vec4(vOffset.xy * avShadowMapOffsetMul, 0.0, 0.0)).r;
        fSum += shadow2DProj(aShadowMap,
                             avProj + vec4(vOffset.zw * avShadowMapOffsetMul, 0.0, 0.0)).r;
    }
    return fSum / float($ShadowJitterSamples);
@endif
}
@endif

void main()
{
    vec2 vPixel = gl_FragCoord.xy;
    float fViewZ = GBuffer_ReadViewZ(aDepthMap, vPixel, afNegFarPlane);
    vec3 vRay = vViewPos / -vViewPos.z;
    vec3 vPos = vRay * -fViewZ;

    vec3 vToLight = avLightPos - vPos;
    float fDist = length(vToLight);
    vec3 vLightDir = vToLight / max(fDist, 0.0001);
    float fAtt = texture1D(aAttenuationMap, fDist * afInvLightRadius).r;
    vec3 vLightColor = avLightColor.rgb;

@ifdef LightType_Spot
    // avLightForward is the spot's +z, pointing back at the light like vLightDir.
    float fSpotT = (1.0 - dot(vLightDir, avLightForward)) / afOneMinusCosHalfSpotFOV;
    if (fSpotT > 1.0)
        discard;
@ifdef UseGobo || UseShadowMap
    // Already in the light's texture space.
    vec4 vProj = a_mtxSpotViewProj * vec4(vPos, 1.0);
@endif
@ifdef UseGobo
    vLightColor *= texture2DProj(aGoboMap, vProj).rgb;
@else
    fAtt *= texture1D(aSpotFalloffMap, fSpotT).r;
@endif
@ifdef UseShadowMap
    fAtt *= ShadowAmount(vProj);
@endif
@else
@ifdef UseGobo
    vLightColor *= textureCube(aGoboMap, (a_mtxInvViewRotation * vec4(-vLightDir, 0.0)).xyz).rgb;
@endif
@endif

    if (fAtt <= 0.0)
        discard;

    vec4 vNormalTexel = texture2DRect(aNormalMap, vPixel);
    vec3 vNormal = GBuffer_DecodeNormal(vNormalTexel.rgb);
    float fDiffuse = max(dot(vNormal, vLightDir), 0.0);
    vec3 vColor = GBuffer_ReadColor(aColorMap, vPixel) * vLightColor * fDiffuse;

@ifdef UseSpecular
@ifdef RenderTargets_4
    vec4 vFourth = texture2DRect(aExtraMap, vPixel);
@else
    vec4 vFourth = vec4(0.0);
@endif
    vec2 vSpec = GBuffer_DecodeSpecular(vNormalTexel, texture2DRect(aDepthMap, vPixel), vFourth);
    vec3 vHalf = normalize(vLightDir - normalize(vPos));
    float fSpec = pow(max(dot(vNormal, vHalf), 0.0), GBuffer_SpecularExponent(vSpec.y));
    vColor += vLightColor * (fSpec * vSpec.x * avLightColor.a);
@endif

    gl_FragColor = vec4(vColor * fAtt, 0.0);
}
