#pragma once
// Every position, size, colour and switch of the inventory page, read from the "Inventory"
// section of the menu configuration. A missing key takes its default; a key whose text is not
// a value of its kind logs a warning and takes its default too.
#include "graphics/Color.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cConfigFile;
}

// What DrawFrameAroundWidget takes: frame size (-1 on an axis: the widget's), padding
// (left, right), padding (top, bottom) and a shift.
struct cKazInventoryFrameKeys
{
    vyr::cVector2f mvSize = vyr::cVector2f(-1, -1);
    vyr::cVector2f mvHPadding = vyr::cVector2f(0, 0);
    vyr::cVector2f mvVPadding = vyr::cVector2f(0, 0);
    vyr::cVector3f mvOffset = vyr::cVector3f(0, 0, 0);
};

class cKazInventoryLayout
{
public:
    // A null file gives every default.
    void Load(vyr::cConfigFile* apConfig);

    float mfFadeInTime = 10;
    float mfFadeOutTime = 10;
    vyr::tString msDefaultFont;
    vyr::tString msHeaderFont;

    vyr::cVector3f mvPopUpMessageCenter = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvJournalCenter = vyr::cVector3f(0, 0, 0);
    cKazInventoryFrameKeys mJournalFrame;

    vyr::tString msSlotImage;
    vyr::cVector2f mvSlotSize = vyr::cVector2f(-1, -1);
    vyr::cColor mSlotColor = vyr::cColor(1, 1, 1, 1);
    vyr::tString msSlotMouseOverImage;
    vyr::cColor mSlotMouseOverColor = vyr::cColor(1, 1, 1, 1);
    float mfSlotPulsatingMin = 1.25f;
    float mfSlotPulsatingFreq = 2;
    int mlSlotsRows = 3;
    int mlSlotsColumns = 6;
    vyr::cColor mSlotsGridColor = vyr::cColor(0.3f, 0.3f, 0.3f, 0.5f);
    vyr::cVector3f mvSlotsStart = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvSlotsSeparation = vyr::cVector3f(0, 0, 0);
    cKazInventoryFrameKeys mSlotsFrame;
    bool mbSlotsDrawGrid = true;
    bool mbSlotsDrawFrame = true;
    vyr::cVector2f mvSlotsGridHExtension = vyr::cVector2f(0, 0);
    vyr::cVector2f mvSlotsGridVExtension = vyr::cVector2f(0, 0);
    vyr::cVector3f mvSlotsGridOffset = vyr::cVector3f(0, 0, 0);

    vyr::cVector3f mvHealthCenter = vyr::cVector3f(0, 0, 0);
    cKazInventoryFrameKeys mHealthFrame;
    vyr::cVector3f mvSanityCenter = vyr::cVector3f(0, 0, 0);
    cKazInventoryFrameKeys mSanityFrame;
    vyr::cVector3f mvTinderboxesCenter = vyr::cVector3f(0, 0, 0);
    cKazInventoryFrameKeys mTinderboxesFrame;
    vyr::cVector3f mvOilCenter = vyr::cVector3f(0, 0, 0);
    cKazInventoryFrameKeys mOilFrame;

    vyr::cVector3f mvItemHeaderCenter = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvItemDescCenter = vyr::cVector3f(0, 0, 0);
    vyr::cVector2f mvItemTextFrameSize = vyr::cVector2f(-1, -1);
    vyr::cVector2f mvItemTextFrameHPadding = vyr::cVector2f(0, 0);
    vyr::cVector2f mvItemTextFrameVPadding = vyr::cVector2f(0, 0);
    vyr::cVector3f mvItemTextFrameOffset = vyr::cVector3f(0, 0, 0);
    float mfItemDescTextWidth = 400;
    vyr::cVector3f mvItemCountOffset = vyr::cVector3f(0, 0, 0);
    vyr::cVector2f mvFontSize_ItemCount = vyr::cVector2f(0, 0);
    vyr::cVector2f mvFontSize_Label = vyr::cVector2f(0, 0);
    vyr::cVector2f mvFontSize_Header = vyr::cVector2f(0, 0);
    vyr::cVector2f mvFontSize_Description = vyr::cVector2f(0, 0);
    vyr::cVector2f mvFontSize_Message = vyr::cVector2f(0, 0);

    // A grid larger than this on either axis is cut down to it, with a warning: each cell is
    // a widget, and a mistyped number must not make millions of them.
    static constexpr int kMaxSlotsPerAxis = 32;
};
