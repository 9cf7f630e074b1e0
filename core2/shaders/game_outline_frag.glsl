// The outline band in the colour gvColor. With UseAlpha the alpha map (unit 0) cuts it along
// the object's alpha-tested shape.
#version 120

@ifdef UseAlpha
@define sampler_aAlphaMap 0
uniform sampler2D aAlphaMap;
@endif

uniform vec3 gvColor;

void main()
{
@ifdef UseAlpha
    if (texture2D(aAlphaMap, gl_TexCoord[0].xy).a < 0.5)
        discard;
@endif
    gl_FragColor = vec4(gvColor, 1.0);
}
