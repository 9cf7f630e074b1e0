// Frame buffers and depth-stencil buffers on the real driver: attachment rules, draw buffers,
// completeness messages, rendering into a texture and mip levels refreshed after rendering.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "LogCapture.h"
#include "graphics/Texture.h"
#include "impl/DepthStencilBufferGL.h"
#include "impl/FrameBufferGL.h"

using namespace vyr;
using vyrtest::DrawPixelQuad;
using vyrtest::GLTestContext;

namespace
{
    // The result starts at -1, which names no frame buffer, so a query that GL rejects cannot pass
    // for a real answer. Tests compare it with 0, the window's own frame buffer, to show that an
    // operation has put the binding back.
    GLint BoundFrameBuffer()
    {
        GLint lName = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &lName);
        return lName;
    }

    // Four unsigned bytes in the order that GL_RGBA with GL_UNSIGNED_BYTE delivers, so Texel can
    // read a whole image straight into a vector of these. Another member or another order would
    // break that read.
    struct Rgba
    {
        unsigned char r, g, b, a;
        bool operator==(const Rgba& aX) const
        {
            return r == aX.r && g == aX.g && b == aX.b && a == aX.a;
        }
    };
    // GoogleTest prints values through this when a comparison fails. The casts to int matter,
    // because an unsigned char would be streamed as a character instead of a number.
    std::ostream& operator<<(std::ostream& aOut, const Rgba& aX)
    {
        return aOut << "(" << int(aX.r) << ", " << int(aX.g) << ", " << int(aX.b) << ", "
                    << int(aX.a) << ")";
    }

    class FrameBuffer : public vyrtest::GLTest
    {
    protected:
        // This also runs after an ASSERT has ended a test early, so a target that was still set on
        // the device does not stay current. The null check covers a fixture that ended up without
        // a device.
        void TearDown() override
        {
            if (mpDevice)
                mpDevice->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
        }

        // A texture with storage of the size; black when filled.
        std::unique_ptr<iTexture> MakeTexture(eTextureType aType, const cVector3l& avSize,
                                              bool abMipMaps = false, bool abFill = false)
        {
            std::unique_ptr<iTexture> pTexture(
                mpDevice->CreateTexture("target", aType, eTextureUsage_RenderTarget));
            // The flag is set before CreateFromRawData, so it is already in place when the storage
            // is made.
            pTexture->SetUseMipMaps(abMipMaps);
            // Four bytes per texel, and a depth of 0 counts as one layer: 16 x 16 x 1 gives 1024
            // bytes and 8 x 8 x 4 gives 1024 as well. Alpha is zero too, so a filled texture reads
            // back as (0, 0, 0, 0), not as opaque black.
            std::vector<unsigned char> vBlack(
                static_cast<size_t>(avSize.x * avSize.y * (avSize.z > 0 ? avSize.z : 1)) * 4, 0);
            // Without abFill a null pointer is passed, which asks for storage without image data;
            // such texels must be drawn or cleared before a test reads them. The check is an
            // EXPECT because ASSERT macros return without a value and do not compile in a function
            // that returns one.
            EXPECT_TRUE(pTexture->CreateFromRawData(avSize, ePixelFormat_RGBA,
                                                    abFill ? vBlack.data() : nullptr));
            return pTexture;
        }

        std::unique_ptr<iFrameBuffer> MakeFrameBuffer(const std::string& asName)
        {
            std::unique_ptr<iFrameBuffer> pFrameBuffer(mpDevice->CreateFrameBuffer(asName));
            // A null result is reported here and still returned, so the test goes on unless the
            // caller asserts on the pointer itself.
            EXPECT_NE(nullptr, pFrameBuffer);
            return pFrameBuffer;
        }

        // The bit counts must be a pair that CreateDepthStencilBuffer accepts, such as 24/8 or
        // 24/0; DepthStencilBitCountsPickTheFormatOrFail lists accepted and refused pairs. The
        // caller owns the buffer and keeps it alive while a frame buffer uses it.
        std::unique_ptr<iDepthStencilBuffer> MakeDepthStencil(const cVector2l& avSize, int alDepth,
                                                              int alStencil)
        {
            std::unique_ptr<iDepthStencilBuffer> pBuffer(
                mpDevice->CreateDepthStencilBuffer(avSize, alDepth, alStencil));
            EXPECT_NE(nullptr, pBuffer);
            return pBuffer;
        }

        // The texel at (x, y) counted from the top, as the top-left projection draws it.
        static Rgba Texel(iTexture* apTexture, int alLevel, int alX, int alY)
        {
            // Each level halves the size, so level 2 of a 16 x 16 texture is 4 x 4. The shift does
            // not stop at 1, so alLevel must be one at which both sides are still at least one
            // texel.
            int lW = apTexture->GetWidth() >> alLevel;
            int lH = apTexture->GetHeight() >> alLevel;
            std::vector<Rgba> vPixels(static_cast<size_t>(lW * lH));
            glBindTexture(GL_TEXTURE_2D, apTexture->GetCurrentLowlevelHandle());
            // Rows must follow each other without gaps to match vPixels. With an alignment of 8,
            // for example, rows of an odd width would be padded by four bytes and the index below
            // would go wrong.
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, alLevel, GL_RGBA, GL_UNSIGNED_BYTE, vPixels.data());
            glBindTexture(GL_TEXTURE_2D, 0);
            // GL stores the bottom row first, so the row is flipped. In a 64 x 64 image, (8, 8)
            // from the top is row 55, index 55 * 64 + 8 = 3528.
            return vPixels[static_cast<size_t>((lH - 1 - alY) * lW + alX)];
        }

        // Asks GL itself what is attached, as a check on what the frame buffer object reports. The
        // query works on the bound frame buffer, so it binds the one given and then binds 0, not
        // the earlier one. Calling it while a target is current would therefore take that target
        // away from GL. A rejected query leaves -1.
        static GLint AttachmentParam(iFrameBuffer* apFrameBuffer, GLenum aAttachment, GLenum aParam)
        {
            GLint lValue = -1;
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT,
                                 static_cast<cFrameBufferGL*>(apFrameBuffer)->GetHandle());
            glGetFramebufferAttachmentParameterivEXT(GL_FRAMEBUFFER_EXT, aAttachment, aParam,
                                                     &lValue);
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
            return lValue;
        }

        // GL_DRAW_BUFFER0..3 and GL_READ_BUFFER of the frame buffer.
        static std::vector<GLint> DrawAndReadBuffers(iFrameBuffer* apFrameBuffer)
        {
            // Draw and read buffers are state of the frame buffer object, so they have to be read
            // while it is bound. Entries 0 to 3 are the draw buffers and entry 4 is the read
            // buffer, the layout that mvExpected uses in DrawBuffersFollowTheColourAttachments. An
            // entry that GL does not fill stays -1.
            std::vector<GLint> vBuffers(5, -1);
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT,
                                 static_cast<cFrameBufferGL*>(apFrameBuffer)->GetHandle());
            for (int i = 0; i < 4; ++i)
                glGetIntegerv(GL_DRAW_BUFFER0 + i, &vBuffers[i]);
            glGetIntegerv(GL_READ_BUFFER, &vBuffers[4]);
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
            return vBuffers;
        }
    };
} // namespace

