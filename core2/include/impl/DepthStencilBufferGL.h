#pragma once
// A depth and/or stencil render buffer on EXT_framebuffer_object.
#include "graphics/DepthStencilBuffer.h"
#include "impl/LowLevelGraphicsSDL.h"

namespace vyr
{
    class cDepthStencilBufferGL : public iDepthStencilBuffer
    {
    public:
        // Logs and makes no render buffer (handle 0) for a bit combination it cannot make; the
        // device then deletes the object and reports null, since a buffer without a render
        // buffer would attach nothing.
        cDepthStencilBufferGL(const cVector2l& avSize, int alDepthBits, int alStencilBits);
        ~cDepthStencilBufferGL() override;

        cDepthStencilBufferGL(const cDepthStencilBufferGL&) = delete;
        cDepthStencilBufferGL& operator=(const cDepthStencilBufferGL&) = delete;

        GLuint GetHandle() const { return mlHandle; }

    private:
        GLuint mlHandle;
    };
} // namespace vyr
