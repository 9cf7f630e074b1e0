/*
 * Builds materials from XML files with the extension mat, shares them through the resource table
 * and keeps the texture settings that apply to all of them. CreateMaterial looks for a loaded
 * material first and calls LoadFromFile when it gets just a path; LoadFromFile reads the type,
 * then the textures, UV animations and type-specific variables, and compiles last. The filter,
 * anisotropy and size level are stored here, so new textures start with the current values, while
 * the filter and anisotropy setters also update the textures of loaded materials.
 */
#include "resources/MaterialManager.h"

#include <cmath>
#include <cstdio>

#include "FileWords.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Material.h"
#include "graphics/Texture.h"
#include "resources/LowLevelResources.h"
#include "resources/ResourceBase.h"
#include "resources/ResourceVarsObject.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "resources/XmlDocument.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"
#include "system/XmlNesting.h"

namespace vyr
{
    cMaterialManagerBlankMaterialType gBlankMaterialType;

    namespace
    {
        // Indexed by eMaterialTexture, so the order must match the enum. The strings are also the
        // element names LoadFromFile looks for under TextureUnits: renaming one makes existing
        // files lose that texture. An enum value added without a string would leave a null pointer
        // here.
        const char* const kTextureStrings[eMaterialTexture_LastEnum] = {
            "Diffuse",      "NMap",    "Specular",      "Alpha",       "Height",
            "Illumination", "CubeMap", "DissolveAlpha", "CubeMapAlpha"};

        eMaterialBlendMode GetBlendMode(const tString& asWord)
        {
            eMaterialBlendMode mode = eMaterialBlendMode_Add;
            if (!FindFileWord(kMaterialBlendModeWords, asWord, mode))
                Warning("Material BlendMode '%s' does not exist!\n", asWord.c_str());
            return mode;
        }

        // Texture coordinates are moved by speed times the running time: beyond this (or not
        // a number) a file gives no usable animation.
        const float kMaxUvAnimValue = 1e6f;

        float UsableUvValue(cXmlElement* apAnim, const char* apName, const tString& asMaterial)
        {
            // A missing attribute reads as 0 and passes. "1e6" is still accepted, while "2e6",
            // "-2e6", infinity and NaN are reported and become 0; the raw text is fetched again
            // for the message, cut to 64 characters.
            const float fValue = apAnim->GetAttributeFloat(apName, 0);
            if (std::isfinite(fValue) && std::fabs(fValue) <= kMaxUvAnimValue)
                return fValue;
            Error("Uv animation %s '%.64s' in '%s' is not a usable number, using 0\n", apName,
                  apAnim->GetAttributeString(apName, "").c_str(), asMaterial.c_str());
            return 0;
        }
    } // namespace

    // apResources is dereferenced for the base class, so it must not be null. apGraphics is just
    // stored, and the methods test it before calling through it.
    cMaterialManager::cMaterialManager(cGraphics* apGraphics, cResources* apResources)
        : iResourceManager(apResources->GetFileSearcher(), apResources->GetLowLevel(),
                           apResources->GetLowLevelSystem()),
          mpGraphics(apGraphics), mpResources(apResources), mlTextureSizeLevel(0),
          mTextureFilter(eTextureFilter_Bilinear), mfTextureAnisotropy(1.0f),
          mbPhysicsMaterialsOnly(false)
    {
    }

    cMaterialManager::~cMaterialManager()
    {
        DestroyAll();
        Log(" Done with materials\n");
    }

    //------------------------------------------------------------------

    cMaterial* cMaterialManager::CreateMaterial(const tString& asName)
    {
        if (asName.empty())
            return nullptr;

        BeginLoad(asName);
        tString sFile = cString::SetFileExt(asName, "mat");

        tWString sPath;
        // There are three outcomes: a pointer means the material is already loaded, null with a
        // path means it must be loaded from there, and null with an empty path means no file was
        // found.
        cMaterial* pMaterial = static_cast<cMaterial*>(FindLoadedResource(sFile, sPath));
        if (pMaterial == nullptr && !sPath.empty())
        {
            pMaterial = LoadFromFile(sFile, sPath);
            if (pMaterial == nullptr)
            {
                Error("Couldn't load material '%s'\n", sFile.c_str());
                EndLoad();
                return nullptr;
            }
            AddResource(pMaterial);
        }

        // Shared and newly loaded materials are counted alike, one user per successful call, so
        // each call needs its own Destroy.
        if (pMaterial != nullptr)
            pMaterial->IncUserCount();
        else
            Error("Couldn't create material '%s'\n", sFile.c_str());

        EndLoad();
        return pMaterial;
    }