// Takes one target from attaching through validation to drawn pixels. Depth and stencil are proved
// by their effect on the colour image, since each half of the texture shows the right colour only
// if one of the two tests worked.
TEST_F(FrameBuffer, ColourTextureWithDepthStencilValidatesAndIsDrawnInto)
{
    auto pColor = MakeTexture(eTextureType_2D, cVector3l(64, 64, 1));
    auto pDepthStencil = MakeDepthStencil(cVector2l(64, 64), 24, 8);
    auto pFrameBuffer = MakeFrameBuffer("target");
    ASSERT_TRUE(pColor && pDepthStencil && pFrameBuffer);
    // (-1, -1) is the size of a frame buffer that has no attachment yet; the first attachment
    // replaces it.
    EXPECT_EQ(cVector2l(-1, -1), pFrameBuffer->GetSize());

    pFrameBuffer->SetTexture2D(0, pColor.get(), 0);
    pFrameBuffer->SetDepthStencilBuffer(pDepthStencil.get());
    // The getter hands back an attachment pointer, so the texture is cast to that base first. Both
    // sides then have the same type and point at the same subobject.
    EXPECT_EQ(static_cast<iFrameBufferAttachment*>(pColor.get()),
              pFrameBuffer->GetColorAttachment(0));
    EXPECT_EQ(pDepthStencil.get(), pFrameBuffer->GetDepthAttachment());
    EXPECT_EQ(pDepthStencil.get(), pFrameBuffer->GetStencilAttachment());
    EXPECT_EQ(cVector2l(64, 64), pFrameBuffer->GetSize());

    // Capturing starts after the attaching, so the empty text below speaks for CompileAndValidate
    // alone.
    vyrtest::LogCapture log;
    EXPECT_TRUE(pFrameBuffer->CompileAndValidate());
    EXPECT_EQ("", log.Text());
    EXPECT_EQ(0, BoundFrameBuffer());

    mpDevice->SetCurrentFrameBuffer(pFrameBuffer.get(), cVector2l(0, 0), cVector2l(-1, -1));
    // The projection has the size of the texture, so one unit of DrawPixelQuad is one texel of the
    // target.
    mpDevice->SetOrthoProjection(cVector2f(64, 64), -1000, 1000);
    mpDevice->SetClearColor(cColor(0, 0, 1, 1));
    // New render buffers have undefined contents, so depth and stencil are cleared along with the
    // colour. The steps below need a stencil value other than 1 and a depth that the first quad
    // can pass.
    mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color | eClearFrameBufferFlag_Depth |
                               eClearFrameBufferFlag_Stencil);

    // Left half: the stencil marks the top quarter, red is drawn where it is marked.
    mpDevice->SetStencilActive(true);
    // With colour writes off, the marking quad changes the stencil and leaves the blue in place.
    mpDevice->SetColorWriteActive(false, false, false, false);
    // The test passes everywhere, so Replace writes the reference value 1 under the 32 x 32 quad.
    // The rest of the stencil keeps its cleared value.
    mpDevice->SetStencil(eStencilFunc_Always, 1, 0xFF, eStencilOp_Keep, eStencilOp_Keep,
                         eStencilOp_Replace);
    DrawPixelQuad(0, 0, 32, 32);
    mpDevice->SetColorWriteActive(true, true, true, true);
    // Now the stencil is read and not changed. The red quad covers rows 0 to 63 but gets through
    // only where the value is 1, in rows 0 to 31. Hence (8, 8) turns red and (8, 56) stays blue.
    mpDevice->SetStencil(eStencilFunc_Equal, 1, 0xFF, eStencilOp_Keep, eStencilOp_Keep,
                         eStencilOp_Keep);
    glColor4f(1, 0, 0, 1);
    DrawPixelQuad(0, 0, 32, 64);
    mpDevice->SetStencilActive(false);

    // Right half: a second quad at the same depth fails a "less" test, so green stays.
    mpDevice->SetDepthTestActive(true);
    // The first quad passes against the cleared depth and stores its own. The white one has
    // exactly that depth, so it is not less and is dropped. A "less or equal" test would let it
    // cover the green.
    mpDevice->SetDepthTestFunc(eDepthTestFunc_Less);
    glColor4f(0, 1, 0, 1);
    DrawPixelQuad(32, 0, 32, 64);
    glColor4f(1, 1, 1, 1);
    DrawPixelQuad(32, 0, 32, 64);
    mpDevice->SetDepthTestActive(false);

    // The screen has to be current again before ReadPixel below, which is meant to look at the
    // screen and not at the target.
    mpDevice->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
    EXPECT_EQ(Rgba({255, 0, 0, 255}), Texel(pColor.get(), 0, 8, 8));
    EXPECT_EQ(Rgba({0, 0, 255, 255}), Texel(pColor.get(), 0, 8, 56));
    EXPECT_EQ(Rgba({0, 255, 0, 255}), Texel(pColor.get(), 0, 48, 32));
    // The screen was not drawn on.
    EXPECT_EQ(GLTestContext::Pixel({0, 0, 0, 0}), GLTestContext::ReadPixel(8, 8));
    EXPECT_EQ(GL_NO_ERROR, GLTestContext::TakeGLError());
}

