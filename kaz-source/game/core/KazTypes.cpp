/*
 * Moves the alpha fader and holds the serialization tables for the small shared records. The fader
 * is driven from outside: the owner sets its speeds and direction, and every Update moves the
 * alpha one step and keeps it within 0 to 1. The tables pair the fields of each record with the
 * type they are saved as, so they must change together with the class declarations in the header.
 * Otherwise the two parts share nothing.
 */
#include "core/KazTypes.h"

using namespace vyr;

// Sets only the alpha and the direction. Both speeds stay as the owner set them, so a reset fader
// can be used again without further set-up.
void cKazAlphaFader::Reset()
{
    mfAlpha = 0;
    mbFadingIn = false;
}

// The speeds are alpha per unit of time step: with a fade-in speed of 2 and a step of 0.25, the
// alpha goes 0, 0.5, 1 and then stays at 1.
void cKazAlphaFader::Update(float afTimeStep)
{
    if (mbFadingIn)
    {
        mfAlpha += afTimeStep * mfFadeInSpeed;
        if (mfAlpha > 1)
            mfAlpha = 1;
    }
    else
    {
        // The fade-out speed is subtracted, so it has to be positive. A negative one would raise
        // the alpha, and this branch has no upper limit to stop it.
        mfAlpha -= afTimeStep * mfFadeOutSpeed;
        if (mfAlpha < 0)
            mfAlpha = 0;
    }
}

// The body can stay empty, because the reference to this symbol is what makes a linker take the
// object file from a static library.
void KazRegisterTypes() {}

// A field missing from its table is not handled by the serializer, and the type given must fit the
// declaration: int goes with Int32, tWString with WString.
VYR_SERIALIZE_BEGIN_ROOT(cKazIdPair)
VYR_SERIALIZE_VAR(mlParentId, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlChildId, eSerializeType_Int32)
VYR_SERIALIZE_END(cKazIdPair)

VYR_SERIALIZE_BEGIN_ROOT(cKazHeadPosAdd)
VYR_SERIALIZE_VAR(mvAdd, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mbMoving, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mvMoveGoal, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mfMoveSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMoveSlowDownDist, eSerializeType_Float32)
VYR_SERIALIZE_END(cKazHeadPosAdd)

VYR_SERIALIZE_BEGIN_ROOT(cKazEventTimer)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_VAR(msFunction, eSerializeType_String)
VYR_SERIALIZE_VAR(mfCount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbDestroyMe, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazEventTimer)

VYR_SERIALIZE_BEGIN_ROOT(cKazCombineItemsCallback)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_VAR(msItemA, eSerializeType_String)
VYR_SERIALIZE_VAR(msItemB, eSerializeType_String)
VYR_SERIALIZE_VAR(msFunction, eSerializeType_String)
VYR_SERIALIZE_VAR(mbAutoDestroy, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazCombineItemsCallback)

VYR_SERIALIZE_BEGIN_ROOT(cKazUseItemCallback)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_VAR(msItem, eSerializeType_String)
VYR_SERIALIZE_VAR(msEntity, eSerializeType_String)
VYR_SERIALIZE_VAR(msFunction, eSerializeType_String)
VYR_SERIALIZE_VAR(mbAutoDestroy, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazUseItemCallback)

VYR_SERIALIZE_BEGIN_ROOT(cKazNote)
VYR_SERIALIZE_VAR(msNameEntry, eSerializeType_String)
VYR_SERIALIZE_VAR(msTextEntry, eSerializeType_String)
VYR_SERIALIZE_VAR(msIconFile, eSerializeType_String)
VYR_SERIALIZE_VAR(msImageFile, eSerializeType_String)
VYR_SERIALIZE_END(cKazNote)

VYR_SERIALIZE_BEGIN_ROOT(cKazDiary)
VYR_SERIALIZE_VAR(msNameEntry, eSerializeType_String)
VYR_SERIALIZE_VAR(msTextEntry, eSerializeType_String)
VYR_SERIALIZE_VAR(msIconFile, eSerializeType_String)
VYR_SERIALIZE_VAR(msImageFile, eSerializeType_String)
VYR_SERIALIZE_END(cKazDiary)

VYR_SERIALIZE_BEGIN_ROOT(cKazQuestNote)
VYR_SERIALIZE_VAR(mbActive, eSerializeType_Bool)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_VAR(msNameEntry, eSerializeType_String)
VYR_SERIALIZE_VAR(msTextEntry, eSerializeType_String)
VYR_SERIALIZE_END(cKazQuestNote)

VYR_SERIALIZE_BEGIN_ROOT(cKazScriptVar)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_VAR(msVal, eSerializeType_String)
VYR_SERIALIZE_END(cKazScriptVar)

VYR_SERIALIZE_BEGIN_ROOT(cKazVoiceData)
VYR_SERIALIZE_VAR(msText, eSerializeType_WString)
VYR_SERIALIZE_VAR(msVoiceFile, eSerializeType_String)
VYR_SERIALIZE_VAR(msEffectFile, eSerializeType_String)
VYR_SERIALIZE_VAR(mbUsePosition, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mvPosition, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mfMinDistance, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMaxDistance, eSerializeType_Float32)
VYR_SERIALIZE_END(cKazVoiceData)

VYR_SERIALIZE_BEGIN_ROOT(cKazProp_AttachedProp)
VYR_SERIALIZE_VAR(msFileName, eSerializeType_String)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_VAR(m_mtxOffset, eSerializeType_Matrixf)
VYR_SERIALIZE_END(cKazProp_AttachedProp)
