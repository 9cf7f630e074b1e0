// Vertex shader of the deferred programs: materials, light shapes, stencil and screen quads.
// Attributes come through the fixed-function arrays: gl_Vertex, gl_Normal, gl_Color, UV in
// gl_MultiTexCoord0 and the tangent (w = handedness) in gl_MultiTexCoord1.
//
// Outputs, each only under its defines (fragment shaders declare the ones they read):
//   gl_Position, gl_FrontColor            always
//   gl_TexCoord[0]       UseUv            UV, times a_mtxUV with UseUvAnimation
//   gl_TexCoord[1]       UseUvCoord1      the second UV set (two-texture screen quads)
//   vPos                 UseDepth, UseEnvMap, UseParallax  view-space position
//   vNormal              UseNormals, UseEnvMap, UseNormalMapping, UseParallax
//                                         view-space normal
//   vTangent, vBinormal  UseNormalMapping, UseParallax  view-space tangent frame
//   vTangentEye          UseParallax      eye vector in tangent space (not normalised)
//   vViewPos             UseVertexPosition, UseFog, DeferredLight  view-space position
//                                         (translucent, water, the view ray of lights)
// UseSkeleton changes nothing: meshes arrive skinned by the CPU.
#version 120

@ifdef UseUvAnimation
uniform mat4 a_mtxUV;
@endif

@ifdef UseDepth || UseEnvMap || UseParallax
varying vec3 vPos;
@endif
@ifdef UseNormals || UseEnvMap || UseNormalMapping || UseParallax
varying vec3 vNormal;
@endif
@ifdef UseNormalMapping || UseParallax
varying vec3 vTangent;
varying vec3 vBinormal;
@endif
@ifdef UseParallax
varying vec3 vTangentEye;
@endif
// Translucent and water programs: view-space position for fog, fading and Fresnel.
@ifdef UseVertexPosition || UseFog || DeferredLight
varying vec3 vViewPos;
@endif

void main()
{
    gl_Position = ftransform();
    gl_FrontColor = gl_Color;

@ifdef UseUv
@ifdef UseUvAnimation
    gl_TexCoord[0] = a_mtxUV * gl_MultiTexCoord0;
@else
    gl_TexCoord[0] = gl_MultiTexCoord0;
@endif
@endif
@ifdef UseUvCoord1
    gl_TexCoord[1] = gl_MultiTexCoord1;
@endif

@ifdef UseDepth || UseEnvMap || UseParallax
    vPos = (gl_ModelViewMatrix * gl_Vertex).xyz;
@endif
@ifdef UseNormals || UseEnvMap || UseNormalMapping || UseParallax
    vNormal = normalize(gl_NormalMatrix * gl_Normal);
@endif
@ifdef UseNormalMapping || UseParallax
    vTangent = normalize(gl_NormalMatrix * gl_MultiTexCoord1.xyz);
    vBinormal = cross(vNormal, vTangent) * gl_MultiTexCoord1.w;
@endif
@ifdef UseParallax
    vec3 vEye = -vPos;
    vTangentEye = vec3(dot(vEye, vTangent), dot(vEye, vBinormal), dot(vEye, vNormal));
@endif
@ifdef UseVertexPosition || UseFog || DeferredLight
    vViewPos = (gl_ModelViewMatrix * gl_Vertex).xyz;
@endif
}
