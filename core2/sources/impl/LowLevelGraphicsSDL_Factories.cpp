// The device's factories. Each returns a new object that the caller owns.
#include "impl/LowLevelGraphicsSDL.h"

#include "impl/DepthStencilBufferGL.h"
#include "impl/FrameBufferGL.h"
#include "impl/GLSLProgram.h"
#include "impl/GLSLShader.h"
#include "impl/OcclusionQueryOGL.h"
#include "impl/SDLFontData.h"
#include "impl/SDLTexture.h"
#include "impl/VertexBufferOGL_Array.h"
#include "impl/VertexBufferOGL_VBO.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    // The font data is handed this device along with its name. There is no failure path here: the
    // result is a new object, whatever the name.
    iFontData* cLowLevelGraphicsSDL::CreateFontData(const tString& asName)
    {
        return new cSDLFontData(asName, this);
    }

    // Unlike the shader, font and texture factories, this one passes no device pointer, so a
    // program is built from its name alone.
    iGpuProgram* cLowLevelGraphicsSDL::CreateGpuProgram(const tString& asName)
    {
        return new cGLSLProgram(asName);
    }

    // aType is forwarded unchecked, so a caller must already know that the stage it asks for is
    // supported.
    iGpuShader* cLowLevelGraphicsSDL::CreateGpuShader(const tString& asName, eGpuShaderType aType)
    {
        return new cGLSLShader(asName, aType, this);
    }

    // Type and usage are fixed at construction.
    iTexture* cLowLevelGraphicsSDL::CreateTexture(const tString& asName, eTextureType aType,
                                                  eTextureUsage aUsage)
    {
        return new cSDLTexture(asName, aType, aUsage, this);
    }

    iVertexBuffer* cLowLevelGraphicsSDL::CreateVertexBuffer(eVertexBufferType aType,
                                                            eVertexBufferDrawType aDrawType,
                                                            eVertexBufferUsageType aUsageType,
                                                            int alReserveVtxSize,
                                                            int alReserveIdxSize)
    {
        // The hardware class needs both the request and the driver capability. A hardware request
        // without the capability falls through to the array class, so callers get a working buffer
        // either way and must not assume the class from aType.
        if (aType == eVertexBufferType_Hardware && GetCaps(eGraphicCaps_VertexBufferObject))
            return new cVertexBufferOGL_VBO(this, aDrawType, aUsageType, alReserveVtxSize,
                                            alReserveIdxSize);
        return new cVertexBufferOGL_Array(this, aDrawType, aUsageType, alReserveVtxSize,
                                          alReserveIdxSize);
    }

    // Returns null when the driver cannot render to textures, so callers must test the result
    // before use.
    iFrameBuffer* cLowLevelGraphicsSDL::CreateFrameBuffer(const tString& asName)
    {
        if (GetCaps(eGraphicCaps_RenderToTexture) == 0)
            return nullptr;
        return new cFrameBufferGL(asName, this);
    }

    // Null has two causes: no render-to-texture support, or a depth and stencil bit pair that
    // yields no GL handle.
    iDepthStencilBuffer* cLowLevelGraphicsSDL::CreateDepthStencilBuffer(const cVector2l& avSize,
                                                                        int alDepthBits,
                                                                        int alStencilBits)
    {
        if (GetCaps(eGraphicCaps_RenderToTexture) == 0)
            return nullptr;
        cDepthStencilBufferGL* pBuffer =
            new cDepthStencilBufferGL(avSize, alDepthBits, alStencilBits);
        // A bit pair the driver has no render-buffer format for leaves the buffer without a
        // name: that is a failure, not a buffer.
        if (pBuffer->GetHandle() == 0)
        {
            // The object has not been handed out yet, so it must be freed here or it would leak.
            delete pBuffer;
            return nullptr;
        }
        return pBuffer;
    }

    // Makes no capability test, unlike the frame buffer factories.
    iOcclusionQuery* cLowLevelGraphicsSDL::CreateOcclusionQuery()
    {
        return new cOcclusionQueryOGL();
    }
} // namespace vyr
