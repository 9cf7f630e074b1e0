/*
 * Builds the inventory page and draws it over a captured picture of the game. The constructor
 * loads the layout, creates the pictures, and then makes the status widgets and the slot grid,
 * whose callbacks lead to mDraw and to the inventory. CreateBackground captures the scene twice,
 * once through an effect, and OnDraw fades between the two by the inventory's mfAlpha. Texts, the
 * picked item and the message are read from the inventory at each draw, so the page itself keeps
 * mainly layout, pictures and widgets. The last functions pass the inventory module's draw and
 * font calls on to the page.
 */
#include "inventory/InventoryScreen.h"

#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/ShaderTextureUnits.h"
#include "graphics/FontData.h"
#include "graphics/FrameBuffer.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Texture.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetDummy.h"
#include "gui/WidgetImage.h"
#include "hud/EffectHandler.h"
#include "hud/HintHandler.h"
#include "hud/ScreenEffects.h"
#include "inventory/Inventory.h"
#include "system/PreprocessParser.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"

using namespace vyr;

namespace
{
    // The order has to follow the eKazInventoryFrame values, because the same index picks both the
    // file name and the picture set. Set 0 with corner 0 loads
    // "inventory_frame_sanity_corner_lu.tga".
    const char* const kFrameSetNames[eKazInventoryFrame_LastEnum] = {"sanity", "health", "generic"};
    // DrawFrame relies on this order: corners run clockwise from the upper left, and borders
    // clockwise from the top.
    const char* const kCornerNames[4] = {"lu", "ru", "rd", "ld"};
    const char* const kBorderNames[4] = {"u", "r", "d", "l"};

    // A missing picture counts as 0 by 0, so frame arithmetic still works without it.
    cVector2f ImageSize(cGuiGfxElement* apGfx)
    {
        return apGfx ? apGfx->GetImageSize() : cVector2f(0, 0);
    }
} // namespace

cKazInventoryScreen::cKazInventoryScreen(cKazInventory* apInventory)
    : mpInventory(apInventory), mDraw(this)
{
    cEngine* pEngine = gpBase->mpEngine;
    mpGui = pEngine->GetGui();
    mpScene = pEngine->GetScene();
    mpGraphics = pEngine->GetGraphics();
    // Loaded before any widget exists, since CreateGui takes its centres, the slot counts and the
    // spacing from the layout.
    mLayout.Load(gpBase->mpSettings->mpMenuConfig);

    mpGuiSkin = mpGui->CreateSkin("gui_main_menu.skin");
    mpGuiSet = mpGui->CreateSet("Inventory", mpGuiSkin);
    mpViewport = KazSetUpScreenGuiSet(mpGuiSet, cVector2f(800, 600), mvGuiSetSize, mvGuiSetOffset);
    // Full-screen pictures start here instead of at zero, because the set's offset shifts its
    // coordinates: an offset of 100 across gives an origin of -100. It must follow the set-up call
    // that is handed the offset.
    mvGuiSetOrigin = cVector3f(-mvGuiSetOffset.x, -mvGuiSetOffset.y, 0);
    if (mpGraphics && mpGraphics->GetLowLevel())
        mvScreenSize = mpGraphics->GetLowLevel()->GetScreenSizeFloat();

    for (int lSet = 0; lSet < eKazInventoryFrame_LastEnum; ++lSet)
    {
        const tString sBase = tString("inventory_frame_") + kFrameSetNames[lSet];
        for (int i = 0; i < 4; ++i)
            mvFrameCorners[lSet][i] = mpGui->CreateGfxImage(
                sBase + "_corner_" + kCornerNames[i] + ".tga", eGuiMaterial_Alpha, cColor(1, 1));
        for (int i = 0; i < 4; ++i)
            mvFrameBorders[lSet][i] = mpGui->CreateGfxImage(
                sBase + "_border_" + kBorderNames[i] + ".tga", eGuiMaterial_Alpha, cColor(1, 1));
    }
    // Kept white so that each draw can tint it: black for the journal switch, grey for the message
    // band.
    mpWhiteRectGfx = mpGui->CreateGfxFilledRect(cColor(1, 1), eGuiMaterial_Alpha);
    // Without low-level graphics there is no effect program, and mpEffectProgram is tested before
    // use.
    if (mpGraphics && mpGraphics->GetLowLevel())
    {
        cParserVarContainer vars;
        mpEffectProgram = mpGraphics->CreateGpuProgramFromShaders(
            "InventoryEffect", "inventory_screen_effect_vtx.glsl",
            "inventory_screen_effect_frag.glsl", &vars);
    }
    // The slots made next find their layout through the inventory.
    mpInventory->mpScreen = this;
    // Comes last because it needs the GUI set, the layout and the inventory's link to this page.
    CreateGui();
}

