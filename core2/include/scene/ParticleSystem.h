#pragma once
// A particle system groups the emitters built from one particle system file (".ps"): an XML
// file whose root "ParticleSystem" holds one "ParticleEmitter" element per emitter.
// cParticleSystemData is the loaded file, shared through the particle manager;
// cParticleSystem is one placed instance, which owns one emitter per description and forwards
// updates, kills and visibility to them.
#include <vector>

#include "graphics/Color.h"
#include "math/MathTypes.h"
#include "resources/ResourceBase.h"
#include "scene/Entity3D.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cParticleManager;
    class cParticleSystem;
    class cResources;
    class cXmlElement;
    class iParticleEmitter;
    class iParticleEmitterData;

    typedef std::vector<iParticleEmitter*> tParticleEmitterVec;
    typedef std::vector<iParticleEmitterData*> tParticleEmitterDataVec;

    //------------------------------------------------------------------

    class cParticleSystemData : public iResourceBase
    {
    public:
        cParticleSystemData(const tString& asName, cResources* apResources, cGraphics* apGraphics);
        // Deletes the emitter descriptions.
        ~cParticleSystemData() override;

        // False when the file does not parse, its root is not "ParticleSystem" or it holds no
        // "ParticleEmitter".
        bool LoadFromFile(const tWString& asFullPath);
        bool LoadFromElement(cXmlElement* apElement);

        // Takes ownership.
        void AddEmitterData(iParticleEmitterData* apData);
        int GetEmitterDataNum() const { return static_cast<int>(mvEmitterData.size()); }
        iParticleEmitterData* GetEmitterData(int alIdx) const
        {
            return mvEmitterData[static_cast<size_t>(alIdx)];
        }

        // A new system with one emitter per description; null, with a warning, without any.
        cParticleSystem* Create(const tString& asName, const cVector3f& avSize);

        bool Reload() override { return false; }
        void Unload() override {}
        void Destroy() override {}

    private:
        cResources* mpResources;
        cGraphics* mpGraphics;
        tParticleEmitterDataVec mvEmitterData;
    };

    //------------------------------------------------------------------

    class cParticleSystem : public iEntity3D
    {
    public:
        // The data must outlive the system.
        cParticleSystem(const tString& asName, cParticleSystemData* apData, cResources* apResources,
                        cGraphics* apGraphics);
        // Deletes the emitters, then gives the data back to the manager that made the system.
        ~cParticleSystem() override;

        tString GetEntityType() override { return "ParticleSystem3D"; }
        // Skipped while inactive. The very first step runs each emitter's warm-up first.
        void UpdateLogic(float afTimeStep) override;

        // Appends the emitter (owned) and makes it a child entity.
        void AddEmitter(iParticleEmitter* apEmitter);
        int GetEmitterNum() const { return static_cast<int>(mvEmitters.size()); }
        // Null for an index out of range.
        iParticleEmitter* GetEmitter(int alIdx) const
        {
            if (alIdx < 0 || static_cast<size_t>(alIdx) >= mvEmitters.size())
                return nullptr;
            return mvEmitters[static_cast<size_t>(alIdx)];
        }

        // Emitters stop spawning and their particles die out.
        void Kill();
        // Emitters drop their particles at once.
        void KillInstantly();
        // Both are true for a system without emitters.
        bool IsDead();
        bool IsDying();

        void SetVisible(bool abVisible);
        bool IsVisible() const { return mbIsVisible; }

        bool GetRemoveWhenDead() const { return mbRemoveWhenDead; }
        void SetRemoveWhenDead(bool abX) { mbRemoveWhenDead = abX; }

        cParticleSystemData* GetData() const { return mpData; }
        cParticleManager* GetParticleManager() const { return mpParticleManager; }
        void SetParticleManager(cParticleManager* apManager) { mpParticleManager = apManager; }
        const tString& GetDataName() const { return msDataName; }
        void SetDataName(const tString& asName) { msDataName = asName; }
        const cVector3f& GetDataSize() const { return mvDataSize; }
        void SetDataSize(const cVector3f& avSize) { mvDataSize = avSize; }

        //------------------------------------------------------------------
        // Read by the emitters in every view, set by the entity loader and kept by saves.

        cColor mColor;
        bool mbFadeAtDistance;
        float mfMinFadeDistanceStart;
        float mfMinFadeDistanceEnd;
        float mfMaxFadeDistanceStart;
        float mfMaxFadeDistanceEnd;

    private:
        tParticleEmitterVec mvEmitters;
        cResources* mpResources;
        cGraphics* mpGraphics;
        cParticleManager* mpParticleManager;
        cParticleSystemData* mpData;

        bool mbRemoveWhenDead;
        bool mbIsVisible;
        tString msDataName;
        cVector3f mvDataSize;
        bool mbFirstUpdate;
    };
} // namespace vyr
