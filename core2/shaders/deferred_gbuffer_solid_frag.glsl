// G-buffer fragment shader of the solid diffuse material: colour, view-space normal, depth and
// specular into every G-buffer target (layout in deferred_gbuffer.glsl).
// Units: 0 diffuse, 1 normal map, 2 specular map (r intensity, g power code), 3 height map
// (r = height, 1 at the surface), 4 environment cube map, 5 cube map alpha (its alpha
// scales the reflection).
#version 120
#extension GL_ARB_texture_rectangle : enable
@ifdef Deferred_64bit
#define GBUFFER_64BIT
@endif
@ifdef RenderTargets_4
#define GBUFFER_4_TARGETS
@endif
@include deferred_gbuffer.glsl

@define sampler_diffuseMap 0
uniform sampler2D diffuseMap;
@ifdef UseNormalMapping
@define sampler_normalMap 1
uniform sampler2D normalMap;
@endif
@ifdef UseSpecular
@define sampler_specularMap 2
uniform sampler2D specularMap;
@endif
@ifdef UseParallax
@define sampler_heightMap 3
uniform sampler2D heightMap;
uniform vec2 avHeightMapScaleAndBias;
@endif
@ifdef UseEnvMap
@define sampler_envMap 4
uniform samplerCube envMap;
uniform vec2 avFrenselBiasPow;
uniform mat4 a_mtxInvViewRotation;
@ifdef UseCubeMapAlpha
@define sampler_envMapAlphaMap 5
uniform sampler2D envMapAlphaMap;
@endif
@endif

uniform float afInvFarPlane;

varying vec3 vPos;
varying vec3 vNormal;
@ifdef UseNormalMapping || UseParallax
varying vec3 vTangent;
varying vec3 vBinormal;
@endif
@ifdef UseParallax
varying vec3 vTangentEye;
@endif

@ifdef UseParallax
// The UV where the eye ray meets the height field, and the depth below the surface there
// (0 at the surface, 1 at the bottom).
vec2 ParallaxUv(vec2 avUv, out float afDepth)
{
    vec3 vEye = normalize(vTangentEye);
    float fScale = avHeightMapScaleAndBias.x;
    float fBias = avHeightMapScaleAndBias.y;
@ifdef ParallaxMethod_Relief
    // March along the ray from the top of the height field to its bottom, then refine
    // between the last two steps.
    vec2 vDelta = -vEye.xy / max(vEye.z, 0.1) * fScale;
    const int kLinearSteps = 16;
    const int kBinarySteps = 6;
    float fStep = 1.0 / float(kLinearSteps);
    float fRayDepth = 0.0;
    for (int i = 0; i < kLinearSteps; ++i)
    {
        float fSurfaceDepth = 1.0 - texture2D(heightMap, avUv + vDelta * fRayDepth).r;
        if (fRayDepth < fSurfaceDepth)
            fRayDepth += fStep;
    }
    for (int i = 0; i < kBinarySteps; ++i)
    {
        fStep *= 0.5;
        float fSurfaceDepth = 1.0 - texture2D(heightMap, avUv + vDelta * fRayDepth).r;
        if (fRayDepth < fSurfaceDepth)
            fRayDepth += fStep;
        else
            fRayDepth -= fStep;
    }
    afDepth = clamp(fRayDepth, 0.0, 1.0);
    return avUv + vDelta * fRayDepth + vEye.xy * fBias;
@else
    // One offset step along the eye vector, scaled by the height.
    float fHeight = texture2D(heightMap, avUv).r;
    afDepth = 1.0 - fHeight;
    return avUv + vEye.xy * (fHeight * fScale + fBias);
@endif
}
@endif

void main()
{
    vec2 vUv = gl_TexCoord[0].xy;
    vec3 vViewPos = vPos;

@ifdef UseParallax
    float fParallaxDepth = 0.0;
    vUv = ParallaxUv(vUv, fParallaxDepth);
    // The depth the light sees moves back with the relief.
    vViewPos += normalize(vPos) * (fParallaxDepth * $VirtualPositionAddScale);
@endif

    vec4 vDiffuse = texture2D(diffuseMap, vUv);

@ifdef UseNormalMapping
    vec3 vMapNormal = texture2D(normalMap, vUv).xyz * 2.0 - 1.0;
    vec3 vN = normalize(vTangent * vMapNormal.x + vBinormal * vMapNormal.y +
                        vNormal * vMapNormal.z);
@else
    vec3 vN = normalize(vNormal);
@endif

@ifdef UseSpecular
    vec2 vSpecular = texture2D(specularMap, vUv).rg;
@else
    vec2 vSpecular = vec2(0.0);
@endif

    vec3 vColor = vDiffuse.rgb;

@ifdef UseEnvMap
    vec3 vEyeDir = normalize(vPos);
    vec3 vReflect = reflect(vEyeDir, vN);
    vec3 vWorldReflect = (a_mtxInvViewRotation * vec4(vReflect, 0.0)).xyz;
    float fFacing = 1.0 - max(dot(-vEyeDir, vN), 0.0);
    float fFresnel = avFrenselBiasPow.x + (1.0 - avFrenselBiasPow.x) *
                                              pow(fFacing, avFrenselBiasPow.y);
@ifdef UseCubeMapAlpha
    fFresnel *= texture2D(envMapAlphaMap, vUv).a;
@endif
    vColor += textureCube(envMap, vWorldReflect).rgb * clamp(fFresnel, 0.0, 1.0);
@endif

    GBuffer_Write(clamp(vColor, 0.0, 1.0), vN, vViewPos.z, afInvFarPlane, vSpecular);
}
