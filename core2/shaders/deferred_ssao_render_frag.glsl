// Fragment shader of the SSAO pass: how much of the view around a pixel is closed in by
// nearer surfaces, from linear depth alone. Output: 1 open, 0 fully occluded.
// Units: 0 linear depth (0..1 of the far plane) at the SSAO size; 1 the scatter disk, 4 x 4
// texels per layer, $SampleNumDiv2 layers stacked downwards, two offsets (xy, zw) a texel.
//
// Each offset is taken both ways. On a plane 1 / depth is affine in screen space, so the
// harmonic mean of the two depths is the pixel's own depth; where it lies nearer, the pair
// saw a crease closing in. Pairs that reach over a depth jump of more than afSkipEdgeLimit
// (scaled by afDepthDiffMul) look past a silhouette and count as open.
#version 120
#extension GL_ARB_texture_rectangle : enable

@define sampler_aDepthMap 0
uniform sampler2DRect aDepthMap;
@define sampler_aScatterDisk 1
uniform sampler2D aScatterDisk;

uniform float afFarPlane;
uniform float afScatterLengthMul;
uniform vec2 avScatterLengthLimits;
uniform vec2 avScreenSize;
uniform float afDepthDiffMul;
uniform float afSkipEdgeLimit;

// View distance at a pixel of the buffer, read at the texel centre so that planes stay exact.
float ViewDepth(vec2 avPixel)
{
    vec2 vPixel = clamp(floor(avPixel) + 0.5, vec2(0.5), avScreenSize - 0.5);
    return texture2DRect(aDepthMap, vPixel).r * afFarPlane;
}

float PairOcclusion(vec2 avPixel, vec2 avOffset, float afDepth)
{
    float fA = ViewDepth(avPixel + avOffset);
    float fB = ViewDepth(avPixel - avOffset);
    float fJump = max(abs(afDepth - fA), abs(afDepth - fB)) * afDepthDiffMul;
    if (fJump > afSkipEdgeLimit || fA <= 0.0 || fB <= 0.0)
        return 0.0;
    float fPlaneDepth = 2.0 * fA * fB / (fA + fB);
    // Relative to the pixel's depth, so that a crease darkens alike near and far.
    return clamp((afDepth - fPlaneDepth) * afDepthDiffMul * 4.0 / afDepth, 0.0, 1.0);
}

void main()
{
    vec2 vPixel = gl_TexCoord[0].xy;
    float fDepth = ViewDepth(vPixel);
    if (fDepth <= 0.0 || fDepth >= afFarPlane * 0.999)
    {
        gl_FragColor = vec4(1.0);
        return;
    }

    // Nearer surfaces spread wider over the screen, within the limits (fractions of the
    // buffer height).
    float fLength = clamp(afScatterLengthMul / fDepth, avScatterLengthLimits.x,
                          avScatterLengthLimits.y) * avScreenSize.y;

    vec2 vDiskTexel = mod(floor(vPixel), 4.0) + 0.5;
    float fOcclusion = 0.0;
    for (int i = 0; i < $SampleNumDiv2; i++)
    {
        vec2 vLookup = (vDiskTexel + vec2(0.0, 4.0 * float(i))) /
                       vec2(4.0, 4.0 * float($SampleNumDiv2));
        vec4 vOffsets = (texture2D(aScatterDisk, vLookup) * 2.0 - 1.0) * fLength;
        fOcclusion += PairOcclusion(vPixel, vOffsets.xy, fDepth);
        fOcclusion += PairOcclusion(vPixel, vOffsets.zw, fDepth);
    }
    float fOpen = 1.0 - fOcclusion / float(max($SampleNumDiv2 * 2, 1));
    gl_FragColor = vec4(fOpen, fOpen, fOpen, 1.0);
}
