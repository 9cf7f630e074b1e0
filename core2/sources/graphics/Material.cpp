/*
 * Keeps the state of one material and has its type object turn that state into programs and
 * textures for each render mode. SetType links material and type in both directions and creates
 * the type's variables; Compile then fills the program and unit texture tables that the getters
 * read. Programs belong to the type, so they go back through it before the link is cut, unless the
 * type itself is being deleted. Separately, UpdateBeforeRendering rebuilds the UV matrix from the
 * list of animations and advances their clock.
 */
#include "graphics/Material.h"

#include <cmath>

#include "graphics/GpuProgram.h"
#include "graphics/Texture.h"
#include "math/Math.h"
#include "resources/ResourceVarsObject.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"

namespace vyr
{
    // Shared by all materials. While it is false, the destructor leaves the programs with the type
    // instead of handing them back.
    bool cMaterial::mbDestroyTypeSpecifics = true;

    namespace
    {
        // An unknown axis gives the zero vector, which stays zero whatever it is scaled by, so
        // such a translation moves nothing.
        cVector3f AxisVector(eMaterialAnimationAxis aAxis)
        {
            switch (aAxis)
            {
            case eMaterialAnimationAxis_X:
                return cVector3f(1, 0, 0);
            case eMaterialAnimationAxis_Y:
                return cVector3f(0, 1, 0);
            case eMaterialAnimationAxis_Z:
                return cVector3f(0, 0, 1);
            default:
                return cVector3f(0, 0, 0);
            }
        }

        // Guards the per-mode arrays. They have eMaterialRenderMode_LastEnum entries, so LastEnum
        // itself is already out of range.
        bool ValidMode(eMaterialRenderMode aMode)
        {
            return aMode >= 0 && aMode < eMaterialRenderMode_LastEnum;
        }
    } // namespace

    cMaterial::cMaterial(const tString& asName, const tWString& asFullPath, cGraphics* apGraphics,
                         cResources* apResources, iMaterialType* apType)
        : iResourceBase(asName, asFullPath, 0), mpGraphics(apGraphics), mpResources(apResources),
          mpType(nullptr), mpVars(nullptr), mbAutoDestroyTextures(true),
          mBlendMode(eMaterialBlendMode_None), mAlphaMode(eMaterialAlphaMode_Solid),
          mbDepthTest(true), mbHasRefraction(false), mbUseRefractionEdgeCheck(false),
          mbHasWorldReflection(false), mbWorldReflectionOcclusionTest(true),
          mfMaxReflectionDistance(0), mbHasTranslucentIllumination(false),
          mbLargeTransparentSurface(false), mbAffectedByFog(true), mbUseAlphaDissolveFilter(false),
          mbHasUvAnimation(false), m_mtxUV(cMatrixf::Identity), mfAnimTime(0),
          mlRenderFrameCount(-1), mbCompiled(false)
    {
        // The tables must be null before anything else uses them, because Compile and
        // ReleaseTypePrograms hand every non-null program back to the type.
        for (int lMode = 0; lMode < eMaterialRenderMode_LastEnum; ++lMode)
        {
            mbHasMaterialSpecifics[lMode] = false;
            mbHasObjectSpecifics[lMode] = false;
            for (int lVariant = 0; lVariant < kMaterialProgramVariants; ++lVariant)
                mpProgram[lVariant][lMode] = nullptr;
            for (int lUnit = 0; lUnit < kMaterialTextureUnits; ++lUnit)
                mpTextureInUnit[lMode][lUnit] = nullptr;
        }
        for (int i = 0; i < eMaterialTexture_LastEnum; ++i)
            mpTexture[i] = nullptr;

        // mpType is still null here, so SetType has no old type to release, and a null apType
        // returns at once.
        SetType(apType);
        // Translucent types start out additive. Other types stay at None, and SetBlendMode will
        // not change that.
        if (mpType != nullptr && mpType->IsTranslucent())
            mBlendMode = eMaterialBlendMode_Add;
    }

