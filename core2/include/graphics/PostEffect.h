#pragma once
// Post effects: kinds registered by name in the graphics module (iPostEffectType), effects
// (iPostEffect) configured through a parameter set named after their kind
// (iPostEffectParams). Effects render from an input texture and return the texture that holds
// their result; only the composite runs them.
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cPostEffectComposite;
    class cResources;
    class iFrameBuffer;
    class iLowLevelGraphics;
    class iPostEffect;
    class iTexture;

    class iPostEffectParams
    {
    public:
        // asTypeName must equal the name of the type whose effects the set configures.
        explicit iPostEffectParams(const tString& asTypeName) : msName(asTypeName) {}
        virtual ~iPostEffectParams() {}

        const tString& GetType() const { return msName; }

        // Copy the name and every field. A set of another class (even one carrying the same
        // name) is left untouched.
        virtual void CopyTo(iPostEffectParams* apDestParams) = 0;
        virtual void LoadFrom(iPostEffectParams* apSrcParams) = 0;

    protected:
        tString msName;
    };

    class iPostEffectType
    {
    public:
        iPostEffectType(const tString& asName, cGraphics* apGraphics, cResources* apResources)
            : msName(asName), mpGraphics(apGraphics), mpResources(apResources)
        {
        }
        virtual ~iPostEffectType() {}

        iPostEffectType(const iPostEffectType&) = delete;
        iPostEffectType& operator=(const iPostEffectType&) = delete;

        // A new effect of this kind; the parameters are applied afterwards by the caller.
        virtual iPostEffect* CreatePostEffect(iPostEffectParams* apParams) = 0;

        const tString& GetName() const { return msName; }

    protected:
        tString msName;
        cGraphics* mpGraphics;
        cResources* mpResources;
    };

    class iPostEffect
    {
    public:
        iPostEffect(cGraphics* apGraphics, cResources* apResources, iPostEffectType* apType);
        virtual ~iPostEffect() {}

        iPostEffect(const iPostEffect&) = delete;
        iPostEffect& operator=(const iPostEffect&) = delete;

        virtual void Reset() {}

        // Takes the set only when it names this effect's type (exact bytes); then OnSetParams.
        void SetParams(iPostEffectParams* apParams);
        // Copies the effect's own set into apParams under the same guard.
        void GetParams(iPostEffectParams* apParams);

        // OnSetActive runs only on a change.
        void SetActive(bool abX);
        bool IsActive() const { return mbActive; }
        void SetDisabled(bool abX) { mbDisabled = abX; }
        bool IsDisabled() const { return mbDisabled; }
        bool IsRunnable() const { return mbActive && !mbDisabled; }

        iPostEffectType* GetType() const { return mpType; }

        // Called by the composite only. When final, the result ends up in the render target.
        iTexture* Render(cPostEffectComposite* apComposite, iTexture* apInputTexture,
                         iFrameBuffer* apOutputFrameBuffer, bool abIsFinal);

    protected:
        virtual void OnSetActive(bool abX) { (void)abX; }
        virtual void OnSetParams() = 0;
        virtual iPostEffectParams* GetTypeSpecificParams() = 0;
        virtual iTexture* RenderEffect(iTexture* apInputTexture,
                                       iFrameBuffer* apOutputFrameBuffer) = 0;

        // Draw into the output buffer; the final effect is redirected to the render target.
        void SetFinalFrameBuffer(iFrameBuffer* apOutputFrameBuffer);
        // For buffers of another size than the screen: the viewport's area scaled to it.
        void SetFrameBuffer(iFrameBuffer* apFrameBuffer);
        void GetTextureUvPosAndSize(const cVector2f& avTexSize, cVector2f& avPosOut,
                                    cVector2f& avSizeOut);
        void DrawQuad(const cVector3f& avPos, const cVector2f& avSize, iTexture* apTexture,
                      bool abFlipV);
        void DrawQuad(const cVector3f& avPos, const cVector2f& avSize, iTexture* apTexture0,
                      iTexture* apTexture1, bool abFlipV);

        cGraphics* mpGraphics;
        cResources* mpResources;
        iLowLevelGraphics* mpLowLevelGraphics;
        iPostEffectType* mpType;
        bool mbDisabled;
        bool mbActive;
        cPostEffectComposite* mpCurrentComposite;
        bool mbIsFinalEffect;
        bool mbFinalFrameBufferSet;

    private:
        void TextureUv(iTexture* apTexture, cVector2f& avMinOut, cVector2f& avMaxOut);
    };
} // namespace vyr
