// One direction of the bloom's separable blur over the image on unit 0: vertical, or
// horizontal with BlurHorisontal. afBlurSize scales the tap spacing, in texels.
// BlurHorisontalTwice is two horizontal passes in one over whole-texel taps: away from the
// edges the two nine-tap kernels make one of seventeen taps; with EdgeClamped the second
// pass's reads of the first one's result are clamped to the edge texels (centres 0.5 to
// afMaxU), as the buffer between two passes would clamp them. BlurPairedRows is the
// vertical pass over an image four times the size at a step of one. BlurPairedRowsTwice is
// that pass and the vertical pass after it as one: away from the edges their kernels make one
// over 42 rows, read in pairs; with EdgeClamped the second pass's reads of the first one's
// result are clamped to the edge rows (centres 0.5 to afMaxV, in the target's texels).
#version 120
#extension GL_ARB_texture_rectangle : enable

@define sampler_aDiffuseMap 0
uniform sampler2DRect aDiffuseMap;

uniform float afBlurSize;
@ifdef EdgeClamped
@ifdef BlurPairedRowsTwice
uniform float afMaxV;
@else
uniform float afMaxU;
@endif
@endif

@ifdef BlurHorisontal || BlurHorisontalTwice
const vec2 vDir = vec2(1.0, 0.0);
@else
const vec2 vDir = vec2(0.0, 1.0);
@endif

vec3 Blur9(vec2 vUv, vec2 vStep)
{
    vec3 vSum = texture2DRect(aDiffuseMap, vUv).xyz * 0.2270270;
    vSum += texture2DRect(aDiffuseMap, vUv + vStep).xyz * 0.1945946;
    vSum += texture2DRect(aDiffuseMap, vUv - vStep).xyz * 0.1945946;
    vSum += texture2DRect(aDiffuseMap, vUv + vStep * 2.0).xyz * 0.1216216;
    vSum += texture2DRect(aDiffuseMap, vUv - vStep * 2.0).xyz * 0.1216216;
    vSum += texture2DRect(aDiffuseMap, vUv + vStep * 3.0).xyz * 0.0540541;
    vSum += texture2DRect(aDiffuseMap, vUv - vStep * 3.0).xyz * 0.0540541;
    vSum += texture2DRect(aDiffuseMap, vUv + vStep * 4.0).xyz * 0.0162162;
    vSum += texture2DRect(aDiffuseMap, vUv - vStep * 4.0).xyz * 0.0162162;
    return vSum;
}

@ifdef BlurPairedRows || BlurPairedRowsTwice
// Every tap of the nine falls between two rows of an image four times the target's size, a
// step of one apart, so neighbouring taps share a row: five reads, each between its two rows
// by their summed weights, read the same rows with the same weights.
vec3 PairedRows(vec2 vUv)
{
    vec3 vSum = texture2DRect(aDiffuseMap, vUv).xyz * 0.4216216;
    vSum += texture2DRect(aDiffuseMap, vUv + vDir * 1.857142901).xyz * 0.24594595;
    vSum += texture2DRect(aDiffuseMap, vUv - vDir * 1.857142901).xyz * 0.24594595;
    vSum += texture2DRect(aDiffuseMap, vUv + vDir * 3.687499783).xyz * 0.04324325;
    vSum += texture2DRect(aDiffuseMap, vUv - vDir * 3.687499783).xyz * 0.04324325;
    return vSum;
}
@endif

@ifdef BlurPairedRowsTwice && EdgeClamped
// The first pass at the target row afTaps away, that row clamped to the target's edge rows.
vec3 PairedRowsAt(vec2 vUv, float afTaps)
{
    float fRow = clamp(vUv.y * 0.25 + afTaps, 0.5, afMaxV);
    return PairedRows(vec2(vUv.x, fRow * 4.0));
}
@endif

@ifdef EdgeClamped && BlurHorisontalTwice
vec3 Blur9At(vec2 vUv, vec2 vStep, float afTaps)
{
    vec2 vAt = vec2(clamp(vUv.x + vStep.x * afTaps, 0.5, afMaxU), vUv.y);
    return Blur9(vAt, vStep);
}
@endif

