/*
 * Builds a GL frame buffer object out of textures and depth-stencil buffers and checks that it can
 * be rendered to. The texture setters share one path: detach on a null texture, check the type,
 * attach in GL, then record the pointer in the slot. CompileAndValidate and PostBindUpdate work
 * from those recorded slots, so slots and GL state have to change together. Attachments come
 * first, then CompileAndValidate, which has to run again after a colour slot is filled or emptied
 * because it sets the draw buffers. The methods that bind this object leave frame buffer 0 bound.
 */
#include "impl/FrameBufferGL.h"

#include "graphics/Texture.h"
#include "impl/DepthStencilBufferGL.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        bool IsFlatTexture(iTexture* apTexture)
        {
            eTextureType type = apTexture->GetType();
            return type == eTextureType_2D || type == eTextureType_Rect;
        }

        // GL numbers the six face targets in a row as +X, -X, +Y, -Y, +Z, -Z, so face 3 gives the
        // negative Y target. Callers check the face with ValidFace first.
        GLenum CubeFaceTarget(int alFace)
        {
            return GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(alFace);
        }

        bool ValidFace(int alFace)
        {
            return alFace >= 0 && alFace < 6;
        }

        // The four slots would be overrun by any other index.
        bool ValidColorIdx(int alIdx, const tString& asName)
        {
            if (alIdx >= 0 && alIdx < kMaxFrameBufferColorAttachments)
                return true;
            Error("Frame buffer '%s' has no colour attachment %d!\n", asName.c_str(), alIdx);
            return false;
        }
    } // namespace

    cFrameBufferGL::cFrameBufferGL(const tString& asName, iLowLevelGraphics* apLowLevelGraphics)
        : iFrameBuffer(asName, apLowLevelGraphics), mlHandle(0)
    {
        glGenFramebuffersEXT(1, &mlHandle);
    }

    cFrameBufferGL::~cFrameBufferGL()
    {
        // The device must not go on pointing at a deleted target.
        if (auto* pDevice = dynamic_cast<cLowLevelGraphicsSDL*>(mpLowLevelGraphics))
            pDevice->FrameBufferDeleted(this);
        if (mlHandle != 0)
            glDeleteFramebuffersEXT(1, &mlHandle);
    }

    //-----------------------------------------------------------------------

    void cFrameBufferGL::AttachTexture(GLenum aAttachment, GLenum aTexTarget, GLuint alTexture,
                                       int alLevel, int alZ, bool abIs3D)
    {
        // Attach calls act on the bound frame buffer, hence the bind here and the return to 0
        // below. A caller that had another frame buffer bound must bind it again.
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, mlHandle);
        if (abIs3D)
            glFramebufferTexture3DEXT(GL_FRAMEBUFFER_EXT, aAttachment, aTexTarget, alTexture,
                                      alLevel, alZ);
        else
            glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, aAttachment, aTexTarget, alTexture,
                                      alLevel);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    }

    // The first attachment decides the size, with -1 in both fields standing for not yet set.
    // After a 1024x768 texture, a 512x512 one leaves mvSize at 1024x768, and detaching does not
    // reset it.
    void cFrameBufferGL::SetFirstSize(const cVector2l& avSize)
    {
        if (mvSize.x == -1 && mvSize.y == -1)
            mvSize = avSize;
    }

    void cFrameBufferGL::StoreAttachment(iFrameBufferAttachment*& apSlot, iTexture* apTexture)
    {
        apSlot = apTexture;
        SetFirstSize(cVector2l(apTexture->GetWidth(), apTexture->GetHeight()));
    }

    // Returns true when the null texture has been dealt with and the setter should stop, false
    // when there is a texture to attach.
    bool cFrameBufferGL::DetachIfNull(GLenum aAttachment, iFrameBufferAttachment*& apSlot,
                                      iTexture* apTexture)
    {
        if (apTexture != nullptr)
            return false;
        // Texture name 0 detaches whatever the attachment point holds, and GL then ignores the
        // target and level, so the 2D call also clears a 3D slice or a cube face.
        AttachTexture(aAttachment, GL_TEXTURE_2D, 0, 0, 0, false);
        apSlot = nullptr;
        return true;
    }

    //-----------------------------------------------------------------------

    void cFrameBufferGL::SetTexture2D(int alColorIdx, iTexture* apTexture, int alMipmapLevel)
    {
        // The index is checked before anything else because it both selects the GL attachment and
        // indexes mpColorAttachments.
        if (!ValidColorIdx(alColorIdx, msName))
            return;
        GLenum attachment = GL_COLOR_ATTACHMENT0_EXT + static_cast<GLenum>(alColorIdx);
        if (DetachIfNull(attachment, mpColorAttachments[alColorIdx], apTexture))
            return;
        // A texture of the wrong type is dropped without a log entry, and the slot and the GL
        // attachment keep what they had.
        if (!IsFlatTexture(apTexture))
            return;

        AttachTexture(attachment, TextureTypeToGLTarget(apTexture->GetType()),
                      apTexture->GetCurrentLowlevelHandle(), alMipmapLevel, 0, false);
        StoreAttachment(mpColorAttachments[alColorIdx], apTexture);
    }

    void cFrameBufferGL::SetTexture3D(int alColorIdx, iTexture* apTexture, int alZ,
                                      int alMipmapLevel)
    {
        if (!ValidColorIdx(alColorIdx, msName))
            return;
        GLenum attachment = GL_COLOR_ATTACHMENT0_EXT + static_cast<GLenum>(alColorIdx);
        if (DetachIfNull(attachment, mpColorAttachments[alColorIdx], apTexture))
            return;
        if (apTexture->GetType() != eTextureType_3D)
            return;

        // alZ picks the one slice of the volume that is rendered to.
        AttachTexture(attachment, GL_TEXTURE_3D, apTexture->GetCurrentLowlevelHandle(),
                      alMipmapLevel, alZ, true);
        StoreAttachment(mpColorAttachments[alColorIdx], apTexture);
    }

    void cFrameBufferGL::SetTextureCubeMap(int alColorIdx, iTexture* apTexture, int alFace,
                                           int alMipmapLevel)
    {
        if (!ValidColorIdx(alColorIdx, msName))
            return;
        GLenum attachment = GL_COLOR_ATTACHMENT0_EXT + static_cast<GLenum>(alColorIdx);
        if (DetachIfNull(attachment, mpColorAttachments[alColorIdx], apTexture))
            return;
        // Face 6 would give a target past negative Z, so a bad face is turned away like a wrong
        // type.
        if (apTexture->GetType() != eTextureType_CubeMap || !ValidFace(alFace))
            return;

        AttachTexture(attachment, CubeFaceTarget(alFace), apTexture->GetCurrentLowlevelHandle(),
                      alMipmapLevel, 0, false);
        StoreAttachment(mpColorAttachments[alColorIdx], apTexture);
    }

    void cFrameBufferGL::SetDepthTexture2D(iTexture* apTexture, int alMipmapLevel)
    {
        // There is a single depth slot, so no index is checked. The slot is shared with
        // SetDepthStencilBuffer, and the later call wins.
        if (DetachIfNull(GL_DEPTH_ATTACHMENT_EXT, mpDepthAttachment, apTexture))
            return;
        if (!IsFlatTexture(apTexture))
            return;

        AttachTexture(GL_DEPTH_ATTACHMENT_EXT, TextureTypeToGLTarget(apTexture->GetType()),
                      apTexture->GetCurrentLowlevelHandle(), alMipmapLevel, 0, false);
        StoreAttachment(mpDepthAttachment, apTexture);
    }

    void cFrameBufferGL::SetDepthTextureCubeMap(iTexture* apTexture, int alFace, int alMipmapLevel)
    {
        if (DetachIfNull(GL_DEPTH_ATTACHMENT_EXT, mpDepthAttachment, apTexture))
            return;
        if (apTexture->GetType() != eTextureType_CubeMap || !ValidFace(alFace))
            return;

        AttachTexture(GL_DEPTH_ATTACHMENT_EXT, CubeFaceTarget(alFace),
                      apTexture->GetCurrentLowlevelHandle(), alMipmapLevel, 0, false);
        StoreAttachment(mpDepthAttachment, apTexture);
    }

    //-----------------------------------------------------------------------

    void cFrameBufferGL::SetDepthStencilBuffer(iDepthStencilBuffer* apBuffer)
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, mlHandle);

        // Null empties both the depth and the stencil slot, in GL and in the members, so that
        // PostBindUpdate does not touch an old attachment.
        if (apBuffer == nullptr)
        {
            glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT,
                                         GL_RENDERBUFFER_EXT, 0);
            glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT,
                                         GL_RENDERBUFFER_EXT, 0);
            mpDepthAttachment = nullptr;
            mpStencilAttachment = nullptr;
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
            return;
        }

        cDepthStencilBufferGL* pBufferGL = dynamic_cast<cDepthStencilBufferGL*>(apBuffer);
        GLuint lRenderBuffer = pBufferGL ? pBufferGL->GetHandle() : 0;

        // Each half is attached only if the buffer has bits for it. A 24/8 buffer goes to both
        // points under the same render buffer name, while a depth-only one leaves the stencil slot
        // unchanged.
        if (apBuffer->GetDepthBits() > 0)
        {
            glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT,
                                         GL_RENDERBUFFER_EXT, lRenderBuffer);
            mpDepthAttachment = apBuffer;
        }
        if (apBuffer->GetStencilBits() > 0)
        {
            glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT,
                                         GL_RENDERBUFFER_EXT, lRenderBuffer);
            mpStencilAttachment = apBuffer;
        }

        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        SetFirstSize(apBuffer->GetSize());
    }

    //-----------------------------------------------------------------------

    bool cFrameBufferGL::CompileAndValidate()
    {
        // Draw and read buffer settings belong to the bound frame buffer object, so this one must
        // be bound before they are set.
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, mlHandle);

        GLenum vDrawBuffers[kMaxFrameBufferColorAttachments];
        int lDrawBufferNum = 0;
        // Packs the used slots without gaps: with slots 0 and 2 filled the list is attachment 0,
        // attachment 2 and the count is 2, so fragment output 1 lands in slot 2.
        for (int i = 0; i < kMaxFrameBufferColorAttachments; ++i)
        {
            if (mpColorAttachments[i])
                vDrawBuffers[lDrawBufferNum++] = GL_COLOR_ATTACHMENT0_EXT + static_cast<GLenum>(i);
        }
        if (lDrawBufferNum == 0)
        {
            // Without colour attachments, as for a depth-only target, both buffers must be off, or
            // the check below would report an incomplete draw or read buffer.
            glDrawBuffer(GL_NONE);
            glReadBuffer(GL_NONE);
        }
        else if (lDrawBufferNum == 1)
        {
            glDrawBuffer(vDrawBuffers[0]);
            glReadBuffer(vDrawBuffers[0]);
        }
        else
        {
            glDrawBuffers(lDrawBufferNum, vDrawBuffers);
        }

        GLenum status = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
        // Stays null only for a complete frame buffer, which makes it both the message and the
        // result.
        const char* pReason = nullptr;
        switch (status)
        {
        case GL_FRAMEBUFFER_COMPLETE_EXT:
            break;
        case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT:
            pReason = "Incomplete attachments!";
            break;
        case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT:
            pReason = "Missing attachments!";
            break;
        case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT:
            pReason = "Incomplete dimensions!";
            break;
        case GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT:
            pReason = "Incomplete formats!";
            break;
        case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT:
            pReason = "Incomplete draw buffer!";
            break;
        case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT:
            pReason = "Incomplete read buffer!";
            break;
        case GL_FRAMEBUFFER_UNSUPPORTED_EXT:
            pReason = "Format is unsupported!";
            break;
        default:
            pReason = "Unknown error!";
            break;
        }
        if (pReason)
            Error("Frame buffer '%s' is not complete! %s\n", msName.c_str(), pReason);

        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        return pReason == nullptr;
    }

    //-----------------------------------------------------------------------

    void cFrameBufferGL::PostBindUpdate()
    {
        iFrameBufferAttachment* vAttachments[kMaxFrameBufferColorAttachments + 2];
        for (int i = 0; i < kMaxFrameBufferColorAttachments; ++i)
            vAttachments[i] = mpColorAttachments[i];
        vAttachments[kMaxFrameBufferColorAttachments] = mpDepthAttachment;
        vAttachments[kMaxFrameBufferColorAttachments + 1] = mpStencilAttachment;

        for (iFrameBufferAttachment* pAttachment : vAttachments)
        {
            if (pAttachment == nullptr)
                continue;
            iTexture* pTexture = pAttachment->ToTexture();
            // Rendering changes only the attached level, so the other mipmaps have to be made
            // again for textures that use them.
            if (pTexture && pTexture->UsesMipMaps())
                pTexture->AutoGenerateMipmaps();
        }
    }
} // namespace vyr