TEST_F(FrameBuffer, DepthStencilBitCountsPickTheFormatOrFail)
{
    // A row with a format must give a buffer of that format; a row with format 0 must give no
    // buffer and a message containing msError. The accepted rows can hold a null msError because
    // it is read only when the format is 0.
    struct Case
    {
        int mlDepth;
        int mlStencil;
        GLint mlFormat; // 0: no buffer
        const char* msError;
    } vCases[] = {
        {24, 8, GL_DEPTH24_STENCIL8_EXT, nullptr},
        {16, 0, GL_DEPTH_COMPONENT16, nullptr},
        {24, 0, GL_DEPTH_COMPONENT24, nullptr},
        {32, 0, GL_DEPTH_COMPONENT32, nullptr},
        {0, 8, GL_STENCIL_INDEX8_EXT, nullptr},
        {16, 8, 0,
         "ERROR: Depth-stencil has 16 depth bits and 8 stencil bits! Only a combination of 24 "
         "depth bits and 8 stencil bits is supported!\n"},
        {24, 4, 0, "Depth-stencil has 24 depth bits and 4 stencil bits!"},
        {20, 0, 0, "Depth buffer with 20 bits"},
        {0, 3, 0, "Stencil buffer with 3 bits"},
        {0, 0, 0, "neither depth nor stencil"},
    };

    for (const Case& c : vCases)
    {
        SCOPED_TRACE(std::to_string(c.mlDepth) + "/" + std::to_string(c.mlStencil));
        // Made anew for each row, so a message from one pair of bit counts cannot satisfy or spoil
        // the check of the next.
        vyrtest::LogCapture log;
        std::unique_ptr<iDepthStencilBuffer> pBuffer(
            mpDevice->CreateDepthStencilBuffer(cVector2l(32, 16), c.mlDepth, c.mlStencil));
        if (c.mlFormat == 0)
        {
            EXPECT_EQ(nullptr, pBuffer);
            EXPECT_TRUE(log.Contains(c.msError)) << log.Text();
            // Made directly, the object exists but holds no render buffer.
            cDepthStencilBufferGL direct(cVector2l(32, 16), c.mlDepth, c.mlStencil);
            EXPECT_EQ(0u, direct.GetHandle());
            continue;
        }

        // An ASSERT, because the lines after it go through the pointer.
        ASSERT_NE(nullptr, pBuffer);
        EXPECT_EQ("", log.Text());
        EXPECT_EQ(eFrameBufferAttachment_RenderBuffer, pBuffer->GetFrameBufferAttachmentType());
        EXPECT_EQ(cVector2l(32, 16), pBuffer->GetSize());
        EXPECT_EQ(c.mlDepth, pBuffer->GetDepthBits());
        EXPECT_EQ(c.mlStencil, pBuffer->GetStencilBits());
        EXPECT_EQ(0, pBuffer->GetUserCount());

        GLuint lHandle = static_cast<cDepthStencilBufferGL*>(pBuffer.get())->GetHandle();
        ASSERT_NE(0u, lHandle);
        GLint lFormat = 0, lWidth = 0, lHeight = 0;
        // GL answers these queries for the bound render buffer, so the handle is bound first and 0
        // is put back afterwards.
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, lHandle);
        glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_INTERNAL_FORMAT_EXT,
                                        &lFormat);
        glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_WIDTH_EXT, &lWidth);
        glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_HEIGHT_EXT, &lHeight);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
        EXPECT_EQ(c.mlFormat, lFormat);
        // Width and height differ on purpose, so that 32 and 16 passed in the wrong order would be
        // noticed.
        EXPECT_EQ(32, lWidth);
        EXPECT_EQ(16, lHeight);
    }
    EXPECT_EQ(GL_NO_ERROR, GLTestContext::TakeGLError());
}

