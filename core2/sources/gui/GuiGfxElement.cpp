#include "gui/GuiGfxElement.h"

#include "graphics/Color.h"
#include "graphics/FrameSubImage.h"
#include "graphics/FrameTexture.h"
#include "resources/ImageManager.h"

namespace vyr
{
    cGuiGfxElement::cGuiGfxElement(cGui* apGui)
        : mvImageSize(0, 0), mpGui(apGui), mvOffset(0, 0, 0), mvActiveSize(0, 0),
          mpMaterial(nullptr), mlTextureNum(0)
    {
        const cVector3f vCorners[4] = {cVector3f(0, 0, 0), cVector3f(1, 0, 0), cVector3f(1, 1, 0),
                                       cVector3f(0, 1, 0)};
        for (int i = 0; i < 4; ++i)
            mvVtx[i] = cVertex(vCorners[i], vCorners[i], cColor(1, 1));

        for (int i = 0; i < kMaxGuiTextures; ++i)
        {
            mvTextures[i] = nullptr;
            mvImages[i] = nullptr;
        }
    }

    cGuiGfxElement::~cGuiGfxElement()
    {
        // An atlas image goes back to the manager that packed it: its frame knows which one.
        for (int i = 0; i < mlTextureNum; ++i)
        {
            cFrameSubImage* pImage = mvImages[i];
            if (pImage == nullptr)
                continue;
            cFrameTexture* pFrame = pImage->GetFrameTexture();
            cImageManager* pManager = pFrame != nullptr ? pFrame->GetImageManager() : nullptr;
            if (pManager != nullptr)
                pManager->Destroy(pImage);
        }
    }

    void cGuiGfxElement::SetColor(const cColor& aColor)
    {
        for (int i = 0; i < 4; ++i)
            mvVtx[i].col = aColor;
    }

    void cGuiGfxElement::SetImage(cFrameSubImage* apImage, int alNum)
    {
        if (alNum < 0 || alNum >= kMaxGuiTextures)
            return;

        mvImages[alNum] = apImage;
        mvTextures[alNum] = apImage != nullptr ? apImage->GetTexture() : nullptr;
        if (apImage == nullptr)
            return;

        const tVertexVec& vImageVtx = apImage->GetVertexVec();
        if (vImageVtx.size() >= 4)
        {
            for (int i = 0; i < 4; ++i)
                mvVtx[i].tex = vImageVtx[i].tex;
        }

        if (alNum == 0)
        {
            cVector2l vSize = apImage->GetSize();
            mvImageSize = cVector2f(static_cast<float>(vSize.x), static_cast<float>(vSize.y));
        }
    }

    void cGuiGfxElement::AddImage(cFrameSubImage* apImage)
    {
        if (mlTextureNum >= kMaxGuiTextures)
            return;
        SetImage(apImage, mlTextureNum);
        mvActiveSize = mvImageSize;
        ++mlTextureNum;
    }

    cFrameSubImage* cGuiGfxElement::GetImage(int alNum) const
    {
        return alNum >= 0 && alNum < kMaxGuiTextures ? mvImages[alNum] : nullptr;
    }

    iTexture* cGuiGfxElement::GetTexture(int alNum) const
    {
        return alNum >= 0 && alNum < kMaxGuiTextures ? mvTextures[alNum] : nullptr;
    }
} // namespace vyr
