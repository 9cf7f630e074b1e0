// The launcher's video-card database: the input read as the database, then a few renderer
// names rated against it, among them names made of the input's own first words.
#include <string>

#include "FuzzSupport.h"
#include "QualityChooser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = []
    {
        vyrfuzz::QuietLog();
        return true;
    }();
    (void)bInit;
    const std::string sPath = vyrfuzz::WriteInput("cards.cfg", apData, alSize);
    cQualityChooser chooser(sPath);
    const std::string sInput(reinterpret_cast<const char*>(apData), alSize < 64 ? alSize : 64);
    for (const std::string& sName :
         {std::string("Acme View 1250X Engine"), std::string("acme 12?0x *x 9999999999999"),
          std::string(""), sInput})
    {
        std::string sClosest;
        const int lRating = chooser.GetQualityRatingByCardString(sName, sClosest);
        if (!chooser.IsLoaded() && (lRating != cQualityChooser::kNotListed || !sClosest.empty()))
            __builtin_trap();
    }
    return 0;
}