TEST_F(FrameBuffer, DrawBuffersFollowTheColourAttachments)
{
    // The depth buffer and the textures are shared by all cases. They are declared before the
    // loop, so they outlive each frame buffer that refers to them.
    auto pDepth = MakeDepthStencil(cVector2l(16, 16), 24, 0);
    std::vector<std::unique_ptr<iTexture>> vTextures;
    for (int i = 0; i < 4; ++i)
        vTextures.push_back(MakeTexture(eTextureType_2D, cVector3l(16, 16, 1)));

    const GLint kNone = GL_NONE;
    const GLint kC0 = GL_COLOR_ATTACHMENT0_EXT;
    // Slots in mvAttach are filled first and those in mvDetach are emptied after that, so a slot
    // named in both ends up empty.
    struct Case
    {
        const char* msName;
        std::vector<int> mvAttach;
        std::vector<int> mvDetach;
        bool mbDepth;
        std::vector<GLint> mvExpected; // draw buffers 0 to 3, then the read buffer
    };
    // The draw buffers form a packed list, not one entry per slot. With slots 0 and 2 in use, draw
    // buffer 1 is attachment 2, so the second output of a fragment shader lands there. The read
    // buffer is the lowest slot in use: with slot 3 alone, draw buffer 0 and the read buffer are
    // both attachment 3.
    const std::vector<Case> vCases = {
        {"colour 0 and 2", {0, 2}, {}, false, {kC0, kC0 + 2, kNone, kNone, kC0}},
        // Detaching 1 removes it from the list.
        {"colour 0 to 2 without 1", {0, 1, 2}, {1}, false, {kC0, kC0 + 2, kNone, kNone, kC0}},
        {"colour 3 alone", {3}, {}, false, {kC0 + 3, kNone, kNone, kNone, kC0 + 3}},
        {"depth only", {}, {}, true, {kNone, kNone, kNone, kNone, kNone}},
    };

    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        auto pFrameBuffer = MakeFrameBuffer(c.msName);
        for (int i : c.mvAttach)
            pFrameBuffer->SetTexture2D(i, vTextures[i].get(), 0);
        for (int i : c.mvDetach)
            pFrameBuffer->SetTexture2D(i, nullptr, 0);
        // Without a colour attachment, the draw and read buffers must all become GL_NONE. Under
        // the EXT frame buffer rules, a draw or read buffer that names an empty attachment makes
        // the frame buffer incomplete.
        if (c.mbDepth)
            pFrameBuffer->SetDepthStencilBuffer(pDepth.get());

        vyrtest::LogCapture log;
        EXPECT_TRUE(pFrameBuffer->CompileAndValidate()) << log.Text();
        // The list is read after CompileAndValidate, which is the point by which it must match the
        // attachments.
        EXPECT_EQ(c.mvExpected, DrawAndReadBuffers(pFrameBuffer.get()));
        for (int i : c.mvDetach)
            EXPECT_EQ(nullptr, pFrameBuffer->GetColorAttachment(i));
    }
    EXPECT_EQ(GL_NO_ERROR, GLTestContext::TakeGLError());
}

