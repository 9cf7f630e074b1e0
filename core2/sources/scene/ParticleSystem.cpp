/*
 * Loads the emitter data of a particle effect from XML and builds running systems from it. The
 * data object reads its elements into a list it owns, and Create makes one emitter per entry, in
 * list order, and ties them to a new system. That system owns its emitters, steps them in
 * UpdateLogic and passes kill and visibility calls on to them. UpdateLogic pairs emitter and data
 * by index for the warm-up, so the order set by Create must hold. On destruction the system
 * deletes its emitters and then hands the data back to the particle manager, if it has one.
 */
#include "scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "resources/LowLevelResources.h"
#include "resources/ParticleManager.h"
#include "resources/Resources.h"
#include "resources/XmlDocument.h"
#include "scene/ParticleEmitter.h"
#include "scene/ParticleEmitter_UserData.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"
#include "system/XmlFile.h"

namespace vyr
{
    namespace
    {
        // Warm-up comes from the file: never more steps than this, so a huge time cannot
        // hang the first update.
        const int kMaxWarmUpSteps = 100000;
        // Nor more particle updates than this in all: an emitter that never stops updating
        // (one without respawn) with a full pool would otherwise take minutes.
        const int64_t kMaxWarmUpWork = 1000000;

        // Far above any effect, far below what a file of copied emitters could ask for.
        const int kMaxEmitters = 256;
        // 262144, compared with the sum of all emitter pools of one file, not with a single pool.
        const int kMaxSystemParticles = 4 * 65536;
    } // namespace

    //------------------------------------------------------------------
    // Data

    cParticleSystemData::cParticleSystemData(const tString& asName, cResources* apResources,
                                             cGraphics* apGraphics)
        : iResourceBase(asName, tWString(), 0), mpResources(apResources), mpGraphics(apGraphics)
    {
    }

    cParticleSystemData::~cParticleSystemData()
    {
        STLDeleteAll(mvEmitterData);
    }

    // The path is stored before any check, so it is set even when the load fails. True means the
    // document could be read and gave at least one emitter.
    bool cParticleSystemData::LoadFromFile(const tWString& asFullPath)
    {
        msFullPath = asFullPath;
        if (mpResources == nullptr || mpResources->GetLowLevel() == nullptr)
            return false;

        // Depth is tested on the file before a document is created, so a refused file never
        // reaches CreateFromFile.
        if (!cXmlFile::NestsWithin(asFullPath))
        {
            Error("Particle system file '%s': its elements nest too deeply\n",
                  cString::To8Char(asFullPath).c_str());
            return false;
        }
        iXmlDocument* pDoc = mpResources->GetLowLevel()->CreateXmlDocument("");
        if (pDoc == nullptr)
            return false;
        bool bOk = pDoc->CreateFromFile(asFullPath);
        if (bOk)
            bOk = LoadFromElement(pDoc);
        // Deleted on success and on failure alike; nothing read from the document may be used
        // after this point.
        delete pDoc;
        return bOk;
    }

    // Returns true once at least one emitter has been added, so a file cut short by one of the
    // limits still counts as loaded. Emitters are appended to those already in the list.
    bool cParticleSystemData::LoadFromElement(cXmlElement* apElement)
    {
        if (apElement == nullptr || apElement->GetValue() != "ParticleSystem")
            return false;

        bool bLoaded = false;
        int64_t lParticles = 0;
        cXmlNodeListIterator it = apElement->GetChildIterator();
        while (it.HasNext())
        {
            cXmlElement* pChild = it.Next()->ToElement();
            // Nodes that are not elements, and elements with another name, are passed over without
            // failing the load.
            if (pChild == nullptr || pChild->GetValue() != "ParticleEmitter")
                continue;
            if (static_cast<int>(mvEmitterData.size()) >= kMaxEmitters)
            {
                Warning("Particle system '%s' has more than %d emitters; the rest are skipped\n",
                        msName.c_str(), kMaxEmitters);
                break;
            }
            cParticleEmitterData_UserData* pData =
                new cParticleEmitterData_UserData("", mpResources, mpGraphics);
            pData->LoadFromElement(pChild);
            // Every system made from the data allocates all pools at once.
            lParticles += pData->mlMaxParticleNum;
            // The sum is tested before the emitter is added. Four emitters of 65536 particles
            // reach exactly 262144 and pass; a fifth with a single particle is refused and ends
            // the loop.
            if (lParticles > kMaxSystemParticles)
            {
                Warning("Particle system '%s' asks for more than %d particles in all; emitter "
                        "'%s' and the rest are skipped\n",
                        msName.c_str(), kMaxSystemParticles, pData->GetName().c_str());
                // Not in the list yet, so the destructor would not free it.
                delete pData;
                break;
            }
            AddEmitterData(pData);
            bLoaded = true;
        }
        return bLoaded;
    }

    void cParticleSystemData::AddEmitterData(iParticleEmitterData* apData)
    {
        if (apData != nullptr)
            mvEmitterData.push_back(apData);
    }

    // The new system keeps a pointer to this data and reads it again on its first update. Without
    // emitters nothing is allocated and the result is null.
    cParticleSystem* cParticleSystemData::Create(const tString& asName, const cVector3f& avSize)
    {
        if (mvEmitterData.empty())
        {
            Warning("Particle system '%s' has no emitters.\n", msName.c_str());
            return nullptr;
        }

        cParticleSystem* pSystem = new cParticleSystem(asName, this, mpResources, mpGraphics);
        // Walking the list in order gives emitter i the data entry i, which the warm-up in
        // UpdateLogic depends on.
        for (iParticleEmitterData* pData : mvEmitterData)
        {
            iParticleEmitter* pEmitter = pData->Create(asName, avSize);
            pSystem->AddEmitter(pEmitter);
            pEmitter->SetParticleSystem(pSystem);
        }
        return pSystem;
    }

