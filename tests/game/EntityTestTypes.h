/*
 * Stands in for a real map entity and records what the engine does to it. cTestEntity answers
 * questions about bodies and interaction with nothing, and notes received states, activations,
 * updates and destruction in public fields. Its CreateSaveData() gives the save type whose
 * CreateEntity() makes a new cTestEntity with the saved name and ID and adds it to the map, so a
 * test can go through saving and loading.
 */
#pragma once
// A plain entity for the map and entity tests: no bodies, and hooks a test can watch.
#include <functional>
#include <vector>

#include "map/Entity.h"
#include "map/Map.h"

namespace vyrtest
{
    class cTestEntity_SaveData : public iKazEntity_SaveData
    {
    public:
        iKazEntity* CreateEntity(cKazMap* apMap) override;
    };

    class cTestEntity : public iKazEntity
    {
    public:
        cTestEntity(const vyr::tString& asName, int alID, cKazMap* apMap,
                    eKazEntityType aType = eKazEntityType_Prop)
            : iKazEntity(asName, alID, apMap, aType)
        {
        }
        ~cTestEntity() override
        {
            if (mpbDeleted)
                *mpbDeleted = true;
        }

        int GetBodyNum() override { return 0; }
        vyr::iPhysicsBody* GetBody(int) override { return nullptr; }
        bool CanInteract(vyr::iPhysicsBody*) override { return false; }
        bool OnInteract(vyr::iPhysicsBody*, const vyr::cVector3f&) override { return false; }
        void GiveDamage(float, int) override {}
        eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody*, const vyr::cVector3f&) override
        {
            return eKazFocusCrosshair_Default;
        }
        vyr::iEntity3D* GetAttachEntity() override { return nullptr; }
        iKazEntity_SaveData* CreateSaveData() override { return new cTestEntity_SaveData(); }
        void OnConnectionStateChange(iKazEntity* apSender, int alState) override
        {
            mvReceived.push_back(std::make_pair(apSender, alState));
        }
        void OnUpdate(float) override
        {
            // Counted before the hook runs, so the hook already sees the current update in
            // mlUpdates.
            ++mlUpdates;
            if (mOnUpdate)
                mOnUpdate();
        }
        void BeforeEntityDestruction() override { ++mlBeforeDestruction; }
        void OnSetActive(bool abActive) override { mvSetActive.push_back(abActive); }

        std::vector<std::pair<iKazEntity*, int>> mvReceived;
        std::vector<bool> mvSetActive;
        std::function<void()> mOnUpdate;
        int mlUpdates = 0;
        int mlBeforeDestruction = 0;
        // Points to a flag owned by the test, which has to outlive the entity because the
        // destructor writes to it.
        bool* mpbDeleted = nullptr;
    };

    // Defined down here because it needs the complete cTestEntity.
    inline iKazEntity* cTestEntity_SaveData::CreateEntity(cKazMap* apMap)
    {
        cTestEntity* pEntity = new cTestEntity(msName, mlID, apMap);
        apMap->AddEntity(pEntity);
        return pEntity;
    }
} // namespace vyrtest