cKazInventoryScreen::~cKazInventoryScreen()
{
    DestroyBackground();
    // The widgets call back into this page and its inventory: they go with it. The game's
    // modules are deleted while the engine still runs; a page a test made on its own may
    // outlive the game that lent it the engine.
    if (gpBase && gpBase->mpEngine)
    {
        mpScene->DestroyViewport(mpViewport);
        mpGui->DestroySet(mpGuiSet);
    }
}

void cKazInventoryScreen::LoadFonts(iKazUpdateable* apModule)
{
    // A module has to lend its LoadFont, as the page has no loader of its own; the inventory
    // passes itself.
    mpFontDefault = apModule->LoadFont(mLayout.msDefaultFont);
    mpFontHeader = apModule->LoadFont(mLayout.msHeaderFont);
}

void cKazInventoryScreen::ClearFonts()
{
    // Only the pointers are dropped here. The drawing code tests them, so text is left out until
    // LoadFonts runs again.
    mpFontDefault = nullptr;
    mpFontHeader = nullptr;
}

void cKazInventoryScreen::SetShown(bool abX)
{
    mpViewport->SetActive(abX);
    mpViewport->SetVisible(abX);
    mpGuiSet->SetActive(abX);
    // Hiding ends here: the pointer, hover state and focus are set up only for showing, and focus
    // is not handed to another set.
    if (!abX)
        return;
    mpGuiSet->SetDrawMouse(true);
    mpGuiSet->ResetMouseOver();
    mpGui->SetFocus(mpGuiSet);
}

void cKazInventoryScreen::SetDrawMouse(bool abX)
{
    // Holds until the next SetShown(true), which turns the pointer on again.
    mpGuiSet->SetDrawMouse(abX);
}

//------------------------------------------------------------------
// Widgets

cWidgetImage* cKazInventoryScreen::CreateStatusWidget(cGuiGfxElement* apImage,
                                                      const cVector3f& avCenter, int alUserValue)
{
    // Shared by all five status widgets. A null picture leaves the widget unsized at the origin
    // and avCenter unused, so its update handler has to place it later.
    cWidgetImage* pWidget =
        mpGuiSet->CreateWidgetImage("", cVector3f(0, 0, 0), cVector2f(-1, -1), eGuiMaterial_Alpha);
    pWidget->SetImage(apImage);
    // The five widgets share the enter and leave handlers below, and each carries its own number:
    // journal 0, sanity 1, health 2, tinderbox 3, oil 4.
    pWidget->SetUserValue(alUserValue);
    if (apImage)
    {
        // Widgets are placed by their upper left corner, so half the picture is taken off: a 64 by
        // 32 picture centred on (400, 300) sits at (368, 284).
        const cVector2f vSize = ImageSize(apImage);
        pWidget->SetSize(vSize);
        pWidget->SetPosition(
            cVector3f(avCenter.x - vSize.x / 2, avCenter.y - vSize.y / 2, avCenter.z));
    }
    pWidget->AddCallback(eGuiMessage_MouseEnter, mpInventory,
                         cKazInventory::InventoryWidgetMouseEnter_static_gui);
    pWidget->AddCallback(eGuiMessage_MouseLeave, mpInventory,
                         cKazInventory::InventoryWidgetMouseLeave_static_gui);
    return pWidget;
}

