// Radial blur post effect: samples the image on unit 0 along the line to the screen centre,
// more the farther the pixel is past afBlurStartDist (0 at the centre, 1 at the edge).
// Pixels are addressed by window position: the effect buffers share the screen's layout.
#version 120
#extension GL_ARB_texture_rectangle : enable

@define sampler_aDiffuseMap 0
uniform sampler2DRect aDiffuseMap;

uniform float afSize;
uniform vec2 avHalfScreenSize;
uniform float afBlurStartDist;

void main()
{
    vec2 vCoord = gl_FragCoord.xy;
    vec2 vDir = vCoord - avHalfScreenSize;
    float fDist = length(vDir / max(avHalfScreenSize, vec2(1.0)));
    float fAmount = max(fDist - afBlurStartDist, 0.0);
    vec2 vStep = vDir * (afSize * fAmount / max(length(vDir), 0.0001)) / 8.0;

    vec3 vSum = vec3(0.0);
    for (int i = 0; i < 8; ++i)
        vSum += texture2DRect(aDiffuseMap, vCoord - vStep * float(i)).xyz;
    gl_FragColor = vec4(vSum / 8.0, 1.0);
}
