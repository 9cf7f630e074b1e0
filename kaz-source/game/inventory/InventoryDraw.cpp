/*
 * Loads the pictures of the inventory page and answers the update and draw messages of its
 * widgets. Update handlers swap the status picture where it depends on a player value, move the
 * oil bubbles and pass the hover texts to the inventory; draw handlers then add glows, counts,
 * liquid, grid lines and frames. LoadImages has to run first, since it fills the picture pointers
 * and the bubble state that the handlers read. Player values are read from the player on each
 * message and not kept here. The pictures, lines and counts drawn directly are scaled by the
 * inventory's mfAlpha, so they fade together with the page.
 */
#include "inventory/InventoryDraw.h"

#include <cmath>

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/WidgetImage.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryScreen.h"
#include "math/Math.h"
#include "player/Player.h"
#include "resources/Resources.h"

using namespace vyr;

namespace
{
    // File name suffixes in the order of StatusToIndex: index 0 loads the "25" picture and index 3
    // the "100" one. Reordering either side alone would show the wrong level.
    const char* const kLevels[4] = {"25", "50", "75", "100"};

    // Looks up an entry in the "Inventory" category, so callers pass only the entry name.
    tWString Tr(const tString& asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate("Inventory", asEntry);
    }

    // A missing picture counts as zero size, which lets the centring code run without its own null
    // check.
    cVector2f ImageSize(cGuiGfxElement* apGfx)
    {
        return apGfx ? apGfx->GetImageSize() : cVector2f(0, 0);
    }

    // Asks the game base each time instead of keeping a pointer that could go stale.
    cKazPlayer* Player()
    {
        return gpBase->mpPlayer;
    }
} // namespace

// The bounds belong to the higher level: 24.9 gives 0 while 25 gives 1. Values below zero land in
// 0 and values above 100 in 3, so the result always fits the four-picture arrays. It is also the
// digit at the end of the description entries, such as HealthDesc2.
int cKazInventoryDraw::StatusToIndex(float afValue)
{
    if (afValue < 25)
        return 0;
    if (afValue < 50)
        return 1;
    if (afValue < 75)
        return 2;
    return 3;
}

// Needs the screen's GUI and its layout, because the bubbles are placed from the oil centre.
void cKazInventoryDraw::LoadImages()
{
    cGui* pGui = mpScreen->GetGui();
    auto Load = [pGui](const tString& asName)
    { return pGui->CreateGfxImage("inventory/" + asName, eGuiMaterial_Alpha, cColor(1, 1)); };
    for (int i = 0; i < 4; ++i)
    {
        const tString sLevel = kLevels[i];
        mpSanityGfx[i] = Load("inventory_sanity_" + sLevel + ".tga");
        mpSanityGlowGfx[i] = Load("inventory_sanity_glow_" + sLevel + ".tga");
        mpHealthGfx[i] = Load("inventory_health_" + sLevel + ".tga");
        mpHealthGlowGfx[i] = Load("inventory_health_glow_" + sLevel + ".tga");
    }
    mpOilFgGfx = Load("inventory_oil_fg.tga");
    for (int j = 0; j < 3; ++j)
        mpOilBubbleGfx[j] = Load("inventory_oil_bubble_" + std::to_string(j + 1) + ".tga");
    mpOilLiquidGfx = Load("inventory_oil_liquid.tga");
    mpOilBgGfx = Load("inventory_oil_bg.tga");
    mpTinderboxGfx = Load("inventory_tinderboxes.tga");
    mpJournalGfx = Load("inventory_journal.tga");
    mpJournalMouseOverGfx = Load("inventory_journal_mouse_over.tga");

    // The bubbles start scattered up to 10 units around the gauge's centre, all at speed 40. These
    // values last only for the first rise; OilOnUpdate then draws new ones. The depth of 0.7 puts
    // them in front of the liquid at 0.6 and behind the foreground at 1.
    const cVector3f& vOil = mpScreen->Layout().mvOilCenter;
    for (int j = 0; j < 3; ++j)
    {
        mvOilBubbleSpeed[j] = 40;
        mvOilBubblePos[j] = vOil + cVector3f(0, 0, 0.7f) +
                            cMath::RandRectVector3f(cVector3f(-10, -10, 0), cVector3f(10, 10, 0));
    }
}

