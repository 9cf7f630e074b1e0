// Fragment shader of fog: fog colour, alpha-blended by how much fog lies between the eye (or
// where the view ray enters the area's box) and the scene. Unit 0: G-buffer depth.
//   OutsideBox   the camera is outside the area: the ray is cast into the unit box from
//                avRayCastStart (the camera in box space)
//   UseBackside  the fog ends at the box's far side, not only at the scene
// Without either (camera inside an area, or world fog) the fog length is the scene depth.
#version 120
#extension GL_ARB_texture_rectangle : enable
@ifdef PackedDepth
@else
#define GBUFFER_64BIT
@endif
#define GBUFFER_READ_ONLY
@include deferred_gbuffer.glsl

@define sampler_aDepthMap 0
uniform sampler2DRect aDepthMap;

@ifdef PackedDepth
uniform float afNegFarPlane;
@endif
uniform vec2 avFogStartAndLength;
uniform vec4 avFogColor;
uniform float afFalloffExp;
@ifdef OutsideBox
uniform vec3 avRayCastStart;
uniform mat4 a_mtxBoxInvViewModelRotation;
uniform vec3 avNegPlaneDistNeg;
uniform vec3 avNegPlaneDistPos;
@endif

varying vec3 vViewPos;

void main()
{
@ifdef PackedDepth
    float fSceneZ = GBuffer_ReadViewZ(aDepthMap, gl_FragCoord.xy, afNegFarPlane);
@else
    float fSceneZ = GBuffer_ReadViewZ(aDepthMap, gl_FragCoord.xy, 0.0);
@endif

@ifdef OutsideBox
    vec3 vRay = vViewPos / -vViewPos.z;
    float fRayLength = length(vRay);
    float fSceneDist = -fSceneZ * fRayLength;
    // Box-space step per unit of view distance; no zero components to divide by.
    vec3 vDir = (a_mtxBoxInvViewModelRotation * vec4(vRay / fRayLength, 0.0)).xyz;
    vDir += vec3(equal(vDir, vec3(0.0))) * 0.00001;
    vec3 vTPos = avNegPlaneDistPos / vDir;
    vec3 vTNeg = -avNegPlaneDistNeg / vDir;
    vec3 vTMin = min(vTPos, vTNeg);
    vec3 vTMax = max(vTPos, vTNeg);
    float fEntry = max(max(vTMin.x, vTMin.y), vTMin.z);
    float fExit = min(min(vTMax.x, vTMax.y), vTMax.z);
    float fLength = fSceneDist - fEntry;
@ifdef UseBackside
    fLength = min(fLength, fExit - fEntry);
@endif
@else
    float fLength = -fSceneZ;
@ifdef UseBackside
    fLength = min(fLength, -vViewPos.z);
@endif
@endif

    if (fLength <= 0.0 || fLength < avFogStartAndLength.x)
        discard;
    float fT = clamp((fLength - avFogStartAndLength.x) / max(avFogStartAndLength.y, 0.0001),
                     0.0, 1.0);
    fT = pow(fT, afFalloffExp);
    gl_FragColor = vec4(avFogColor.rgb, fT * avFogColor.a);
}
