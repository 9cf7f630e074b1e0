#pragma once
// The game picture kept behind a screen drawn over the game (pause menu, inventory, journal):
// a plain screen-sized copy and a processed one (blurred, or through an effect), each with the
// GUI image that draws it. The owner renders into the textures; this only makes and frees them.
namespace vyr
{
    class cGraphics;
    class cGui;
    class cGuiGfxElement;
    class iTexture;
} // namespace vyr

struct cKazScreenPicture
{
    // Frees what was made before, then makes both textures at the screen's size and their
    // images: the plain one clamped at the edges and opaque, the processed one drawn with
    // alpha. False, with nothing kept, when a texture could not be made.
    bool CreateScreenPicture(vyr::cGraphics* apGraphics, vyr::cGui* apGui);
    // Each part goes with the module that made it; a null module leaves its parts alone.
    // Everything is null after.
    void DestroyScreenPicture(vyr::cGraphics* apGraphics, vyr::cGui* apGui);

    vyr::iTexture* mpScreenTexture = nullptr;
    vyr::cGuiGfxElement* mpScreenGfx = nullptr;
    vyr::iTexture* mpScreenBlurTexture = nullptr;
    vyr::cGuiGfxElement* mpScreenBlurGfx = nullptr;
};