// The widget has to be an image widget, as the cast is unchecked. It is touched only when the
// level's picture changes. Position and size are then set anew from the new picture, so that
// pictures of different sizes stay centred on the same point.
void cKazInventoryDraw::StatusWidgetUpdate(iWidget* apWidget, int alIndex,
                                           cGuiGfxElement* const* apImages,
                                           const cVector3f& avCenter)
{
    cWidgetImage* pWidget = static_cast<cWidgetImage*>(apWidget);
    cGuiGfxElement* pImage = apImages[alIndex];
    if (pWidget->GetImage() == pImage)
        return;
    pWidget->SetImage(pImage);
    const cVector2f vSize = ImageSize(pImage);
    pWidget->SetPosition(cVector3f(avCenter.x - vSize.x / 2, avCenter.y - vSize.y / 2, avCenter.z));
    pWidget->SetSize(vSize);
}

void cKazInventoryDraw::StatusWidgetDraw(const cVector3f& avCenter, int alIndex,
                                         cGuiGfxElement* const* apGlowImages)
{
    const cKazInventory* pInv = mpScreen->GetInventory();
    const float a = mvStatusAlphaMin[alIndex];
    const float f = mvStatusAlphaFreq[alIndex];
    // The wave is centred on a and peaks at 1, so it runs from 2a - 1 to 1 before the page alpha
    // is applied. With a = 0.75 the glow swings between 0.5 and 1. Each level has its own a and
    // frequency, while the clock is the inventory's shared mfTime.
    const float fAlpha = ((1 - a) * std::cos(pInv->mfTime * f) + a) * pInv->mfAlpha;
    mpScreen->DrawElementAtCenter(avCenter + cVector3f(0, 0, 0.1f), apGlowImages[alIndex], fAlpha,
                                  cVector2f(-1, -1), false);
}

//------------------------------------------------------------------
// Health and sanity

bool cKazInventoryDraw::HealthOnUpdate(iWidget* apWidget, const cGuiMessageData&)
{
    // One index serves both the picture and the text, so the two can't disagree within a step.
    const int i = StatusToIndex(Player()->GetHealth());
    StatusWidgetUpdate(apWidget, i, mpHealthGfx, mpScreen->Layout().mvHealthCenter);
    mpScreen->GetInventory()->MouseOverWidgetUpdate(apWidget, Tr("Health"),
                                                    Tr("HealthDesc" + std::to_string(i)));
    return true;
}

bool cKazInventoryDraw::HealthOnDraw(iWidget* apWidget, const cGuiMessageData&)
{
    // The level is worked out again from the player, and the glow is placed on the layout centre
    // just as the update placed the picture.
    StatusWidgetDraw(mpScreen->Layout().mvHealthCenter, StatusToIndex(Player()->GetHealth()),
                     mpHealthGlowGfx);
    mpScreen->DrawFrameAroundWidget(eKazInventoryFrame_Health, apWidget,
                                    mpScreen->Layout().mHealthFrame);
    return true;
}

bool cKazInventoryDraw::SanityOnUpdate(iWidget* apWidget, const cGuiMessageData&)
{
    const int i = StatusToIndex(Player()->GetSanity());
    StatusWidgetUpdate(apWidget, i, mpSanityGfx, mpScreen->Layout().mvSanityCenter);
    mpScreen->GetInventory()->MouseOverWidgetUpdate(apWidget, Tr("Sanity"),
                                                    Tr("SanityDesc" + std::to_string(i)));
    return true;
}

bool cKazInventoryDraw::SanityOnDraw(iWidget* apWidget, const cGuiMessageData&)
{
    StatusWidgetDraw(mpScreen->Layout().mvSanityCenter, StatusToIndex(Player()->GetSanity()),
                     mpSanityGlowGfx);
    mpScreen->DrawFrameAroundWidget(eKazInventoryFrame_Sanity, apWidget,
                                    mpScreen->Layout().mSanityFrame);
    return true;
}

//------------------------------------------------------------------
// Tinderboxes and journal

bool cKazInventoryDraw::TinderboxOnUpdate(iWidget* apWidget, const cGuiMessageData&)
{
    mpScreen->GetInventory()->MouseOverWidgetUpdate(apWidget, Tr("Tinderboxes"),
                                                    Tr("TinderboxesDesc"));
    return true;
}

