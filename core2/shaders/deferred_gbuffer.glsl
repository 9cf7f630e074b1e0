// G-buffer layout: the one place that says what each G-buffer target holds. Every shader that
// writes the G-buffer (solid materials, decals) or reads it (lights, fog, depth unpacking,
// edge smoothing) includes this file and goes through these functions.
//
// "@include" pastes this text unprocessed, so it switches on GLSL macros only. The includer
// turns the preprocessor defines into them before the include:
//     @ifdef Deferred_64bit
//     #define GBUFFER_64BIT
//     @endif
//     @ifdef RenderTargets_4
//     #define GBUFFER_4_TARGETS
//     @endif
// Without GBUFFER_64BIT the layout is the 32-bit one (8-bit RGBA targets, "PackedDepth").
// Shaders that only read the G-buffer and write gl_FragColor also put
//     #define GBUFFER_READ_ONLY
// before the include: the writing functions use gl_FragData, and a shader may not name both.
//
// All targets are rectangle textures of screen size, read with pixel coordinates.
//
//  target 0, colour:  rgb = diffuse colour (0..1).
//                     a   = 1, read by nobody: decals alpha-blend into this target, so
//                           nothing may live here.
//  target 1, normal:  rgb = view-space unit normal * 0.5 + 0.5.
//                     a   = specular intensity (3 targets), 0 (4 targets).
//  target 2, depth:   32-bit: rgb = linear depth d = -z / far, 0 at the eye and 1 at the
//                           far plane, packed over 24 bits (r most significant).
//                     64-bit: r = view-space z (negative in front of the eye); g, b = 0.
//                     a   = specular power code (3 targets), 0 (4 targets).
//                     Reading back, z = d * afNegFarPlane (32-bit) or r (64-bit).
//  target 3, specular (4 targets only):
//                     r = specular intensity, g = specular power code, b = a = 0.
//
// Specular power code c (0..1) stands for the exponent exp2(c * 10), 1 to 1024. A surface
// without specular writes intensity 0 and code 0.

//------------------------------------------------------------------
// Packing

// Linear depth 0..1 in three 8-bit channels. Base 255, so that each channel's value is a
// whole number of 8-bit steps and survives the store exactly.
vec3 GBuffer_PackDepth(float afLinearDepth)
{
    float fD = clamp(afLinearDepth, 0.0, 0.99999994);
    vec3 vEnc = fract(fD * vec3(1.0, 255.0, 65025.0));
    vEnc -= vEnc.yzz * vec3(1.0 / 255.0, 1.0 / 255.0, 0.0);
    return vEnc;
}

float GBuffer_UnpackDepth(vec3 avPacked)
{
    return dot(avPacked, vec3(1.0, 1.0 / 255.0, 1.0 / 65025.0));
}

vec3 GBuffer_EncodeNormal(vec3 avViewNormal)
{
    return normalize(avViewNormal) * 0.5 + 0.5;
}

vec3 GBuffer_DecodeNormal(vec3 avEncoded)
{
    return normalize(avEncoded * 2.0 - 1.0);
}

float GBuffer_SpecularExponent(float afPowerCode)
{
    return exp2(afPowerCode * 10.0);
}

#ifndef GBUFFER_READ_ONLY
//------------------------------------------------------------------
// Writing (fragment shaders drawing into every G-buffer target)

// avSpecular = (intensity, power code). afViewZ is the view-space z of the fragment and
// afInvFarPlane 1 / far ("afInvFarPlane").
void GBuffer_Write(vec3 avColor, vec3 avViewNormal, float afViewZ, float afInvFarPlane,
                   vec2 avSpecular)
{
    vec4 vNormal = vec4(GBuffer_EncodeNormal(avViewNormal), 0.0);
#ifdef GBUFFER_64BIT
    vec4 vDepth = vec4(afViewZ, 0.0, 0.0, 0.0);
#else
    vec4 vDepth = vec4(GBuffer_PackDepth(-afViewZ * afInvFarPlane), 0.0);
#endif

#ifdef GBUFFER_4_TARGETS
    gl_FragData[3] = vec4(avSpecular, 0.0, 0.0);
#else
    vNormal.a = avSpecular.x;
    vDepth.a = avSpecular.y;
#endif

    gl_FragData[0] = vec4(avColor, 1.0);
    gl_FragData[1] = vNormal;
    gl_FragData[2] = vDepth;
}

// Decals draw into the colour target alone (the ColorAndDepth frame buffer), blended by
// their alpha; the other targets keep what the surface under them wrote.
void GBuffer_WriteColor(vec4 avColorAndAlpha)
{
    gl_FragData[0] = avColorAndAlpha;
}
#endif

//------------------------------------------------------------------
// Reading (avPixel in pixels, e.g. gl_FragCoord.xy)

vec3 GBuffer_ReadColor(sampler2DRect aColorTarget, vec2 avPixel)
{
    return texture2DRect(aColorTarget, avPixel).rgb;
}

vec3 GBuffer_ReadNormal(sampler2DRect aNormalTarget, vec2 avPixel)
{
    return GBuffer_DecodeNormal(texture2DRect(aNormalTarget, avPixel).rgb);
}

// View-space z (negative in front of the eye). afNegFarPlane (-far) is only read by the
// 32-bit layout; 64-bit readers may pass anything.
float GBuffer_ReadViewZ(sampler2DRect aDepthTarget, vec2 avPixel, float afNegFarPlane)
{
#ifdef GBUFFER_64BIT
    return texture2DRect(aDepthTarget, avPixel).r;
#else
    return GBuffer_UnpackDepth(texture2DRect(aDepthTarget, avPixel).rgb) * afNegFarPlane;
#endif
}

// (intensity, power code) from the texels of the normal, depth and fourth targets at one
// pixel. With 3 targets the fourth texel is not read (pass vec4(0.0)).
vec2 GBuffer_DecodeSpecular(vec4 avNormalTexel, vec4 avDepthTexel, vec4 avFourthTexel)
{
#ifdef GBUFFER_4_TARGETS
    return avFourthTexel.rg;
#else
    return vec2(avNormalTexel.a, avDepthTexel.a);
#endif
}
