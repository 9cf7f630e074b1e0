// Sound entity files (".snt"): the sound names and the property table. No sound module is
// needed: reading only takes properties and names.
#include "FuzzSupport.h"
#include "sound/SoundEntityData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    const vyrfuzz::cModules& modules = vyrfuzz::Modules();
    const std::string sPath = vyrfuzz::WriteInput("input.snt", apData, alSize);
    vyr::cSoundEntityData data("input", modules.mpResources, nullptr);
    if (data.CreateFromFile(vyrfuzz::W(sPath)))
    {
        for (int i = 0; i < vyr::eSoundEntityType_LastEnum; ++i)
        {
            const auto type = static_cast<vyr::eSoundEntityType>(i);
            for (int j = 0; j < data.GetSoundNum(type); ++j)
                (void)data.GetSoundName(type, j);
            (void)data.GetRandomSoundName(type, true);
            (void)data.GetRandomSoundName(type, true);
        }
    }
    return 0;
}