void cKazInventoryScreen::CreateGui()
{
    // Must run first, because the oil, tinderbox and journal pictures are handed to their widgets
    // as those are created.
    mDraw.LoadImages();
    // The callbacks keep this pointer to a member of the page, so the widgets must not outlive the
    // page.
    cKazInventoryDraw* pDraw = &mDraw;

    // Starts without a picture, as does the health meter: which of the four to show depends on a
    // value that the update handler looks up.
    mpSanityWidget = CreateStatusWidget(nullptr, mLayout.mvSanityCenter, 1);
    mpSanityWidget->AddCallback(eGuiMessage_Draw, pDraw,
                                cKazInventoryDraw::SanityOnDraw_static_gui);
    mpSanityWidget->AddCallback(eGuiMessage_Update, pDraw,
                                cKazInventoryDraw::SanityOnUpdate_static_gui);
    mpHealthWidget = CreateStatusWidget(nullptr, mLayout.mvHealthCenter, 2);
    mpHealthWidget->AddCallback(eGuiMessage_Draw, pDraw,
                                cKazInventoryDraw::HealthOnDraw_static_gui);
    mpHealthWidget->AddCallback(eGuiMessage_Update, pDraw,
                                cKazInventoryDraw::HealthOnUpdate_static_gui);

    mpOilWidget = CreateStatusWidget(mDraw.mpOilBgGfx, mLayout.mvOilCenter, 4);
    mpOilWidget->AddCallback(eGuiMessage_Draw, pDraw, cKazInventoryDraw::OilOnDraw_static_gui);
    mpOilWidget->AddCallback(eGuiMessage_Update, pDraw, cKazInventoryDraw::OilOnUpdate_static_gui);
    // Oil reacts when the button is released, the journal when it is pressed; both go to the
    // inventory, not to the drawing helper.
    mpOilWidget->AddCallback(eGuiMessage_MouseUp, mpInventory,
                             cKazInventory::OilOnMouseUp_static_gui);

    mpTinderboxWidget = CreateStatusWidget(mDraw.mpTinderboxGfx, mLayout.mvTinderboxesCenter, 3);
    mpTinderboxWidget->AddCallback(eGuiMessage_Draw, pDraw,
                                   cKazInventoryDraw::TinderboxOnDraw_static_gui);
    mpTinderboxWidget->AddCallback(eGuiMessage_Update, pDraw,
                                   cKazInventoryDraw::TinderboxOnUpdate_static_gui);

    mpJournalWidget = CreateStatusWidget(mDraw.mpJournalGfx, mLayout.mvJournalCenter, 0);
    mpJournalWidget->AddCallback(eGuiMessage_Draw, pDraw,
                                 cKazInventoryDraw::JournalOnDraw_static_gui);
    mpJournalWidget->AddCallback(eGuiMessage_Update, pDraw,
                                 cKazInventoryDraw::JournalOnUpdate_static_gui);
    mpJournalWidget->AddCallback(eGuiMessage_MouseDown, mpInventory,
                                 cKazInventory::JournalMouseDown_static_gui);

    // Registers the status widgets before the slots, which add their own widgets to the same list
    // below.
    for (cWidgetImage* pWidget :
         {mpSanityWidget, mpHealthWidget, mpOilWidget, mpTinderboxWidget, mpJournalWidget})
        mpInventory->mvWidgets.push_back(pWidget);

    // A dummy sizes itself to its children, so the grid's frame and lines follow the slots.
    mpSlotsDummy = mpGuiSet->CreateWidgetDummy(mLayout.mvSlotsStart, nullptr, "");
    mpSlotsDummy->AddCallback(eGuiMessage_Draw, pDraw,
                              cKazInventoryDraw::ItemSlotsOnDraw_static_gui);
    // Rows form the outer loop, so slots are numbered along each row. With six columns and an
    // empty list at the start, row 1, column 2 becomes slot 8. A count of zero or less makes no
    // slots.
    for (int r = 0; r < mLayout.mlSlotsRows; ++r)
        for (int c = 0; c < mLayout.mlSlotsColumns; ++c)
        {
            cWidgetImage* pWidget = mpGuiSet->CreateWidgetImage(
                "", cVector3f(0, 0, 0), cVector2f(-1, -1), eGuiMaterial_Alpha, false, mpSlotsDummy);
            // The slot's index is the list's length at this moment, so the push has to come after
            // the construction.
            cKazInventory_Slot* pSlot = new cKazInventory_Slot(
                mpInventory, pWidget, static_cast<int>(mpInventory->mvSlots.size()));
            // Read only after the slot has received the widget, which was created with -1 by -1 as
            // its size.
            const cVector2f vSize = pWidget->GetSize();
            // The position is relative to the dummy, so moving the dummy moves the grid. The step
            // is slot size plus separation: 60 wide with 5 between puts column 2 at 130.
            pWidget->SetPosition(cVector3f(c * (mLayout.mvSlotsSeparation.x + vSize.x),
                                           r * (mLayout.mvSlotsSeparation.y + vSize.y), 0));
            mpInventory->mvSlots.push_back(pSlot);
            mpInventory->mvWidgets.push_back(pWidget);
        }
}