// One frame buffer is validated three times: with nothing attached, with a wrong depth attachment,
// and with a proper colour attachment. Neither failure may stop a later success on the same
// object.
TEST_F(FrameBuffer, IncompleteFrameBufferReportsWhyAndStaysUsable)
{
    auto pFrameBuffer = MakeFrameBuffer("lonely");
    {
        // The block ends this capture before the next one starts, so each message is matched
        // against its own validation.
        vyrtest::LogCapture log;
        EXPECT_FALSE(pFrameBuffer->CompileAndValidate());
        EXPECT_TRUE(log.Contains("ERROR: Frame buffer 'lonely' is not complete! Missing "
                                 "attachments!\n"))
            << log.Text();
        // The failure path too has to put the binding back to the screen.
        EXPECT_EQ(0, BoundFrameBuffer());
    }

    // A colour texture cannot hold depth.
    auto pColor = MakeTexture(eTextureType_2D, cVector3l(16, 16, 1));
    // The call accepts the texture because its type is 2D. That its RGBA pixels are no depth
    // format comes out only when GL judges the whole frame buffer.
    pFrameBuffer->SetDepthTexture2D(pColor.get(), 0);
    EXPECT_EQ(static_cast<iFrameBufferAttachment*>(pColor.get()),
              pFrameBuffer->GetDepthAttachment());
    {
        vyrtest::LogCapture log;
        EXPECT_FALSE(pFrameBuffer->CompileAndValidate());
        EXPECT_TRUE(log.Contains("ERROR: Frame buffer 'lonely' is not complete! Incomplete "
                                 "attachments!\n"))
            << log.Text();
    }

    // The faulty attachment has to go first, or the frame buffer would stay incomplete even with a
    // good colour texture in slot 0.
    pFrameBuffer->SetDepthTexture2D(nullptr, 0);
    EXPECT_EQ(nullptr, pFrameBuffer->GetDepthAttachment());
    pFrameBuffer->SetTexture2D(0, pColor.get(), 0);
    EXPECT_TRUE(pFrameBuffer->CompileAndValidate());
    EXPECT_EQ(GL_NO_ERROR, GLTestContext::TakeGLError());
}