    // Makes a material without a file: the name itself serves as the path, and the type comes from
    // the caller. No lookup is made, so calling twice with one name builds two materials.
    cMaterial* cMaterialManager::CreateCustomMaterial(const tString& asName, iMaterialType* apType)
    {
        cMaterial* pMaterial =
            new cMaterial(asName, cString::To16Char(asName), mpGraphics, mpResources, apType);
        pMaterial->IncUserCount();
        AddResource(pMaterial);
        return pMaterial;
    }

    cMaterial* cMaterialManager::LoadFromFile(const tString& asName, const tWString& asFullPath)
    {
        if (mpLowLevelResources == nullptr)
            return nullptr;
        iXmlDocument* pDoc = mpLowLevelResources->CreateXmlDocument("");
        if (pDoc == nullptr)
            return nullptr;
        // The document measures the nesting before it parses anything; the file is read a
        // second time only to name the reason of a refusal.
        if (!pDoc->CreateFromFile(asFullPath))
        {
            if (cXmlNesting::FileMaxDepth(asFullPath) > cXmlNesting::kMaxDepth)
                Error("Material file '%s': its elements nest too deeply\n", asName.c_str());
            delete pDoc;
            return nullptr;
        }

        // Every early way out frees the document.
        struct cDocGuard
        {
            // Declared after the failed-read branch, which deletes the document itself, so no path
            // deletes it twice. The cXmlElement pointers below come from the document, so none may
            // be kept past the return.
            iXmlDocument* mpDoc;
            ~cDocGuard() { delete mpDoc; }
        } docGuard{pDoc};

        cXmlElement* pMain = pDoc->GetFirstElement("Main");
        if (pMain == nullptr)
        {
            Error("Main child not found.\n");
            return nullptr;
        }

        tString sType = pMain->GetAttributeString("Type", "");
        if (sType.empty())
        {
            Error("Type not found.\n");
            return nullptr;
        }
        bool bDepthTest = pMain->GetAttributeBool("DepthTest", true);
        tString sPhysicsMaterial = pMain->GetAttributeString("PhysicsMaterial", "Default");
        tString sBlendMode = pMain->GetAttributeString("BlendMode", "Add");

        if (mbPhysicsMaterialsOnly)
        {
            // In this mode the graphics type, textures and compilation are skipped, which leaves
            // the name of the physics material as the one property taken from the file. The Type
            // attribute was still required above.
            cMaterial* pMaterial =
                new cMaterial(asName, asFullPath, mpGraphics, mpResources, &gBlankMaterialType);
            pMaterial->SetPhysicsMaterial(sPhysicsMaterial);
            return pMaterial;
        }

        iMaterialType* pType = mpGraphics != nullptr ? mpGraphics->GetMaterialType(sType) : nullptr;
        if (pType == nullptr)
        {
            Error("Invalid material type '%s'!\n", sType.c_str());
            return nullptr;
        }

        cMaterial* pMaterial = new cMaterial(asName, asFullPath, mpGraphics, mpResources, pType);
        pMaterial->SetDepthTest(bDepthTest);
        pMaterial->SetPhysicsMaterial(sPhysicsMaterial);
        // BlendMode is looked up for translucent types alone; a misspelt word in an opaque
        // material goes unreported.
        if (pType->IsTranslucent())
            pMaterial->SetBlendMode(GetBlendMode(sBlendMode));

        // The TextureUnits element is required even if it is empty, unlike UvAnimations and
        // SpecificVariables. The guard covers the document alone, so the material has to be
        // deleted by hand.
        cXmlElement* pUnits = pDoc->GetFirstElement("TextureUnits");
        if (pUnits == nullptr)
        {
            Error("TextureUnits child not found.\n");
            delete pMaterial;
            return nullptr;
        }

        cTextureManager* pTextures =
            mpResources != nullptr ? mpResources->GetTextureManager() : nullptr;
        const tString sMaterialFolder = cString::To8Char(cString::GetFilePathW(asFullPath));

        // Walks the slots the type uses rather than the elements in the file, so surplus elements
        // are ignored. A slot without an element or a File is left unset, which isn't an error.
        for (eMaterialTexture kind : pType->GetUsedTextures())
        {
            cXmlElement* pTexElem = pUnits->GetFirstElement(GetTextureString(kind));
            if (pTexElem == nullptr)
                continue;

            tString sFile = pTexElem->GetAttributeString("File", "");
            if (sFile.empty())
                continue;

            // A bare file name lives beside the material file.
            if (cString::GetFilePath(sFile).length() < 2)
                sFile = cString::SetFilePath(sFile, sMaterialFolder);

            eTextureType texType = FileWordOr(
                kTextureTypeWords, pTexElem->GetAttributeString("Type", ""), eTextureType_2D);
            bool bMipMaps = pTexElem->GetAttributeBool("MipMaps", true);
            eTextureWrap wrap = FileWordOr(
                kTextureWrapWords, pTexElem->GetAttributeString("Wrap", ""), eTextureWrap_Repeat);
            eTextureAnimMode animMode =
                FileWordOr(kTextureAnimModeWords, pTexElem->GetAttributeString("AnimMode", "None"),
                           eTextureAnimMode_None);
            float fFrameTime = pTexElem->GetAttributeFloat("AnimFrameTime", 1);
            // The frame advance divides by it.
            if (!(fFrameTime > 0) || !std::isfinite(fFrameTime))
            {
                // Negating the comparison sends NaN here too, along with zero and negative times,
                // since NaN > 0 is false; infinity is caught by the second test.
                Error("AnimFrameTime '%.64s' in '%s' is not a usable time, using 1\n",
                      pTexElem->GetAttributeString("AnimFrameTime", "").c_str(), asName.c_str());
                fFrameTime = 1;
            }

            iTexture* pTex = nullptr;
            if (pTextures != nullptr)
            {
                // An animation mode takes precedence over the texture type: CreateAnim gets the
                // type as an argument, while the other branches choose the call by it.
                if (animMode != eTextureAnimMode_None)
                {
                    pTex = pTextures->CreateAnim(sFile, bMipMaps, texType, eTextureUsage_Normal,
                                                 mlTextureSizeLevel);
                }
                else if (texType == eTextureType_1D)
                {
                    pTex = pTextures->Create1D(sFile, bMipMaps, eTextureUsage_Normal,
                                               mlTextureSizeLevel);
                }
                else if (texType == eTextureType_3D)
                {
                    pTex = pTextures->Create3D(sFile, bMipMaps, eTextureUsage_Normal,
                                               mlTextureSizeLevel);
                }
                else if (texType == eTextureType_CubeMap)
                {
                    pTex = pTextures->CreateCubeMap(sFile, bMipMaps, eTextureUsage_Normal,
                                                    mlTextureSizeLevel);
                }
                else
                {
                    pTex = pTextures->Create2D(sFile, bMipMaps, eTextureType_2D,
                                               eTextureUsage_Normal, mlTextureSizeLevel);
                }
            }

            // One texture that can't be made fails the whole material. With no texture manager
            // this happens at the first slot that names a file.
            if (pTex == nullptr)
            {
                // Releases the textures stored so far.
                delete pMaterial;
                return nullptr;
            }

            pTex->SetFrameTime(fFrameTime);
            pTex->SetAnimMode(animMode);
            pTex->SetWrapSTR(wrap);
            // The current settings are applied here because SetTextureFilter and
            // SetTextureAnisotropy reach just the materials already in the table.
            pTex->SetFilter(mTextureFilter);
            pTex->SetAnisotropyDegree(mfTextureAnisotropy);
            pMaterial->SetTexture(kind, pTex);
        }

        cXmlElement* pUvAnims = pDoc->GetFirstElement("UvAnimations");
        if (pUvAnims != nullptr)
        {
            cXmlNodeListIterator it = pUvAnims->GetChildIterator();
            while (it.HasNext())
            {
                // Children that aren't elements, such as XML comments, convert to null and are
                // skipped.
                cXmlElement* pAnim = it.Next()->ToElement();
                if (pAnim == nullptr)
                    continue;
                tString sAnimType = pAnim->GetAttributeString("Type", "");
                tString sAxis = pAnim->GetAttributeString("Axis", "");
                float fSpeed = UsableUvValue(pAnim, "Speed", asName);
                float fAmp = UsableUvValue(pAnim, "Amplitude", asName);
                pMaterial->AddUvAnimation(GetUvAnimType(sAnimType.c_str()), fSpeed, fAmp,
                                          GetAnimAxis(sAxis.c_str()));
            }
        }

        cResourceVarsObject vars;
        cXmlElement* pVarsElem = pDoc->GetFirstElement("SpecificVariables");
        if (pVarsElem != nullptr)
            vars.LoadVariables(pVarsElem);
        pType->LoadVariables(pMaterial, &vars);

        // Comes last, once the textures, animations and variables are in place.
        pMaterial->Compile();
        return pMaterial;
    }

