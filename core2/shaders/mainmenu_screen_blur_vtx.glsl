// Vertex shader of the main menu's blur passes: a screen quad whose UVs are pixel positions.
#version 120

void main()
{
    gl_Position = ftransform();
    gl_TexCoord[0] = gl_MultiTexCoord0;
}
