#pragma once
// An off-screen render target: up to four colour textures, a depth and a stencil target.
// Attachments are not owned. Set them all, then call CompileAndValidate once.
#include "graphics/GraphicsTypes.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iLowLevelGraphics;
    class iTexture;
    class iDepthStencilBuffer;

    constexpr int kMaxFrameBufferColorAttachments = 4;

    class iFrameBuffer
    {
    public:
        iFrameBuffer(const tString& asName, iLowLevelGraphics* apLowLevelGraphics)
            : mpLowLevelGraphics(apLowLevelGraphics), msName(asName), mpDepthAttachment(nullptr),
              mpStencilAttachment(nullptr), mvSize(-1, -1)
        {
            for (int i = 0; i < kMaxFrameBufferColorAttachments; ++i)
                mpColorAttachments[i] = nullptr;
        }
        virtual ~iFrameBuffer() {}

        iFrameBuffer(const iFrameBuffer&) = delete;
        iFrameBuffer& operator=(const iFrameBuffer&) = delete;

        // A null texture detaches the point; a texture of a type the operation does not take
        // is ignored. Colour indices run from 0 to 3.
        virtual void SetTexture2D(int alColorIdx, iTexture* apTexture, int alMipmapLevel) = 0;
        virtual void SetTexture3D(int alColorIdx, iTexture* apTexture, int alZ,
                                  int alMipmapLevel) = 0;
        virtual void SetTextureCubeMap(int alColorIdx, iTexture* apTexture, int alFace,
                                       int alMipmapLevel) = 0;
        virtual void SetDepthTexture2D(iTexture* apTexture, int alMipmapLevel) = 0;
        virtual void SetDepthTextureCubeMap(iTexture* apTexture, int alFace, int alMipmapLevel) = 0;
        // Fills the depth and/or stencil point by the buffer's bits; null detaches both.
        virtual void SetDepthStencilBuffer(iDepthStencilBuffer* apBuffer) = 0;

        // Sets the draw buffers and reports whether the frame buffer is complete.
        virtual bool CompileAndValidate() = 0;

        // Called by the device after rendering into this target, when another one is bound.
        virtual void PostBindUpdate() = 0;

        const tString& GetName() const { return msName; }
        // (-1, -1) until the first attachment, then the size of that attachment.
        const cVector2l& GetSize() const { return mvSize; }

        // Null for an empty slot or an index out of range.
        iFrameBufferAttachment* GetColorAttachment(int alIdx) const
        {
            if (alIdx < 0 || alIdx >= kMaxFrameBufferColorAttachments)
                return nullptr;
            return mpColorAttachments[alIdx];
        }
        iFrameBufferAttachment* GetDepthAttachment() const { return mpDepthAttachment; }
        iFrameBufferAttachment* GetStencilAttachment() const { return mpStencilAttachment; }

    protected:
        iLowLevelGraphics* mpLowLevelGraphics;
        tString msName;
        iFrameBufferAttachment* mpColorAttachments[kMaxFrameBufferColorAttachments];
        iFrameBufferAttachment* mpDepthAttachment;
        iFrameBufferAttachment* mpStencilAttachment;
        cVector2l mvSize;
    };
} // namespace vyr
