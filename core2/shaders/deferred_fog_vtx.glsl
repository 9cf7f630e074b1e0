// Vertex shader of fog areas (the unit box) and of the full-screen fog quad.
#version 120

varying vec3 vViewPos;

void main()
{
    gl_Position = ftransform();
    vViewPos = (gl_ModelViewMatrix * gl_Vertex).xyz;
}
