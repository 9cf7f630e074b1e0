#pragma once
// The inventory page: its skin, GUI set and viewport, the frame images, the background effect
// program, the widgets laid out from the menu configuration, the game view captured when the
// page opens, and the draw pass of everything that is not a widget (background, pop-up
// message, dragged item, description box).
#include "core/ScreenPicture.h"
#include "graphics/Color.h"
#include "inventory/InventoryDraw.h"
#include "inventory/InventoryLayout.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cGui;
    class cGuiGfxElement;
    class cGuiSet;
    class cGuiSkin;
    class cScene;
    class cViewport;
    class cWidgetDummy;
    class cWidgetImage;
    class iFontData;
    class iGpuProgram;
    class iTexture;
    class iWidget;
} // namespace vyr

class cKazInventory;
class iKazUpdateable;

// The three frame sets, each four corners (lu, ru, rd, ld) and four borders (u, r, d, l).
enum eKazInventoryFrame
{
    eKazInventoryFrame_Sanity,
    eKazInventoryFrame_Health,
    eKazInventoryFrame_Generic,
    eKazInventoryFrame_LastEnum
};

class cKazInventoryScreen
{
public:
    // Builds the set, the images, the program and the widgets; the layout comes from the
    // game base's menu configuration.
    explicit cKazInventoryScreen(cKazInventory* apInventory);
    // Takes its set and viewport away; the skin, elements and program stay with the modules
    // that made them.
    ~cKazInventoryScreen();

    cKazInventoryScreen(const cKazInventoryScreen&) = delete;
    cKazInventoryScreen& operator=(const cKazInventoryScreen&) = delete;

    void LoadFonts(iKazUpdateable* apModule);
    // Without fonts the texts are left out until LoadFonts.
    void ClearFonts();
    // Shows or hides the page's viewport and set; shown, the set takes the GUI focus.
    void SetShown(bool abX);
    void SetDrawMouse(bool abX);

    // Captures the game view into the plain and the processed texture.
    void CreateBackground();
    void DestroyBackground();
    void OnDraw(float afFrameTime);

    void DrawFrame(vyr::cGuiGfxElement* const* apCorners, vyr::cGuiGfxElement* const* apBorders,
                   const vyr::cVector3f& avPos, const vyr::cVector2f& avInnerSize);
    void DrawFrameAroundWidget(eKazInventoryFrame aFrame, vyr::iWidget* apWidget,
                               const cKazInventoryFrameKeys& aKeys);
    // A size of exactly (-1, -1) is the image's own.
    void DrawElementAtCenter(const vyr::cVector3f& avCenter, vyr::cGuiGfxElement* apGfx,
                             float afAlpha, const vyr::cVector2f& avSize, bool abColorFromAlpha);
    void DrawDescTextRow(const vyr::tWString& asText, const vyr::cColor& aColor);

    cKazInventoryLayout& Layout() { return mLayout; }
    cKazInventory* GetInventory() const { return mpInventory; }
    vyr::cGuiSet* GetGuiSet() const { return mpGuiSet; }
    vyr::cGui* GetGui() const { return mpGui; }
    cKazInventoryDraw& Draw() { return mDraw; }
    vyr::iFontData* GetFontDefault() const { return mpFontDefault; }
    vyr::cGuiGfxElement* GetWhiteRect() const { return mpWhiteRectGfx; }
    vyr::iTexture* GetScreenTexture() const { return mPicture.mpScreenTexture; }
    vyr::iTexture* GetScreenBlurTexture() const { return mPicture.mpScreenBlurTexture; }
    vyr::iGpuProgram* GetEffectProgram() const { return mpEffectProgram; }
    const vyr::cVector3f& GetGuiSetOrigin() const { return mvGuiSetOrigin; }
    const vyr::cVector2f& GetGuiSetSize() const { return mvGuiSetSize; }

    vyr::cWidgetImage* mpSanityWidget = nullptr;
    vyr::cWidgetImage* mpHealthWidget = nullptr;
    vyr::cWidgetImage* mpOilWidget = nullptr;
    vyr::cWidgetImage* mpTinderboxWidget = nullptr;
    vyr::cWidgetImage* mpJournalWidget = nullptr;
    vyr::cWidgetDummy* mpSlotsDummy = nullptr;
    vyr::cGuiGfxElement* mvFrameCorners[eKazInventoryFrame_LastEnum][4] = {};
    vyr::cGuiGfxElement* mvFrameBorders[eKazInventoryFrame_LastEnum][4] = {};

private:
    void CreateGui();
    void RenderBackgroundImage();
    vyr::cWidgetImage* CreateStatusWidget(vyr::cGuiGfxElement* apImage,
                                          const vyr::cVector3f& avCenter, int alUserValue);

    cKazInventory* mpInventory;
    cKazInventoryLayout mLayout;
    cKazInventoryDraw mDraw;
    vyr::cGui* mpGui = nullptr;
    vyr::cScene* mpScene = nullptr;
    vyr::cGraphics* mpGraphics = nullptr;
    vyr::cGuiSkin* mpGuiSkin = nullptr;
    vyr::cGuiSet* mpGuiSet = nullptr;
    vyr::cViewport* mpViewport = nullptr;
    vyr::iFontData* mpFontDefault = nullptr;
    vyr::iFontData* mpFontHeader = nullptr;
    vyr::cVector2f mvScreenSize = vyr::cVector2f(800, 600);
    vyr::cVector2f mvGuiSetSize = vyr::cVector2f(800, 600);
    vyr::cVector2f mvGuiSetOffset = vyr::cVector2f(0, 0);
    vyr::cVector3f mvGuiSetOrigin = vyr::cVector3f(0, 0, 0);
    // The game view: plain, and through the effect program.
    cKazScreenPicture mPicture;
    vyr::iGpuProgram* mpEffectProgram = nullptr;
    vyr::cGuiGfxElement* mpWhiteRectGfx = nullptr;
};