    //------------------------------------------------------------------
    // System

    cParticleSystem::cParticleSystem(const tString& asName, cParticleSystemData* apData,
                                     cResources* apResources, cGraphics* apGraphics)
        : iEntity3D(asName), mColor(1, 1, 1, 1), mbFadeAtDistance(false), mfMinFadeDistanceStart(2),
          mfMinFadeDistanceEnd(1), mfMaxFadeDistanceStart(100), mfMaxFadeDistanceEnd(110),
          mpResources(apResources), mpGraphics(apGraphics), mpParticleManager(nullptr),
          mpData(apData), mbRemoveWhenDead(true), mbIsVisible(true), mvDataSize(0, 0, 0),
          mbFirstUpdate(true)
    {
    }

    // Emitters go before the data they were made from is handed back. Without a manager the data
    // is left as it is.
    cParticleSystem::~cParticleSystem()
    {
        STLDeleteAll(mvEmitters);
        if (mpParticleManager != nullptr && mpData != nullptr)
            mpParticleManager->Destroy(mpData);
    }

    // An inactive system returns before the first-update flag is cleared, so its warm-up waits for
    // the first update in which it is active.
    void cParticleSystem::UpdateLogic(float afTimeStep)
    {
        if (!IsActive())
            return;

        for (size_t i = 0; i < mvEmitters.size(); ++i)
        {
            iParticleEmitter* pEmitter = mvEmitters[i];
            // Set on the first update only. The index test is needed because AddEmitter can append
            // emitters that have no matching data entry.
            iParticleEmitterData* pData = mbFirstUpdate && mpData != nullptr &&
                                                  static_cast<int>(i) < mpData->GetEmitterDataNum()
                                              ? mpData->GetEmitterData(static_cast<int>(i))
                                              : nullptr;

            if (pData != nullptr && pData->GetWarmUpTime() > 0)
            {
                // A rate of 0 or less (or not a number) would make one endless step.
                const float fRate = pData->GetWarmUpStepsPerSec();
                if (fRate > 0 && std::isfinite(fRate))
                {
                    // Warm-up runs in fixed steps: a rate of 4 gives steps of 0.25 s, so a warm-up
                    // of 1 s takes four. The last step is not shortened, so 0.3 s takes two steps
                    // and simulates 0.5 s.
                    const float fStep = 1.0f / fRate;
                    // Shares the work limit out over the pool: 1000 particles allow 1000000 / 1000
                    // = 1000 steps, one particle is held to 100000 by the step limit, and a pool
                    // above the work limit still gets one step. The lower bound of 1 on the pool
                    // avoids a division by zero.
                    const int64_t lPool = std::max<int64_t>(1, pEmitter->GetPoolSize());
                    const int lMaxSteps = static_cast<int>(std::min<int64_t>(
                        kMaxWarmUpSteps, std::max<int64_t>(1, kMaxWarmUpWork / lPool)));
                    float fTimeLeft = pData->GetWarmUpTime();
                    int lSteps = 0;
                    while (fTimeLeft > 0)
                    {
                        if (lSteps >= lMaxSteps)
                        {
                            Warning("Particle system '%s': warm-up cut after %d steps\n",
                                    msName.c_str(), lMaxSteps);
                            break;
                        }
                        pEmitter->UpdateLogic(fStep);
                        ++lSteps;
                        // An infinite time left stays infinite after the subtraction, so it ends
                        // at the next test as well.
                        const float fNext = fTimeLeft - fStep;
                        // A step too small to count the time down would never end.
                        if (!(fNext < fTimeLeft))
                            break;
                        fTimeLeft = fNext;
                    }
                }
            }

            // The normal step follows the warm-up in the same call, so the first update does both.
            pEmitter->UpdateLogic(afTimeStep);
        }
        // Cleared after the loop, so that all emitters get their warm-up in the same update.
        mbFirstUpdate = false;
    }

    // The system takes ownership and deletes the emitter in its destructor. Null is ignored.
    void cParticleSystem::AddEmitter(iParticleEmitter* apEmitter)
    {
        if (apEmitter == nullptr)
            return;
        mvEmitters.push_back(apEmitter);
        AddChild(apEmitter);
    }

    void cParticleSystem::Kill()
    {
        for (iParticleEmitter* pEmitter : mvEmitters)
            pEmitter->Kill();
    }

    void cParticleSystem::KillInstantly()
    {
        for (iParticleEmitter* pEmitter : mvEmitters)
            pEmitter->KillInstantly();
    }

    // True only when no emitter is still alive; a system without emitters therefore counts as
    // dead. IsDying follows the same pattern.
    bool cParticleSystem::IsDead()
    {
        for (iParticleEmitter* pEmitter : mvEmitters)
        {
            if (!pEmitter->IsDead())
                return false;
        }
        return true;
    }

    bool cParticleSystem::IsDying()
    {
        for (iParticleEmitter* pEmitter : mvEmitters)
        {
            if (!pEmitter->IsDying())
                return false;
        }
        return true;
    }

    // Emitters are told on a change only, so a call with the present state leaves an emitter's own
    // setting alone.
    void cParticleSystem::SetVisible(bool abVisible)
    {
        if (mbIsVisible == abVisible)
            return;
        mbIsVisible = abVisible;
        for (iParticleEmitter* pEmitter : mvEmitters)
            pEmitter->SetVisible(abVisible);
    }
} // namespace vyr
