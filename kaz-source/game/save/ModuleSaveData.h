#pragma once
// The game modules' parts of a saved game. The global script variables, the hints given and
// blocked and the load screen's text are kept in full; the music, effect and insanity records
// are written as empty records until their fields are kept.
#include "core/KazTypes.h"
#include "system/Container.h"
#include "system/SerializeClass.h"

class cKazMap;
class cKazMusicHandler;
class cKazEffectHandler;
class cKazGlobalDataHandler;
class cKazHintHandler;
class cKazInsanityHandler;
class cKazLoadScreenHandler;

class cKazGlobalDataHandler_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazGlobalDataHandler_SaveData)

    void FromGlobalDataHandler(cKazGlobalDataHandler* apHandler);
    // A later variable of a name already restored is dropped.
    void ToGlobalDataHandler(cKazMap* apMap, cKazGlobalDataHandler* apHandler);

    // In ascending name order.
    vyr::cContainerList<cKazScriptVar> mlstVars;
};

class cKazLoadScreenHandler_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazLoadScreenHandler_SaveData)

    void FromLoadScreenHandler(cKazLoadScreenHandler* apHandler);
    void ToLoadScreenHandler(cKazMap* apMap, cKazLoadScreenHandler* apHandler);

    vyr::tString msLoadTextCat;
    vyr::tString msLoadTextEntry;
    vyr::tString msLoadTextImage;
    int mlTextRandomNum = 0;
    int mlPrevTextNumBitFlags = 0;
};

class cKazMusicHandler_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazMusicHandler_SaveData)

    void FromMusicHandler(cKazMusicHandler* apHandler) { (void)apHandler; }
    void ToMusicHandler(cKazMap* apMap, cKazMusicHandler* apHandler)
    {
        (void)apMap, (void)apHandler;
    }
};

class cKazEffectHandler_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazEffectHandler_SaveData)

    void FromEffectHandler(cKazEffectHandler* apHandler) { (void)apHandler; }
    void ToEffectHandler(cKazMap* apMap, cKazEffectHandler* apHandler)
    {
        (void)apMap, (void)apHandler;
    }
};

class cKazHintHandler_Hint_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazHintHandler_Hint_SaveData)

    vyr::tString msName;
};

class cKazHintHandler_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazHintHandler_SaveData)

    void FromHintHandler(cKazHintHandler* apHandler);
    // The hint on screen is left as it is.
    void ToHintHandler(cKazMap* apMap, cKazHintHandler* apHandler);

    // Each in ascending name order.
    vyr::cContainerList<cKazHintHandler_Hint_SaveData> mlstHintsGiven;
    vyr::cContainerList<cKazHintHandler_Hint_SaveData> mlstHintsBlocked;
};

class cKazInsanityHandler_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazInsanityHandler_SaveData)

    void FromInsanityHandler(cKazInsanityHandler* apHandler) { (void)apHandler; }
    void ToInsanityHandler(cKazMap* apMap, cKazInsanityHandler* apHandler)
    {
        (void)apMap, (void)apHandler;
    }
};
