#pragma once
// A render buffer that a frame buffer uses as its depth and/or stencil target. The graphics
// module shares these by size and bit counts through the user count.
#include "graphics/GraphicsTypes.h"
#include "math/MathTypes.h"

namespace vyr
{
    class iDepthStencilBuffer : public iFrameBufferAttachment
    {
    public:
        iDepthStencilBuffer(const cVector2l& avSize, int alDepthBits, int alStencilBits)
            : mvSize(avSize), mlDepthBits(alDepthBits), mlStencilBits(alStencilBits), mlUserCount(0)
        {
        }

        eFrameBufferAttachment GetFrameBufferAttachmentType() override
        {
            return eFrameBufferAttachment_RenderBuffer;
        }

        virtual ~iDepthStencilBuffer() {}

        const cVector2l& GetSize() const { return mvSize; }
        int GetDepthBits() const { return mlDepthBits; }
        int GetStencilBits() const { return mlStencilBits; }

        // Kept by the graphics module for sharing.
        int GetUserCount() const { return mlUserCount; }
        void IncUserCount() { ++mlUserCount; }
        void DecUserCount() { --mlUserCount; }

    protected:
        cVector2l mvSize;
        int mlDepthBits;
        int mlStencilBits;
        int mlUserCount;
    };
} // namespace vyr
