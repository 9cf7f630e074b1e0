/*
 * Turns a pair of bit counts into a GL render buffer with storage of the given size. The
 * constructor first asks GetRenderBufferFormat for a matching format and creates the GL object
 * only when there is one, so an unsupported request ends with an error in the log and a zero
 * handle. The destructor tests that same handle and frees what was made.
 */
#include "impl/DepthStencilBufferGL.h"

#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // The render buffer format for the bit counts, or 0 (with the reason logged).
        GLenum GetRenderBufferFormat(int alDepthBits, int alStencilBits)
        {
            // Both kinds together need one packed format, so this case comes before the single
            // ones; tested later, a 24/8 request would match the depth branch and lose its stencil
            // part.
            if (alDepthBits > 0 && alStencilBits > 0)
            {
                if (!GLEW_EXT_packed_depth_stencil)
                {
                    Error("Drivers does not support packed depth and stencil!\n");
                    return 0;
                }
                // 24 and 8 pass, while 16 and 8 or 32 and 8 fall through to the error.
                if (alDepthBits == 24 && alStencilBits == 8)
                    return GL_DEPTH24_STENCIL8_EXT;
                Error("Depth-stencil has %d depth bits and %d stencil bits! Only a combination "
                      "of 24 depth bits and 8 stencil bits is supported!\n",
                      alDepthBits, alStencilBits);
                return 0;
            }
            if (alDepthBits > 0)
            {
                switch (alDepthBits)
                {
                case 16:
                    return GL_DEPTH_COMPONENT16;
                case 24:
                    return GL_DEPTH_COMPONENT24;
                case 32:
                    return GL_DEPTH_COMPONENT32;
                default:
                    Error("Depth buffer with %d bits is not supported! No depth buffer could be "
                          "created!\n",
                          alDepthBits);
                    return 0;
                }
            }
            if (alStencilBits > 0)
            {
                switch (alStencilBits)
                {
                case 1:
                    return GL_STENCIL_INDEX1_EXT;
                case 4:
                    return GL_STENCIL_INDEX4_EXT;
                case 8:
                    return GL_STENCIL_INDEX8_EXT;
                case 16:
                    return GL_STENCIL_INDEX16_EXT;
                default:
                    Error("Stencil buffer with %d bits is not supported! No stencil buffer could "
                          "be created!\n",
                          alStencilBits);
                    return 0;
                }
            }
            // Nothing to attach: the device reports this as a failure like the others.
            Error("Depth-stencil buffer with neither depth nor stencil bits! No buffer could be "
                  "created!\n");
            return 0;
        }
    } // namespace

    // The base class gets the size and bit counts even when no format fits, so a zero mlHandle is
    // the sign that there is no storage behind them.
    cDepthStencilBufferGL::cDepthStencilBufferGL(const cVector2l& avSize, int alDepthBits,
                                                 int alStencilBits)
        : iDepthStencilBuffer(avSize, alDepthBits, alStencilBits), mlHandle(0)
    {
        GLenum format = GetRenderBufferFormat(alDepthBits, alStencilBits);
        if (format == 0)
            return;

        glGenRenderbuffersEXT(1, &mlHandle);
        // glRenderbufferStorageEXT works on the bound render buffer, so the bind has to come
        // first.
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, mlHandle);
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, format, avSize.x, avSize.y);
    }

    cDepthStencilBufferGL::~cDepthStencilBufferGL()
    {
        if (mlHandle != 0)
            glDeleteRenderbuffersEXT(1, &mlHandle);
    }
} // namespace vyr