//------------------------------------------------------------------
// Background

void cKazInventoryScreen::CreateBackground()
{
    // Without a renderer no picture is made; OnDraw tests both pictures and leaves out a missing
    // one.
    if (mpGraphics == nullptr || mpGraphics->GetLowLevel() == nullptr)
        return;
    // The rendering writes into textures that this call creates, so it runs only on success.
    if (mPicture.CreateScreenPicture(mpGraphics, mpGui))
        RenderBackgroundImage();
}

void cKazInventoryScreen::RenderBackgroundImage()
{
    // Renders the scene twice and uses pScreen for both: first as the source of the effect, then
    // as the plain picture. The order matters, because the second copy overwrites the first.
    iTexture* pScreen = mPicture.mpScreenTexture;
    iLowLevelGraphics* pLow = mpGraphics->GetLowLevel();
    const cVector2l vScreen = pLow->GetScreenSizeInt();
    iFrameBuffer* pBuffer = mpGraphics->CreateFrameBuffer("InventoryEffectbuffer");
    if (pBuffer)
    {
        // Attaches the blur texture as colour target 0, so the effect's quad is drawn straight
        // into it.
        pBuffer->SetTexture2D(0, mPicture.mpScreenBlurTexture, 0);
        pBuffer->CompileAndValidate();
    }

    // The first frame goes through the effect into the processed texture.
    gpBase->mpHelpFuncs->RenderBackgroundScreen(false);
    // With blending and depth off, the quad replaces each pixel whatever the scene left in the
    // depth buffer.
    pLow->SetBlendActive(false);
    pLow->SetDepthTestActive(false);
    pLow->SetDepthWriteActive(false);
    // One unit equals one pixel, so a quad from zero to mvScreenSize covers the whole target.
    pLow->SetOrthoProjection(mvScreenSize, -1000, 1000);
    pLow->SetIdentityMatrix(eMatrix_ModelView);
    // The effect samples a texture, so the frame just rendered has to be copied into one first.
    pLow->CopyFrameBufferToTexure(pScreen, cVector2l(0, 0), vScreen, cVector2l(0, 0));

    if (mpEffectProgram && pBuffer)
    {
        mpEffectProgram->Bind();
        pLow->SetCurrentFrameBuffer(pBuffer, cVector2l(0, 0), cVector2l(-1, -1));
        pLow->SetTexture(eInventoryEffectUnit_Screen, pScreen);
        // Rectangle texture: pixel coordinates, flipped to the frame buffer's rows.
        pLow->DrawQuad(cVector3f(0, 0, 0), mvScreenSize, cVector2f(0, mvScreenSize.y),
                       cVector2f(mvScreenSize.x, 0), cColor(1, 1));
        mpEffectProgram->UnBind();
        // Drawing must return to the screen's own buffer before the second render, or that frame
        // would land in the blur texture.
        pLow->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
        pLow->SetTexture(0, nullptr);
    }

    // The second frame, with the full HUD, is the plain picture.
    gpBase->mpHelpFuncs->RenderBackgroundScreen(true);
    // Replaces the first frame, which the effect has already consumed.
    pLow->CopyFrameBufferToTexure(pScreen, cVector2l(0, 0), vScreen, cVector2l(0, 0));

    pLow->SetTexture(0, nullptr);
    pLow->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
    pLow->SetDepthTestActive(true);
    pLow->FlushRendering();
    // Waits for the queued drawing and copying to end before the frame buffer is destroyed.
    pLow->WaitAndFinishRendering();
    // Only the frame buffer goes; the texture it drew into belongs to mPicture and is shown by
    // OnDraw.
    if (pBuffer)
        mpGraphics->DestroyFrameBuffer(pBuffer);
}

