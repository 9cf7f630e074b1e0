// The bloom's last pass: the blurred image (unit 0, first UV set) added to the input (unit
// 1, second UV set), weighted by the blurred colour's intensity. With UseTexelFetch the
// input, read only at its texel centres, is fetched without filtering: the same texels at a
// fraction of a filtered read's cost on a software rasterizer.
#version 120
#extension GL_ARB_texture_rectangle : enable
@ifdef UseTexelFetch
#extension GL_EXT_gpu_shader4 : require
@endif

@define sampler_aBlurMap 0
uniform sampler2DRect aBlurMap;
@define sampler_aDiffuseMap 1
uniform sampler2DRect aDiffuseMap;

uniform vec3 avRgbToIntensity;

void main()
{
    vec3 vBlur = texture2DRect(aBlurMap, gl_TexCoord[0].xy).xyz;
@ifdef UseTexelFetch
    vec3 vDiffuse = texelFetch2DRect(aDiffuseMap, ivec2(floor(gl_TexCoord[1].xy))).xyz;
@else
    vec3 vDiffuse = texture2DRect(aDiffuseMap, gl_TexCoord[1].xy).xyz;
@endif
    float fIntensity = dot(avRgbToIntensity, vBlur);
    gl_FragColor = vec4(vDiffuse + vBlur * fIntensity, 1.0);
}
