// Start-up probe: compiles only where the driver fetches single texels of a rectangle
// texture, as the bloom's add pass does when it can.
#version 120
#extension GL_ARB_texture_rectangle : enable
#extension GL_EXT_gpu_shader4 : require

uniform sampler2DRect aMap;

void main()
{
    gl_FragColor = texelFetch2DRect(aMap, ivec2(floor(gl_TexCoord[0].xy)));
}