    cMaterial::~cMaterial()
    {
        delete mpVars;
        mpVars = nullptr;

        // The type is null here if it was deleted first, since OnTypeDeleted clears it; then there
        // is no set to leave and nothing to give back.
        if (mpType != nullptr)
        {
            if (mbDestroyTypeSpecifics)
                ReleaseTypePrograms();
            // Needed even when the programs are not released: the type walks this set in its
            // destructor and in Reload, and would otherwise reach a deleted material.
            mpType->msetMaterials.erase(this);
            mpType = nullptr;
        }

        // Only the material's own slots are destroyed. Textures in the unit table are left alone,
        // because they can be the same ones or belong to the type.
        if (mbAutoDestroyTextures && mpResources != nullptr &&
            mpResources->GetTextureManager() != nullptr)
        {
            for (int i = 0; i < eMaterialTexture_LastEnum; ++i)
            {
                if (mpTexture[i] != nullptr)
                    mpResources->GetTextureManager()->Destroy(mpTexture[i]);
                mpTexture[i] = nullptr;
            }
        }
    }

    //------------------------------------------------------------------
    // Type and variables

    void cMaterial::SetType(iMaterialType* apType)
    {
        // Setting the same type again keeps the programs, the variables and the compiled state.
        if (apType == mpType)
            return;

        // The old type's programs live in its own caches; handing them to the new type
        // would release someone else's program (or nothing) and leak these.
        if (mpType != nullptr)
        {
            ReleaseTypePrograms();
            mpType->msetMaterials.erase(this);
        }

        mpType = apType;
        mbCompiled = false;
        // The variables were made by the old type and cannot serve the new one, so their values
        // are lost here. With a null type mpVars stays null.
        delete mpVars;
        mpVars = nullptr;
        if (mpType != nullptr)
        {
            mpType->msetMaterials.insert(this);
            mpVars = mpType->CreateSpecificVariables();
        }
    }

    // Takes ownership of apVars and deletes the previous set. Without the early return, passing
    // the current pointer would delete the very object that is then stored.
    void cMaterial::SetVars(iMaterialVars* apVars)
    {
        if (apVars == mpVars)
            return;
        delete mpVars;
        mpVars = apVars;
    }

    void cMaterial::LoadVariablesFromVarsObject(cResourceVarsObject* apVars)
    {
        if (mpType != nullptr)
            mpType->LoadVariables(this, apVars);
    }

    // The caller owns the returned object. Without a type it is empty, not null.
    cResourceVarsObject* cMaterial::GetVarsObject()
    {
        cResourceVarsObject* pVars = new cResourceVarsObject();
        if (mpType != nullptr)
            mpType->GetVariableValues(this, pVars);
        return pVars;
    }

    // Can be run again after a change: programs are swapped one by one and the unit textures are
    // asked for anew. Without a type it only clears the specifics flags.
    void cMaterial::Compile()
    {
        for (int lMode = 0; lMode < eMaterialRenderMode_LastEnum; ++lMode)
        {
            mbHasMaterialSpecifics[lMode] = false;
            mbHasObjectSpecifics[lMode] = false;
        }

        if (mpType == nullptr)
            return;
        // Reload looks at this flag to decide which materials must be compiled again.
        mbCompiled = true;

        for (int lMode = 0; lMode < eMaterialRenderMode_LastEnum; ++lMode)
        {
            eMaterialRenderMode mode = static_cast<eMaterialRenderMode>(lMode);
            for (int lVariant = 0; lVariant < kMaterialProgramVariants; ++lVariant)
            {
                // The new one first: a combination that stays the same keeps its program.
                iGpuProgram* pOld = mpProgram[lVariant][lMode];
                mpProgram[lVariant][lMode] =
                    mpType->GetGpuProgram(this, mode, static_cast<char>(lVariant));
                if (pOld != nullptr)
                    mpType->DestroyProgram(this, mode, pOld, static_cast<char>(lVariant));
            }
        }

        for (int lMode = 0; lMode < eMaterialRenderMode_LastEnum; ++lMode)
        {
            eMaterialRenderMode mode = static_cast<eMaterialRenderMode>(lMode);
            for (int lUnit = 0; lUnit < kMaterialTextureUnits; ++lUnit)
                mpTextureInUnit[lMode][lUnit] = mpType->GetTextureForUnit(this, mode, lUnit);
        }

        // Comes last, so the type finds the programs and unit textures in place, and any specifics
        // flags it sets are not wiped by the clearing at the top.
        mpType->CompileMaterialSpecifics(this);
    }

