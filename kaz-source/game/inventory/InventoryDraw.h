#pragma once
// The inventory's status widgets drawn: the health and sanity meters with their four pictures
// and pulsing glows, the tinderbox count, the oil gauge with its liquid level, moving surface
// and rising bubbles, the journal icon lit under the mouse, and the lines of the slot grid.
#include "gui/GuiTypes.h"
#include "inventory/InventorySlot.h"
#include "math/MathTypes.h"

namespace vyr
{
    class cGuiGfxElement;
    class iWidget;
} // namespace vyr

class cKazInventoryScreen;

class cKazInventoryDraw
{
public:
    explicit cKazInventoryDraw(cKazInventoryScreen* apScreen) : mpScreen(apScreen) {}

    // The meter index of a 0 to 100 value: 0 below 25, 1 below 50, 2 below 75, else 3.
    static int StatusToIndex(float afValue);

    // The meter, gauge and journal images, and the bubbles' first places about the oil centre.
    void LoadImages();
    void ResetSession() { mfOilTime = 0; }

    // Shows images[index] on the widget centred on the point; nothing when it already does.
    void StatusWidgetUpdate(vyr::iWidget* apWidget, int alIndex,
                            vyr::cGuiGfxElement* const* apImages, const vyr::cVector3f& avCenter);
    void StatusWidgetDraw(const vyr::cVector3f& avCenter, int alIndex,
                          vyr::cGuiGfxElement* const* apGlowImages);

#define KAZ_INVENTORY_HANDLER(Name)                                                                \
    bool Name(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);                          \
    KAZ_INVENTORY_GUI_TRAMPOLINE(cKazInventoryDraw, Name)
    KAZ_INVENTORY_HANDLER(HealthOnUpdate)
    KAZ_INVENTORY_HANDLER(HealthOnDraw)
    KAZ_INVENTORY_HANDLER(SanityOnUpdate)
    KAZ_INVENTORY_HANDLER(SanityOnDraw)
    KAZ_INVENTORY_HANDLER(TinderboxOnUpdate)
    KAZ_INVENTORY_HANDLER(TinderboxOnDraw)
    KAZ_INVENTORY_HANDLER(OilOnUpdate)
    KAZ_INVENTORY_HANDLER(OilOnDraw)
    KAZ_INVENTORY_HANDLER(JournalOnUpdate)
    KAZ_INVENTORY_HANDLER(JournalOnDraw)
    KAZ_INVENTORY_HANDLER(ItemSlotsOnDraw)
#undef KAZ_INVENTORY_HANDLER

    vyr::cGuiGfxElement* mpSanityGfx[4] = {};
    vyr::cGuiGfxElement* mpSanityGlowGfx[4] = {};
    vyr::cGuiGfxElement* mpHealthGfx[4] = {};
    vyr::cGuiGfxElement* mpHealthGlowGfx[4] = {};
    vyr::cGuiGfxElement* mpOilBgGfx = nullptr;
    vyr::cGuiGfxElement* mpOilFgGfx = nullptr;
    vyr::cGuiGfxElement* mpOilBubbleGfx[3] = {};
    vyr::cGuiGfxElement* mpOilLiquidGfx = nullptr;
    vyr::cGuiGfxElement* mpTinderboxGfx = nullptr;
    vyr::cGuiGfxElement* mpJournalGfx = nullptr;
    vyr::cGuiGfxElement* mpJournalMouseOverGfx = nullptr;
    float mvStatusAlphaMin[4] = {0.5f, 0.55f, 0.65f, 0.7f};
    float mvStatusAlphaFreq[4] = {1.5f, 1.4f, 1.2f, 1.0f};
    vyr::cVector3f mvOilBubblePos[3];
    float mvOilBubbleSpeed[3] = {40, 40, 40};
    float mfOilTime = 0;

private:
    cKazInventoryScreen* mpScreen;
};
