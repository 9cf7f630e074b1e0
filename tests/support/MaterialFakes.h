#pragma once
// What a material type test hands a type in place of the real renderer's parts: a program that
// records what is uploaded to it, a renderer whose frame state the test sets, and a renderable
// box with a material.
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "graphics/GpuProgram.h"
#include "graphics/Material.h"
#include "graphics/Renderable.h"
#include "graphics/Renderer.h"
#include "math/Frustum.h"

namespace vyrtest
{
    // Keeps every upload: the float, vec2 and matrix ones in order, and the last of each
    // variable id whatever its kind. Every call answers mbSucceed.
    class cRecordingProgram : public vyr::iGpuProgram
    {
    public:
        explicit cRecordingProgram(const vyr::tString& asName = "recording")
            : vyr::iGpuProgram(asName, vyr::eGpuProgramFormat_GLSL)
        {
        }

        bool Link() override { return true; }
        void Bind() override {}
        void UnBind() override {}
        bool CanAccessAPIMatrix() override { return false; }
        bool SetSamplerToUnit(const vyr::tString&, int) override { return mbSucceed; }
        int GetVariableId(const vyr::tString&) override { return -1; }
        bool GetVariableAsId(const vyr::tString&, int) override { return mbSucceed; }
        bool SetInt(int alId, int alX) override { return Store(alId, {float(alX)}); }
        bool SetFloat(int alId, float afX) override
        {
            mvFloats.push_back({alId, afX});
            return Store(alId, {afX});
        }
        bool SetVec2f(int alId, float afX, float afY) override
        {
            mvVec2.push_back({alId, afX, afY});
            return Store(alId, {afX, afY});
        }
        bool SetVec3f(int alId, float afX, float afY, float afZ) override
        {
            return Store(alId, {afX, afY, afZ});
        }
        bool SetVec4f(int alId, float afX, float afY, float afZ, float afW) override
        {
            return Store(alId, {afX, afY, afZ, afW});
        }
        bool SetMatrixf(int alId, const vyr::cMatrixf& a_mtx) override
        {
            mvMatrices.push_back({alId, a_mtx});
            return Store(alId, std::vector<float>(a_mtx.v, a_mtx.v + 16));
        }
        bool SetMatrixf(int, vyr::eGpuShaderMatrix, vyr::eGpuShaderMatrixOp) override
        {
            return mbSucceed;
        }

        // The last upload by id.
        bool Has(int alId) const { return mmapValues.count(alId) != 0; }
        const std::vector<float>& Get(int alId) const
        {
            static const std::vector<float> vNone;
            auto it = mmapValues.find(alId);
            return it == mmapValues.end() ? vNone : it->second;
        }
        std::set<int> Ids() const
        {
            std::set<int> setIds;
            for (const auto& entry : mmapValues)
                setIds.insert(entry.first);
            return setIds;
        }
        // Forgets the last uploads by id; the ordered lists stay.
        void Clear() { mmapValues.clear(); }

        struct cFloat
        {
            int mlId;
            float mfX;
        };
        struct cVec2
        {
            int mlId;
            float mfX, mfY;
        };
        struct cMatrix
        {
            int mlId;
            vyr::cMatrixf m_mtx;
        };
        bool mbSucceed = true;
        std::vector<cFloat> mvFloats;
        std::vector<cVec2> mvVec2;
        std::vector<cMatrix> mvMatrices;

    private:
        bool Store(int alId, std::vector<float> avValues)
        {
            mmapValues[alId] = std::move(avValues);
            return mbSucceed;
        }
        std::map<int, std::vector<float>> mmapValues;
    };

    // A renderer whose frame state the test sets.
    class cTestRenderer : public vyr::iRenderer
    {
    public:
        cTestRenderer() : vyr::iRenderer("Test", nullptr, nullptr) {}
        bool LoadData() override { return true; }
        void DestroyData() override {}
        void CopyToFrameBuffer() override {}
        void SetupRenderList() override {}
        void RenderObjects() override {}

        void SetFrustum(vyr::cFrustum* apFrustum) { mpCurrentFrustum = apFrustum; }
        void SetWorld(vyr::cWorld* apWorld) { mpCurrentWorld = apWorld; }
        void SetTargetSize(const vyr::cVector2l& avSize) { mvRenderTargetSize = avSize; }
        void SetLights(const vyr::tRendererLightVec& avLights)
        {
            mList.mvLights = avLights;
            mpCurrentRenderList = &mList;
        }
        void SetTempAlpha(float afX) { mfTempAlpha = afX; }

    private:
        vyr::cRenderList mList;
    };

    // A box of the given half size at a position, drawn with a material (none by default).
    class cTestRenderable : public vyr::iRenderable
    {
    public:
        explicit cTestRenderable(vyr::cMaterial* apMaterial = nullptr,
                                 const vyr::cVector3f& avPos = vyr::cVector3f(0),
                                 float afHalfSize = 0.1f)
            : vyr::iRenderable("object"), mpMaterial(apMaterial)
        {
            GetBoundingVolume()->SetLocalMinMax(vyr::cVector3f(-afHalfSize),
                                                vyr::cVector3f(afHalfSize));
            SetPosition(avPos);
        }

        vyr::tString GetEntityType() override { return "TestRenderable"; }
        vyr::cMaterial* GetMaterial() override { return mpMaterial; }
        vyr::iVertexBuffer* GetVertexBuffer() override { return nullptr; }
        vyr::cMatrixf* GetModelMatrix(vyr::cFrustum*) override { return nullptr; }
        int GetRenderType() override { return vyr::eRenderableType_SubMesh; }
        int GetMatrixUpdateCount() override { return GetTransformUpdateCount(); }

    private:
        vyr::cMaterial* mpMaterial;
    };
} // namespace vyrtest
