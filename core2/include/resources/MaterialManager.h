#pragma once
// The resource manager of materials. Whatever draws names its material by file name; the
// manager finds the ".mat" file in the resource folders, reads it, makes the material with
// the named type, loads its textures with the global filter and anisotropy, compiles it and
// shares it by user count.
//
// A material file (XML, the root's name is free):
//   <Material>
//     <Main Type="soliddiffuse" PhysicsMaterial="Rock" BlendMode="Add" DepthTest="true" />
//     <TextureUnits>
//       <Diffuse File="rock.dds" Type="2D" MipMaps="true" Wrap="Repeat" AnimMode="None"
//                AnimFrameTime="1" />
//     </TextureUnits>
//     <UvAnimations> <Anim Type="Translate" Axis="X" Speed="0.5" Amplitude="0" /> </UvAnimations>
//     <SpecificVariables> <Var Name="HeightMapScale" Value="0.05" /> </SpecificVariables>
//   </Material>
#include <functional>

#include "graphics/GraphicsTypes.h"
#include "graphics/Material.h"
#include "graphics/MaterialType.h"
#include "resources/ResourceManager.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cResources;
    class iResourceBase;

    // The type of materials that must have no render data: every slot answers nothing.
    class cMaterialManagerBlankMaterialType_Vars : public iMaterialVars
    {
    };

    class cMaterialManagerBlankMaterialType : public iMaterialType
    {
    public:
        cMaterialManagerBlankMaterialType(cGraphics* apGraphics = nullptr,
                                          cResources* apResources = nullptr)
            : iMaterialType(apGraphics, apResources)
        {
        }

        void DestroyProgram(cMaterial*, eMaterialRenderMode, iGpuProgram*, char) override {}
        bool SupportsHWSkinning() override { return false; }
        iTexture* GetTextureForUnit(cMaterial*, eMaterialRenderMode, int) override
        {
            return nullptr;
        }
        iGpuProgram* GetGpuProgram(cMaterial*, eMaterialRenderMode, char) override
        {
            return nullptr;
        }
        void SetupTypeSpecificData(eMaterialRenderMode, iGpuProgram*, iRenderer*) override {}
        void SetupMaterialSpecificData(eMaterialRenderMode, iGpuProgram*, cMaterial*,
                                       iRenderer*) override
        {
        }
        void SetupObjectSpecificData(eMaterialRenderMode, iGpuProgram*, iRenderable*,
                                     iRenderer*) override
        {
        }
        void LoadData() override {}
        void DestroyData() override {}
        iMaterialVars* CreateSpecificVariables() override
        {
            return new cMaterialManagerBlankMaterialType_Vars();
        }
        void LoadVariables(cMaterial*, cResourceVarsObject*) override {}
        void GetVariableValues(cMaterial*, cResourceVarsObject*) override {}
        void CompileMaterialSpecifics(cMaterial*) override {}
    };

    // Never registered, without name or combination manager.
    extern cMaterialManagerBlankMaterialType gBlankMaterialType;

    class cMaterialManager : public iResourceManager
    {
    public:
        // Built over the resources module's file searcher, low-level resources and low-level
        // system. No pointer is owned.
        cMaterialManager(cGraphics* apGraphics, cResources* apResources);
        // Destroys every material still held.
        ~cMaterialManager() override;

        // The material of the ".mat" file named like asName (its extension replaced), with
        // one more user; null with an error line when it cannot be found or read, and null
        // without a line for an empty name.
        cMaterial* CreateMaterial(const tString& asName);
        // A new material of the type, named and keyed by asName, with one user. Nothing is
        // read or compiled.
        cMaterial* CreateCustomMaterial(const tString& asName, iMaterialType* apType);
        // Reads and compiles the file; null with a log line on failure. The caller owns the
        // result.
        cMaterial* LoadFromFile(const tString& asName, const tWString& asFullPath);

        // Releases one user; the material is deleted when none is left.
        void Destroy(iResourceBase* apResource) override;
        void Unload(iResourceBase* apResource) override { (void)apResource; }
        void Update(float afTimeStep) override { (void)afTimeStep; }

        // Apply to the textures of every held material when the value changes. Anisotropy
        // outside 1..device maximum, or without device support, is ignored.
        void SetTextureFilter(eTextureFilter aFilter);
        eTextureFilter GetTextureFilter() const { return mTextureFilter; }
        void SetTextureAnisotropy(float afX);
        float GetTextureAnisotropy() const { return mfTextureAnisotropy; }

        // The size-down level of every texture load.
        void SetTextureSizeLevel(unsigned int alLevel) { mlTextureSizeLevel = alLevel; }
        unsigned int GetTextureSizeLevel() const { return mlTextureSizeLevel; }

        // When on, files are read for their physics material only and every material gets the
        // blank type.
        void SetPhysicsMaterialsOnly(bool abX) { mbPhysicsMaterialsOnly = abX; }
        bool GetPhysicsMaterialsOnly() const { return mbPhysicsMaterialsOnly; }

        // The element name of a texture kind in TextureUnits; "" for anything else.
        static tString GetTextureString(eMaterialTexture aType);

        // The physics material of a material file without creating the material; "" when the
        // file cannot be found or read.
        tString GetPhysicsMaterialName(const tString& asName);

        // Word readers of UvAnimations; an unknown word (or none) logs and gives LastEnum.
        eMaterialUvAnimation GetUvAnimType(const char* apType);
        eMaterialAnimationAxis GetAnimAxis(const char* apAxis);

    private:
        // Calls aFunc with every texture of every loaded material.
        void ForEachMaterialTexture(const std::function<void(iTexture*)>& aFunc);

        cGraphics* mpGraphics;
        cResources* mpResources;
        unsigned int mlTextureSizeLevel;
        eTextureFilter mTextureFilter;
        float mfTextureAnisotropy;
        bool mbPhysicsMaterialsOnly;
    };
} // namespace vyr
