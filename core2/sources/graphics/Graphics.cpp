/*
 * Sets up the graphics module and owns what it creates: renderers, material and post effect types,
 * and lists of textures, programs, frame buffers and post effects. Init must come first, since it
 * stores the resources and fills the renderers and types that later calls look up. Create methods
 * add what they make to a list; the matching Destroy methods take it out and delete it. Whatever
 * is still listed at shutdown is deleted by the destructor. The low level device and the resources
 * are only borrowed.
 */
#include "graphics/Graphics.h"

#include <algorithm>

#include "graphics/DecalCreator.h"
#include "graphics/DepthStencilBuffer.h"
#include "graphics/FrameBuffer.h"
#include "graphics/GpuProgram.h"
#include "graphics/GpuShader.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Material.h"
#include "graphics/MaterialType.h"
#include "graphics/MaterialType_BasicSolid.h"
#include "graphics/MaterialType_BasicTranslucent.h"
#include "graphics/MaterialType_Decal.h"
#include "graphics/MaterialType_Water.h"
#include "graphics/MeshCreator.h"
#include "graphics/PostEffect.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/PostEffect_Bloom.h"
#include "graphics/PostEffect_ColorConvTex.h"
#include "graphics/PostEffect_ImageTrail.h"
#include "graphics/PostEffect_RadialBlur.h"
#include "graphics/Renderer.h"
#include "graphics/RendererDeferred.h"
#include "graphics/RendererSimple.h"
#include "graphics/RendererWireFrame.h"
#include "graphics/Texture.h"
#include "graphics/TextureCreator.h"
#include "resources/GpuShaderManager.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Removes the first entry equal to apObject (if any) and deletes the object either
        // way: objects made outside the module may be handed in too.
        template <class T> void RemoveAndDelete(std::list<T*>& alstObjects, T* apObject)
        {
            if (apObject == nullptr)
                return;
            typename std::list<T*>::iterator it =
                std::find(alstObjects.begin(), alstObjects.end(), apObject);
            if (it != alstObjects.end())
                alstObjects.erase(it);
            delete apObject;
        }
    } // namespace

    // The creators start as null so that the destructor can delete them even when Init never ran.
    cGraphics::cGraphics(iLowLevelGraphics* apLowLevelGraphics,
                         iLowLevelResources* apLowLevelResources)
        : iUpdateable("VYR_Graphics"), mpLowLevelGraphics(apLowLevelGraphics),
          mpLowLevelResources(apLowLevelResources), mpMeshCreator(nullptr),
          mpTextureCreator(nullptr), mpDecalCreator(nullptr), mpResources(nullptr),
          mbScreenIsSetup(false)
    {
    }

    // Material types, renderers and effects go before the lists of GPU objects. They may give
    // objects back through the Destroy methods, which need those lists still filled: a returned
    // object leaves its list, so the later sweep cannot delete it a second time.
    cGraphics::~cGraphics()
    {
        Log("Exiting Graphics Module\n");
        Log("--------------------------------------------------------\n");

        for (tMaterialTypeMapIt it = m_mapMaterialTypes.begin(); it != m_mapMaterialTypes.end();
             ++it)
            it->second->DestroyData();
        STLMapDeleteAll(m_mapMaterialTypes);
        // A static switch, so from here on it applies to every cMaterial, at the point where the
        // material types no longer exist.
        cMaterial::mbDestroyTypeSpecifics = false;

        STLDeleteAll(mvPostEffectTypes);

        for (iRenderer* pRenderer : mvRenderers)
        {
            if (pRenderer == nullptr)
                continue;
            pRenderer->DestroyData();
            delete pRenderer;
        }
        mvRenderers.clear();

        STLDeleteAll(mlstPostEffectComposites);
        STLDeleteAll(mlstPostEffects);
        // Frame buffers point at textures and depth stencil buffers, so they are deleted ahead of
        // both.
        STLDeleteAll(mlstFrameBuffers);
        STLDeleteAll(mlstDepthStencilBuffers);
        // Each program gives its shaders back to the manager in mpResources as it is deleted, so
        // the resources must still exist here.
        STLDeleteAll(mlstGpuPrograms);
        STLDeleteAll(mlstTextures);
        // These entries only borrow their frame buffers, which the sweep of mlstFrameBuffers has
        // already deleted.
        mvTempFrameBuffers.clear();

        delete mpMeshCreator;
        delete mpTextureCreator;
        delete mpDecalCreator;

        Log("--------------------------------------------------------\n\n");
    }

    // Bit 0 of alSetupFlags decides whether there is a screen: 1 or 3 asks for one, 2 does not.
    // Without a screen the directories and creators are still set up, but there are no renderers,
    // material types or built-in post effect types. apResources must not be null.
    bool cGraphics::Init(int alWidth, int alHeight, int alBpp, int abFullscreen,
                         int alMultisampling, eGpuProgramFormat aGpuProgramFormat,
                         const tString& asWindowCaption, const cVector2l& avWindowPos,
                         cResources* apResources, tFlag alSetupFlags)
    {
        Log("Initializing Graphics Module\n");
        Log("--------------------------------------------------------\n");
        mpResources = apResources;

        // Registered before the renderers and types below load their data.
        mpResources->AddResourceDir(L"core/shaders", false, "*.*");
        mpResources->AddResourceDir(L"core/textures", false, "*.*");
        mpResources->AddResourceDir(L"core/models", false, "*.*");

        bool bScreen = (alSetupFlags & 1u) != 0;
        if (bScreen)
        {
            // The device ends the program itself when no display mode can be set.
            mpLowLevelGraphics->Init(alWidth, alHeight, alBpp, abFullscreen, alMultisampling,
                                     aGpuProgramFormat, asWindowCaption, avWindowPos);
        }
        mbScreenIsSetup = bScreen;

        mpMeshCreator = new cMeshCreator(mpLowLevelGraphics, mpResources);
        mpTextureCreator = new cTextureCreator(mpLowLevelGraphics, mpResources);
        mpDecalCreator = new cDecalCreator(mpLowLevelGraphics, mpResources);

        if (bScreen)
        {
            mpResources->GetGpuShaderManager()->CheckFeatureSupport();

            // One slot per enum value, so the type serves as index. A slot that gets no renderer
            // stays null, which is why the loops over mvRenderers test for it.
            mvRenderers.assign(eRenderer_LastEnum, nullptr);
            mvRenderers[eRenderer_Deferred] = new cRendererDeferred(this, mpResources);
            mvRenderers[eRenderer_WireFrame] = new cRendererWireFrame(this, mpResources);
            mvRenderers[eRenderer_Simple] = new cRendererSimple(this, mpResources);

            // Loading waits until all three exist, so GetRenderer can already hand out any of them
            // while another loads.
            for (size_t i = 0; i < mvRenderers.size(); ++i)
            {
                if (mvRenderers[i] && !mvRenderers[i]->LoadData())
                {
                    FatalError("Renderer #%d could not be initialized! Make sure your graphic "
                               "card drivers are up to date. Check log file for more "
                               "information.\n",
                               (int)i);
                }
            }

            Log(" Adding engine materials\n");
            AddMaterialType(new cMaterialType_SolidDiffuse(this, mpResources), "soliddiffuse");
            AddMaterialType(new cMaterialType_Translucent(this, mpResources), "translucent");
            AddMaterialType(new cMaterialType_Water(this, mpResources), "water");
            AddMaterialType(new cMaterialType_Decal(this, mpResources), "decal");

            Log(" Adding engine post effects\n");
            AddPostEffectType(new cPostEffectType_Bloom(this, mpResources));
            AddPostEffectType(new cPostEffectType_ColorConvTex(this, mpResources));
            AddPostEffectType(new cPostEffectType_ImageTrail(this, mpResources));
            AddPostEffectType(new cPostEffectType_RadialBlur(this, mpResources));
        }

        Log("--------------------------------------------------------\n\n");
        return true;
    }

    void cGraphics::Update(float afTimeStep)
    {
        for (iRenderer* pRenderer : mvRenderers)
        {
            if (pRenderer)
                pRenderer->Update(afTimeStep);
        }
    }

    iRenderer* cGraphics::GetRenderer(eRenderer aType)
    {
        // Without a screen mvRenderers is empty, and the size check then turns every type into
        // null.
        if (aType < 0 || (size_t)aType >= mvRenderers.size())
            return nullptr;
        return mvRenderers[aType];
    }

    //------------------------------------------------------------------
    // Material and post-effect types

    void cGraphics::AddMaterialType(iMaterialType* apType, const tString& asName)
    {
        if (apType == nullptr)
            return;
        // Name and data are set before the insert, so a type that is refused has data to release
        // first.
        apType->SetName(asName);
        apType->LoadData();
        // An insert leaves an existing entry in place: the first type under a name stays, and
        // pointers to it remain valid.
        if (!m_mapMaterialTypes.insert(tMaterialTypeMap::value_type(asName, apType)).second)
        {
            // The module owns what it is handed; a type it does not keep would be lost.
            Warning("Material type '%s' is already registered; the new one is dropped\n",
                    asName.c_str());
            apType->DestroyData();
            delete apType;
        }
    }

    iMaterialType* cGraphics::GetMaterialType(const tString& asName)
    {
        // Only the argument is lowered, so types have to be registered in lower case: "Water" and
        // "WATER" both find "water".
        tMaterialTypeMapIt it = m_mapMaterialTypes.find(cString::ToLowerCase(asName));
        if (it == m_mapMaterialTypes.end())
            return nullptr;
        return it->second;
    }

    tStringList cGraphics::GetMaterialTypeNames()
    {
        tStringList lstNames;
        for (tMaterialTypeMapIt it = m_mapMaterialTypes.begin(); it != m_mapMaterialTypes.end();
             ++it)
            lstNames.push_back(it->first);
        return lstNames;
    }

    // Ownership passes to the module. Names are not compared here; CreatePostEffect takes the
    // first match, so a later type with the same name is not reached.
    void cGraphics::AddPostEffectType(iPostEffectType* apType)
    {
        if (apType)
            mvPostEffectTypes.push_back(apType);
    }

    void cGraphics::ReloadMaterials()
    {
        for (tMaterialTypeMapIt it = m_mapMaterialTypes.begin(); it != m_mapMaterialTypes.end();
             ++it)
            it->second->Reload();
    }

    void cGraphics::ReloadRendererData()
    {
        for (iRenderer* pRenderer : mvRenderers)
        {
            if (pRenderer == nullptr)
                continue;
            pRenderer->DestroyData();
            pRenderer->LoadData();
        }
    }

    //------------------------------------------------------------------
    // GPU objects

    iTexture* cGraphics::CreateTexture(const tString& asName, eTextureType aType,
                                       eTextureUsage aUsage)
    {
        // A null from the device is passed on and not listed, so the caller has to test for it.
        iTexture* pTexture = mpLowLevelGraphics->CreateTexture(asName, aType, aUsage);
        if (pTexture)
            mlstTextures.push_back(pTexture);
        return pTexture;
    }

    void cGraphics::DestroyTexture(iTexture* apTexture)
    {
        RemoveAndDelete(mlstTextures, apTexture);
    }

    iGpuProgram* cGraphics::CreateGpuProgram(const tString& asName)
    {
        iGpuProgram* pProgram = mpLowLevelGraphics->CreateGpuProgram(asName);
        if (pProgram == nullptr)
            return nullptr;
        // The program gives its shaders back to the shader manager when it is deleted.
        pProgram->SetResources(mpResources);
        mlstGpuPrograms.push_back(pProgram);
        return pProgram;
    }

    // Who returns the shaders depends on how far the build gets. Until SetShader they belong to
    // this method, which hands them to the manager itself on failure. After SetShader the program
    // returns them when it is deleted, so a failed link only destroys the program; returning them
    // here as well would do it twice.
    iGpuProgram* cGraphics::CreateGpuProgramFromShaders(const tString& asName,
                                                        const tString& asVtxShader,
                                                        const tString& asFragShader,
                                                        cParserVarContainer* apVarContainer)
    {
        cGpuShaderManager* pShaderManager = mpResources->GetGpuShaderManager();
        iGpuShader* pVtxShader =
            pShaderManager->CreateShader(asVtxShader, eGpuShaderType_Vertex, apVarContainer);
        if (pVtxShader == nullptr)
            return nullptr;

        iGpuShader* pFragShader =
            pShaderManager->CreateShader(asFragShader, eGpuShaderType_Fragment, apVarContainer);
        if (pFragShader == nullptr)
        {
            pShaderManager->Destroy(pVtxShader);
            return nullptr;
        }

        iGpuProgram* pProgram = CreateGpuProgram(asName);
        if (pProgram == nullptr)
        {
            pShaderManager->Destroy(pVtxShader);
            pShaderManager->Destroy(pFragShader);
            return nullptr;
        }
        pProgram->SetShader(eGpuShaderType_Vertex, pVtxShader);
        pProgram->SetShader(eGpuShaderType_Fragment, pFragShader);
        // A program that did not link must never be bound; the shaders go back with it.
        if (!pProgram->Link())
        {
            Error("Could not link gpu program '%s'\n", asName.c_str());
            DestroyGpuProgram(pProgram);
            return nullptr;
        }
        return pProgram;
    }

    void cGraphics::DestroyGpuProgram(iGpuProgram* apProgram)
    {
        RemoveAndDelete(mlstGpuPrograms, apProgram);
    }

    iFrameBuffer* cGraphics::CreateFrameBuffer(const tString& asName)
    {
        iFrameBuffer* pFrameBuffer = mpLowLevelGraphics->CreateFrameBuffer(asName);
        if (pFrameBuffer == nullptr)
        {
            Error("Could not create a frame buffer!\n");
            return nullptr;
        }
        mlstFrameBuffers.push_back(pFrameBuffer);
        return pFrameBuffer;
    }

    void cGraphics::DestroyFrameBuffer(iFrameBuffer* apFrameBuffer)
    {
        RemoveAndDelete(mlstFrameBuffers, apFrameBuffer);
    }

    // Every successful call, shared or not, counts one user and needs one release through
    // DestoroyDepthStencilBuffer. With abShare off a new buffer is made, but it is listed like the
    // others, so a later sharing call may still pick it.
    iDepthStencilBuffer* cGraphics::CreateDepthStencilBuffer(const cVector2l& avSize,
                                                             int alDepthBits, int alStencilBits,
                                                             bool abShare)
    {
        iDepthStencilBuffer* pBuffer = nullptr;
        if (abShare)
            pBuffer = FindDepthStencilBuffer(avSize, alDepthBits, alStencilBits);

        if (pBuffer == nullptr)
        {
            pBuffer =
                mpLowLevelGraphics->CreateDepthStencilBuffer(avSize, alDepthBits, alStencilBits);
            if (pBuffer == nullptr)
            {
                Error("Could not create a depth stencil buffer size %dx%d, depthbits: %d "
                      "stencilbits: %d\n",
                      avSize.x, avSize.y, alDepthBits, alStencilBits);
                return nullptr;
            }
            mlstDepthStencilBuffers.push_back(pBuffer);
        }

        pBuffer->IncUserCount();
        return pBuffer;
    }

    // The size must match exactly, while the bit depths are minimums: a request for 24 and 0 bits
    // accepts a buffer with 24 and 8. The first match in list order wins, not the closest one.
    iDepthStencilBuffer* cGraphics::FindDepthStencilBuffer(const cVector2l& avSize, int alDepthBits,
                                                           int alStencilBits)
    {
        for (iDepthStencilBuffer* pBuffer : mlstDepthStencilBuffers)
        {
            if (pBuffer->GetSize() == avSize && pBuffer->GetDepthBits() >= alDepthBits &&
                pBuffer->GetStencilBits() >= alStencilBits)
                return pBuffer;
        }
        return nullptr;
    }

    void cGraphics::DestoroyDepthStencilBuffer(iDepthStencilBuffer* apBuffer)
    {
        if (apBuffer == nullptr)
            return;
        // With two users the first release lowers the count to 1 and the buffer stays; the second
        // brings it to 0 and deletes it. Deleting it directly would leave the other user with a
        // dangling pointer.
        apBuffer->DecUserCount();
        if (apBuffer->GetUserCount() <= 0)
            RemoveAndDelete(mlstDepthStencilBuffers, apBuffer);
    }

    // Returns the same buffer for the same size, format and index, made on first use. Two callers
    // who need buffers of equal size and format at once must pass different indices, or they draw
    // into the same one. The buffer stays in the cache, so callers must not destroy it.
    iFrameBuffer* cGraphics::GetTempFrameBuffer(const cVector2l& avSize, ePixelFormat aPixelFormat,
                                                int alIndex)
    {
        for (const cTempFrameBuffer& temp : mvTempFrameBuffers)
        {
            if (temp.mlWidth == avSize.x && temp.mlHeight == avSize.y &&
                temp.mPixelFormat == aPixelFormat && temp.mlIndex == alIndex)
                return temp.mpFrameBuffer;
        }

        // Built from the same four values as the lookup above, so each cached buffer gets its own
        // name.
        tString sSuffix = cString::ToString(avSize.x, 0) + "x" + cString::ToString(avSize.y, 0) +
                          ":" + cString::ToString((int)aPixelFormat, 0) + ":" +
                          cString::ToString(alIndex, 0);

        iTexture* pTexture = CreateTexture("TempBufferTexture" + sSuffix, eTextureType_Rect,
                                           eTextureUsage_RenderTarget);
        if (pTexture == nullptr)
            return nullptr;
        pTexture->CreateFromRawData(cVector3l(avSize.x, avSize.y, 0), aPixelFormat, nullptr);
        pTexture->SetWrapSTR(eTextureWrap_ClampToEdge);

        iFrameBuffer* pFrameBuffer = CreateFrameBuffer("TempBuffer" + sSuffix);
        if (pFrameBuffer == nullptr)
        {
            // Each failure undoes the steps before it, and nothing is cached until validation has
            // passed; the next call with the same values starts afresh.
            DestroyTexture(pTexture);
            return nullptr;
        }
        pFrameBuffer->SetTexture2D(0, pTexture, 0);
        if (!pFrameBuffer->CompileAndValidate())
        {
            // The frame buffer refers to the texture, so it is destroyed first.
            DestroyFrameBuffer(pFrameBuffer);
            DestroyTexture(pTexture);
            return nullptr;
        }

        cTempFrameBuffer temp;
        temp.mpFrameBuffer = pFrameBuffer;
        temp.mlWidth = avSize.x;
        temp.mlHeight = avSize.y;
        temp.mPixelFormat = aPixelFormat;
        temp.mlIndex = alIndex;
        // The cache keeps a plain pointer; mlstFrameBuffers and mlstTextures hold the ownership.
        mvTempFrameBuffers.push_back(temp);
        return pFrameBuffer;
    }

    iPostEffect* cGraphics::CreatePostEffect(iPostEffectParams* apParams)
    {
        if (apParams == nullptr)
            return nullptr;
        iPostEffectType* pType = nullptr;
        for (iPostEffectType* pCandidate : mvPostEffectTypes)
        {
            // Types are matched by name, and the matching type builds its own kind of effect.
            // Without a screen no built-in type is registered, so a call ends in the error below
            // unless a type was added separately.
            if (pCandidate->GetName() == apParams->GetType())
            {
                pType = pCandidate;
                break;
            }
        }
        if (pType == nullptr)
        {
            Error("Could not find post effect type %s\n", apParams->GetType().c_str());
            return nullptr;
        }

        iPostEffect* pEffect = pType->CreatePostEffect(apParams);
        if (pEffect == nullptr)
            return nullptr;
        // The parameters are applied before the caller sees the effect, so it is handed out
        // configured.
        pEffect->SetParams(apParams);
        mlstPostEffects.push_back(pEffect);
        return pEffect;
    }

    void cGraphics::DestroyPostEffect(iPostEffect* apPostEffect)
    {
        RemoveAndDelete(mlstPostEffects, apPostEffect);
    }

    cPostEffectComposite* cGraphics::CreatePostEffectComposite()
    {
        // The composite gets a pointer to this module and must not outlive it; the destructor
        // deletes those still listed.
        cPostEffectComposite* pComposite = new cPostEffectComposite(this);
        mlstPostEffectComposites.push_back(pComposite);
        return pComposite;
    }

    void cGraphics::DestroyPostEffectComposite(cPostEffectComposite* apComposite)
    {
        RemoveAndDelete(mlstPostEffectComposites, apComposite);
    }
} // namespace vyr
