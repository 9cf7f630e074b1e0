// Fragment shader of box lights: the G-buffer colour times the light colour, evenly inside
// the box. Units: 0 G-buffer colour; 5 SSAO (UseSSAO), the screen size times
// SSAOBufferSizeMul.
#version 120
#extension GL_ARB_texture_rectangle : enable

@define sampler_aColorMap 0
uniform sampler2DRect aColorMap;
@ifdef UseSSAO
@define sampler_aSSAOMap 5
uniform sampler2DRect aSSAOMap;
@endif

uniform vec4 avLightColor;

void main()
{
    vec3 vColor = texture2DRect(aColorMap, gl_FragCoord.xy).rgb * avLightColor.rgb;
@ifdef UseSSAO
    vColor *= texture2DRect(aSSAOMap, gl_FragCoord.xy * $SSAOBufferSizeMul).r;
@endif
    gl_FragColor = vec4(vColor, 0.0);
}
