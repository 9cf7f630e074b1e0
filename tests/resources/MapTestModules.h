#pragma once
// The modules a map load works in, wired as the engine wires them but without a window: a
// headless graphics device (vertex buffers in client memory, textures without GL objects,
// materials read for their physics only), resources over a temp folder the test fills, the physics
// module over the kit, sound over OpenAL (its null output under test) and the scene that owns the
// worlds. Loaders that record what the map hands them stand in for the game's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeadlessGraphics.h"
#include "LogCapture.h"
#include "NullTexture.h"
#include "TestEngine.h"
#include "TestSupport.h"
#include "graphics/Graphics.h"
#include "impl/LowLevelPhysicsNewton.h"
#include "impl/PhysicsWorldNewton.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSoundOpenAL.h"
#include "physics/Physics.h"
#include "resources/MapDataLoader.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "scene/Scene.h"
#include "scene/World.h"
#include "sound/Sound.h"
#include "system/String.h"
#include "system/System.h"

namespace vyrtest
{
    // One call of an entity or area loader, with what it was handed.
    struct cLoadCall
    {
        std::string msLoader;
        std::string msName;
        int mlID = 0;
        bool mbActive = false;
        vyr::cVector3f mvScale;
        vyr::cMatrixf m_mtxTransform;
        std::string msFile;
        // The user variables the loader saw, "name=value" in name order.
        std::vector<std::string> mvVars;
    };

    inline std::vector<std::string> VarsOf(const vyr::cResourceVarsObject* apVars)
    {
        std::vector<std::string> vVars;
        if (apVars == nullptr)
            return vVars;
        for (const auto& entry : apVars->GetVarMap())
            vVars.push_back(entry.first + "=" + entry.second);
        return vVars;
    }

    // Records each call; makes nothing.
    class cRecordingEntityLoader : public vyr::iEntityLoader
    {
    public:
        cRecordingEntityLoader(const std::string& asType, std::vector<cLoadCall>* apCalls)
            : iEntityLoader(asType), mpCalls(apCalls)
        {
        }
        vyr::iEntity3D* Load(const vyr::tString& asName, int alID, bool abActive, vyr::cXmlElement*,
                             const vyr::cMatrixf& a_mtxTransform, const vyr::cVector3f& avScale,
                             vyr::cWorld*, const vyr::tString& asFileName, const vyr::tWString&,
                             vyr::cResourceVarsObject* apInstanceVars) override
        {
            mpCalls->push_back(cLoadCall{GetName(), asName, alID, abActive, avScale, a_mtxTransform,
                                         asFileName, VarsOf(apInstanceVars)});
            return nullptr;
        }

    private:
        std::vector<cLoadCall>* mpCalls;
    };

    class cRecordingAreaLoader : public vyr::iAreaLoader
    {
    public:
        cRecordingAreaLoader(const std::string& asType, std::vector<cLoadCall>* apCalls)
            : iAreaLoader(asType), mpCalls(apCalls)
        {
        }
        void Load(const vyr::tString& asName, int alID, bool abActive, const vyr::cVector3f& avSize,
                  const vyr::cMatrixf& a_mtxTransform, vyr::cWorld*) override
        {
            mpCalls->push_back(cLoadCall{GetName(), asName, alID, abActive, avSize, a_mtxTransform,
                                         "", VarsOf(this)});
        }

    private:
        std::vector<cLoadCall>* mpCalls;
    };

    // Textures that take any picture without a GL object, so that lights get their falloff.
    class cLoadableTexture : public cNullTexture
    {
    public:
        explicit cLoadableTexture(const vyr::tString& asName) : cNullTexture(asName) {}
        bool CreateFromBitmap(vyr::cBitmap*) override { return true; }
        bool CreateAnimFromBitmapVec(const std::vector<vyr::cBitmap*>&) override { return true; }
        bool CreateCubeFromBitmapVec(const std::vector<vyr::cBitmap*>&) override { return true; }
    };
    class cMapDevice : public vyrtools::cHeadlessGraphics
    {
    public:
        vyr::iTexture* CreateTexture(const vyr::tString& asName, vyr::eTextureType,
                                     vyr::eTextureUsage) override
        {
            return new cLoadableTexture(asName);
        }
    };

    // Kit-backed physics worlds that count how many are alive.
    class cCountedPhysicsWorld : public vyr::cPhysicsWorldNewton
    {
    public:
        explicit cCountedPhysicsWorld(int* apLive) : mpLive(apLive) { ++*mpLive; }
        ~cCountedPhysicsWorld() override { --*mpLive; }

    private:
        int* mpLive;
    };
    class cCountingLowLevelPhysics : public vyr::cLowLevelPhysicsNewton
    {
    public:
        vyr::iPhysicsWorld* CreateWorld() override { return new cCountedPhysicsWorld(&mlLive); }
        int mlLive = 0;
    };

    class MapModules : public cTestEngine
    {
    protected:
        // The devices are members here: the modules go before them.
        ~MapModules() override { Stop(); }

        void CreateMapModules()
        {
            cTestEngineSetup setup;
            setup.mSystem = eTestSystem::Null;
            setup.mGraphics = eTestGraphics::Device;
            setup.mpGraphicsDevice = &mDevice;
            setup.mPhysics = eTestPhysics::Device;
            setup.mpPhysicsDevice = &mLowLevelPhysics;
            setup.mSound = eTestSound::Device;
            setup.mpSoundDevice = &mLowLevelSound;
            setup.mbSoundThreading = false;
            setup.mbScene = true;
            setup.mbPhysicsMaterialsOnly = true;
            EXPECT_TRUE(Start(setup)) << Failure();
        }

        // Worlds first (their sound entities and bodies), then the modules they used.
        void DestroyMapModules() { Stop(); }

        // Writes the file into the temp folder; Index() makes the resources find it.
        std::string AddFile(const std::string& asName, const std::string& asData)
        {
            const std::string sPath = mDir.File(asName);
            EXPECT_TRUE(WriteFile(sPath, asData));
            return sPath;
        }
        void Index()
        {
            mpResources->ClearResourceDirs();
            mpResources->AddResourceDir(vyr::cString::To16Char(mDir.Path()), true);
        }

        // Registers recording loaders for the types; every call lands in mvCalls.
        void AddEntityLoaders(const std::vector<std::string>& avTypes, bool abRestore = false)
        {
            for (const std::string& sType : avTypes)
            {
                auto* pLoader = new cRecordingEntityLoader(sType, &mvCalls);
                pLoader->SetRestoreLoad(abRestore);
                mpResources->AddEntityLoader(pLoader, false);
            }
        }
        void AddAreaLoaders(const std::vector<std::string>& avTypes, bool abRestore = false)
        {
            for (const std::string& sType : avTypes)
            {
                auto* pLoader = new cRecordingAreaLoader(sType, &mvCalls);
                pLoader->SetRestoreLoad(abRestore);
                mpResources->AddAreaLoader(pLoader, false);
            }
        }

        std::vector<cLoadCall> CallsOf(const std::string& asLoader) const
        {
            std::vector<cLoadCall> vCalls;
            for (const cLoadCall& call : mvCalls)
                if (call.msLoader == asLoader)
                    vCalls.push_back(call);
            return vCalls;
        }

        TempDir mDir;
        std::vector<cLoadCall> mvCalls;
        cMapDevice mDevice;
        cCountingLowLevelPhysics mLowLevelPhysics;
        vyr::cLowLevelSoundOpenAL mLowLevelSound;
    };
} // namespace vyrtest