    //------------------------------------------------------------------

    void cMaterialManager::Destroy(iResourceBase* apResource)
    {
        ReleaseResource(apResource);
    }

    // The callback runs once per filled slot, so a texture shared by several slots or materials is
    // passed more than once; aFunc must tolerate repeats.
    void cMaterialManager::ForEachMaterialTexture(const std::function<void(iTexture*)>& aFunc)
    {
        cResourceBaseIterator it = GetResourceBaseIterator();
        while (it.HasNext())
        {
            cMaterial* pMaterial = static_cast<cMaterial*>(it.Next());
            for (int i = 0; i < eMaterialTexture_LastEnum; ++i)
            {
                iTexture* pTex = pMaterial->GetTexture(static_cast<eMaterialTexture>(i));
                if (pTex != nullptr)
                    aFunc(pTex);
            }
        }
    }

    void cMaterialManager::SetTextureFilter(eTextureFilter aFilter)
    {
        if (aFilter == mTextureFilter)
            return;
        mTextureFilter = aFilter;

        ForEachMaterialTexture([aFilter](iTexture* apTexture) { apTexture->SetFilter(aFilter); });
    }

    void cMaterialManager::SetTextureAnisotropy(float afX)
    {
        iLowLevelGraphics* pLowLevel = mpGraphics != nullptr ? mpGraphics->GetLowLevel() : nullptr;
        if (pLowLevel == nullptr)
            return;
        // Values outside the range the hardware reports are ignored and the old one stays. With a
        // maximum of 16, 8 is taken, while 0.5 and 32 are dropped; an unchanged value saves the
        // walk over the materials.
        if (afX < 1.0f || pLowLevel->GetCaps(eGraphicCaps_AnisotropicFiltering) == 0 ||
            afX > static_cast<float>(pLowLevel->GetCaps(eGraphicCaps_MaxAnisotropicFiltering)) ||
            afX == mfTextureAnisotropy)
            return;
        mfTextureAnisotropy = afX;

        ForEachMaterialTexture([afX](iTexture* apTexture) { apTexture->SetAnisotropyDegree(afX); });
    }

