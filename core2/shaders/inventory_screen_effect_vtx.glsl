// Vertex shader of the inventory background: a screen quad, its pixel coordinates and colour.
#version 120

void main()
{
    gl_Position = ftransform();
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
}