bool cKazInventoryDraw::TinderboxOnDraw(iWidget* apWidget, const cGuiMessageData&)
{
    const cKazInventoryLayout& layout = mpScreen->Layout();
    // The count stands under the icon, in the band the frame leaves below it, so that it never
    // covers the icon's picture.
    const float fBand = layout.mTinderboxesFrame.mvVPadding.y;
    // Offset from the widget's centre: half the height reaches the bottom edge, and half the spare
    // room of the band centres the text in it. With a height of 100, a band of 30 and a font of 20
    // this is 50 + 5 = 55, leaving 5 units above and below the text.
    const cVector3f vCount(0, apWidget->GetSize().y / 2 + (fBand - layout.mvFontSize_Label.y) / 2,
                           1);
    if (iFontData* pFont = mpScreen->GetFontDefault())
        mpScreen->GetGuiSet()->DrawFont(
            pFont, layout.mvTinderboxesCenter + vCount, layout.mvFontSize_Label,
            cColor(1, mpScreen->GetInventory()->mfAlpha), eFontAlign_Center,
            eGuiMaterial_FontNormal, L"x %d", Player()->GetTinderboxes());
    mpScreen->DrawFrameAroundWidget(eKazInventoryFrame_Generic, apWidget, layout.mTinderboxesFrame);
    return true;
}

bool cKazInventoryDraw::JournalOnUpdate(iWidget* apWidget, const cGuiMessageData&)
{
    mpScreen->GetInventory()->MouseOverWidgetUpdate(apWidget, Tr("Journal"), Tr("JournalDesc"));
    return true;
}

bool cKazInventoryDraw::JournalOnDraw(iWidget* apWidget, const cGuiMessageData&)
{
    cKazInventory* pInv = mpScreen->GetInventory();
    if (mpJournalMouseOverGfx)
    {
        const cVector2f vImage = ImageSize(mpJournalMouseOverGfx);
        const cVector2f& vWidget = apWidget->GetSize();
        // The hover picture's strength comes from the first widget fader, so mvWidgetFaders must
        // not be empty when this draws. At fader alpha 0 the picture is still submitted, but fully
        // transparent.
        mpScreen->GetGuiSet()->DrawGfx(
            mpJournalMouseOverGfx,
            apWidget->GetGlobalPosition() +
                cVector3f((vImage.x - vWidget.x) / 2, (vImage.y - vWidget.y) / 2, 0.5f),
            cVector2f(-1, -1), cColor(1, pInv->mvWidgetFaders[0].mfAlpha * pInv->mfAlpha));
    }
    mpScreen->DrawFrameAroundWidget(eKazInventoryFrame_Generic, apWidget,
                                    mpScreen->Layout().mJournalFrame);
    return true;
}

//------------------------------------------------------------------
// Oil gauge

bool cKazInventoryDraw::OilOnUpdate(iWidget* apWidget, const cGuiMessageData& aData)
{
    mpScreen->GetInventory()->MouseOverWidgetUpdate(apWidget, Tr("LampOil"), Tr("LampOilDesc"));
    const cVector2f& vSize = apWidget->GetSize();
    const cVector3f& G = apWidget->GetGlobalPosition();
    // Oil is treated as a percentage of the widget's height: 50 oil in a gauge 200 high fills 100
    // units. OilOnDraw uses the same formula for its clip.
    const float fFill = 0.01f * Player()->GetLampOil() * vSize.y;
    // An empty lamp holds the bubbles and the surface still.
    if (fFill < 0.0001f)
        return true;
    // The message carries the time step. The oil has its own clock, separate from mfTime, so the
    // early return above can stop it.
    const float fStep = aData.mfVal;
    mfOilTime += fStep;
    int lGone = 0;
    for (int j = 0; j < 3; ++j)
    {
        // Y grows downwards, so a rising bubble loses y. One that is more than 30 units above the
        // widget's top stops and waits for the others.
        if (mvOilBubblePos[j].y < G.y - 30)
            ++lGone;
        else
            mvOilBubblePos[j].y -= mvOilBubbleSpeed[j] * fStep;
    }
    // Bubbles restart only as a group, from the bottom edge at a random x. The new speed follows
    // the gauge's height: at 200 high it lies between 50 and 125 units per second.
    if (lGone == 3)
        for (int j = 0; j < 3; ++j)
        {
            mvOilBubbleSpeed[j] = cMath::RandRectf(0.5f, 1.25f) * vSize.y / 2;
            mvOilBubblePos[j].y = G.y + vSize.y;
            mvOilBubblePos[j].x = cMath::RandRectf(G.x, G.x + vSize.x);
        }
    return true;
}