    tString cMaterialManager::GetTextureString(eMaterialTexture aType)
    {
        if (aType < 0 || aType >= eMaterialTexture_LastEnum)
            return "";
        return kTextureStrings[aType];
    }

    // Finds the physics material without building the material: a loaded one is asked directly,
    // otherwise the file is parsed and dropped again. The answer isn't cached, so repeated calls
    // for an unloaded material parse again. A file that can't be found or read gives an empty
    // string, one without the attribute gives "Default".
    tString cMaterialManager::GetPhysicsMaterialName(const tString& asName)
    {
        tString sFile = cString::SetFileExt(asName, "mat");
        tWString sPath;
        cMaterial* pMaterial = static_cast<cMaterial*>(FindLoadedResource(sFile, sPath));
        if (pMaterial != nullptr)
            return pMaterial->GetPhysicsMaterial();
        if (sPath.empty())
            return "";

        // Opened just to see that the file can be read; the handle is closed at once because the
        // document opens the path itself.
        FILE* pFile = cPlatform::OpenFile(sPath, L"rb");
        if (pFile == nullptr)
            return "";
        fclose(pFile);

        if (mpLowLevelResources == nullptr)
            return "";
        iXmlDocument* pDoc = mpLowLevelResources->CreateXmlDocument("");
        if (pDoc == nullptr)
            return "";
        if (!pDoc->CreateFromFile(sPath))
        {
            delete pDoc;
            return "";
        }

        tString sPhysics;
        cXmlElement* pMain = pDoc->GetFirstElement("Main");
        if (pMain == nullptr)
            Error("Main child not found in '%s'\n", cString::To8Char(sPath).c_str());
        else
            sPhysics = pMain->GetAttributeString("PhysicsMaterial", "Default");
        delete pDoc;
        return sPhysics;
    }

    // An unknown word and a null pointer are both logged and give eMaterialUvAnimation_LastEnum,
    // the value that stands for no match. GetAnimAxis follows the same pattern with its own enum.
    eMaterialUvAnimation cMaterialManager::GetUvAnimType(const char* apType)
    {
        if (apType == nullptr)
        {
            Error("Uv animation attribute Type does not exist!\n");
            return eMaterialUvAnimation_LastEnum;
        }
        eMaterialUvAnimation type = eMaterialUvAnimation_LastEnum;
        if (!FindFileWord(kMaterialUvAnimationWords, apType, type))
            Error("Invalid uv animation type %s\n", apType);
        return type;
    }

    eMaterialAnimationAxis cMaterialManager::GetAnimAxis(const char* apAxis)
    {
        if (apAxis == nullptr)
        {
            Error("Uv animation attribute Axis does not exist!\n");
            return eMaterialAnimationAxis_LastEnum;
        }
        eMaterialAnimationAxis axis = eMaterialAnimationAxis_LastEnum;
        if (!FindFileWord(kMaterialAnimationAxisWords, apAxis, axis))
            Error("Invalid animation axis %s\n", apAxis);
        return axis;
    }
} // namespace vyr
