// Vertex shader of the bloom blur passes: a screen quad with one UV set.
#version 120

void main()
{
    gl_Position = ftransform();
    gl_TexCoord[0] = gl_MultiTexCoord0;
}