bool cKazInventoryDraw::OilOnDraw(iWidget* apWidget, const cGuiMessageData&)
{
    cGuiSet* pSet = mpScreen->GetGuiSet();
    const float A = mpScreen->GetInventory()->mfAlpha;
    const cVector2f& vSize = apWidget->GetSize();
    const float w = vSize.x, h = vSize.y;
    const cVector3f& C = mpScreen->Layout().mvOilCenter;
    const cVector3f& G = apWidget->GetGlobalPosition();
    const float fFill = 0.01f * Player()->GetLampOil() * h;

    // What follows shows only inside the filled part of the gauge.
    cGuiClipRegion* pOldClip = pSet->GetCurrentClipRegion();
    // With no oil or no current clip region the liquid and bubbles are skipped, while the
    // foreground and frame below are still drawn.
    if (pOldClip && fFill > 0)
    {
        // The clip is anchored at the bottom: its top moves down by the empty part. For h = 200
        // and 25 oil, fFill is 50 and the clip starts 150 below the gauge's top. It is built from
        // the layout centre while the liquid follows the widget's position, so the widget has to
        // stay centred on mvOilCenter.
        pSet->SetCurrentClipRegion(pOldClip->CreateChild(
            cVector3f(C.x - w / 2, C.y - h / 2 + (h - fFill), C.z + 0.6f), cVector2f(w, fFill)));
        const float t = mfOilTime;
        // The liquid is drawn at twice the widget's size and starts half a size up and left, which
        // leaves room to drift. For w = 100 the first layer's left edge moves between G.x - 100
        // and G.x, so its right edge never falls short of G.x + 100. A sideways drift above half
        // the width would uncover an edge.
        const cVector3f B = G - cVector3f(w / 2, h / 2, 0);
        if (mpOilLiquidGfx)
        {
            pSet->DrawGfx(mpOilLiquidGfx,
                          cVector3f(B.x + std::sin(0.3f * t) * w * 0.5f,
                                    B.y + std::cos(0.2f * t) * h * 0.2f, G.z + 0.6f),
                          cVector2f(2 * w, 2 * h), cColor(1, 0.75f * A));
            // A second, fainter layer drifts at other speeds, so the two slide over each other and
            // the surface seems to move.
            pSet->DrawGfx(mpOilLiquidGfx,
                          cVector3f(B.x + std::cos(0.2f * t) * w * 0.3f,
                                    B.y + std::sin(0.15f * t) * h * 0.15f, G.z + 0.6f),
                          cVector2f(2 * w, 2 * h), cColor(1, 0.25f * A));
        }
        for (int j = 0; j < 3; ++j)
            if (mpOilBubbleGfx[j])
                pSet->DrawGfx(mpOilBubbleGfx[j], mvOilBubblePos[j], cVector2f(-1, -1),
                              cColor(1, A));
        // The old region has to come back before the foreground and frame are drawn, or they would
        // be cut to the oil level too.
        pSet->SetCurrentClipRegion(pOldClip);
    }
    mpScreen->DrawElementAtCenter(C + cVector3f(0, 0, 1), mpOilFgGfx, A, cVector2f(-1, -1), false);
    mpScreen->DrawFrameAroundWidget(eKazInventoryFrame_Generic, apWidget,
                                    mpScreen->Layout().mOilFrame);
    return true;
}

//------------------------------------------------------------------
// Slot grid and slots

