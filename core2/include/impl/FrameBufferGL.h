#pragma once
// A frame buffer object of EXT_framebuffer_object. Every operation binds it for its own GL
// calls and leaves frame buffer 0 bound.
#include "graphics/FrameBuffer.h"
#include "impl/DepthStencilBufferGL.h"
#include "impl/LowLevelGraphicsSDL.h"

namespace vyr
{
    class cFrameBufferGL : public iFrameBuffer
    {
    public:
        cFrameBufferGL(const tString& asName, iLowLevelGraphics* apLowLevelGraphics);
        ~cFrameBufferGL() override;

        void SetTexture2D(int alColorIdx, iTexture* apTexture, int alMipmapLevel) override;
        void SetTexture3D(int alColorIdx, iTexture* apTexture, int alZ, int alMipmapLevel) override;
        void SetTextureCubeMap(int alColorIdx, iTexture* apTexture, int alFace,
                               int alMipmapLevel) override;
        void SetDepthTexture2D(iTexture* apTexture, int alMipmapLevel) override;
        void SetDepthTextureCubeMap(iTexture* apTexture, int alFace, int alMipmapLevel) override;
        void SetDepthStencilBuffer(iDepthStencilBuffer* apBuffer) override;

        bool CompileAndValidate() override;

        void PostBindUpdate() override;

        // What the device binds.
        GLuint GetHandle() const { return mlHandle; }

    private:
        // Attaches one texture image at a GL attachment point; a texture name of 0 detaches.
        void AttachTexture(GLenum aAttachment, GLenum aTexTarget, GLuint alTexture, int alLevel,
                           int alZ, bool abIs3D);
        // Stores the attachment in its slot and applies the first-attachment size rule.
        void StoreAttachment(iFrameBufferAttachment*& apSlot, iTexture* apTexture);
        // A null texture detaches the attachment point and empties its slot; true when it did.
        bool DetachIfNull(GLenum aAttachment, iFrameBufferAttachment*& apSlot, iTexture* apTexture);
        void SetFirstSize(const cVector2l& avSize);

        GLuint mlHandle;
    };
} // namespace vyr