    // Hands each program back to the type that made it, so it must run while mpType still points
    // to that type. Entries are cleared before the call, so a second run finds nothing to release.
    // mbCompiled is left as it is.
    void cMaterial::ReleaseTypePrograms()
    {
        for (int lMode = 0; lMode < eMaterialRenderMode_LastEnum; ++lMode)
        {
            eMaterialRenderMode mode = static_cast<eMaterialRenderMode>(lMode);
            for (int lVariant = 0; lVariant < kMaterialProgramVariants; ++lVariant)
            {
                iGpuProgram* pProgram = mpProgram[lVariant][lMode];
                mpProgram[lVariant][lMode] = nullptr;
                if (pProgram != nullptr && mpType != nullptr)
                    mpType->DestroyProgram(this, mode, pProgram, static_cast<char>(lVariant));
            }
            // Unit textures may be the type's own (its LoadData made them).
            for (int lUnit = 0; lUnit < kMaterialTextureUnits; ++lUnit)
                mpTextureInUnit[lMode][lUnit] = nullptr;
        }
    }

    // Called from the type's destructor. Programs are dropped without DestroyProgram because they
    // die with the type, and there is no erase because the type has already emptied its set. The
    // variables and the material's own textures stay until the destructor or a later SetType deals
    // with them.
    void cMaterial::OnTypeDeleted()
    {
        for (int lMode = 0; lMode < eMaterialRenderMode_LastEnum; ++lMode)
        {
            for (int lVariant = 0; lVariant < kMaterialProgramVariants; ++lVariant)
                mpProgram[lVariant][lMode] = nullptr;
            for (int lUnit = 0; lUnit < kMaterialTextureUnits; ++lUnit)
                mpTextureInUnit[lMode][lUnit] = nullptr;
        }
        mpType = nullptr;
        mbCompiled = false;
    }

    //------------------------------------------------------------------
    // Textures and render settings

    void cMaterial::SetTexture(eMaterialTexture aType, iTexture* apTexture)
    {
        if (aType < 0 || aType >= eMaterialTexture_LastEnum)
            return;
        // Only the slot changes. The unit table keeps what the type returned at the last Compile,
        // so a compiled material needs another Compile to pick up the new texture there.
        mpTexture[aType] = apTexture;
    }

    iTexture* cMaterial::GetTexture(eMaterialTexture aType) const
    {
        if (aType < 0 || aType >= eMaterialTexture_LastEnum)
            return nullptr;
        return mpTexture[aType];
    }

    void cMaterial::SetBlendMode(eMaterialBlendMode aMode)
    {
        // Silently ignored for types that are not translucent, so callers should not assume the
        // mode was taken.
        if (mpType == nullptr || !mpType->IsTranslucent())
            return;
        mBlendMode = aMode;
    }

    void cMaterial::SetDepthTest(bool abDepthTest)
    {
        // Same rule as for the blend mode: without a translucent type the depth test keeps its
        // initial value, true.
        if (mpType == nullptr || !mpType->IsTranslucent())
            return;
        mbDepthTest = abDepthTest;
    }

    bool cMaterial::GetHasMaterialSpecifics(eMaterialRenderMode aMode) const
    {
        // The range check must come first, since it is what stops a bad mode from indexing the
        // array.
        return ValidMode(aMode) && mbHasMaterialSpecifics[aMode];
    }

    void cMaterial::SetHasMaterialSpecifics(eMaterialRenderMode aMode, bool abX)
    {
        if (ValidMode(aMode))
            mbHasMaterialSpecifics[aMode] = abX;
    }

    bool cMaterial::GetHasObjectSpecifics(eMaterialRenderMode aMode) const
    {
        return ValidMode(aMode) && mbHasObjectSpecifics[aMode];
    }

