#include "core/StartNotice.h"

#include <algorithm>

#include "graphics/Color.h"
#include "graphics/FontData.h"
#include "graphics/GraphicsTypes.h"
#include "gui/GuiSet.h"

using namespace vyr;

namespace
{
    const float kFontSize = 17;
    const float kRowGap = 4;
    // A frame after a long load counts no more than this: the time is the time on screen.
    const float kMaxFrameTime = 0.1f;
} // namespace

cKazStartNotice::cKazStartNotice(cGuiSet* apSet, iFontData* apFont, const tWStringVec& avLines)
    : iUpdateable("KazStartNotice"), mpSet(apSet), mpFont(apFont), mvFontSize(kFontSize, kFontSize),
      mfShowTime(0), mfTimeLeft(0)
{
    size_t lChars = 0;
    for (const tWString& sLine : avLines)
    {
        lChars += sLine.size();
        if (mpFont)
            mpFont->GetWordWrapRows(kTextWidth, mvFontSize.y + 2, mvFontSize, sLine, &mvRows);
        else
            mvRows.push_back(sLine);
    }
    if (avLines.empty())
        return;
    // A word wider than the text (a long name) shrinks the font until every row fits.
    if (mpFont)
    {
        float fWidest = 0;
        for (const tWString& sRow : mvRows)
            fWidest = std::max(fWidest, mpFont->GetLength(mvFontSize, sRow.c_str()));
        if (fWidest > kTextWidth)
            mvFontSize = mvFontSize * (kTextWidth / fWidest);
    }
    mfShowTime = std::max(kMinShowTime, kNoticeTime + kReadTimePerChar * (float)lChars);
    mfTimeLeft = mfShowTime;
}

void cKazStartNotice::OnDraw(float afFrameTime)
{
    if (mfTimeLeft <= 0 || mpSet == nullptr || mpFont == nullptr)
        return;
    // The last second fades out.
    const float fAlpha = mfTimeLeft < 1 ? mfTimeLeft : 1;
    cVector3f vPos(400, 12, 10);
    for (const tWString& sRow : mvRows)
    {
        mpSet->DrawFont(sRow, mpFont, vPos, mvFontSize, cColor(1, 0.85f, 0.4f, fAlpha),
                        eFontAlign_Center, eGuiMaterial_FontNormal);
        vPos.y += mvFontSize.y + kRowGap;
    }
    mfTimeLeft -= std::min(std::max(afFrameTime, 0.0f), kMaxFrameTime);
}
