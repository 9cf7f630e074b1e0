// The enlarged copy of an outlined object. With UseAlpha the UV goes on for the alpha test.
#version 120

void main()
{
    gl_Position = ftransform();
@ifdef UseAlpha
    gl_TexCoord[0] = gl_MultiTexCoord0;
@endif
}