    void cMaterial::SetHasObjectSpecifics(eMaterialRenderMode aMode, bool abX)
    {
        if (ValidMode(aMode))
            mbHasObjectSpecifics[aMode] = abX;
    }

    // The variant comes first and the mode second, while GetTextureInUnit takes the mode first.
    // Null can mean a bad index or a material that is not compiled.
    iGpuProgram* cMaterial::GetProgram(int alVariant, eMaterialRenderMode aMode) const
    {
        if (alVariant < 0 || alVariant >= kMaterialProgramVariants || !ValidMode(aMode))
            return nullptr;
        return mpProgram[alVariant][aMode];
    }

    iTexture* cMaterial::GetTextureInUnit(eMaterialRenderMode aMode, int alUnit) const
    {
        if (!ValidMode(aMode) || alUnit < 0 || alUnit >= kMaterialTextureUnits)
            return nullptr;
        return mpTextureInUnit[aMode][alUnit];
    }

    //------------------------------------------------------------------
    // UV animation

    void cMaterial::AddUvAnimation(eMaterialUvAnimation aType, float afSpeed, float afAmp,
                                   eMaterialAnimationAxis aAxis)
    {
        mvUvAnimations.push_back(cMaterialUvAnimation(aType, afSpeed, afAmp, aAxis));
        mbHasUvAnimation = true;
    }

    void cMaterial::ClearUvAnimations()
    {
        mvUvAnimations.clear();
        mbHasUvAnimation = false;
        // Reset by hand, because with the flag off UpdateBeforeRendering no longer touches the
        // matrix and the last offset would stick. mfAnimTime is not reset, so animations added
        // later continue from the time already reached.
        m_mtxUV = cMatrixf::Identity;
    }

    // The pointer goes into the list itself, so it should not be kept across AddUvAnimation or
    // ClearUvAnimations.
    const cMaterialUvAnimation* cMaterial::GetUvAnimation(int alIndex) const
    {
        if (alIndex < 0 || alIndex >= GetUvAnimationNum())
            return nullptr;
        return &mvUvAnimations[alIndex];
    }

    // Rebuilds the matrix from identity and the total time instead of adding to the previous one,
    // so rounding errors do not pile up in the matrix from update to update.
    void cMaterial::UpdateAnimations(float afTimeStep)
    {
        m_mtxUV = cMatrixf::Identity;
        const float t = mfAnimTime;

        for (const cMaterialUvAnimation& anim : mvUvAnimations)
        {
            cVector3f vAxis = AxisVector(anim.mAxis);
            cMatrixf mtxOp;
            switch (anim.mType)
            {
            case eMaterialUvAnimation_Translate:
                // Moves steadily: speed 0.5 on the X axis at time 2 gives an offset of (1, 0, 0).
                mtxOp = cMath::MatrixTranslate(vAxis * (anim.mfSpeed * t));
                break;
            case eMaterialUvAnimation_Sin:
                // Swings around zero and never goes beyond the amplitude: with mfAmp 0.1 the
                // offset stays between -0.1 and 0.1.
                mtxOp = cMath::MatrixTranslate(vAxis * (std::sin(t * anim.mfSpeed) * anim.mfAmp));
                break;
            case eMaterialUvAnimation_Rotate:
                mtxOp = cMath::MatrixRotate(vAxis * (anim.mfSpeed * t), eEulerRotationOrder_XYZ);
                break;
            default:
                // Goes on to the next animation, skipping the multiplication, since mtxOp was
                // given no value.
                continue;
            }
            // Operations are chained in the order they were added, so a translation followed by a
            // rotation generally differs from the reverse.
            m_mtxUV = cMath::MatrixMul(m_mtxUV, mtxOp);
        }

        // Advanced after use, so the first update shows time 0: with steps of 0.25 the updates use
        // 0, 0.25 and 0.5.
        mfAnimTime += afTimeStep;
    }

    void cMaterial::UpdateBeforeRendering(float afTimeStep)
    {
        // The clock also stands still while there are no animations.
        if (mbHasUvAnimation)
            UpdateAnimations(afTimeStep);
    }
} // namespace vyr
