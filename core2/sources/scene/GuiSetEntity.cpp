/*
 * Places a GUI set in the world as a renderable, whose volume takes the set's 3D size at
 * construction and again on SetGuiSet.
 */
#include "scene/GuiSetEntity.h"

#include "gui/GuiSet.h"

namespace vyr
{
    cGuiSetEntity::cGuiSetEntity(const tString& asName, cGuiSet* apSet)
        : iRenderable(asName), mpGuiSet(apSet), m_mtxTemp(cMatrixf::Identity)
    {
        SizeVolumeFromSet();
    }

    cGuiSetEntity::~cGuiSetEntity() {}

    cMatrixf* cGuiSetEntity::GetModelMatrix(cFrustum* apFrustum)
    {
        (void)apFrustum;
        m_mtxTemp = GetWorldMatrix();
        return &m_mtxTemp;
    }

    void cGuiSetEntity::SetGuiSet(cGuiSet* apSet)
    {
        mpGuiSet = apSet;
        SizeVolumeFromSet();
    }

    void cGuiSetEntity::SizeVolumeFromSet()
    {
        // Without a set the volume keeps the size it had.
        if (mpGuiSet != nullptr)
            mBoundingVolume.SetSize(mpGuiSet->Get3DSize());
    }
} // namespace vyr
