// Fragment shader that turns the G-buffer depth into linear depth, 0 at the eye and 1 at the
// far plane, for SSAO and edge smoothing. Unit 0: G-buffer depth, read at the UV in pixels.
//   Deferred_64bit  the G-buffer holds view-space z, scaled by afNegInvFarPlane (-1 / far)
//   Deferred_32bit  the G-buffer holds packed linear depth
#version 120
#extension GL_ARB_texture_rectangle : enable
@ifdef Deferred_64bit
#define GBUFFER_64BIT
@endif
#define GBUFFER_READ_ONLY
@include deferred_gbuffer.glsl

@define sampler_aDepthMap 0
uniform sampler2DRect aDepthMap;
@ifdef Deferred_64bit
uniform float afNegInvFarPlane;
@endif

void main()
{
@ifdef Deferred_64bit
    float fDepth = GBuffer_ReadViewZ(aDepthMap, gl_TexCoord[0].xy, 0.0) * afNegInvFarPlane;
@else
    float fDepth = GBuffer_UnpackDepth(texture2DRect(aDepthMap, gl_TexCoord[0].xy).rgb);
@endif
    gl_FragColor = vec4(fDepth, fDepth, fDepth, 1.0);
}
