/*
 * Loads fonts for a module and lists those that loaded, so that ClearFonts can return them to the
 * font manager before the module's own hook runs.
 */
#include "core/KazUpdateable.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/FontData.h"
#include "resources/FontManager.h"
#include "resources/Resources.h"

using namespace vyr;

iKazUpdateable::iKazUpdateable(const tString& asName) : iUpdateable(asName) {}

iKazUpdateable::~iKazUpdateable() {}

iFontData* iKazUpdateable::LoadFont(const tString& asFile)
{
    iFontData* pFont =
        gpBase->mpEngine->GetResources()->GetFontManager()->CreateFontData(asFile, 16, 32, 255);
    if (pFont != nullptr)
        mvFonts.push_back(pFont);
    return pFont;
}

void iKazUpdateable::ClearFonts()
{
    // Without an engine the font manager cannot be reached, so the list is only emptied.
    if (!mvFonts.empty() && gpBase->mpEngine != nullptr)
    {
        cFontManager* pManager = gpBase->mpEngine->GetResources()->GetFontManager();
        for (iFontData* pFont : mvFonts)
            pManager->Destroy(pFont);
    }
    mvFonts.clear();
    OnClearFonts();
}
