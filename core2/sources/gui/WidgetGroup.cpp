#include "gui/WidgetGroup.h"

#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetLabel.h"

namespace vyr
{
    cWidgetGroup::cWidgetGroup(cGuiSet* apSet, cGuiSkin* apSkin)
        : iWidget(eWidgetType_Group, apSet, apSkin), mpLabel(nullptr), mpGfxBackground(nullptr),
          mfHeaderOffset(0), mbSplitUpperBorder(true)
    {
        for (int i = 0; i < 4; ++i)
            mvGfxBorders[i] = mvGfxCorners[i] = nullptr;
        LoadGraphics();
    }

    cWidgetGroup::~cWidgetGroup()
    {
        if (!mpSet->IsDestroyingSet() && mpLabel != nullptr)
            mpSet->DestroyWidget(mpLabel);
    }

    void cWidgetGroup::SetDefaultFontSize(const cVector2f& avSize)
    {
        mvDefaultFontSize = avSize;
        if (mpLabel != nullptr)
            mpLabel->SetDefaultFontSize(avSize);
    }

    void cWidgetGroup::OnLoadGraphics()
    {
        if (mpSkin == nullptr)
            return;
        mpGfxBackground = mpSkin->GetGfx(eGuiSkinGfx_GroupBackground);
        // The group lists its left border before its right one; the member keeps the
        // right, left, up, down order the frame drawing takes.
        mvGfxBorders[0] = mpSkin->GetGfx(eGuiSkinGfx_GroupBorderRight);
        mvGfxBorders[1] = mpSkin->GetGfx(eGuiSkinGfx_GroupBorderLeft);
        mvGfxBorders[2] = mpSkin->GetGfx(eGuiSkinGfx_GroupBorderUp);
        mvGfxBorders[3] = mpSkin->GetGfx(eGuiSkinGfx_GroupBorderDown);
        for (int i = 0; i < 4; ++i)
            mvGfxCorners[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_GroupCornerLU + i));
        mfHeaderOffset = mpSkin->GetAttribute(eGuiSkinAttribute_GroupHeaderOffset).x;
        mbSplitUpperBorder =
            mpSkin->GetAttribute(eGuiSkinAttribute_GroupHeaderOverUpperBorder).x == 0;
    }

    void cWidgetGroup::OnInit()
    {
        const float fFontHeight = mpDefaultFont != nullptr ? mvDefaultFontSize.y : 0;
        mpLabel = mpSet->CreateWidgetLabel(cVector3f(mfHeaderOffset, -0.5f * fFontHeight, 0.1f),
                                           cVector2f(0, 0), msText, this, "");
        mpLabel->SetTextAlign(eFontAlign_Left);
        mpLabel->SetAutogenerateSize(true);
        OnChangeText();
    }

    void cWidgetGroup::OnChangeText()
    {
        if (mpLabel != nullptr)
            mpLabel->SetText(msText);
    }

    void cWidgetGroup::OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        (void)afTimeStep;
        (void)apClipRegion;
        const cVector3f vGlobal = GetGlobalPosition();
        if (!mbSplitUpperBorder || mpLabel == nullptr)
        {
            DrawBordersAndCorners(mpGfxBackground, mvGfxBorders, mvGfxCorners, vGlobal, mvSize,
                                  false);
            return;
        }

        auto As = [](cGuiGfxElement* apGfx)
        { return apGfx != nullptr ? apGfx->GetActiveSize() : cVector2f(0, 0); };
        auto Img = [](cGuiGfxElement* apGfx)
        { return apGfx != nullptr ? apGfx->GetImageSize() : cVector2f(0, 0); };
        cGuiGfxElement* pRight = mvGfxBorders[0];
        cGuiGfxElement* pLeft = mvGfxBorders[1];
        cGuiGfxElement* pUp = mvGfxBorders[2];
        cGuiGfxElement* pDown = mvGfxBorders[3];
        cGuiGfxElement* pLU = mvGfxCorners[0];
        cGuiGfxElement* pRU = mvGfxCorners[1];
        cGuiGfxElement* pRD = mvGfxCorners[2];
        cGuiGfxElement* pLD = mvGfxCorners[3];
        const float fW = mvSize.x;
        const float fH = mvSize.y;
        const float fLx = mpLabel->GetLocalPosition().x;
        const float fLw = mpLabel->GetSize().x;
        const cColor white(1, 1);
        const cVector2f vImage(-1, -1);

        mpSet->SetDrawOffset(vGlobal);
        auto Piece = [&](cGuiGfxElement* apGfx, float afX, float afY, const cVector2f& avSize)
        { mpSet->DrawGfx(apGfx, cVector3f(afX, afY, 0), avSize, white); };
        Piece(mpGfxBackground, As(pLU).x, As(pLU).y,
              cVector2f(fW - As(pRD).x - As(pLU).x, fH - As(pRD).y - As(pLU).y));
        Piece(pRight, fW - As(pRight).x, As(pRU).y,
              cVector2f(Img(pRight).x, fH - As(pRD).y - As(pRU).y));
        Piece(pLeft, 0, As(pLU).y, cVector2f(Img(pLeft).x, fH - As(pLD).y - As(pLU).y));
        Piece(pUp, As(pLU).x, 0, cVector2f(fLx - 4, As(pUp).y));
        Piece(pUp, fLx + fLw + 4, 0, cVector2f(fW - fLx - fLw - As(pRU).x - 4, As(pUp).y));
        Piece(pDown, As(pLD).x, fH - As(pLD).y,
              cVector2f(fW - As(pRD).x - As(pLD).x, Img(pDown).y));
        Piece(pLU, 0, 0, vImage);
        Piece(pRU, fW - As(pRU).x, 0, vImage);
        Piece(pRD, fW - As(pRD).x, fH - As(pRD).y, vImage);
        Piece(pLD, 0, fH - As(pLD).y, vImage);
        mpSet->SetDrawOffset(cVector3f(0, 0, 0));
    }
} // namespace vyr
