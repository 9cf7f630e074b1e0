// Fragment shader of the "DepthOnly" program: bounding boxes under occlusion queries and
// other depth-only draws, with colour writes off. Writes white where colour is on, so a
// stray draw shows up instead of vanishing.
#version 120

void main()
{
    gl_FragColor = vec4(1.0, 1.0, 1.0, 1.0);
}
