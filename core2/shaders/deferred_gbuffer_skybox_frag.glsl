// Fragment shader of the sky box drawn into the G-buffer colour target. Unit 0: the cube map.
#version 120

@define sampler_aSkyMap 0
uniform samplerCube aSkyMap;

void main()
{
    gl_FragColor = vec4(textureCube(aSkyMap, gl_TexCoord[0].xyz).rgb, 1.0);
}