// Looks at attachments one by one and does not validate. The textures differ in size on purpose,
// and under the EXT rules attachments of unequal size would not be complete together.
TEST_F(FrameBuffer, AttachOperationsTakeOnlyTheirTextureTypes)
{
    auto pFlat = MakeTexture(eTextureType_2D, cVector3l(32, 32, 1));
    auto pLarge = MakeTexture(eTextureType_2D, cVector3l(64, 64, 1));
    auto pCube = MakeTexture(eTextureType_CubeMap, cVector3l(16, 16, 1));
    auto pVolume = MakeTexture(eTextureType_3D, cVector3l(8, 8, 4));
    auto pFrameBuffer = MakeFrameBuffer("types");
    const GLenum kC0 = GL_COLOR_ATTACHMENT0_EXT;

    // Wrong types are ignored without a message and set no size.
    vyrtest::LogCapture log;
    // Every call here pairs an operation with a texture of another type. The getters, the size and
    // GL's own record are then checked to be untouched.
    pFrameBuffer->SetTexture2D(0, pCube.get(), 0);
    pFrameBuffer->SetTexture3D(0, pFlat.get(), 0, 0);
    pFrameBuffer->SetTextureCubeMap(0, pVolume.get(), 0, 0);
    pFrameBuffer->SetDepthTexture2D(pCube.get(), 0);
    pFrameBuffer->SetDepthTextureCubeMap(pFlat.get(), 0, 0);
    EXPECT_EQ(nullptr, pFrameBuffer->GetColorAttachment(0));
    EXPECT_EQ(nullptr, pFrameBuffer->GetDepthAttachment());
    EXPECT_EQ(cVector2l(-1, -1), pFrameBuffer->GetSize());
    EXPECT_EQ(GL_NONE,
              AttachmentParam(pFrameBuffer.get(), kC0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_EXT));
    EXPECT_EQ("", log.Text());

    // The first attachment gives the size; later ones do not change it.
    pFrameBuffer->SetTexture2D(0, pFlat.get(), 0);
    pFrameBuffer->SetTexture2D(1, pLarge.get(), 0);
    // Still the 32 x 32 of slot 0, although slot 1 now holds a 64 x 64 texture. It also shows that
    // the refused calls above had not already fixed the size.
    EXPECT_EQ(cVector2l(32, 32), pFrameBuffer->GetSize());

    // The third argument is the face, counted in GL's order +X, -X, +Y, -Y, +Z, -Z from 0. Face 3
    // is therefore negative Y.
    pFrameBuffer->SetTextureCubeMap(2, pCube.get(), 3, 0);
    EXPECT_EQ(
        static_cast<GLint>(pCube->GetCurrentLowlevelHandle()),
        AttachmentParam(pFrameBuffer.get(), kC0 + 2, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_EXT));
    EXPECT_EQ(GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
              AttachmentParam(pFrameBuffer.get(), kC0 + 2,
                              GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE_EXT));

    // Here the third argument is the layer. Layer 2 of the four in the volume comes back from GL
    // as the Z offset.
    pFrameBuffer->SetTexture3D(3, pVolume.get(), 2, 0);
    EXPECT_EQ(2, AttachmentParam(pFrameBuffer.get(), kC0 + 3,
                                 GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_3D_ZOFFSET_EXT));
    EXPECT_EQ(static_cast<iFrameBufferAttachment*>(pVolume.get()),
              pFrameBuffer->GetColorAttachment(3));

    // A null texture detaches the point.
    pFrameBuffer->SetTexture2D(1, nullptr, 0);
    EXPECT_EQ(nullptr, pFrameBuffer->GetColorAttachment(1));
    EXPECT_EQ(GL_NONE, AttachmentParam(pFrameBuffer.get(), kC0 + 1,
                                       GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_EXT));
    EXPECT_EQ(0, BoundFrameBuffer());
    EXPECT_EQ(GL_NO_ERROR, GLTestContext::TakeGLError());
}

