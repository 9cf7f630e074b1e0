#pragma once
// Types the whole game layer shares: entity kinds, the way saved data names a physics body,
// a small alpha fader, and the little records that maps, the journal, the inventory, the
// player and props keep and save.
#include "math/MathTypes.h"
#include "system/SerializeClass.h"
#include "system/SystemTypes.h"

enum eKazEntityType
{
    eKazEntityType_Prop,
    eKazEntityType_Area,
    eKazEntityType_Enemy,
    eKazEntityType_Rope,
    eKazEntityType_CommentaryIcon,
    // Never an entity's type; look-ups pass it to mean any type.
    eKazEntityType_LastEnum
};

// A physics body in saved data: the owning entity's ID and the body's unique ID, -1 for none.
class cKazIdPair : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazIdPair)

    cKazIdPair() : mlParentId(-1), mlChildId(-1) {}
    cKazIdPair(int alParentId, int alChildId) : mlParentId(alParentId), mlChildId(alChildId) {}

    int mlParentId;
    int mlChildId;
};

// Alpha moved towards 1 or 0 at its own speeds; the owner sets the speeds and the direction.
class cKazAlphaFader
{
public:
    void Reset();
    void Update(float afTimeStep);

    float mfAlpha;
    bool mbFadingIn;
    float mfFadeInSpeed;
    float mfFadeOutSpeed;
};

class cKazHeadPosAdd : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazHeadPosAdd)

    cKazHeadPosAdd() : mvAdd(0), mbMoving(false) {}

    vyr::cVector3f mvAdd;
    bool mbMoving;
    vyr::cVector3f mvMoveGoal;
    float mfMoveSpeed;
    float mfMoveSlowDownDist;
};

class cKazEventTimer : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazEventTimer)

    vyr::tString msName;
    vyr::tString msFunction;
    float mfCount;
    bool mbDestroyMe;
};

class cKazCombineItemsCallback : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazCombineItemsCallback)

    vyr::tString msName;
    vyr::tString msItemA;
    vyr::tString msItemB;
    vyr::tString msFunction;
    bool mbAutoDestroy;
};

class cKazUseItemCallback : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazUseItemCallback)

    vyr::tString msName;
    vyr::tString msItem;
    vyr::tString msEntity;
    vyr::tString msFunction;
    bool mbAutoDestroy;
};

class cKazNote : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazNote)

    vyr::tString msNameEntry;
    vyr::tString msTextEntry;
    vyr::tString msIconFile;
    vyr::tString msImageFile;
};

class cKazDiary : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazDiary)

    vyr::tString msNameEntry;
    vyr::tString msTextEntry;
    vyr::tString msIconFile;
    vyr::tString msImageFile;
};

class cKazQuestNote : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazQuestNote)

    bool mbActive;
    vyr::tString msName;
    vyr::tString msNameEntry;
    vyr::tString msTextEntry;
};

class cKazScriptVar : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazScriptVar)

    vyr::tString msName;
    vyr::tString msVal;
};

class cKazVoiceData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazVoiceData)

    vyr::tWString msText;
    vyr::tString msVoiceFile;
    vyr::tString msEffectFile;
    bool mbUsePosition;
    vyr::cVector3f mvPosition;
    float mfMinDistance;
    float mfMaxDistance;
};

class iKazProp;

class cKazProp_AttachedProp : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazProp_AttachedProp)

    cKazProp_AttachedProp() : mpProp(nullptr) {}

    vyr::tString msFileName;
    vyr::tString msName;
    vyr::cMatrixf m_mtxOffset;
    // The live prop; not saved.
    iKazProp* mpProp;
};

// Referenced from the game base so that the record tables above are linked into the program.
void KazRegisterTypes();
