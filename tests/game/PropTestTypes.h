#pragma once
// A prop kind for the prop base tests, its loader (registered under the fixture entity type)
// and the booted game with the fixture prop map loaded.
#include "MapTestFixture.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "props/Prop.h"
#include "props/PropLoader.h"
#include "props/PropSaveData.h"
#include "resources/Resources.h"

namespace vyrtest
{
    class cFixtureProp_SaveData : public iKazProp_SaveData
    {
        VYR_SERIALIZE_CLASS(cFixtureProp_SaveData)
    };

    class cFixtureProp : public iKazProp
    {
    public:
        cFixtureProp(const vyr::tString& asName, int alID, cKazMap* apMap)
            : iKazProp(asName, alID, apMap, eKazPropType_Object)
        {
        }
        bool CanInteract(vyr::iPhysicsBody*) override { return false; }
        bool OnInteract(vyr::iPhysicsBody*, const vyr::cVector3f&) override { return false; }
        eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody*, const vyr::cVector3f&) override
        {
            return eKazFocusCrosshair_Default;
        }
        iKazEntity_SaveData* CreateSaveData() override { return new cFixtureProp_SaveData(); }
        void OnConnectionStateChange(iKazEntity*, int) override {}
        void OnResetProperties() override { ++mlResets; }
        void OnSetupAfterLoad(vyr::cWorld*) override { ++mlSetups; }
        void UpdatePropSpecific(float) override {}
        void OnStartMove() override { ++mlStartMoves; }
        void OnDamage(float afAmount, int) override { mvDamage.push_back(afAmount); }

        bool EffectsFading() const { return mbEffectsFading; }
        void SetAnimState(int alIndex, const vyr::tString& asCallback)
        {
            mlCurrentNonLoopAnimIndex = alIndex;
            msAnimCallback = asCallback;
        }

        int mlResets = 0;
        int mlSetups = 0;
        int mlStartMoves = 0;
        std::vector<float> mvDamage;
    };

    class cFixturePropLoader : public iKazPropLoader
    {
    public:
        cFixturePropLoader() : iKazPropLoader("PropFixture") {}

    protected:
        iKazProp* CreateProp(const vyr::tString& asName, int alID, cKazMap* apMap) override
        {
            return new cFixtureProp(asName, alID, apMap);
        }
        void LoadVariables(iKazProp*, vyr::cXmlElement*) override {}
        void LoadInstanceVariables(iKazProp*, vyr::cResourceVarsObject*) override {}
    };

    class PropTest : public MapTest
    {
    protected:
        // Boots, registers the fixture loader and loads the prop map (current, so its script
        // callbacks run).
        cKazMap* LoadPropMap()
        {
            BootGame();
            gpBase->mpEngine->GetResources()->AddEntityLoader(new cFixturePropLoader(), false);
            cKazMap* pMap = LoadMap("props_a.map");
            MakeCurrent(pMap);
            return pMap;
        }
        static cFixtureProp* Prop(cKazMap* apMap, const vyr::tString& asName)
        {
            return dynamic_cast<cFixtureProp*>(
                apMap->GetEntityByName(asName, eKazEntityType_Prop, -1));
        }
        // One logic step of the map followed by the physics step that applies its moves.
        static void Step(cKazMap* apMap, float afTimeStep);
        // Half a second into a move of 20 m, its loop sound playing: that sound.
        static vyr::cSoundEntity* StartLongMove(cKazMap* apMap, iKazProp* apProp);
    };
} // namespace vyrtest
