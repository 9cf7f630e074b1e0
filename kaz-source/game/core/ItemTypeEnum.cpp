/*
 * Finds the enum value for an item type's name by comparing its lower-case form with a table of
 * names.
 */
#include "core/ItemTypeEnum.h"

#include <algorithm>
#include <cctype>

#include "system/LowLevelSystem.h"

using namespace vyr;

namespace
{
    tString Lower(tString asText)
    {
        std::transform(asText.begin(), asText.end(), asText.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return asText;
    }
} // namespace

eKazItemType KazItemTypeFromString(const tString& asType)
{
    // The index is the enum value, so the order must follow eKazItemType: 'Lantern' becomes
    // 'lantern', entry 4, eKazItemType_Lantern. Names here must be lower case to match.
    static const char* const kNames[eKazItemType_LastEnum] = {
        "puzzle", "coins",  "note",    "diary",     "lantern",
        "health", "sanity", "lampoil", "tinderbox", "handobject"};
    const tString sLower = Lower(asType);
    for (int i = 0; i < eKazItemType_LastEnum; ++i)
        if (sLower == kNames[i])
            return static_cast<eKazItemType>(i);
    Error("Item type '%s' does not exist!\n", asType.c_str());
    return eKazItemType_Puzzle;
}
