#pragma once
// The drawable half of a particle system. An emitter owns a fixed pool of particles, hands out
// and takes back pool entries, and draws every alive particle as one quad of a single vertex
// buffer that it rewrites for each viewport. How particles start and move is up to the
// subclass (SetParticleDefaults, UpdateMotion). iParticleEmitterData is the definition an
// emitter is made from: it owns the materials and creates the emitters.
#include <vector>

#include "graphics/Color.h"
#include "graphics/Renderable.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cMaterial;
    class cParticleSystem;
    class cResources;
    class cWorld;
    class iVertexBuffer;

    // The numbers are those the particle file's words are stored as.
    enum ePEDrawType
    {
        ePEDrawType_Point = 1,
        ePEDrawType_Line = 2,
        ePEDrawType_Axis = 3,
        ePEDrawType_LastEnum = 4
    };

    enum ePECoordSystem
    {
        ePECoordSystem_World = 0,
        ePECoordSystem_Local = 1,
        ePECoordSystem_LastEnum = 2
    };

    enum ePEType
    {
        ePEType_Normal = 0,
        ePEType_Beam = 1,
        ePEType_LastEnum = 2
    };

    // One pool entry. Everything is set when the particle is spawned.
    class cParticle
    {
    public:
        cVector3f mvPos;
        cVector3f mvLastPos;
        cVector3f mvLastCollidePos;
        cVector3f mvAcc;
        cVector3f mvVel;
        float mfSpeedMul = 1;
        float mfMaxSpeed = 0;

        cColor mStartColor;
        cColor mColor;
        cVector2f mvStartSize;
        cVector2f mvSize;

        float mfStartLife = 0;
        float mfLife = 0;
        float mfMiddleSizeBegin = 0;
        float mfMiddleSizeEnd = 0;
        float mfMiddleColorBegin = 0;
        float mfMiddleColorEnd = 0;

        int mlSubDivNum = 0;

        float mfBounceAmount = 0;
        int mlCollisionsLeft = 0;

        float mfSpin = 0;
        float mfSpinVel = 0;
        float mfSpinFactor = 0;
        cVector3f mvRevolutionVel;
    };

    typedef std::vector<cParticle*> tParticleVec;

    // Texture coordinates (u, v, 0) of one tile, in quad corner order: 0 right-bottom,
    // 1 left-bottom, 2 left-top, 3 right-top.
    class cPESubDivision
    {
    public:
        cVector3f mvUV[4];
    };

    typedef std::vector<cPESubDivision> tPESubDivisionVec;
    typedef std::vector<cMaterial*> tParticleMaterialVec;

    //------------------------------------------------------------------

    class iParticleEmitter : public iRenderable
    {
    public:
        // The material list stays with the definition. The size has no effect.
        iParticleEmitter(const tString& asName, tParticleMaterialVec* apMaterials,
                         unsigned int alMaxParticles, const cVector3f& avSize,
                         cGraphics* apGraphics, cResources* apResources);
        ~iParticleEmitter() override;

        tString GetEntityType() override { return "ParticleEmitter"; }
        // One logic step: skipped while inactive, or while unseen once the budget is spent.
        void UpdateLogic(float afTimeStep) override;
        cBoundingVolume* GetBoundingVolume() override;

        cMaterial* GetMaterial() override;
        // Sent to the device on first use: an emitter that is never drawn never fills one.
        iVertexBuffer* GetVertexBuffer() override;
        cMatrixf* GetModelMatrix(cFrustum* apFrustum) override;
        int GetRenderType() override { return eRenderableType_ParticleEmitter; }
        // Rewrites the quads for this view; false when nothing is to be drawn.
        bool UpdateGraphicsForViewport(cFrustum* apFrustum, float afFrameTime) override;
        bool IsVisible() override { return IsActive() && GetVisible(); }
        int GetMatrixUpdateCount() override { return GetTransformUpdateCount(); }

        virtual bool IsDead() { return mlNumOfParticles == 0 && mbDying; }
        virtual bool IsDying() { return mbDying; }
        virtual void Kill() { mbDying = true; }

        void KillInstantly();

        //------------------------------------------------------------------

        cParticleSystem* GetParticleSystem() const { return mpParticleSystem; }
        void SetParticleSystem(cParticleSystem* apSystem) { mpParticleSystem = apSystem; }
        cWorld* GetWorld() const { return mpWorld; }
        void SetWorld(cWorld* apWorld) { mpWorld = apWorld; }

        unsigned int GetParticleNum() const { return mlNumOfParticles; }
        unsigned int GetMaxParticleNum() const { return mlMaxParticles; }
        unsigned int GetPoolSize() const { return static_cast<unsigned int>(mvParticles.size()); }
        // Entries 0 .. GetParticleNum() - 1 are alive.
        cParticle* GetParticle(unsigned int alIdx) const { return mvParticles[alIdx]; }

        int GetUpdateBudget() const { return mlUpdateBudget; }
        float GetMaterialFrame() const { return mfMaterialFrame; }
        ePEDrawType GetDrawType() const { return mDrawType; }
        ePECoordSystem GetCoordSystem() const { return mCoordSystem; }
        ePEType GetPEType() const { return mPEType; }
        const tPESubDivisionVec& GetSubDivUV() const { return mvSubDivUV; }
        const cVector2f& GetMaxParticleSize() const { return mvMaxParticleSize; }

        // Tiles of a texture divided into columns (x) and rows (y); nothing unless there are
        // at least 2 columns and 1 row.
        void SetSubDivUV(const cVector2l& avSubDiv);

    protected:
        virtual void UpdateMotion(float afTimeStep) = 0;
        virtual void SetParticleDefaults(cParticle* apParticle) = 0;

        // The next free pool entry, counted alive; null at the cap.
        cParticle* CreateParticle();
        // The entry swaps places with the last alive one and stops being alive.
        void SwapRemove(unsigned int alIdx);

        // The particle system's world matrix; identity without a system.
        const cMatrixf& GetSystemMatrix();

        tParticleVec mvParticles;
        // Where the particles live, in one block; mvParticles orders them (the living first).
        std::vector<cParticle> mvParticleStore;
        unsigned int mlNumOfParticles;
        unsigned int mlMaxParticles;

        tParticleMaterialVec* mpMaterials;
        float mfMaterialFrame;

        iVertexBuffer* mpVtxBuffer;
        bool mbVtxBufferCompiled = false;
        tPESubDivisionVec mvSubDivUV;

        int mlUpdateBudget;
        bool mbDying;
        bool mbUpdateBV;

        ePEDrawType mDrawType;
        ePECoordSystem mCoordSystem;
        ePEType mPEType;
        bool mbMultiplyRGBWithAlpha;
        bool mbUsePartSpin;
        bool mbUseRevolution;
        cVector2f mvMaxParticleSize;

        cVector3f mvInvRight;
        cVector3f mvInvForward;
        int mlAxisMatrixCount;

        cParticleSystem* mpParticleSystem;
        cWorld* mpWorld;

        cMatrixf m_mtxModel;

        cGraphics* mpGraphics;
        cResources* mpResources;

    private:
        void CompileVertexBuffer();
        void UpdateAxisVectors();
        // The colour every particle is multiplied by in this view, with the system's fade.
        cColor GetViewColor(cFrustum* apFrustum);
        void WritePoints(cFrustum* apFrustum, const cColor& aColor);
        void WriteLines(cFrustum* apFrustum, const cColor& aColor);
        void WriteAxis(const cColor& aColor);
    };

    //------------------------------------------------------------------

    class iParticleEmitterData
    {
    public:
        iParticleEmitterData(const tString& asName, cResources* apResources, cGraphics* apGraphics);
        // Releases the materials through the material manager.
        virtual ~iParticleEmitterData();

        iParticleEmitterData(const iParticleEmitterData&) = delete;
        iParticleEmitterData& operator=(const iParticleEmitterData&) = delete;

        // A new emitter; the caller owns it. The size has no effect.
        virtual iParticleEmitter* Create(const tString& asName, const cVector3f& avSize) = 0;

        // The definition takes over the caller's user of the material.
        void AddMaterial(cMaterial* apMaterial);

        const tString& GetName() const { return msName; }
        tParticleMaterialVec* GetMaterials() { return &mvMaterials; }
        int GetMaterialNum() const { return static_cast<int>(mvMaterials.size()); }

        float GetWarmUpTime() const { return mfWarmUpTime; }
        float GetWarmUpStepsPerSec() const { return mfWarmUpStepsPerSec; }

    protected:
        tString msName;
        cResources* mpResources;
        cGraphics* mpGraphics;
        tParticleMaterialVec mvMaterials;

        float mfWarmUpTime;
        float mfWarmUpStepsPerSec;
    };
} // namespace vyr