TEST_F(FrameBuffer, ColourIndexOutsideTheFourSlotsIsRefused)
{
    auto pFlat = MakeTexture(eTextureType_2D, cVector3l(16, 16, 1));
    auto pFrameBuffer = MakeFrameBuffer("slots");
    // The values just below and just above the valid range 0 to 3, and one far outside it.
    for (int lIdx : {-1, 4, 1000})
    {
        vyrtest::LogCapture log;
        pFrameBuffer->SetTexture2D(lIdx, pFlat.get(), 0);
        // A null texture means detaching, and that too has to be refused for a bad index.
        pFrameBuffer->SetTexture3D(lIdx, nullptr, 0, 0);
        EXPECT_TRUE(
            log.Contains("Frame buffer 'slots' has no colour attachment " + std::to_string(lIdx)))
            << log.Text();
        // The getter takes the same bad index and must answer null instead of reading outside its
        // slots.
        EXPECT_EQ(nullptr, pFrameBuffer->GetColorAttachment(lIdx));
    }
    // A refused index must not have ended up in another slot, so the valid slots, the depth slot
    // and the size are checked as well.
    for (int i = 0; i < kMaxFrameBufferColorAttachments; ++i)
        EXPECT_EQ(nullptr, pFrameBuffer->GetColorAttachment(i));
    EXPECT_EQ(nullptr, pFrameBuffer->GetDepthAttachment());
    EXPECT_EQ(cVector2l(-1, -1), pFrameBuffer->GetSize());
}

