/*
 * Defines one pointer per EFX entry point, null until LoadEntryPoints asks OpenAL for each by
 * name; it returns true only if not one came back null.
 */
#include "OALWrapper/OAL_EFX.h"

namespace oal_efx
{
#define OAL_EFX_DEFINE(type, name) type name = nullptr;
    OAL_EFX_ENTRY_POINTS(OAL_EFX_DEFINE)
#undef OAL_EFX_DEFINE

    bool LoadEntryPoints()
    {
        bool bAll = true;
#define OAL_EFX_LOAD(type, name)                                                                   \
    name = reinterpret_cast<type>(alGetProcAddress(#name));                                        \
    bAll = bAll && name != nullptr;
        OAL_EFX_ENTRY_POINTS(OAL_EFX_LOAD)
#undef OAL_EFX_LOAD
        return bAll;
    }
} // namespace oal_efx
