// Fragment shader of the SSAO blurs, across (BlurHorisontal) or down: a gaussian over nine
// texels that leaves out those at another depth, so occlusion does not bleed over
// silhouettes. Units: 0 the occlusion to blur, 1 linear depth (0..1 of afFarPlane); both at
// the SSAO size, read at the UV in pixels.
#version 120
#extension GL_ARB_texture_rectangle : enable

@define sampler_aSSAOMap 0
uniform sampler2DRect aSSAOMap;
@define sampler_aDepthMap 1
uniform sampler2DRect aDepthMap;

uniform float afFarPlane;

void main()
{
    vec2 vPixel = gl_TexCoord[0].xy;
@ifdef BlurHorisontal
    vec2 vStep = vec2(1.0, 0.0);
@else
    vec2 vStep = vec2(0.0, 1.0);
@endif
    float fDepth = texture2DRect(aDepthMap, vPixel).r * afFarPlane;
    // Texels more than a tenth of the depth away count for nothing.
    float fInvTolerance = 1.0 / max(fDepth * 0.1, 0.0001);

    float fSum = 0.0;
    float fWeightSum = 0.0;
    for (int i = -4; i <= 4; i++)
    {
        vec2 vSample = vPixel + vStep * float(i);
        float fSampleDepth = texture2DRect(aDepthMap, vSample).r * afFarPlane;
        float fWeight = exp(-float(i * i) / 8.0) *
                        max(0.0, 1.0 - abs(fSampleDepth - fDepth) * fInvTolerance);
        fSum += texture2DRect(aSSAOMap, vSample).r * fWeight;
        fWeightSum += fWeight;
    }
    float fOpen = fWeightSum > 0.0 ? fSum / fWeightSum : texture2DRect(aSSAOMap, vPixel).r;
    gl_FragColor = vec4(fOpen, fOpen, fOpen, 1.0);
}
