// Custom story settings ("custom_story_settings.cfg"): the input read as a story folder's
// settings beside a maps folder with one map, with no game running.
#include <sys/stat.h>

#include "FuzzSupport.h"
#include "GameFuzzSupport.h"
#include "core/CustomStory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = []
    {
        vyrfuzz::QuietLog();
        vyrfuzz::BareBase();
        mkdir((vyrfuzz::Folder() + "/story").c_str(), 0700);
        mkdir((vyrfuzz::Folder() + "/story/maps").c_str(), 0700);
        static const uint8_t kMap[] = "<Level />\n";
        vyrfuzz::WriteInput("story/maps/start.map", kMap, sizeof(kMap) - 1);
        return true;
    }();
    (void)bInit;
    vyrfuzz::WriteInput("story/custom_story_settings.cfg", apData, alSize);
    cKazCustomStorySettings story;
    story.CreateFromPath(vyrfuzz::W(vyrfuzz::Folder() + "/story"));
    return 0;
}
