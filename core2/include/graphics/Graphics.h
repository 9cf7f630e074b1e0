#pragma once
// The graphics module. It opens the screen, keeps the renderers, the material types and the
// post-effect types, and owns every GPU object made through it, so that whatever is still
// alive at shut-down is deleted here rather than leaked by its user.
#include <list>
#include <map>
#include <vector>

#include "engine/Updateable.h"
#include "graphics/GraphicsTypes.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cDecalCreator;
    class cMeshCreator;
    class cParserVarContainer;
    class cPostEffectComposite;
    class cResources;
    class cTextureCreator;
    class iDepthStencilBuffer;
    class iFrameBuffer;
    class iGpuProgram;
    class iLowLevelGraphics;
    class iLowLevelResources;
    class iMaterialType;
    class iPostEffect;
    class iPostEffectParams;
    class iPostEffectType;
    class iRenderer;
    class iTexture;

    // A shared off-screen target; its frame buffer and texture are in the module's lists.
    class cTempFrameBuffer
    {
    public:
        iFrameBuffer* mpFrameBuffer;
        int mlWidth;
        int mlHeight;
        ePixelFormat mPixelFormat;
        int mlIndex;
    };

    typedef std::map<tString, iMaterialType*> tMaterialTypeMap;
    typedef tMaterialTypeMap::iterator tMaterialTypeMapIt;

    class cGraphics : public iUpdateable
    {
    public:
        // Neither back end is owned; the engine setup deletes them after this module.
        cGraphics(iLowLevelGraphics* apLowLevelGraphics, iLowLevelResources* apLowLevelResources);
        ~cGraphics() override;

        cGraphics(const cGraphics&) = delete;
        cGraphics& operator=(const cGraphics&) = delete;

        // With bit 0 of alSetupFlags the screen opens and the renderers, material types and
        // post-effect types are made; without it only the creators exist. Always true; a
        // renderer that cannot load its data ends the program.
        bool Init(int alWidth, int alHeight, int alBpp, int abFullscreen, int alMultisampling,
                  eGpuProgramFormat aGpuProgramFormat, const tString& asWindowCaption,
                  const cVector2l& avWindowPos, cResources* apResources, tFlag alSetupFlags);

        // Every logic step: advances each renderer's running time.
        void Update(float afTimeStep) override;

        // Null for an index at or past the renderer count.
        iRenderer* GetRenderer(eRenderer aType);

        // Names the type, loads its data and keeps it; a name already taken keeps its first
        // type (the new one is deleted).
        void AddMaterialType(iMaterialType* apType, const tString& asName);
        // Looks up the lower-cased name.
        iMaterialType* GetMaterialType(const tString& asName);
        tStringList GetMaterialTypeNames();
        // Takes ownership.
        void AddPostEffectType(iPostEffectType* apType);

        void ReloadMaterials();
        void ReloadRendererData();

        // GPU objects. Each Create keeps the object; each Destroy deletes it, also one made
        // elsewhere, and ignores null.
        iTexture* CreateTexture(const tString& asName, eTextureType aType, eTextureUsage aUsage);
        void DestroyTexture(iTexture* apTexture);

        iGpuProgram* CreateGpuProgram(const tString& asName);
        // Null when a shader fails; a program whose link fails is still returned.
        iGpuProgram* CreateGpuProgramFromShaders(const tString& asName, const tString& asVtxShader,
                                                 const tString& asFragShader,
                                                 cParserVarContainer* apVarContainer);
        void DestroyGpuProgram(iGpuProgram* apProgram);

        // Null (logged) when the device cannot make one.
        iFrameBuffer* CreateFrameBuffer(const tString& asName);
        void DestroyFrameBuffer(iFrameBuffer* apFrameBuffer);

        // Every successful call adds a user; with abShare an existing buffer of the size with
        // at least the bits is handed out again.
        iDepthStencilBuffer* CreateDepthStencilBuffer(const cVector2l& avSize, int alDepthBits,
                                                      int alStencilBits, bool abShare);
        iDepthStencilBuffer* FindDepthStencilBuffer(const cVector2l& avSize, int alDepthBits,
                                                    int alStencilBits);
        // Removes one user; deletes the buffer when none is left.
        void DestoroyDepthStencilBuffer(iDepthStencilBuffer* apBuffer);

        // One shared target per size, format and index, kept until shut-down. Null when the
        // target does not validate (the next call tries again).
        iFrameBuffer* GetTempFrameBuffer(const cVector2l& avSize, ePixelFormat aPixelFormat,
                                         int alIndex);

        // Null (logged) when no registered type has the parameters' type name.
        iPostEffect* CreatePostEffect(iPostEffectParams* apParams);
        void DestroyPostEffect(iPostEffect* apPostEffect);

        cPostEffectComposite* CreatePostEffectComposite();
        void DestroyPostEffectComposite(cPostEffectComposite* apComposite);

        iLowLevelGraphics* GetLowLevel() const { return mpLowLevelGraphics; }
        iLowLevelResources* GetLowLevelResources() const { return mpLowLevelResources; }
        cResources* GetResources() const { return mpResources; }
        cMeshCreator* GetMeshCreator() const { return mpMeshCreator; }
        cTextureCreator* GetTextureCreator() const { return mpTextureCreator; }
        cDecalCreator* GetDecalCreator() const { return mpDecalCreator; }

        bool GetScreenIsSetUp() const { return mbScreenIsSetup; }

        // What the module holds, in creation order.
        const std::list<iTexture*>& GetTextures() const { return mlstTextures; }
        const std::list<iFrameBuffer*>& GetFrameBuffers() const { return mlstFrameBuffers; }
        const std::list<iDepthStencilBuffer*>& GetDepthStencilBuffers() const
        {
            return mlstDepthStencilBuffers;
        }
        const std::list<iGpuProgram*>& GetGpuPrograms() const { return mlstGpuPrograms; }
        const std::list<iPostEffect*>& GetPostEffects() const { return mlstPostEffects; }
        const std::vector<iPostEffectType*>& GetPostEffectTypes() const
        {
            return mvPostEffectTypes;
        }

    private:
        iLowLevelGraphics* mpLowLevelGraphics;
        iLowLevelResources* mpLowLevelResources;
        cMeshCreator* mpMeshCreator;
        cTextureCreator* mpTextureCreator;
        cDecalCreator* mpDecalCreator;
        cResources* mpResources;

        std::vector<cTempFrameBuffer> mvTempFrameBuffers;
        std::vector<iRenderer*> mvRenderers;
        std::vector<iPostEffectType*> mvPostEffectTypes;

        std::list<iFrameBuffer*> mlstFrameBuffers;
        std::list<iDepthStencilBuffer*> mlstDepthStencilBuffers;
        std::list<iTexture*> mlstTextures;
        std::list<cPostEffectComposite*> mlstPostEffectComposites;
        std::list<iGpuProgram*> mlstGpuPrograms;
        std::list<iPostEffect*> mlstPostEffects;

        tMaterialTypeMap m_mapMaterialTypes;

        bool mbScreenIsSetup;
    };

    // Destroys what the member holds (nothing when it is null) and nulls it, so that a second
    // destroy of the same data is harmless.
    inline void DestroyAndClear(cGraphics* apGraphics, iTexture*& apTexture)
    {
        apGraphics->DestroyTexture(apTexture);
        apTexture = nullptr;
    }

    inline void DestroyAndClear(cGraphics* apGraphics, iFrameBuffer*& apBuffer)
    {
        apGraphics->DestroyFrameBuffer(apBuffer);
        apBuffer = nullptr;
    }

    inline void DestroyAndClear(cGraphics* apGraphics, iGpuProgram*& apProgram)
    {
        apGraphics->DestroyGpuProgram(apProgram);
        apProgram = nullptr;
    }
} // namespace vyr