void cKazInventoryScreen::DestroyBackground()
{
    // Counterpart of CreateBackground. The destructor calls it too, so a page deleted while its
    // picture is up still gives it back.
    mPicture.DestroyScreenPicture(mpGraphics, mpGui);
}

//------------------------------------------------------------------
// Drawing

void cKazInventoryScreen::DrawFrame(cGuiGfxElement* const* apCorners,
                                    cGuiGfxElement* const* apBorders, const cVector3f& avPos,
                                    const cVector2f& avInnerSize)
{
    // avPos is the outer upper left corner, and avInnerSize leaves out the borders. With 10 by 10
    // corners, an inner size of 100 by 50 covers 120 by 70: the right column starts at 110 and the
    // bottom row at 60.
    const cColor col(1, mpInventory->mfAlpha);
    const cVector2f c0 = ImageSize(apCorners[0]);
    const cVector2f c1 = ImageSize(apCorners[1]);
    const cVector2f c3 = ImageSize(apCorners[3]);
    // Moves right through three columns: left corners and border, then top and bottom, then the
    // right side.
    cVector3f vPos = avPos;
    // Leaves out a missing picture while the others keep their places.
    auto Draw = [&](cGuiGfxElement* apGfx, const cVector3f& avAt, const cVector2f& avSize)
    {
        if (apGfx)
            mpGuiSet->DrawGfx(apGfx, avAt, avSize, col);
    };
    Draw(apCorners[0], vPos, cVector2f(-1, -1));
    // Borders are stretched along the inner size and take their thickness from a neighbouring
    // corner, so corner and border pictures should match in thickness.
    Draw(apBorders[3], vPos + cVector3f(0, c0.y, 0), cVector2f(c0.x, avInnerSize.y));
    Draw(apCorners[3], vPos + cVector3f(0, c0.y + avInnerSize.y, 0), cVector2f(-1, -1));
    vPos.x += c0.x;
    Draw(apBorders[0], vPos, cVector2f(avInnerSize.x, c0.y));
    Draw(apBorders[2], vPos + cVector3f(0, c0.y + avInnerSize.y, 0),
         cVector2f(avInnerSize.x, c3.y));
    vPos.x += avInnerSize.x;
    Draw(apCorners[1], vPos, cVector2f(-1, -1));
    Draw(apBorders[1], vPos + cVector3f(0, c1.y, 0), cVector2f(c1.x, avInnerSize.y));
    Draw(apCorners[2], vPos + cVector3f(0, c1.y + avInnerSize.y, 0), cVector2f(-1, -1));
}

void cKazInventoryScreen::DrawFrameAroundWidget(eKazInventoryFrame aFrame, iWidget* apWidget,
                                                const cKazInventoryFrameKeys& aKeys)
{
    // On each axis the frame size replaces the widget's unless it is -1, and both paddings are
    // added. A widget 100 wide with horizontal padding (5, 7) gives an inner width of 112.
    const cVector2f& vWidget = apWidget->GetSize();
    const cVector2f vInner((aKeys.mvSize.x != -1 ? aKeys.mvSize.x : vWidget.x) +
                               aKeys.mvHPadding.x + aKeys.mvHPadding.y,
                           (aKeys.mvSize.y != -1 ? aKeys.mvSize.y : vWidget.y) +
                               aKeys.mvVPadding.x + aKeys.mvVPadding.y);
    // The frame starts outside the widget by one corner plus the left and top padding: a corner 10
    // wide and a left padding of 5 move it 15 to the left, before the offset is added.
    const cVector2f c0 = ImageSize(mvFrameCorners[aFrame][0]);
    const cVector3f vPos = apWidget->GetGlobalPosition() -
                           cVector3f(c0.x + aKeys.mvHPadding.x, c0.y + aKeys.mvVPadding.x, 0) +
                           aKeys.mvOffset;
    DrawFrame(mvFrameCorners[aFrame], mvFrameBorders[aFrame], vPos, vInner);
}

