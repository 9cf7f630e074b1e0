// Fragment shader of the water materials.
// Units: 0 diffuse (tint) map, 1 normal map, 2 refraction copy of the screen (rectangle,
// pixels), 3 the reflection: a cube map with UseCubeMapReflection, else the renderer's
// world reflection (rectangle, pixels of the reduced reflection size).
//
// Two normal map lookups drift with the waves (afT, afWaveAmplitude, afWaveFreq) and bend
// the view. With UseRefraction (refraction enabled for the renderers) the surface is drawn
// unblended: the background seen through it, tinted, plus the reflection weighted by the
// Fresnel term, then fogged towards the fog colour. Without it the renderer multiplies the
// tint over the scene, so fog fades the tint to white.
//
//   UseReflection         a reflection is shown (the renderer uploads the Fresnel pair and
//                         the reflection uniforms only then, so they are read only here)
//   UseCubeMapReflection  inside UseReflection: the reflection comes from the cube map
//   UseReflectionFading   inside UseReflection: the reflection fades out with distance
//   UseRefractionEdgeCheck  a displaced lookup that lands outside the surface (alpha of the
//                         copy below one half) falls back to the undisplaced one
#version 120
@ifdef UseRefraction || UseReflection
#extension GL_ARB_texture_rectangle : enable
@endif

@define sampler_diffuseMap 0
uniform sampler2D diffuseMap;
@define sampler_normalMap 1
uniform sampler2D normalMap;
@ifdef UseRefraction
@define sampler_refractionMap 2
uniform sampler2DRect refractionMap;
@endif
@ifdef UseReflection
@ifdef UseCubeMapReflection
@define sampler_envMap 3
uniform samplerCube envMap;
uniform mat4 a_mtxInvViewRotation;
@else
@define sampler_reflectionMap 3
uniform sampler2DRect reflectionMap;
uniform vec2 avReflectionMapSizeMul;
@endif
uniform vec2 avFrenselBiasPow;
@ifdef UseReflectionFading
uniform vec2 avReflectionFadeStartAndLength;
@endif
@endif

uniform float afT;
uniform float afWaveAmplitude;
uniform float afWaveFreq;
@ifdef UseRefraction
uniform float afRefractionScale;
@endif
@ifdef UseFog
uniform vec2 avFogStartAndLength;
uniform vec4 avFogColor;
uniform float afFalloffExp;
@endif

varying vec3 vViewPos;
varying vec3 vNormal;
varying vec3 vTangent;
varying vec3 vBinormal;

void main()
{
    vec2 vUv = gl_TexCoord[0].xy;

    // Two drifting copies of the normal map make the ripples.
    vec2 vWave1 = vUv + vec2(sin(vUv.y * afWaveFreq + afT), cos(vUv.x * afWaveFreq + afT)) *
                            afWaveAmplitude;
    vec2 vWave2 = vUv * 1.3 + vec2(cos(vUv.y * afWaveFreq * 0.7 - afT * 0.8),
                                   sin(vUv.x * afWaveFreq * 0.7 - afT * 0.8)) *
                                  afWaveAmplitude;
    vec3 vMapNormal = (texture2D(normalMap, vWave1).xyz + texture2D(normalMap, vWave2).xyz) -
                      1.0;
    vec3 vN = normalize(vTangent * vMapNormal.x + vBinormal * vMapNormal.y +
                        normalize(vNormal) * max(vMapNormal.z, 0.0001));

    vec4 vTint = texture2D(diffuseMap, vWave1) * gl_Color;
    float fDistance = length(vViewPos);

@ifdef UseFog
    float fFog = clamp((-vViewPos.z - avFogStartAndLength.x) / max(avFogStartAndLength.y, 0.0001),
                       0.0, 1.0);
    fFog = pow(fFog, afFalloffExp) * avFogColor.a;
@endif

@ifdef UseRefraction
    vec2 vOffset = vMapNormal.xy * afRefractionScale;
    vec4 vRefraction = texture2DRect(refractionMap, gl_FragCoord.xy + vOffset);
@ifdef UseRefractionEdgeCheck
    if (vRefraction.a < 0.5)
        vRefraction = texture2DRect(refractionMap, gl_FragCoord.xy);
@endif
    vec3 vColor = vRefraction.rgb * vTint.rgb;

@ifdef UseReflection
    vec3 vEye = normalize(vViewPos);
    float fFacing = max(dot(-vEye, vN), 0.0);
    float fFresnel = avFrenselBiasPow.x +
                     (1.0 - avFrenselBiasPow.x) * pow(1.0 - fFacing, avFrenselBiasPow.y);
@ifdef UseCubeMapReflection
    vec3 vWorldDir = (a_mtxInvViewRotation * vec4(reflect(vEye, vN), 0.0)).xyz;
    vec3 vReflection = textureCube(envMap, vWorldDir).rgb;
@else
    vec3 vReflection =
        texture2DRect(reflectionMap, (gl_FragCoord.xy + vOffset) * avReflectionMapSizeMul).rgb;
@endif
@ifdef UseReflectionFading
    // (-start, -(end - start)): 1 up to the start, 0 from the end on.
    fFresnel *= clamp(1.0 - (fDistance + avReflectionFadeStartAndLength.x) /
                                max(-avReflectionFadeStartAndLength.y, 0.0001),
                      0.0, 1.0);
@endif
    vColor = mix(vColor, vReflection, clamp(fFresnel, 0.0, 1.0));
@endif

@ifdef UseFog
    vColor = mix(vColor, avFogColor.rgb, fFog);
@endif
    gl_FragColor = vec4(vColor, 1.0);
@else
    // Multiplied over the scene: light through the tint, white where fog hides the water.
    vec3 vColor = vTint.rgb * (0.85 + 0.15 * vN.z);
@ifdef UseFog
    vColor = mix(vColor, vec3(1.0), fFog);
@endif
    gl_FragColor = vec4(vColor, 1.0);
@endif
}
