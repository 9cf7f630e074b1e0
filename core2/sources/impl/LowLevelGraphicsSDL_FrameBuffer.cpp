// Device render targets and texture binding: which frame buffer is drawn into, its viewport,
// copies out of it, and the texture bound on each unit. Callers give positions with the origin
// at the top left; GL counts rows from the bottom, so every rectangle is flipped here.
#include "impl/LowLevelGraphicsSDL.h"

#include "graphics/Bitmap.h"
#include "graphics/FrameBuffer.h"
#include "graphics/Texture.h"
#include "impl/FrameBufferGL.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    // A null apFrameBuffer selects the window. The target size is refreshed before the viewport is
    // worked out, because both the default size and the vertical flip depend on it.
    void cLowLevelGraphicsSDL::SetCurrentFrameBuffer(iFrameBuffer* apFrameBuffer,
                                                     const cVector2l& avPos,
                                                     const cVector2l& avSize)
    {
        iFrameBuffer* pPrevious = mpFrameBuffer;
        mpFrameBuffer = apFrameBuffer;

        // Without the extension no frame buffer can exist, and the entry point is missing.
        if (GLEW_EXT_framebuffer_object)
        {
            // Handle 0 is GL's name for the window's own frame buffer.
            GLuint lHandle = 0;
            if (apFrameBuffer)
                lHandle = static_cast<cFrameBufferGL*>(apFrameBuffer)->GetHandle();
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, lHandle);
        }

        // The outgoing buffer is told only after the new bind, so its hook does not run before GL
        // has been given the new target.
        if (pPrevious)
            pPrevious->PostBindUpdate();

        mvFrameBufferSize = apFrameBuffer ? apFrameBuffer->GetSize() : mvScreenSize;

        // One negative component is enough to select the whole target: a size of (200, -1) drops
        // the 200 as well. Zero is not a default here and is taken literally.
        if (avSize.x < 0 || avSize.y < 0)
            mvViewportSize = mvFrameBufferSize;
        else
            mvViewportSize = avSize;
        mvViewportPos = avPos;

        // On a target 600 high, a viewport 200 high placed 50 from the top starts at GL row 600 -
        // 200 - 50 = 350.
        glViewport(mvViewportPos.x, mvFrameBufferSize.y - mvViewportSize.y - mvViewportPos.y,
                   mvViewportSize.x, mvViewportSize.y);
    }

    // Falls back to the window when the buffer being deleted is the current one. Any other buffer,
    // or null, leaves the binding alone.
    void cLowLevelGraphicsSDL::FrameBufferDeleted(iFrameBuffer* apFrameBuffer)
    {
        if (apFrameBuffer == nullptr || apFrameBuffer != mpFrameBuffer)
            return;
        // Clearing the pointer first makes the previous buffer null in SetCurrentFrameBuffer, so
        // PostBindUpdate is not called on an object that is being deleted.
        mpFrameBuffer = nullptr;
        SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
    }

    // Draw buffers are state of the bound frame buffer object, so make the target current first.
    // Fragment output i goes to the attachment numbered apTargets[i].
    void cLowLevelGraphicsSDL::SetFrameBufferDrawTargets(int* apTargets, int alNumOfTargets)
    {
        const int lMaxTargets = 16;
        if (apTargets == nullptr || alNumOfTargets <= 0)
            return;
        // Entries past the limit are dropped silently, since the array below has a fixed size.
        if (alNumOfTargets > lMaxTargets)
            alNumOfTargets = lMaxTargets;

        GLenum vBuffers[lMaxTargets];
        // Attachment enums are consecutive, so target 2 becomes GL_COLOR_ATTACHMENT2_EXT.
        for (int i = 0; i < alNumOfTargets; ++i)
            vBuffers[i] = GL_COLOR_ATTACHMENT0_EXT + apTargets[i];
        glDrawBuffersARB(alNumOfTargets, vBuffers);
    }

    //------------------------------------------------------------------

    void cLowLevelGraphicsSDL::GetReadRect(const cVector2l& avPos, const cVector2l& avSize,
                                           cVector2l& avGLPos, cVector2l& avGLSize)
    {
        // Each component defaults separately and zero counts as unset, unlike in
        // SetCurrentFrameBuffer. A size of (0, 100) reads the full viewport width and 100 rows.
        avGLSize = avSize;
        if (avGLSize.x <= 0)
            avGLSize.x = mvViewportSize.x;
        if (avGLSize.y <= 0)
            avGLSize.y = mvViewportSize.y;

        avGLPos.x = mvViewportPos.x + avPos.x;
        // avPos is relative to the viewport, so both offsets come off the height. With a target
        // 600 high, a viewport 50 from the top and a 100-row read at y 10, the first GL row is 600
        // - 100 - 10 - 50 = 440.
        avGLPos.y = mvFrameBufferSize.y - avGLSize.y - avPos.y - mvViewportPos.y;
    }

    void cLowLevelGraphicsSDL::CopyFrameBufferToTexure(iTexture* apTex, const cVector2l& avPos,
                                                       const cVector2l& avSize,
                                                       const cVector2l& avTexOffset)
    {
        if (apTex == nullptr)
            return;

        cVector2l vSrcPos, vSize;
        GetReadRect(avPos, avSize, vSrcPos, vSize);

        // The copy writes to the texture bound on the active unit, so this bind must come first.
        // It also leaves apTex bound and enabled on unit 0 afterwards.
        SetTexture(0, apTex);
        // The destination is flipped against the texture's own height: 100 rows at offset 0 in a
        // texture 256 high start at row 156. Only mip level 0 is written.
        glCopyTexSubImage2D(TextureTypeToGLTarget(apTex->GetType()), 0, avTexOffset.x,
                            apTex->GetHeight() - vSize.y - avTexOffset.y, vSrcPos.x, vSrcPos.y,
                            vSize.x, vSize.y);
    }

    // The caller owns the returned bitmap. Rows are stored as GL delivers them, bottom row first;
    // they are not turned over here.
    cBitmap* cLowLevelGraphicsSDL::CopyFrameBufferToBitmap(const cVector2l& avScreenPos,
                                                           const cVector2l& avScreenSize)
    {
        cVector2l vSrcPos, vSize;
        GetReadRect(avScreenPos, avScreenSize, vSrcPos, vSize);

        // RGBA is used for the window, and for a frame buffer whose colour attachment 0 is absent
        // or is not a texture.
        ePixelFormat pixelFormat = ePixelFormat_RGBA;
        if (mpFrameBuffer)
        {
            iFrameBufferAttachment* pAttachment = mpFrameBuffer->GetColorAttachment(0);
            iTexture* pTexture = pAttachment ? pAttachment->ToTexture() : nullptr;
            if (pTexture)
                pixelFormat = pTexture->GetPixelFormat();
        }

        cBitmap* pBitmap = new cBitmap();
        unsigned char* pData =
            pBitmap->CreateData(cVector3l(vSize.x, vSize.y, 1), pixelFormat, 0, 0);
        // A failed allocation still returns the bitmap object, without pixels, so a non-null
        // result does not prove that the read took place.
        if (pData == nullptr)
            return pBitmap;

        // Rows are packed to the byte: GL's default of 4 would write past the end of the
        // bitmap for 3-byte pixels on widths that are not a multiple of 4.
        GLint lPackAlignment = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &lPackAlignment);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(vSrcPos.x, vSrcPos.y, vSize.x, vSize.y, PixelFormatToGLFormat(pixelFormat),
                     GL_UNSIGNED_BYTE, pData);
        // Pack alignment is global GL state, so the saved value is put back for other readers.
        glPixelStorei(GL_PACK_ALIGNMENT, lPackAlignment);

        return pBitmap;
    }

    //------------------------------------------------------------------

    void cLowLevelGraphicsSDL::SetTexture(unsigned int alUnit, iTexture* apTex)
    {
        // The unit is unsigned, so a negative number passed by a caller arrives as a huge value
        // and is caught by this one test.
        if (alUnit >= static_cast<unsigned int>(kMaxTextureUnits))
        {
            Error("Texture unit %u does not exist (0 to %d)\n", alUnit, kMaxTextureUnits - 1);
            return;
        }

        // Target 0 stands for no texture, both here and in mvCurrentTextureTarget.
        GLenum lNewTarget = apTex ? TextureTypeToGLTarget(apTex->GetType()) : 0;
        GLenum lLastTarget = mvCurrentTextureTarget[alUnit];

        // The chosen unit stays active after the call, so later GL texture calls act on it.
        if (GLEW_ARB_multitexture)
            glActiveTextureARB(GL_TEXTURE0_ARB + alUnit);

        if (apTex)
        {
            // Fixed-function GL can have several targets enabled on a unit and picks one by its
            // own precedence. An old cube map target left on would hide a new 2D texture.
            if (lLastTarget != 0 && lLastTarget != lNewTarget)
                glDisable(lLastTarget);
            glBindTexture(lNewTarget, apTex->GetCurrentLowlevelHandle());
            glEnable(lNewTarget);
        }
        else if (lLastTarget != 0)
        {
            glDisable(lLastTarget);
        }

        // Recorded last, because the branches above need the old target to know what to disable.
        mvCurrentTextureTarget[alUnit] = lNewTarget;
    }
} // namespace vyr