TEST_F(FrameBuffer, DepthStencilBufferFillsTheSlotsItsBitsName)
{
    auto pPacked = MakeDepthStencil(cVector2l(16, 16), 24, 8);
    auto pDepth = MakeDepthStencil(cVector2l(16, 16), 24, 0);
    auto pFrameBuffer = MakeFrameBuffer("slots");

    pFrameBuffer->SetDepthStencilBuffer(pPacked.get());
    EXPECT_EQ(pPacked.get(), pFrameBuffer->GetDepthAttachment());
    EXPECT_EQ(pPacked.get(), pFrameBuffer->GetStencilAttachment());
    EXPECT_EQ(cVector2l(16, 16), pFrameBuffer->GetSize());
    // Cast to GLint because that is the type in which AttachmentParam returns the object name.
    GLint lPacked =
        static_cast<GLint>(static_cast<cDepthStencilBufferGL*>(pPacked.get())->GetHandle());
    EXPECT_EQ(lPacked, AttachmentParam(pFrameBuffer.get(), GL_STENCIL_ATTACHMENT_EXT,
                                       GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_EXT));

    // A depth-only buffer replaces the depth point and leaves the stencil point as it was.
    pFrameBuffer->SetDepthStencilBuffer(pDepth.get());
    // Depth and stencil now come from two different buffers. Just the attachments are compared
    // here; whether such a mix is complete is up to the driver, so it is not validated.
    EXPECT_EQ(pDepth.get(), pFrameBuffer->GetDepthAttachment());
    EXPECT_EQ(pPacked.get(), pFrameBuffer->GetStencilAttachment());
    EXPECT_EQ(static_cast<GLint>(static_cast<cDepthStencilBufferGL*>(pDepth.get())->GetHandle()),
              AttachmentParam(pFrameBuffer.get(), GL_DEPTH_ATTACHMENT_EXT,
                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_EXT));
    EXPECT_EQ(lPacked, AttachmentParam(pFrameBuffer.get(), GL_STENCIL_ATTACHMENT_EXT,
                                       GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_EXT));

    // Null empties both slots, even though the last buffer set had filled only the depth one.
    pFrameBuffer->SetDepthStencilBuffer(nullptr);
    EXPECT_EQ(nullptr, pFrameBuffer->GetDepthAttachment());
    EXPECT_EQ(nullptr, pFrameBuffer->GetStencilAttachment());
    for (GLenum attachment : {GL_DEPTH_ATTACHMENT_EXT, GL_STENCIL_ATTACHMENT_EXT})
        EXPECT_EQ(GL_NONE, AttachmentParam(pFrameBuffer.get(), attachment,
                                           GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_EXT));
    EXPECT_EQ(0, BoundFrameBuffer());
    EXPECT_EQ(GL_NO_ERROR, GLTestContext::TakeGLError());
}

TEST_F(FrameBuffer, LeavingATargetRefreshesItsMipLevels)
{
    // Filled with zeros and given mip levels, so that the small levels have a known content before
    // anything is drawn.
    auto pMipped = MakeTexture(eTextureType_2D, cVector3l(16, 16, 1), true, true);
    auto pFrameBuffer = MakeFrameBuffer("mipped");
    pFrameBuffer->SetTexture2D(0, pMipped.get(), 0);
    ASSERT_TRUE(pFrameBuffer->CompileAndValidate());
    // Level 2 is 4 x 4, and (1, 1) lies inside it. This is the starting value that the later
    // checks compare against.
    ASSERT_EQ(Rgba({0, 0, 0, 0}), Texel(pMipped.get(), 2, 1, 1));

    mpDevice->SetCurrentFrameBuffer(pFrameBuffer.get(), cVector2l(0, 0), cVector2l(-1, -1));
    mpDevice->SetClearColor(cColor(1, 0, 0, 1));
    // The clear reaches level 0 alone, the level that was attached. Texel reads through the
    // texture, so it can look at level 2 while the target is still current.
    mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color);
    // Still bound: the small levels hold the old image.
    EXPECT_EQ(Rgba({0, 0, 0, 0}), Texel(pMipped.get(), 2, 1, 1));

    // Switching to another target is what rebuilds the levels. Level 0 is one plain red, so
    // averaging gives exactly (255, 0, 0, 255) whatever filter the driver uses.
    mpDevice->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
    EXPECT_EQ(Rgba({255, 0, 0, 255}), Texel(pMipped.get(), 2, 1, 1));
    EXPECT_EQ(GL_NO_ERROR, GLTestContext::TakeGLError());
}
