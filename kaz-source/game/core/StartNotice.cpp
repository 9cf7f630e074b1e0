#include "core/StartNotice.h"

#include "graphics/Color.h"
#include "graphics/GraphicsTypes.h"
#include "gui/GuiSet.h"
#include "math/MathTypes.h"

using namespace vyr;

cKazStartNotice::cKazStartNotice(cGuiSet* apSet, iFontData* apFont, const tWStringVec& avLines)
    : iUpdateable("KazStartNotice"), mpSet(apSet), mpFont(apFont), mvLines(avLines),
      mfTimeLeft(avLines.empty() ? 0 : kShowTime)
{
}

void cKazStartNotice::Update(float afTimeStep)
{
    if (mfTimeLeft > 0)
        mfTimeLeft -= afTimeStep;
}

void cKazStartNotice::OnDraw(float)
{
    if (mfTimeLeft <= 0 || mpSet == nullptr || mpFont == nullptr)
        return;
    // The last second fades out.
    const float fAlpha = mfTimeLeft < 1 ? mfTimeLeft : 1;
    const cVector2f vFontSize(17, 17);
    cVector3f vPos(400, 12, 10);
    for (const tWString& sLine : mvLines)
    {
        mpSet->DrawFont(sLine, mpFont, vPos, vFontSize, cColor(1, 0.85f, 0.4f, fAlpha),
                        eFontAlign_Center, eGuiMaterial_FontNormal);
        vPos.y += vFontSize.y + 4;
    }
}
