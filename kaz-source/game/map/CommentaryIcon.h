#pragma once
// A small model in a level that plays a recorded developer commentary while commentary is
// switched on: focused it names the talker and the topic, used it starts or stops the
// recording, and while that plays a particle effect burns at it and one sub-mesh spins. No
// loader of this kind is registered at start-up; whoever places icons registers one.
#include <vector>

#include "map/Entity.h"
#include "resources/EntityLoader_Object.h"

namespace vyr
{
    class cBillboard;
    class cMeshEntity;
    class cParticleSystem;
    class iLight;
} // namespace vyr

class cKazCommentaryIcon_SaveData : public iKazEntity_SaveData
{
    VYR_SERIALIZE_CLASS(cKazCommentaryIcon_SaveData)

    // Through the world's entity loading, so the icon's file builds it again.
    iKazEntity* CreateEntity(cKazMap* apMap) override;

    vyr::tString msFileName;
    vyr::cMatrixf m_mtxOnLoadTransform = vyr::cMatrixf::Identity;
    vyr::cVector3f mvOnLoadScale = vyr::cVector3f(1, 1, 1);
    vyr::tString msTalker;
    vyr::tString msTopic;
    vyr::tString msSoundFile;
};

class cKazCommentaryIcon : public iKazEntity
{
    friend class cKazCommentaryIconLoader;

public:
    cKazCommentaryIcon(const vyr::tString& asName, int alID, cKazMap* apMap);
    // Frees the engine objects it took over from the loader.
    ~cKazCommentaryIcon() override;

    int GetBodyNum() override { return static_cast<int>(mvBodies.size()); }
    vyr::iPhysicsBody* GetBody(int alIdx) override;
    bool CanInteract(vyr::iPhysicsBody*) override { return true; }
    // Toggles the recording.
    bool OnInteract(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avPos) override;
    void GiveDamage(float, int) override {}
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody*, const vyr::cVector3f&) override
    {
        return eKazFocusCrosshair_Grab;
    }
    // The talker, a line break, then the topic in double quotes.
    vyr::tWString GetFocusText() override;
    vyr::iEntity3D* GetAttachEntity() override;
    vyr::cMeshEntity* GetMeshEntity() override { return mpMeshEntity; }

    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}
    void OnUpdate(float afTimeStep) override;
    void OnSetActive(bool abActive) override;

    virtual float OnInteractDebugDraw(vyr::cGuiSet* /*apSet*/, vyr::iFontData* /*apFont*/,
                                      float afY)
    {
        return afY;
    }
    virtual vyr::cMeshEntity* GetEffectMeshEntity() { return mpMeshEntity; }

    // Keeps the earlier values when the file cannot be read.
    void LoadCommentaryFile(const vyr::tString& asFile);
    // The talker, topic and recording from a commentary file's root.
    void ReadCommentary(const vyr::cXmlElement* apFile);
    void SetupAfterLoad(vyr::cWorld* apWorld);
    // Also called by the commentary effect when the recording ends or another replaces it.
    void SetPlayingSound(bool abPlaying);

    bool IsPlayingSound() const { return mbPlayingSound; }
    float GetSpinAngle() const { return mvSubMeshRotation.y; }

    vyr::tString msTalker;
    vyr::tString msTopic;
    vyr::tString msSoundFile;

private:
    bool mbPlayingSound;
    vyr::cVector3f mvSubMeshRotation;
    vyr::cMeshEntity* mpMeshEntity;
    std::vector<vyr::iLight*> mvLights;
    std::vector<vyr::cParticleSystem*> mvParticleSystems;
    std::vector<vyr::cBillboard*> mvBillboards;
    std::vector<vyr::iPhysicsBody*> mvBodies;
    std::vector<vyr::cMatrixf> mvSubMeshLocalMatrices;
    vyr::tString msRotateSubMesh;
    vyr::tString msFileName;
    vyr::cMatrixf m_mtxOnLoadTransform;
    vyr::cVector3f mvOnLoadScale;
};

class cKazCommentaryIconLoader : public vyr::cEntityLoader_Object
{
public:
    explicit cKazCommentaryIconLoader(const vyr::tString& asName);

protected:
    void BeforeLoad(vyr::cXmlElement* apRootElem, const vyr::cMatrixf& a_mtxTransform,
                    vyr::cWorld* apWorld, vyr::cResourceVarsObject* apInstanceVars) override;
    void AfterLoad(vyr::cXmlElement* apRootElem, const vyr::cMatrixf& a_mtxTransform,
                   vyr::cWorld* apWorld, vyr::cResourceVarsObject* apInstanceVars) override;

private:
    float mfDefaultMaxFocusDist;
};
