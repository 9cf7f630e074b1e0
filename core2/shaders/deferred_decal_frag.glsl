// Fragment shader of the decal materials. The decal pass draws into the G-buffer's colour
// target only (the renderer binds colour and depth), blending with the material's blend mode,
// so the result is the decal's colour with its coverage in alpha: the diffuse map times the
// vertex colour, through which the decal creator fades decals out.
// Unit: 0 diffuse map. UseUvAnimation is handled by the vertex shader.
#version 120
// The layout's readers take rectangle samplers.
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

void main()
{
    GBuffer_WriteColor(texture2D(diffuseMap, gl_TexCoord[0].xy) * gl_Color);
}
