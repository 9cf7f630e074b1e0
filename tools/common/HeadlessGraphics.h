#pragma once
// A graphics device without a window for programs that only load models: every device call is
// a no-op, and vertex buffers keep their data in client memory (GL is only touched when such
// a buffer is bound or drawn, which a loader never does).
#include "NullGraphics.h"
#include "impl/VertexBufferOGL_Array.h"

namespace vyrtools
{
    class cHeadlessGraphics : public cNullGraphics
    {
    public:
        vyr::iVertexBuffer* CreateVertexBuffer(vyr::eVertexBufferType,
                                               vyr::eVertexBufferDrawType aDrawType,
                                               vyr::eVertexBufferUsageType aUsageType,
                                               int alReserveVtxSize, int alReserveIdxSize) override
        {
            return new vyr::cVertexBufferOGL_Array(this, aDrawType, aUsageType, alReserveVtxSize,
                                                   alReserveIdxSize);
        }
    };
} // namespace vyrtools