void cKazInventoryScreen::DrawElementAtCenter(const cVector3f& avCenter, cGuiGfxElement* apGfx,
                                              float afAlpha, const cVector2f& avSize,
                                              bool abColorFromAlpha)
{
    if (apGfx == nullptr)
        return;
    // Both axes must be -1 to take the picture's own size; a single -1 is used as given.
    const cVector2f vSize = (avSize.x == -1 && avSize.y == -1) ? ImageSize(apGfx) : avSize;
    // Optionally dims the colour along with the alpha, so 0.5 gives 0.5 in all four channels. The
    // page's fade is not applied here, so callers include it in afAlpha.
    const float fRgb = abColorFromAlpha ? afAlpha : 1;
    mpGuiSet->DrawGfx(apGfx,
                      cVector3f(avCenter.x - vSize.x / 2, avCenter.y - vSize.y / 2, avCenter.z),
                      vSize, cColor(fRgb, fRgb, fRgb, afAlpha));
}

void cKazInventoryScreen::DrawDescTextRow(const tWString& asText, const cColor& aColor)
{
    if (mpFontDefault == nullptr)
        return;
    cColor col = aColor;
    // The page's fade is applied here, so callers pass only the text's own alpha; multiplying by
    // it beforehand would fade the text twice.
    col.a *= mpInventory->mfAlpha;
    // Only the height of the configured font size is used, for both width and height.
    const float h = mLayout.mvFontSize_Description.y;
    tWStringVec vRows;
    // Wraps to the same width that places the left edge below: at 400 the rows start 200 left of
    // the centre. With a height of 16 they lie 30, 47 and 64 below it.
    mpFontDefault->GetWordWrapRows(mLayout.mfItemDescTextWidth, h, cVector2f(h, h), asText, &vRows);
    for (size_t i = 0; i < vRows.size(); ++i)
        mpGuiSet->DrawFont(vRows[i], mpFontDefault,
                           cVector3f(mLayout.mvItemDescCenter.x - mLayout.mfItemDescTextWidth / 2,
                                     mLayout.mvItemDescCenter.y + 30 + i * (h + 1), 1),
                           cVector2f(h, h), col);
}

