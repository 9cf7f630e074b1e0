// Saved games: the serializer's reader over the engine's own saved classes.
#include "FuzzSupport.h"
#include "engine/Engine.h"
#include "scene/SceneTypes.h"
#include "system/SerializeClass.h"

// Loads one stored input into two different saved classes in turn, each into a new object, and
// goes on to the second whatever the first load returned.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    // SetUpData runs once, before the first load.
    static const bool bInit = (vyrfuzz::QuietLog(), vyr::cSerializeClass::SetUpData(), true);
    (void)bInit;
    const std::string sPath = vyrfuzz::WriteInput("save.xml", apData, alSize);
    vyr::cAreaEntity area;
    vyr::cSerializeClass::LoadFromFile(&area, vyrfuzz::W(sPath));
    vyr::cStartPosEntity start;
    vyr::cSerializeClass::LoadFromFile(&start, vyrfuzz::W(sPath));
    return 0;
}
