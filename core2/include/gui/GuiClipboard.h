#pragma once
// Where text boxes copy to and paste from. The platform layer may have no clipboard (SDL 1.2
// offers none), so the default keeps the last copied text in the process and prefers the
// platform's text when it has one. Tests and tools may install their own.
#include "system/SystemTypes.h"

namespace vyr
{
    class iGuiClipboard
    {
    public:
        virtual ~iGuiClipboard() = default;
        virtual void CopyText(const tWString& asText) = 0;
        virtual tWString LoadText() = 0;
    };

    class cGuiClipboard
    {
    public:
        // The clipboard in use; never null.
        static iGuiClipboard* Get();
        // Not owned; null restores the default.
        static void Set(iGuiClipboard* apClipboard);
    };
} // namespace vyr
