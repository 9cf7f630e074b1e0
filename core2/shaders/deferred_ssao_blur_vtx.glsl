// Vertex shader of the SSAO blurs: a far-plane quad whose UVs are pixels of the SSAO buffer.
#version 120

void main()
{
    gl_Position = ftransform();
    gl_TexCoord[0] = gl_MultiTexCoord0;
}
