/*
 * Builds emitter definitions in memory and wraps the emitter class, so that a test can drive it
 * step by step and read back the vertices it wrote. A test passes attribute pairs to MakeData,
 * constructs cTestEmitter on the result, advances it with Step, and then reads the vertex buffer
 * through the Vertex helpers. MakeData gives the caller sole ownership while the emitter receives
 * a raw pointer, so the definition has to stay alive as long as the emitter uses it.
 */
#pragma once
// Emitters without GL: the counting device and the camera of SceneTestHelpers.h, definitions
// built from attribute lists and a test emitter that counts what the base asks of it.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

#include "SceneTestHelpers.h"
#include "graphics/Graphics.h"
#include "graphics/VertexBuffer.h"
#include "math/Math.h"
#include "resources/XmlDocument.h"
#include "scene/ParticleEmitter_UserData.h"

namespace vyrtest
{
    using namespace vyr;

    const float kPi = 3.14159265f;

    using vyrtest::BufferDevice;
    using vyrtest::CountingBuffer;
    using vyrtest::SetupCamera;

    typedef std::initializer_list<std::pair<const char*, const char*>> tAttributes;

    // A definition read from a "ParticleEmitter" element with these attributes.
    inline std::unique_ptr<cParticleEmitterData_UserData>
    MakeData(tAttributes aAttributes, cResources* apResources = nullptr,
             cGraphics* apGraphics = nullptr)
    {
        // A local element: it is gone when the function returns, so nothing may keep a pointer to
        // it after loading.
        cXmlElement element("ParticleEmitter", nullptr);
        for (const auto& attr : aAttributes)
            element.SetAttribute(attr.first, attr.second);
        auto pData =
            std::make_unique<cParticleEmitterData_UserData>("test", apResources, apGraphics);
        pData->LoadFromElement(&element);
        return pData;
    }

    // Counts spawns and motion steps and opens the pool operations to the tests.
    class cTestEmitter : public cParticleEmitter_UserData
    {
    public:
        // apData is dereferenced while the base arguments are built, so it must not be null.
        cTestEmitter(cParticleEmitterData_UserData* apData, cGraphics* apGraphics = nullptr)
            : cParticleEmitter_UserData("emitter", apData->GetMaterials(), cVector3f(1, 1, 1),
                                        apGraphics, nullptr, apData)
        {
        }

        using iParticleEmitter::CreateParticle;
        using iParticleEmitter::SwapRemove;

        // Simulates alSteps * afStep seconds in equal steps; a count of zero or less does nothing.
        void Step(int alSteps, float afStep)
        {
            for (int i = 0; i < alSteps; ++i)
                UpdateLogic(afStep);
        }

        int mlSpawns = 0;
        int mlMotionSteps = 0;

    protected:
        // Counts first, then forwards, so particles still get their real defaults. Virtual calls
        // made from the base constructor would not reach this override and so would not be
        // counted.
        void SetParticleDefaults(cParticle* apParticle) override
        {
            ++mlSpawns;
            cParticleEmitter_UserData::SetParticleDefaults(apParticle);
        }
        void UpdateMotion(float afTimeStep) override
        {
            ++mlMotionSteps;
            cParticleEmitter_UserData::UpdateMotion(afTimeStep);
        }
    };

    inline cVector3f VertexPos(iVertexBuffer* apVB, int alVtx)
    {
        // Positions take four floats per vertex, so vertex 2 starts at float 8; the fourth is left
        // out.
        const float* p = apVB->GetFloatArray(eVertexBufferElement_Position) + alVtx * 4;
        return cVector3f(p[0], p[1], p[2]);
    }

    inline cColor VertexColor(iVertexBuffer* apVB, int alVtx)
    {
        const float* p = apVB->GetFloatArray(eVertexBufferElement_Color0) + alVtx * 4;
        return cColor(p[0], p[1], p[2], p[3]);
    }

    inline cVector3f VertexUV(iVertexBuffer* apVB, int alVtx)
    {
        // Texture coordinates take three floats per vertex, unlike the four of positions and
        // colours.
        const float* p = apVB->GetFloatArray(eVertexBufferElement_Texture0) + alVtx * 3;
        return cVector3f(p[0], p[1], p[2]);
    }

    inline bool IsFinite(const cVector3f& avVec)
    {
        return std::isfinite(avVec.x) && std::isfinite(avVec.y) && std::isfinite(avVec.z);
    }
} // namespace vyrtest
