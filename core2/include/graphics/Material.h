#pragma once
// The surface description everything that draws uses: a material type, up to nine textures
// by kind, blend, alpha and depth settings, the physics material name, UV animations that
// give one UV matrix per frame, and the per-pass state Compile takes from the type: a program
// per render mode and variant, the texture of each of eight units per mode, and the flags
// that tell the renderer which setup calls a pass needs.
#include <vector>

#include "graphics/MaterialType.h"
#include "math/MathTypes.h"
#include "resources/ResourceBase.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cResources;
    class cResourceVarsObject;
    class iGpuProgram;
    class iTexture;

    enum eMaterialBlendMode
    {
        eMaterialBlendMode_None = 0,
        eMaterialBlendMode_Add = 1,
        eMaterialBlendMode_Mul = 2,
        eMaterialBlendMode_MulX2 = 3,
        eMaterialBlendMode_Alpha = 4,
        eMaterialBlendMode_PremulAlpha = 5,
        eMaterialBlendMode_LastEnum = 6
    };

    enum eMaterialAlphaMode
    {
        // No alpha test.
        eMaterialAlphaMode_Solid = 0,
        eMaterialAlphaMode_Trans = 1,
        eMaterialAlphaMode_LastEnum = 2
    };

    enum eMaterialUvAnimation
    {
        eMaterialUvAnimation_Translate = 0,
        eMaterialUvAnimation_Sin = 1,
        eMaterialUvAnimation_Rotate = 2,
        // An unknown type: the animation does nothing.
        eMaterialUvAnimation_LastEnum = 3
    };

    enum eMaterialAnimationAxis
    {
        eMaterialAnimationAxis_X = 0,
        eMaterialAnimationAxis_Y = 1,
        eMaterialAnimationAxis_Z = 2,
        // An unknown axis: the zero vector.
        eMaterialAnimationAxis_LastEnum = 3
    };

    class cMaterialUvAnimation
    {
    public:
        cMaterialUvAnimation(eMaterialUvAnimation aType, float afSpeed, float afAmp,
                             eMaterialAnimationAxis aAxis)
            : mType(aType), mfSpeed(afSpeed), mfAmp(afAmp), mAxis(aAxis)
        {
        }

        eMaterialUvAnimation mType;
        float mfSpeed;
        // Amplitude of a Sin animation.
        float mfAmp;
        eMaterialAnimationAxis mAxis;
    };

    typedef std::vector<cMaterialUvAnimation> tMaterialUvAnimationVec;

    // Program variants per render mode; the renderer binds variant 0.
    constexpr int kMaterialProgramVariants = 2;
    constexpr int kMaterialTextureUnits = 8;

    class cMaterial : public iResourceBase
    {
    public:
        cMaterial(const tString& asName, const tWString& asFullPath, cGraphics* apGraphics,
                  cResources* apResources, iMaterialType* apType);
        // Hands the programs back to the type (while cMaterial::mbDestroyTypeSpecifics is
        // set) and, with auto-destroy on, releases every texture through the texture manager.
        ~cMaterial() override;

        // Materials are never reloaded or unloaded.
        bool Reload() override { return false; }
        void Unload() override {}
        void Destroy() override {}

        //------------------------------------------------------------------
        // Type and variables

        // A new type replaces the variable record with one of its own. Programs compiled with
        // the old type go back to it; Compile again to get the new type's.
        void SetType(iMaterialType* apType);
        iMaterialType* GetType() const { return mpType; }

        iMaterialVars* GetVars() const { return mpVars; }
        // Takes ownership; a different record held before is deleted.
        void SetVars(iMaterialVars* apVars);

        // The type's LoadVariables with this material.
        void LoadVariablesFromVarsObject(cResourceVarsObject* apVars);
        // A new set (the caller's) with the type's current values of this material.
        cResourceVarsObject* GetVarsObject();

        // Takes the per-pass programs, unit textures and flags from the type. Programs that
        // stay the same keep their users instead of being rebuilt.
        void Compile();

        //------------------------------------------------------------------
        // Textures and render settings

        // Plain slot access; setting does not release the texture held before. Kinds out of
        // range give null and are not stored.
        void SetTexture(eMaterialTexture aType, iTexture* apTexture);
        iTexture* GetTexture(eMaterialTexture aType) const;

        bool GetAutoDestroyTextures() const { return mbAutoDestroyTextures; }
        void SetAutoDestroyTextures(bool abX) { mbAutoDestroyTextures = abX; }

        // Blend mode and depth test follow the file only for translucent types.
        void SetBlendMode(eMaterialBlendMode aMode);
        eMaterialBlendMode GetBlendMode() const { return mBlendMode; }
        void SetDepthTest(bool abDepthTest);
        bool GetDepthTest() const { return mbDepthTest; }
        void SetAlphaMode(eMaterialAlphaMode aMode) { mAlphaMode = aMode; }
        eMaterialAlphaMode GetAlphaMode() const { return mAlphaMode; }

        // Which setup calls the renderer makes per pass; written by the type's
        // CompileMaterialSpecifics. Modes out of range are ignored (false).
        bool GetHasMaterialSpecifics(eMaterialRenderMode aMode) const;
        void SetHasMaterialSpecifics(eMaterialRenderMode aMode, bool abX);
        bool GetHasObjectSpecifics(eMaterialRenderMode aMode) const;
        void SetHasObjectSpecifics(eMaterialRenderMode aMode, bool abX);

        // Flags the types write and the renderer reads.
        bool GetHasRefraction() const { return mbHasRefraction; }
        void SetHasRefraction(bool abX) { mbHasRefraction = abX; }
        bool GetUseRefractionEdgeCheck() const { return mbUseRefractionEdgeCheck; }
        void SetUseRefractionEdgeCheck(bool abX) { mbUseRefractionEdgeCheck = abX; }
        bool GetHasWorldReflection() const { return mbHasWorldReflection; }
        void SetHasWorldReflection(bool abX) { mbHasWorldReflection = abX; }
        bool GetWorldReflectionOcclusionTest() const { return mbWorldReflectionOcclusionTest; }
        void SetWorldReflectionOcclusionTest(bool abX) { mbWorldReflectionOcclusionTest = abX; }
        // Above 0: the reflection view's far plane.
        float GetMaxReflectionDistance() const { return mfMaxReflectionDistance; }
        void SetMaxReflectionDistance(float afX) { mfMaxReflectionDistance = afX; }
        bool GetHasTranslucentIllumination() const { return mbHasTranslucentIllumination; }
        void SetHasTranslucentIllumination(bool abX) { mbHasTranslucentIllumination = abX; }
        bool GetLargeTransparentSurface() const { return mbLargeTransparentSurface; }
        void SetLargeTransparentSurface(bool abX) { mbLargeTransparentSurface = abX; }
        bool GetAffectedByFog() const { return mbAffectedByFog; }
        void SetAffectedByFog(bool abX) { mbAffectedByFog = abX; }
        bool GetUseAlphaDissolveFilter() const { return mbUseAlphaDissolveFilter; }
        void SetUseAlphaDissolveFilter(bool abX) { mbUseAlphaDissolveFilter = abX; }

        const tString& GetPhysicsMaterial() const { return msPhysicsMaterial; }
        void SetPhysicsMaterial(const tString& asName) { msPhysicsMaterial = asName; }

        //------------------------------------------------------------------
        // Compiled per-pass state. Null for a mode, variant or unit out of range.

        iGpuProgram* GetProgram(int alVariant, eMaterialRenderMode aMode) const;
        iTexture* GetTextureInUnit(eMaterialRenderMode aMode, int alUnit) const;

        //------------------------------------------------------------------
        // UV animation

        void AddUvAnimation(eMaterialUvAnimation aType, float afSpeed, float afAmp,
                            eMaterialAnimationAxis aAxis);
        // Also resets the UV matrix; the running time is kept.
        void ClearUvAnimations();
        int GetUvAnimationNum() const { return static_cast<int>(mvUvAnimations.size()); }
        // Null for an index out of range.
        const cMaterialUvAnimation* GetUvAnimation(int alIndex) const;
        bool HasUvAnimation() const { return mbHasUvAnimation; }
        const cMatrixf& GetUvMatrix() const { return m_mtxUV; }
        float GetAnimTime() const { return mfAnimTime; }

        // Builds the UV matrix from the time before this step, then advances the time.
        void UpdateAnimations(float afTimeStep);
        // The render list calls this at most once per render frame.
        void UpdateBeforeRendering(float afTimeStep);

        // The render frame of the last UpdateBeforeRendering; the render list keeps it.
        int GetRenderFrameCount() const { return mlRenderFrameCount; }
        void SetRenderFrameCount(int alX) { mlRenderFrameCount = alX; }

        cGraphics* GetGraphics() const { return mpGraphics; }
        cResources* GetResources() const { return mpResources; }

        // Cleared by the graphics module once it has deleted the material types, so that
        // materials destroyed later make no call into a deleted type.
        static bool mbDestroyTypeSpecifics;

    private:
        friend class iMaterialType;

        // Hands every held program back to the current type and forgets the per-pass state.
        void ReleaseTypePrograms();
        // The type is being deleted: its programs are gone with it, so only forget them.
        void OnTypeDeleted();

        cGraphics* mpGraphics;
        cResources* mpResources;
        iMaterialType* mpType;
        iMaterialVars* mpVars;
        bool mbAutoDestroyTextures;
        bool mbHasMaterialSpecifics[eMaterialRenderMode_LastEnum];
        bool mbHasObjectSpecifics[eMaterialRenderMode_LastEnum];
        eMaterialBlendMode mBlendMode;
        eMaterialAlphaMode mAlphaMode;
        bool mbDepthTest;
        bool mbHasRefraction;
        bool mbUseRefractionEdgeCheck;
        bool mbHasWorldReflection;
        bool mbWorldReflectionOcclusionTest;
        float mfMaxReflectionDistance;
        bool mbHasTranslucentIllumination;
        bool mbLargeTransparentSurface;
        bool mbAffectedByFog;
        bool mbUseAlphaDissolveFilter;
        iGpuProgram* mpProgram[kMaterialProgramVariants][eMaterialRenderMode_LastEnum];
        iTexture* mpTexture[eMaterialTexture_LastEnum];
        iTexture* mpTextureInUnit[eMaterialRenderMode_LastEnum][kMaterialTextureUnits];
        tMaterialUvAnimationVec mvUvAnimations;
        bool mbHasUvAnimation;
        cMatrixf m_mtxUV;
        float mfAnimTime;
        int mlRenderFrameCount;
        tString msPhysicsMaterial;
        // Set by Compile: the type compiles the material again after a reload.
        bool mbCompiled;
    };
} // namespace vyr
