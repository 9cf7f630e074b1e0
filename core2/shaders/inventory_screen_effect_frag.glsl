// The inventory background: the captured game view (a rectangle texture in pixels on unit 0)
// blurred, drained of most of its colour and darkened, so the page's widgets stand out; the
// quad's colour tints the result.
#version 120
#extension GL_ARB_texture_rectangle : enable

@define sampler_aScreenMap 0
uniform sampler2DRect aScreenMap;

void main()
{
    vec2 vUv = gl_TexCoord[0].xy;
    vec3 vSum = vec3(0.0);
    for (int x = -2; x <= 2; x++)
    {
        for (int y = -2; y <= 2; y++)
            vSum += texture2DRect(aScreenMap, vUv + vec2(float(x), float(y)) * 2.0).xyz;
    }
    vec3 vColor = vSum / 25.0;
    float fGrey = dot(vColor, vec3(0.3, 0.59, 0.11));
    vColor = mix(vec3(fGrey), vColor, 0.35) * 0.45;
    gl_FragColor = vec4(vColor, 1.0) * gl_Color;
}
