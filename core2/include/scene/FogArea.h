#pragma once
// A box of the level filled with fog of its own colour and density. It only holds settings
// and its box; the renderer draws it with its own geometry and fogs other objects through it.
#include "graphics/Color.h"
#include "graphics/Renderable.h"
#include "math/MathTypes.h"

namespace vyr
{
    class cResources;

    class cFogArea : public iRenderable
    {
    public:
        // The resources are not used.
        cFogArea(const tString& asName, cResources* apResources);
        ~cFogArea() override {}

        tString GetEntityType() override { return "cFogArea"; }

        cMaterial* GetMaterial() override { return nullptr; }
        iVertexBuffer* GetVertexBuffer() override { return nullptr; }
        // World matrix times the scale of the size, kept in one field: the same pointer on
        // every call.
        cMatrixf* GetModelMatrix(cFrustum* apFrustum) override;
        int GetRenderType() override { return eRenderableType_FogArea; }
        int GetMatrixUpdateCount() override { return GetTransformUpdateCount(); }

        // The box size; counts as a transform change.
        void SetSize(const cVector3f& avSize);
        const cVector3f& GetSize() const { return mvSize; }

        void SetColor(const cColor& aCol) { mColor = aCol; }
        const cColor& GetColor() const { return mColor; }
        void SetStart(float afX) { mfStart = afX; }
        float GetStart() const { return mfStart; }
        void SetEnd(float afX) { mfEnd = afX; }
        float GetEnd() const { return mfEnd; }
        void SetFalloffExp(float afX) { mfFalloffExp = afX; }
        float GetFalloffExp() const { return mfFalloffExp; }
        void SetShowBacksideWhenOutside(bool abX) { mbShowBacksideWhenOutside = abX; }
        bool GetShowBacksideWhenOutside() const { return mbShowBacksideWhenOutside; }
        void SetShowBacksideWhenInside(bool abX) { mbShowBacksideWhenInside = abX; }
        bool GetShowBacksideWhenInside() const { return mbShowBacksideWhenInside; }

    private:
        cColor mColor;
        cVector3f mvSize;
        float mfStart;
        float mfEnd;
        float mfFalloffExp;
        bool mbShowBacksideWhenOutside;
        bool mbShowBacksideWhenInside;
        cMatrixf m_mtxModel;
    };
} // namespace vyr
