#pragma once
// The words map, entity and material files use for enumerated settings, one table each, and
// the look-up that turns a word into its value. Private to the resources module's readers.
#include <cstddef>

#include "graphics/GraphicsTypes.h"
#include "graphics/Material.h"
#include "graphics/Texture.h"
#include "physics/PhysicsJoint.h"
#include "scene/AnimationState.h"
#include "scene/BillBoard.h"
#include "scene/Light.h"
#include "system/String.h"
#include "system/SystemTypes.h"

namespace vyr
{
    template <class T> struct cFileWord
    {
        const char* mpWord;
        T mValue;
    };

    // The value of the table's entry for asWord, or false when none matches. The tables
    // below are written in lower case and matched without regard to case, except where
    // abExactCase asks for the word as written.
    template <class T, size_t N>
    bool FindFileWord(const cFileWord<T> (&aTable)[N], const tString& asWord, T& aValue,
                      bool abExactCase = false)
    {
        const tString sWord = abExactCase ? asWord : cString::ToLowerCase(asWord);
        for (const cFileWord<T>& entry : aTable)
        {
            if (sWord == entry.mpWord)
            {
                aValue = entry.mValue;
                return true;
            }
        }
        return false;
    }

    // As FindFileWord, with aDefault for a word the table lacks.
    template <class T, size_t N>
    T FileWordOr(const cFileWord<T> (&aTable)[N], const tString& asWord, T aDefault,
                 bool abExactCase = false)
    {
        T value = aDefault;
        FindFileWord(aTable, asWord, value, abExactCase);
        return value;
    }

    // Lights: "GoboAnimMode"; materials: a texture's "AnimMode".
    const cFileWord<eTextureAnimMode> kTextureAnimModeWords[] = {
        {"loop", eTextureAnimMode_Loop}, {"oscillate", eTextureAnimMode_Oscillate}};

    // Lights: "ShadowResolution".
    const cFileWord<eShadowMapResolution> kShadowMapResolutionWords[] = {
        {"high", eShadowMapResolution_High},
        {"medium", eShadowMapResolution_Medium},
        {"low", eShadowMapResolution_Low}};

    // Billboards: "BillboardType", matched as written.
    const cFileWord<eBillboardType> kBillboardTypeWords[] = {
        {"Axis", eBillboardType_Axis},
        {"Point", eBillboardType_Point},
        {"FixedAxis", eBillboardType_FixedAxis}};

    // Entity files: an animation event's "Type".
    const cFileWord<eAnimationEventType> kAnimationEventTypeWords[] = {
        {"playsound", eAnimationEventType_PlaySound}, {"step", eAnimationEventType_Step}};

    // Entity files: the joint element tags; the screw's has always been written without the t.
    const cFileWord<ePhysicsJointType> kJointTypeWords[] = {
        {"jointball", ePhysicsJointType_Ball},
        {"jointhinge", ePhysicsJointType_Hinge},
        {"jointslider", ePhysicsJointType_Slider},
        {"joinscrew", ePhysicsJointType_Screw}};

    // Materials: "BlendMode".
    const cFileWord<eMaterialBlendMode> kMaterialBlendModeWords[] = {
        {"add", eMaterialBlendMode_Add},
        {"mul", eMaterialBlendMode_Mul},
        {"mulx2", eMaterialBlendMode_MulX2},
        {"alpha", eMaterialBlendMode_Alpha},
        {"premulalpha", eMaterialBlendMode_PremulAlpha}};

    // Materials: a texture's "Wrap".
    const cFileWord<eTextureWrap> kTextureWrapWords[] = {{"repeat", eTextureWrap_Repeat},
                                                         {"clamp", eTextureWrap_Clamp},
                                                         {"clamptoedge", eTextureWrap_ClampToEdge}};

    // Materials: a texture's "Type".
    const cFileWord<eTextureType> kTextureTypeWords[] = {{"1d", eTextureType_1D},
                                                         {"2d", eTextureType_2D},
                                                         {"3d", eTextureType_3D},
                                                         {"cube", eTextureType_CubeMap}};

    // Materials: a uv animation's "Type" and "Axis".
    const cFileWord<eMaterialUvAnimation> kMaterialUvAnimationWords[] = {
        {"translate", eMaterialUvAnimation_Translate},
        {"sin", eMaterialUvAnimation_Sin},
        {"rotate", eMaterialUvAnimation_Rotate}};
    const cFileWord<eMaterialAnimationAxis> kMaterialAnimationAxisWords[] = {
        {"x", eMaterialAnimationAxis_X},
        {"y", eMaterialAnimationAxis_Y},
        {"z", eMaterialAnimationAxis_Z}};
} // namespace vyr
