/*
 * Hands out one clipboard for the GUI: the one installed through Set, or a built-in default that
 * passes text to the platform and keeps a copy.
 */
#include "gui/GuiClipboard.h"

#include "system/Platform.h"

namespace vyr
{
    namespace
    {
        class cDefaultClipboard : public iGuiClipboard
        {
        public:
            void CopyText(const tWString& asText) override
            {
                msText = asText;
                cPlatform::CopyTextToClipboard(asText);
            }
            tWString LoadText() override
            {
                tWString sPlatform = cPlatform::LoadTextFromClipboard();
                // The text last copied through this object serves when the platform returns none.
                return sPlatform.empty() ? msText : sPlatform;
            }

        private:
            tWString msText;
        };

        cDefaultClipboard gDefaultClipboard;
        iGuiClipboard* gpClipboard = nullptr;
    } // namespace

    iGuiClipboard* cGuiClipboard::Get()
    {
        return gpClipboard != nullptr ? gpClipboard : &gDefaultClipboard;
    }

    void cGuiClipboard::Set(iGuiClipboard* apClipboard)
    {
        // Only the pointer is stored, so the object must outlive its use here; null brings the
        // default back.
        gpClipboard = apClipboard;
    }
} // namespace vyr
