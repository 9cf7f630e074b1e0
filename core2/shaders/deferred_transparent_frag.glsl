// Fragment shader of the translucent materials, drawn after the lit scene.
// Units: 0 diffuse map, 1 normal map, 2 refraction copy of the screen (rectangle, pixels),
// 3 environment cube map, 4 cube map alpha.
//
// One of the blend defines tells how the renderer blends the result over the scene, and the
// output is shaped so that a fully transparent fragment changes nothing:
//   BlendMode_Add          (One, One)                 rgb * alpha
//   BlendMode_Mul          (Zero, SrcColor)           rgb faded to white
//   BlendMode_MulX2        (DestColor, SrcColor)      rgb faded to grey
//   BlendMode_Alpha        (SrcAlpha, 1 - SrcAlpha)   rgb, alpha
//   BlendMode_PremulAlpha  (One, 1 - SrcAlpha)        rgb * alpha, alpha
// With UseRefraction the object is drawn unblended over the copied background, so the blend
// is done here against that background.
//
//   UseDiffuseMap     diffuse texture times the vertex colour (else the vertex colour)
//   UseNormalMapping  normal from the normal map, for refraction and reflection
//   UseFog            fades the object with the world's fog (afOneMinusFogAlpha at full fog)
//   UseRefraction     the background, offset by the normal
//   UseScreenNormal   the mesh normal offsets the refraction too
//   UseEnvMap         cube map reflection with a Fresnel term and rim light; without
//                     UseRefraction this is the additive illumination pass and draws only it
//   UseCubeMapAlpha   the cube map alpha texture masks the reflection
// afAlpha (fog areas) and afLightLevel scale the alpha of every fragment.
#version 120
@ifdef UseRefraction
#extension GL_ARB_texture_rectangle : enable
@endif

@ifdef UseDiffuseMap
@define sampler_diffuseMap 0
uniform sampler2D diffuseMap;
@endif
@ifdef UseNormalMapping
@define sampler_normalMap 1
uniform sampler2D normalMap;
@endif
@ifdef UseRefraction
@define sampler_refractionMap 2
uniform sampler2DRect refractionMap;
@endif
@ifdef UseEnvMap
@define sampler_envMap 3
uniform samplerCube envMap;
@endif
@ifdef UseCubeMapAlpha
@define sampler_envMapAlphaMap 4
uniform sampler2D envMapAlphaMap;
@endif

uniform float afAlpha;
uniform float afLightLevel;

@ifdef UseFog
uniform vec2 avFogStartAndLength;
uniform float afOneMinusFogAlpha;
uniform float afFalloffExp;
varying vec3 vViewPos;
@endif
@ifdef UseRefraction
uniform float afRefractionScale;
@endif
@ifdef UseEnvMap
uniform mat4 a_mtxInvViewRotation;
uniform vec2 avFrenselBiasPow;
uniform vec2 avRimLightMulPow;
varying vec3 vPos;
@endif

varying vec3 vNormal;
@ifdef UseNormalMapping
varying vec3 vTangent;
varying vec3 vBinormal;
@endif

// The colour to write for rgb at coverage a, for the blend mode's equation.
vec4 ShapeForBlend(vec3 avColor, float afAlpha)
{
@ifdef BlendMode_Add
    return vec4(avColor * afAlpha, 1.0);
@endif
@ifdef BlendMode_Mul
    return vec4(mix(vec3(1.0), avColor, afAlpha), 1.0);
@endif
@ifdef BlendMode_MulX2
    return vec4(mix(vec3(0.5), avColor, afAlpha), 1.0);
@endif
@ifdef BlendMode_Alpha
    return vec4(avColor, afAlpha);
@endif
@ifdef BlendMode_PremulAlpha
    return vec4(avColor * afAlpha, afAlpha);
@endif
}

@ifdef UseRefraction
// What the renderer's blend would give over the background.
vec3 BlendOver(vec3 avBackground, vec3 avColor, float afAlpha)
{
@ifdef BlendMode_Add
    return avBackground + avColor * afAlpha;
@endif
@ifdef BlendMode_Mul
    return avBackground * mix(vec3(1.0), avColor, afAlpha);
@endif
@ifdef BlendMode_MulX2
    return avBackground * mix(vec3(0.5), avColor, afAlpha) * 2.0;
@endif
@ifdef BlendMode_Alpha
    return mix(avBackground, avColor, afAlpha);
@endif
@ifdef BlendMode_PremulAlpha
    return avBackground * (1.0 - afAlpha) + avColor * afAlpha;
@endif
}
@endif

void main()
{
    vec4 vDiffuse = gl_Color;
@ifdef UseDiffuseMap
    vDiffuse *= texture2D(diffuseMap, gl_TexCoord[0].xy);
@endif
    float fAlpha = vDiffuse.a * afAlpha * afLightLevel;

@ifdef UseFog
    float fFog = clamp((-vViewPos.z - avFogStartAndLength.x) / max(avFogStartAndLength.y, 0.0001),
                       0.0, 1.0);
    fFog = pow(fFog, afFalloffExp);
    fAlpha *= mix(1.0, afOneMinusFogAlpha, fFog);
@endif

    vec3 vN = normalize(vNormal);
@ifdef UseNormalMapping
    vec3 vMapNormal = texture2D(normalMap, gl_TexCoord[0].xy).xyz * 2.0 - 1.0;
    vN = normalize(vTangent * vMapNormal.x + vBinormal * vMapNormal.y + vNormal * vMapNormal.z);
@endif

@ifdef UseEnvMap
    vec3 vEye = normalize(vPos);
    float fFacing = max(dot(-vEye, vN), 0.0);
    vec3 vWorldDir = (a_mtxInvViewRotation * vec4(reflect(vEye, vN), 0.0)).xyz;
    vec3 vReflection = textureCube(envMap, vWorldDir).rgb;
@ifdef UseCubeMapAlpha
    vReflection *= texture2D(envMapAlphaMap, gl_TexCoord[0].xy).a;
@endif
    float fFresnel = avFrenselBiasPow.x +
                     (1.0 - avFrenselBiasPow.x) * pow(1.0 - fFacing, avFrenselBiasPow.y);
    float fRim = avRimLightMulPow.x * pow(1.0 - fFacing, avRimLightMulPow.y);
    vReflection = vReflection * fFresnel + vReflection * fRim;
@endif

@ifdef UseRefraction
    // The normal map, and with UseScreenNormal (or without a normal map) the mesh normal,
    // push the lookup sideways by up to afRefractionScale pixels.
    vec2 vOffset = vec2(0.0);
@ifdef UseNormalMapping
    vOffset += vMapNormal.xy;
@endif
@ifdef UseScreenNormal
    vOffset += vN.xy;
@else
@ifdef UseNormalMapping
@else
    vOffset += vN.xy;
@endif
@endif
    vec3 vBackground = texture2DRect(refractionMap, gl_FragCoord.xy + vOffset * afRefractionScale).rgb;
    vec3 vColor = BlendOver(vBackground, vDiffuse.rgb, fAlpha);
@ifdef UseEnvMap
    vColor += vReflection * fAlpha;
@endif
    gl_FragColor = vec4(vColor, 1.0);
@else
@ifdef UseEnvMap
    // The additive illumination pass: only the reflection.
    gl_FragColor = vec4(vReflection * fAlpha, 1.0);
@else
    gl_FragColor = ShapeForBlend(vDiffuse.rgb, fAlpha);
@endif
@endif
}
