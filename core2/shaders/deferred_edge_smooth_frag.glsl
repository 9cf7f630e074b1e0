// Fragment shader of edge smoothing: where depth or normal breaks between neighbours, the lit
// pixel is mixed with the eight around it; elsewhere it is copied as it was.
// Units: 0 the lit image, 1 linear depth (0..1 of afFarPlane), 2 G-buffer normals; all of
// screen size, read at the UV in pixels.
#version 120
#extension GL_ARB_texture_rectangle : enable
#define GBUFFER_READ_ONLY
@include deferred_gbuffer.glsl

@define sampler_aColorMap 0
uniform sampler2DRect aColorMap;
@define sampler_aDepthMap 1
uniform sampler2DRect aDepthMap;
@define sampler_aNormalMap 2
uniform sampler2DRect aNormalMap;

uniform float afFarPlane;
// The first and last pixel centres of the target's area: a view that covers part of the
// screen reads no neighbour from the picture beside it.
uniform vec4 avAreaUv;

vec2 InArea(vec2 avPixel)
{
    return clamp(avPixel, avAreaUv.xy, avAreaUv.zw);
}

float InvDepth(vec2 avPixel)
{
    return 1.0 / max(texture2DRect(aDepthMap, avPixel).r * afFarPlane, 0.0001);
}

// 0 on a plane, growing with the kink between the neighbours on either side. 1 / depth is
// affine in screen space on a plane, so slanted floors are no edge.
float DepthEdge(vec2 avPixel, vec2 avStep, float afInvDepth)
{
    float fBefore = InvDepth(InArea(avPixel - avStep));
    float fMean = (fBefore + InvDepth(InArea(avPixel + avStep))) * 0.5;
    return abs(fMean / afInvDepth - 1.0);
}

vec3 NormalAt(vec2 avPixel)
{
    return GBuffer_ReadNormal(aNormalMap, InArea(avPixel));
}

float NormalEdge(vec2 avPixel, vec3 avNormal)
{
    float fMinDot = 1.0;
    fMinDot = min(fMinDot, dot(avNormal, NormalAt(avPixel + vec2(1.0, 0.0))));
    fMinDot = min(fMinDot, dot(avNormal, NormalAt(avPixel - vec2(1.0, 0.0))));
    fMinDot = min(fMinDot, dot(avNormal, NormalAt(avPixel + vec2(0.0, 1.0))));
    fMinDot = min(fMinDot, dot(avNormal, NormalAt(avPixel - vec2(0.0, 1.0))));
    return 1.0 - fMinDot;
}

void main()
{
    vec2 vPixel = gl_TexCoord[0].xy;
    vec4 vColor = texture2DRect(aColorMap, vPixel);

    float fInvDepth = InvDepth(vPixel);
    float fDepthEdge = max(DepthEdge(vPixel, vec2(1.0, 0.0), fInvDepth),
                           DepthEdge(vPixel, vec2(0.0, 1.0), fInvDepth));
    float fNormalEdge = NormalEdge(vPixel, GBuffer_ReadNormal(aNormalMap, vPixel));
    // Small kinks (curved surfaces, depth precision) stay sharp.
    float fEdge = clamp(max((fDepthEdge - 0.02) * 10.0, (fNormalEdge - 0.1) * 2.0), 0.0, 1.0);
    if (fEdge <= 0.0)
    {
        gl_FragColor = vColor;
        return;
    }

    vec3 vSum = vec3(0.0);
    for (int y = -1; y <= 1; y++)
        for (int x = -1; x <= 1; x++)
            vSum += texture2DRect(aColorMap, InArea(vPixel + vec2(float(x), float(y)))).rgb;
    gl_FragColor = vec4(mix(vColor.rgb, vSum / 9.0, fEdge), vColor.a);
}
