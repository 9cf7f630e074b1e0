#pragma once
// Places a GUI set in a world as a renderable: a position, a box volume of the set's 3D size
// and a model matrix, so containers and renderers cull it like any other object. It has no
// material and no vertex buffer of its own.
#include "graphics/Renderable.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGuiSet;

    class cGuiSetEntity : public iRenderable
    {
    public:
        // The set is not owned and may be null.
        cGuiSetEntity(const tString& asName, cGuiSet* apSet);
        ~cGuiSetEntity() override;

        tString GetEntityType() override { return "GuiSetEntity"; }

        cMaterial* GetMaterial() override { return nullptr; }
        iVertexBuffer* GetVertexBuffer() override { return nullptr; }

        // The entity's world matrix; the frustum is not used.
        cMatrixf* GetModelMatrix(cFrustum* apFrustum) override;
        int GetRenderType() override { return eRenderableType_GuiSetEntity; }
        int GetMatrixUpdateCount() override { return GetTransformUpdateCount(); }

        // Takes the volume size from the set again.
        void SetGuiSet(cGuiSet* apSet);
        cGuiSet* GetGuiSet() const { return mpGuiSet; }

    private:
        void SizeVolumeFromSet();

        cGuiSet* mpGuiSet;
        cMatrixf m_mtxTemp;
    };
} // namespace vyr
