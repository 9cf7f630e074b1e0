// Start-up probe: compiles only where the driver accepts constant arrays in fragment shaders.
#version 120

const float kWeights[3] = float[3](0.25, 0.5, 0.25);

void main()
{
    float fSum = 0.0;
    for (int i = 0; i < 3; ++i)
        fSum += kWeights[i];
    gl_FragColor = vec4(fSum);
}
