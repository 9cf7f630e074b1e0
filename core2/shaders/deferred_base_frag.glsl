// Depth-pass fragment shader of the solid materials (Z and Z_Dissolve), also the plain
// fragment shader of the light stencil pass (no defines: writes white).
// Units: 0 alpha map, 1 dissolve noise, 2 dissolve alpha map.
//   UseAlphaMap                 cut where the alpha map is below one half
//   UseAlphaUseDissolveFilter   with an alpha map: alpha between 0 and 1 is compared with the
//                               noise instead, so soft edges (hair) thin out rather than cut
//   UseDissolve                 cut where the noise is not below afDissolveAmount, so an
//                               amount t keeps about a fraction t of the surface
//   UseDissolveAlphaMap         the material's dissolve alpha map shapes the noise
//   UseDiffuse                  colour from the diffuse map on unit 0 (the simple renderer),
//                               times the vertex colour with UseColor
#version 120

@ifdef UseDiffuse
@define sampler_diffuseMap 0
uniform sampler2D diffuseMap;
@endif

@ifdef UseAlphaMap
@define sampler_alphaMap 0
uniform sampler2D alphaMap;
@endif
@ifdef UseDissolve || UseAlphaUseDissolveFilter
@define sampler_dissolveMap 1
uniform sampler2D dissolveMap;
@endif
@ifdef UseDissolveAlphaMap
@define sampler_dissolveAlphaMap 2
uniform sampler2D dissolveAlphaMap;
@endif
@ifdef UseDissolve
uniform float afDissolveAmount;
@endif

// The noise tiles the screen; its texture is 128 pixels wide. Its 256 levels are moved into
// 0..255/256, so that an amount of 1 keeps every pixel and 0 none.
float DissolveNoise()
{
@ifdef UseDissolve || UseAlphaUseDissolveFilter
    return texture2D(dissolveMap, gl_FragCoord.xy * (1.0 / 128.0)).a * (255.0 / 256.0);
@else
    return 0.0;
@endif
}

void main()
{
    float fAlpha = 1.0;

@ifdef UseAlphaMap
    fAlpha = texture2D(alphaMap, gl_TexCoord[0].xy).a;
@ifdef UseAlphaUseDissolveFilter
    if (fAlpha <= DissolveNoise())
        discard;
@else
    if (fAlpha < 0.5)
        discard;
@endif
@endif

@ifdef UseDissolve
    float fNoise = DissolveNoise();
@ifdef UseDissolveAlphaMap
    fNoise = fNoise * 0.25 + texture2D(dissolveAlphaMap, gl_TexCoord[0].xy).a * 0.75;
@endif
    if (fNoise >= afDissolveAmount)
        discard;
@endif

@ifdef UseDiffuse
@ifdef UseColor
    gl_FragColor = texture2D(diffuseMap, gl_TexCoord[0].xy) * gl_Color;
@else
    gl_FragColor = texture2D(diffuseMap, gl_TexCoord[0].xy);
@endif
@else
    gl_FragColor = vec4(1.0, 1.0, 1.0, fAlpha);
@endif
}