void main()
{
    vec2 vStep = vDir * afBlurSize;
    vec2 vUv = gl_TexCoord[0].xy;
@ifdef BlurHorisontalTwice
@ifdef EdgeClamped
    vec3 vSum = Blur9At(vUv, vStep, 0.0) * 0.2270270;
    vSum += Blur9At(vUv, vStep, 1.0) * 0.1945946;
    vSum += Blur9At(vUv, vStep, -1.0) * 0.1945946;
    vSum += Blur9At(vUv, vStep, 2.0) * 0.1216216;
    vSum += Blur9At(vUv, vStep, -2.0) * 0.1216216;
    vSum += Blur9At(vUv, vStep, 3.0) * 0.0540541;
    vSum += Blur9At(vUv, vStep, -3.0) * 0.0540541;
    vSum += Blur9At(vUv, vStep, 4.0) * 0.0162162;
    vSum += Blur9At(vUv, vStep, -4.0) * 0.0162162;
@else
    vec3 vSum = texture2DRect(aDiffuseMap, vUv).xyz * 0.163228624;
    vSum += texture2DRect(aDiffuseMap, vUv + vStep * 1.0).xyz * 0.150591666;
    vSum += texture2DRect(aDiffuseMap, vUv - vStep * 1.0).xyz * 0.150591666;
    vSum += texture2DRect(aDiffuseMap, vUv + vStep * 2.0).xyz * 0.118071585;
    vSum += texture2DRect(aDiffuseMap, vUv - vStep * 2.0).xyz * 0.118071585;
    vSum += texture2DRect(aDiffuseMap, vUv + vStep * 3.0).xyz * 0.078188463;
    vSum += texture2DRect(aDiffuseMap, vUv - vStep * 3.0).xyz * 0.078188463;
    vSum += texture2DRect(aDiffuseMap, vUv + vStep * 4.0).xyz * 0.043192116;
    vSum += texture2DRect(aDiffuseMap, vUv - vStep * 4.0).xyz * 0.043192116;
    vSum += texture2DRect(aDiffuseMap, vUv + vStep * 5.0).xyz * 0.019459462;
    vSum += texture2DRect(aDiffuseMap, vUv - vStep * 5.0).xyz * 0.019459462;
    vSum += texture2DRect(aDiffuseMap, vUv + vStep * 6.0).xyz * 0.006866326;
    vSum += texture2DRect(aDiffuseMap, vUv - vStep * 6.0).xyz * 0.006866326;
    vSum += texture2DRect(aDiffuseMap, vUv + vStep * 7.0).xyz * 0.001753104;
    vSum += texture2DRect(aDiffuseMap, vUv - vStep * 7.0).xyz * 0.001753104;
    vSum += texture2DRect(aDiffuseMap, vUv + vStep * 8.0).xyz * 0.000262965;
    vSum += texture2DRect(aDiffuseMap, vUv - vStep * 8.0).xyz * 0.000262965;
@endif
@else
@ifdef BlurPairedRowsTwice
@ifdef EdgeClamped
    vec3 vSum = PairedRowsAt(vUv, 0.0) * 0.2270270;
    vSum += PairedRowsAt(vUv, 1.0) * 0.1945946;
    vSum += PairedRowsAt(vUv, -1.0) * 0.1945946;
    vSum += PairedRowsAt(vUv, 2.0) * 0.1216216;
    vSum += PairedRowsAt(vUv, -2.0) * 0.1216216;
    vSum += PairedRowsAt(vUv, 3.0) * 0.0540541;
    vSum += PairedRowsAt(vUv, -3.0) * 0.0540541;
    vSum += PairedRowsAt(vUv, 4.0) * 0.0162162;
    vSum += PairedRowsAt(vUv, -4.0) * 0.0162162;
@else
    // Both kernels over the rows of the image four times the size, each pair of rows read
    // once between them by their summed weights.
    vec3 vSum = texture2DRect(aDiffuseMap, vUv).xyz * 0.112549293;
    vSum += texture2DRect(aDiffuseMap, vUv + vDir * 1.989011003).xyz * 0.103696125;
    vSum += texture2DRect(aDiffuseMap, vUv - vDir * 1.989011003).xyz * 0.103696125;
    vSum += texture2DRect(aDiffuseMap, vUv + vDir * 3.985333923).xyz * 0.097121985;
    vSum += texture2DRect(aDiffuseMap, vUv - vDir * 3.985333923).xyz * 0.097121985;
    vSum += texture2DRect(aDiffuseMap, vUv + vDir * 5.967032963).xyz * 0.077772094;
    vSum += texture2DRect(aDiffuseMap, vUv - vDir * 5.967032963).xyz * 0.077772094;
    vSum += texture2DRect(aDiffuseMap, vUv + vDir * 7.969382928).xyz * 0.062030671;
    vSum += texture2DRect(aDiffuseMap, vUv - vDir * 7.969382928).xyz * 0.062030671;
    vSum += texture2DRect(aDiffuseMap, vUv + vDir * 9.945055024).xyz * 0.043206727;
    vSum += texture2DRect(aDiffuseMap, vUv - vDir * 9.945055024).xyz * 0.043206727;
    vSum += texture2DRect(aDiffuseMap, vUv + vDir * 11.950457308).xyz * 0.028750931;
    vSum += texture2DRect(aDiffuseMap, vUv - vDir * 11.950457308).xyz * 0.028750931;
    vSum += texture2DRect(aDiffuseMap, vUv + vDir * 13.923076853).xyz * 0.017282696;
    vSum += texture2DRect(aDiffuseMap, vUv - vDir * 13.923076853).xyz * 0.017282696;
    vSum += texture2DRect(aDiffuseMap, vUv + vDir * 15.920381988).xyz * 0.009174575;
    vSum += texture2DRect(aDiffuseMap, vUv - vDir * 15.920381988).xyz * 0.009174575;
    vSum += texture2DRect(aDiffuseMap, vUv + vDir * 17.857142901).xyz * 0.003988309;
    vSum += texture2DRect(aDiffuseMap, vUv - vDir * 17.857142901).xyz * 0.003988309;
    vSum += texture2DRect(aDiffuseMap, vUv + vDir * 19.687499783).xyz * 0.000701241;
    vSum += texture2DRect(aDiffuseMap, vUv - vDir * 19.687499783).xyz * 0.000701241;
@endif
@else
@ifdef BlurPairedRows
    vec3 vSum = PairedRows(vUv);
@else
    vec3 vSum = Blur9(vUv, vStep);
@endif
@endif
@endif
    gl_FragColor = vec4(vSum, 1.0);
}