void cKazInventoryScreen::OnDraw(float afFrameTime)
{
    cKazInventory* pInv = mpInventory;
    // Scales nearly all that follows. At 1 the processed picture is opaque and the plain one is
    // not drawn. The black cover uses 1 - A * A, so it is still 0.75 at half fade and gone at 1;
    // its depth of 20 puts it above the page.
    const float A = pInv->mfAlpha;
    const cVector3f& O = mvGuiSetOrigin;
    const cVector2f& V = mvGuiSetSize;

    // While fading, the processed view fades in over the plain one.
    if (mPicture.mpScreenGfx && A < 1)
        mpGuiSet->DrawGfx(mPicture.mpScreenGfx, O, V, cColor(1, 1));
    if (mPicture.mpScreenBlurGfx)
        mpGuiSet->DrawGfx(mPicture.mpScreenBlurGfx, O + cVector3f(0, 0, 0.2f), V, cColor(1, A));
    // The switch to and from the journal happens on black.
    if (pInv->mbOpenJournalOnExit || pInv->mbReturnFromJournal)
        mpGuiSet->DrawGfx(mpWhiteRectGfx, O + cVector3f(0, 0, 20), V, cColor(0, 1 - A * A));

    if (pInv->mpPickedItem && pInv->mpPickedItem->mpImage)
    {
        // The picture's upper left corner follows the pointer plus the stored offset. It is drawn
        // at no more than 0.8 alpha, so the slot beneath stays visible.
        const cVector2f vMouse = mpGuiSet->GetMousePos() + pInv->mvPickedItemOffset;
        mpGuiSet->DrawGfx(pInv->mpPickedItem->mpImage, cVector3f(vMouse.x, vMouse.y, 3.1f),
                          cVector2f(-1, -1), cColor(1, 0.8f * A));
    }

    if (pInv->mfMessageAlpha > 0 && !pInv->msMessageText.empty())
    {
        // The message's own fade is multiplied by the page's, so it vanishes with the page even
        // while its own alpha is still high.
        const float a = pInv->mfMessageAlpha * A;
        const cVector3f& C = mLayout.mvPopUpMessageCenter;
        if (mpFontDefault)
            mpGuiSet->DrawFont(pInv->msMessageText, mpFontDefault, C, mLayout.mvFontSize_Message,
                               cColor(1, a), eFontAlign_Center);
        // Modulative drawing multiplies what is behind: at full alpha the band keeps 0.2 of the
        // brightness, and at zero the factor is 1 and changes nothing.
        const float fGrey = 1 - 0.8f * a;
        // The band spans the whole view just behind the text, from 20 above the text's position,
        // and is 40 taller than the font: a height of 20 gives 60.
        mpGuiSet->DrawGfx(mpWhiteRectGfx, cVector3f(O.x, C.y - 20, C.z - 0.1f),
                          cVector2f(V.x, mLayout.mvFontSize_Message.y + 40),
                          cColor(fGrey, fGrey, fGrey, 1), eGuiMaterial_Modulative);
    }

    if (!pInv->msDescName.empty() && mpFontHeader)
        mpGuiSet->DrawFont(pInv->msDescName, mpFontHeader, mLayout.mvItemHeaderCenter,
                           mLayout.mvFontSize_Header, cColor(1, A), eFontAlign_Center);
    // Passes full alpha, because DrawDescTextRow applies the page's fade itself.
    if (!pInv->msDescText.empty())
        DrawDescTextRow(pInv->msDescText, cColor(1, 1));

    // The box is drawn with or without a text; the paddings move it without enlarging it.
    cGuiGfxElement* const* pCorners = mvFrameCorners[eKazInventoryFrame_Generic];
    const cVector2f c0 = ImageSize(pCorners[0]);
    const cVector3f& H = mLayout.mvItemHeaderCenter;
    const cVector3f& F = mLayout.mvItemTextFrameOffset;
    // Centred across on the header: at x 400 with a frame 400 wide, a 10 wide corner and no
    // padding or shift, the outer edge lies at 190 and the inside runs from 200 to 600.
    DrawFrame(pCorners, mvFrameBorders[eKazInventoryFrame_Generic],
              cVector3f(H.x - mLayout.mvItemTextFrameSize.x / 2 - c0.x -
                            mLayout.mvItemTextFrameHPadding.x + F.x,
                        H.y - c0.y - mLayout.mvItemTextFrameVPadding.y + F.y, H.z + F.z),
              mLayout.mvItemTextFrameSize);

    // The outgoing description fades at the same place as the current one, so both can be on
    // screen at once.
    if (pInv->mfPrevDescAlpha > 0)
    {
        // The name needs the page's fade multiplied in here, while the text below gets it in
        // DrawDescTextRow. With both alphas at 0.5, each is drawn at 0.25.
        if (!pInv->msPrevDescName.empty() && mpFontHeader)
            mpGuiSet->DrawFont(pInv->msPrevDescName, mpFontHeader, H, mLayout.mvFontSize_Header,
                               cColor(1, A * pInv->mfPrevDescAlpha), eFontAlign_Center);
        if (!pInv->msPrevDescText.empty())
            DrawDescTextRow(pInv->msPrevDescText, cColor(1, pInv->mfPrevDescAlpha));
    }

    // The hint handler must exist whenever the page is drawn; the effect handler and its flash are
    // optional.
    gpBase->mpHintHandler->DrawHintText(afFrameTime, mpGuiSet);
    if (gpBase->mpEffectHandler && gpBase->mpEffectHandler->GetSanityGainFlash())
        gpBase->mpEffectHandler->GetSanityGainFlash()->DrawFlash(mpGuiSet, afFrameTime);
}

//------------------------------------------------------------------
// The module's screen messages

void cKazInventory::OnDraw(float afFrameTime)
{
    // The inventory can exist without a page, in which case the draw and font calls do nothing.
    if (mpScreen)
        mpScreen->OnDraw(afFrameTime);
}

void cKazInventory::LoadFonts()
{
    // Passes itself as the module whose LoadFont the page uses.
    if (mpScreen)
        mpScreen->LoadFonts(this);
}

void cKazInventory::OnClearFonts()
{
    if (mpScreen)
        mpScreen->ClearFonts();
}
