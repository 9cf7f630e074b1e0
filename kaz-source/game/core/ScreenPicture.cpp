/*
 * Makes and frees a pair of screen-sized render targets with the GUI images that draw them.
 * Creation is all or nothing: it first clears any earlier pair, and a missing texture undoes the
 * other. The struct keeps the only pointers used for freeing, so the same graphics and GUI modules
 * should be passed to both calls.
 */
#include "core/ScreenPicture.h"

#include "graphics/Color.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Texture.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "math/MathTypes.h"

using namespace vyr;

bool cKazScreenPicture::CreateScreenPicture(cGraphics* apGraphics, cGui* apGui)
{
    // Runs before the null checks, so a call that then fails still leaves no old picture behind.
    DestroyScreenPicture(apGraphics, apGui);
    if (apGraphics == nullptr || apGui == nullptr || apGraphics->GetLowLevel() == nullptr)
        return false;
    mpScreenTexture =
        apGraphics->CreateTexture("Screen", eTextureType_Rect, eTextureUsage_RenderTarget);
    mpScreenBlurTexture =
        apGraphics->CreateTexture("ScreenBlur", eTextureType_Rect, eTextureUsage_RenderTarget);
    // One picture without the other would draw a texture nothing was rendered into.
    if (mpScreenTexture == nullptr || mpScreenBlurTexture == nullptr)
    {
        DestroyScreenPicture(apGraphics, apGui);
        return false;
    }
    const cVector2l vSize = apGraphics->GetLowLevel()->GetScreenSizeInt();
    const cVector3l vTexSize(vSize.x, vSize.y, 0);
    // The null data gives the texture its size and format without any picture; the content comes
    // when the owner renders into it.
    mpScreenTexture->CreateFromRawData(vTexSize, ePixelFormat_RGBA, nullptr);
    mpScreenTexture->SetWrapSTR(eTextureWrap_ClampToEdge);
    mpScreenBlurTexture->CreateFromRawData(vTexSize, ePixelFormat_RGBA, nullptr);
    mpScreenGfx = apGui->CreateGfxTexture(mpScreenTexture, false, eGuiMaterial_Diffuse,
                                          cColor(1, 1), true, cVector2f(0, 0), cVector2f(1, 1));
    mpScreenBlurGfx = apGui->CreateGfxTexture(mpScreenBlurTexture, false, eGuiMaterial_Alpha,
                                              cColor(1, 1), true, cVector2f(0, 0), cVector2f(1, 1));
    return true;
}

void cKazScreenPicture::DestroyScreenPicture(cGraphics* apGraphics, cGui* apGui)
{
    // The images go before the textures they draw, so no image is left pointing at a destroyed
    // texture.
    if (apGui)
    {
        if (mpScreenGfx)
            apGui->DestroyGfx(mpScreenGfx);
        if (mpScreenBlurGfx)
            apGui->DestroyGfx(mpScreenBlurGfx);
    }
    if (apGraphics)
    {
        if (mpScreenTexture)
            apGraphics->DestroyTexture(mpScreenTexture);
        if (mpScreenBlurTexture)
            apGraphics->DestroyTexture(mpScreenBlurTexture);
    }
    // Cleared pointers make a repeated call harmless, and creation relies on that when it starts
    // by destroying.
    mpScreenGfx = nullptr;
    mpScreenBlurGfx = nullptr;
    mpScreenTexture = nullptr;
    mpScreenBlurTexture = nullptr;
}