bool cKazInventoryDraw::ItemSlotsOnDraw(iWidget* apWidget, const cGuiMessageData&)
{
    const cKazInventoryLayout& L = mpScreen->Layout();
    const float A = mpScreen->GetInventory()->mfAlpha;
    // Frame and grid have separate layout switches, so either can be shown without the other.
    if (L.mbSlotsDrawFrame)
        mpScreen->DrawFrameAroundWidget(eKazInventoryFrame_Generic, apWidget, L.mSlotsFrame);
    if (!L.mbSlotsDrawGrid)
        return true;
    const cVector2f& vSize = apWidget->GetSize();
    const cVector2f vCell(L.mvSlotsSeparation.x + L.mvSlotSize.x,
                          L.mvSlotsSeparation.y + L.mvSlotSize.y);
    // The grid starts at the frame's padded corner, not at the first slot, and the layout's grid
    // offset shifts it from there.
    const cVector3f vBase = L.mvSlotsStart -
                            cVector3f(L.mSlotsFrame.mvHPadding.x, L.mSlotsFrame.mvVPadding.x, 0) +
                            L.mSlotsFrame.mvOffset + L.mvSlotsGridOffset;
    cColor col = L.mSlotsGridColor;
    col.a *= A;
    cGuiSet* pSet = mpScreen->GetGuiSet();
    cGuiGfxElement* pWhite = mpScreen->GetWhiteRect();
    // Lines are drawn only between cells, hence the start at 1: 4 rows give 3 lines, and a single
    // row gives none. Each is as thick as the slot separation, so a separation of 0 leaves nothing
    // to see. The extension's x lengthens the line before the grid and its y after it.
    for (int r = 1; r < L.mlSlotsRows; ++r)
        pSet->DrawGfx(
            pWhite, cVector3f(vBase.x - L.mvSlotsGridHExtension.x, vBase.y + r * vCell.y, vBase.z),
            cVector2f(vSize.x + L.mvSlotsGridHExtension.x + L.mvSlotsGridHExtension.y,
                      L.mvSlotsSeparation.y),
            col);
    for (int c = 1; c < L.mlSlotsColumns; ++c)
        pSet->DrawGfx(
            pWhite, cVector3f(vBase.x + c * vCell.x, vBase.y - L.mvSlotsGridVExtension.x, vBase.z),
            cVector2f(L.mvSlotsSeparation.x,
                      vSize.y + L.mvSlotsGridVExtension.x + L.mvSlotsGridVExtension.y),
            col);
    return true;
}

// A slot that is empty, or whose item is being dragged or has no picture, draws nothing, not even
// a count.
bool cKazInventory_Slot::OnDraw(iWidget*, const cGuiMessageData&)
{
    cKazInventory_Item* pItem = GetItem();
    // The dragged item is drawn at the mouse instead.
    if (pItem == nullptr || pItem == mpInventory->mpPickedItem || pItem->mpImage == nullptr)
        return true;
    cKazInventoryScreen* pScreen = mpInventory->GetScreen();
    const cKazInventoryLayout& L = pScreen->Layout();
    cGuiSet* pSet = pScreen->GetGuiSet();
    const float A = mpInventory->mfAlpha;
    const cVector2f& vSize = mpWidget->GetSize();
    const cVector2f vImage = ImageSize(pItem->mpImage);
    const cVector3f vPos = mpWidget->GetGlobalPosition() +
                           cVector3f((vSize.x - vImage.x) / 2, (vSize.y - vImage.y) / 2, 0.1f);
    pSet->DrawGfx(pItem->mpImage, vPos, cVector2f(-1, -1), cColor(1, A));
    if (mfHighlightAlpha > 0)
    {
        // The cosine is first brought into 0 to 1, so the pulse stays between mfSlotPulsatingMin
        // and 1: with a minimum of 0.4 it is 0.7 halfway.
        const float p = (1 - L.mfSlotPulsatingMin) *
                            (std::cos(mpInventory->mfTime * L.mfSlotPulsatingFreq) * 0.5f + 0.5f) +
                        L.mfSlotPulsatingMin;
        const float g = p * mfHighlightAlpha * A;
        // The additive material brightens by colour, so the strength g goes into the colour
        // channels and alpha stays 1. Drawing twice doubles the added light.
        for (int i = 0; i < 2; ++i)
            pSet->DrawGfx(pItem->mpImage, vPos + cVector3f(0, 0, 0.1f), cVector2f(-1, -1),
                          cColor(g, g, g, 1), eGuiMaterial_Additive);
    }
    iKazItemType* pType = mpInventory->GetItemType(pItem->mType);
    // The item's type decides about the count, not the number, so a stackable item shows "x1" as
    // well. It is placed from the slot's top right corner.
    if (pType && pType->mbStackable && pScreen->GetFontDefault())
        pSet->DrawFont(pScreen->GetFontDefault(),
                       mpWidget->GetGlobalPosition() + cVector3f(vSize.x, 0, 0) +
                           L.mvItemCountOffset,
                       L.mvFontSize_ItemCount, cColor(1, A), eFontAlign_Center,
                       eGuiMaterial_FontNormal, L"x%d", pItem->mlCount);
    return true;
}
