// What the solid diffuse type's programs draw: the G-buffer targets in every layout, and the
// depth programs' alpha and dissolve cuts.
#include "MaterialTypeSolidFixture.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Adds nothing to the fixture; the separate name puts the drawing tests in a suite of their
    // own.
    class MaterialTypeSolidDraw : public MaterialTypeSolid
    {
    };
} // namespace

namespace
{
    // Width and height of the G-buffer targets in pixels. CentreTexel sizes its buffer from it, so
    // textures passed there must have this size.
    constexpr int kTargetSize = 16;

    struct cTexel
    {
        float r, g, b, a;
    };

    // The texel at the centre of a rectangle target, channels 0..255 for 8-bit targets and
    // raw values for float ones.
    cTexel CentreTexel(iTexture* apTexture, bool abFloat)
    {
        // glGetTexImage returns the whole image, so the buffer holds four floats for all 16 * 16
        // texels even though one texel is used.
        std::vector<float> vPixels(kTargetSize * kTargetSize * 4);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, apTexture->GetCurrentLowlevelHandle());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, GL_FLOAT, vPixels.data());
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
        // Row 8, column 8: (8 * 16 + 8) * 4 = 544 is the index of its red channel.
        const float* p = &vPixels[(kTargetSize / 2 * kTargetSize + kTargetSize / 2) * 4];
        // Reading as GL_FLOAT turns 8-bit channels into 0..1, so they are scaled back to 0..255.
        // Float targets already hold the raw value.
        const float fMul = abFloat ? 1.0f : 255.0f;
        return cTexel{p[0] * fMul, p[1] * fMul, p[2] * fMul, p[3] * fMul};
    }

    // Reads one G-buffer pixel back through the include: colour red, normal x, view depth over
    // the far plane, and the specular exponent / 8.
    const char* kReadFragment = R"(#version 120
#extension GL_ARB_texture_rectangle : enable
@ifdef Deferred_64bit
#define GBUFFER_64BIT
@endif
@ifdef RenderTargets_4
#define GBUFFER_4_TARGETS
@endif
#define GBUFFER_READ_ONLY
@include deferred_gbuffer.glsl
@define sampler_colorTarget 0
@define sampler_normalTarget 1
@define sampler_depthTarget 2
uniform sampler2DRect colorTarget;
uniform sampler2DRect normalTarget;
uniform sampler2DRect depthTarget;
@ifdef RenderTargets_4
@define sampler_fourthTarget 3
uniform sampler2DRect fourthTarget;
@endif
uniform vec2 avPixel;
uniform float afNegFarPlane;
void main()
{
    vec4 vFourth = vec4(0.0);
@ifdef RenderTargets_4
    vFourth = texture2DRect(fourthTarget, avPixel);
@endif
    vec2 vSpec = GBuffer_DecodeSpecular(texture2DRect(normalTarget, avPixel),
                                        texture2DRect(depthTarget, avPixel), vFourth);
    gl_FragColor = vec4(GBuffer_ReadColor(colorTarget, avPixel).r,
                        GBuffer_ReadNormal(normalTarget, avPixel).x * 0.5 + 0.5,
                        GBuffer_ReadViewZ(depthTarget, avPixel, afNegFarPlane) / afNegFarPlane,
                        GBuffer_SpecularExponent(vSpec.y) / 8.0);
}
)";
} // namespace

// Draws a quad facing the eye at view depth 5 (far plane 10) with each material's G-buffer
// program, in every G-buffer layout, and reads the targets back.
TEST_F(MaterialTypeSolidDraw, GBufferProgramWritesColourNormalDepthAndSpecular)
{
    ASSERT_TRUE(vyrtest::WriteFile(mDir.File("gbuffer_read_frag.glsl"), kReadFragment));
    // The reader shader includes the real G-buffer header, copied next to it, so the read-back at
    // the end uses the same decoding functions as the content and not a second version kept in the
    // test.
    ASSERT_TRUE(vyrtest::WriteFile(
        mDir.File("deferred_gbuffer.glsl"),
        vyrtest::ReadFile(std::string(VYR_CONTENT_DIR) + "/core/shaders/deferred_gbuffer.glsl")));
    // The plain material has neither normal nor specular map, so it must give the geometry normal
    // and zero specular. The bumped one has both and must give the values from its maps.
    cMaterial* pPlain = Load("gb_plain", MatText({{"Diffuse", "diffuse.tga", ""}}, false, ""));
    cMaterial* pBumped = Load("gb_bumped", MatText({{"Diffuse", "diffuse.tga", ""},
                                                    {"NMap", "nmap.tga", ""},
                                                    {"Specular", "spec.tga", ""}},
                                                   false, ""));
    ASSERT_TRUE(pPlain && pBumped);

    cFrustum frustum;
    // The far plane of 10 matters for the expected depths: a quad at view depth 5 lies at 5 / 10 =
    // 0.5 of the range. The quad itself is projected by the glOrtho call below.
    frustum.SetupPerspectiveProj(cMath::MatrixPerspectiveProjection(0.1f, 10, 1, 1, false),
                                 cMatrixf::Identity, 10, 0.1f, 1, 1, cVector3f(0, 0, 0));
    cTestRenderer renderer;
    renderer.SetFrustum(&frustum);

    // Type 0 uses 8-bit targets and type 1 float targets; either can have three or four of them,
    // which gives the four combinations.
    struct cLayout
    {
        int mlGBufferType;
        int mlTargets;
    } vLayouts[] = {{0, 4}, {0, 3}, {1, 4}, {1, 3}};

    for (const cLayout& layout : vLayouts)
    {
        SCOPED_TRACE("type " + std::to_string(layout.mlGBufferType) + ", targets " +
                     std::to_string(layout.mlTargets));
        // These are static renderer settings from which the type derives its shader defines, so
        // they have to be set before Reload; programs compiled earlier still have the former
        // layout.
        cRendererDeferred::mGBufferType = layout.mlGBufferType;
        cRendererDeferred::mlNumOfGBufferTextures = layout.mlTargets;
        // Compiled materials are compiled again with the new defines.
        mpType->Reload();
        const bool bFloat = layout.mlGBufferType == 1;
        // The defines of the previous layout are gone.
        int lLayoutDefines = 0;
        for (const cProgramComboSettingsVar& var :
             mpType->GetProgramManager()->GetSettings(kDiffuse)->mvVariables)
        {
            // Each comparison adds 1 when the name starts with the prefix. A layout contributes
            // one define of each kind, so the sum is 2; if Reload appended to the old defines, the
            // second layout would give 4.
            lLayoutDefines += var.msName.compare(0, 9, "Deferred_") == 0;
            lLayoutDefines += var.msName.compare(0, 14, "RenderTargets_") == 0;
        }
        EXPECT_EQ(2, lLayoutDefines);

        // Declared before the frame buffer because locals are destroyed in reverse order: the
        // textures then outlive the frame buffer that refers to them.
        std::vector<std::unique_ptr<iTexture>> vTargets;
        std::unique_ptr<iFrameBuffer> pFrameBuffer(mpDevice->CreateFrameBuffer("gbuffer"));
        std::unique_ptr<iDepthStencilBuffer> pDepth(
            mpDevice->CreateDepthStencilBuffer(cVector2l(kTargetSize, kTargetSize), 24, 8));
        ASSERT_TRUE(pFrameBuffer && pDepth);
        for (int i = 0; i < layout.mlTargets; ++i)
        {
            vTargets.emplace_back(
                mpDevice->CreateTexture("gb", eTextureType_Rect, eTextureUsage_RenderTarget));
            // Rectangle textures have no mipmap levels in OpenGL.
            vTargets.back()->SetUseMipMaps(false);
            ASSERT_TRUE(vTargets.back()->CreateFromRawData(
                cVector3l(kTargetSize, kTargetSize, 1),
                bFloat ? ePixelFormat_RGBA16 : ePixelFormat_RGBA, nullptr));
            // The attachment index is the target's meaning: 0 colour, 1 normal, 2 depth and, in
            // four-target layouts, 3 specular.
            pFrameBuffer->SetTexture2D(i, vTargets.back().get(), 0);
        }
        pFrameBuffer->SetDepthStencilBuffer(pDepth.get());
        ASSERT_TRUE(pFrameBuffer->CompileAndValidate()) << mLog.Text();

        // The order matters. Both materials draw into the same targets, and the read-back after
        // this loop expects the bumped material's pixels, so that one has to be drawn last.
        for (cMaterial* pMat : {pPlain, pBumped})
        {
            const bool bBumped = pMat == pBumped;
            SCOPED_TRACE(bBumped ? "bumped" : "plain");
            iGpuProgram* pProgram = pMat->GetProgram(0, kDiffuse);
            ASSERT_NE(nullptr, pProgram) << mLog.Text();

            mpDevice->SetCurrentFrameBuffer(pFrameBuffer.get(), cVector2l(0, 0), cVector2l(-1, -1));
            // Clearing to zero removes the previous material's result, so a channel that the
            // program leaves alone reads 0 and not an old value. The zero checks on specular and
            // alpha rely on this.
            mpDevice->SetClearColor(cColor(0, 0, 0, 0));
            mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color | eClearFrameBufferFlag_Depth);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            // An orthographic volume from -1 to 1 makes the quad fill the target whatever its
            // depth. With an identity model-view matrix, z = -5 is also the view-space z.
            glOrtho(-1, 1, -1, 1, 0.1, 10);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();

            pProgram->Bind();
            mpType->SetupTypeSpecificData(kDiffuse, pProgram, &renderer);
            mpType->SetupMaterialSpecificData(kDiffuse, pProgram, pMat, &renderer);
            // All eight units are set, not just the used ones: a null texture clears a unit that
            // an earlier draw may have filled.
            for (int lUnit = 0; lUnit < 8; ++lUnit)
                mpDevice->SetTexture(lUnit, pMat->GetTextureInUnit(kDiffuse, lUnit));

            glBegin(GL_QUADS);
            const float vCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& c : vCorners)
            {
                glNormal3f(0, 0, 1);
                // Texture coordinate set 1 carries the tangent, here +x with w = 1. Together with
                // the +z normal it makes tangent-space +x equal to view-space +x, which the bumped
                // check expects.
                glMultiTexCoord4f(GL_TEXTURE1, 1, 0, 0, 1);
                glMultiTexCoord2f(GL_TEXTURE0, (c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f);
                // glVertex emits the vertex with the current normal and texture coordinates, so it
                // has to come after them.
                glVertex3f(c[0], c[1], -5);
            }
            glEnd();
            pProgram->UnBind();
            for (int lUnit = 0; lUnit < 8; ++lUnit)
                mpDevice->SetTexture(lUnit, nullptr);
            // Back to the default frame buffer, so the targets are no longer being drawn to when
            // the read-back pass samples them.
            mpDevice->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
            ASSERT_EQ(static_cast<unsigned>(GL_NO_ERROR), GLTestContext::TakeGLError());

            // In 8-bit targets a result may be one step off, with 0.01 added for float error;
            // float targets are compared in their raw 0..1 scale.
            const float fTol = bFloat ? 0.01f : 1.01f;
            const float fOne = bFloat ? 1.0f : 255.0f;
            // Turns a 0..1 value into the scale that CentreTexel returns: 200 / 255 becomes 200
            // for 8-bit targets and stays 0.784 for float ones.
            auto Unorm = [&](float afX) { return afX * fOne; };

            cTexel colour = CentreTexel(vTargets[0].get(), bFloat);
            EXPECT_NEAR(Unorm(200 / 255.0f), colour.r, fTol);
            EXPECT_NEAR(Unorm(100 / 255.0f), colour.g, fTol);
            EXPECT_NEAR(Unorm(50 / 255.0f), colour.b, fTol);

            // Geometry normal +z, or the map's tangent-space +x, which is view-space +x.
            cTexel normal = CentreTexel(vTargets[1].get(), bFloat);
            // Normals are stored as n * 0.5 + 0.5, so in 8-bit scale +z becomes about (127.5,
            // 127.5, 255) and +x about (255, 127.5, 127.5).
            const cVector3f vWant = bBumped ? cVector3f(1, 0, 0) : cVector3f(0, 0, 1);
            EXPECT_NEAR(Unorm(vWant.x * 0.5f + 0.5f), normal.r, fTol + (bBumped ? 1.0f : 0));
            EXPECT_NEAR(Unorm(vWant.y * 0.5f + 0.5f), normal.g, fTol + (bBumped ? 1.0f : 0));
            EXPECT_NEAR(Unorm(vWant.z * 0.5f + 0.5f), normal.b, fTol + (bBumped ? 1.0f : 0));

            cTexel depth = CentreTexel(vTargets[2].get(), bFloat);
            if (bFloat)
            {
                // Float targets hold the view-space z itself, which is negative in front of the
                // eye.
                EXPECT_NEAR(-5.0f, depth.r, 0.01f);
            }
            else
            {
                // In 8-bit targets depth over the far plane is spread across three channels with
                // weights 1, 1/255 and 1/65025. For example 127, 127, 128 gives 0.498039 +
                // 0.001953 + 0.000008 = 0.5. Red alone could not meet the 1e-4 tolerance, as its
                // steps are about 0.004.
                const float fLinear =
                    depth.r / 255.0f + depth.g / 255.0f / 255.0f + depth.b / 255.0f / 65025.0f;
                EXPECT_NEAR(0.5f, fLinear, 1e-4f);
            }

            const float fIntensity = bBumped ? Unorm(128 / 255.0f) : 0;
            const float fPowerCode = bBumped ? Unorm(64 / 255.0f) : 0;
            // With four targets specular intensity and power have a texture of their own, and the
            // alpha channels of normal and depth must stay at the cleared 0. With three, intensity
            // moves into the normal target's alpha and power into the depth target's alpha.
            if (layout.mlTargets == 4)
            {
                cTexel specular = CentreTexel(vTargets[3].get(), bFloat);
                EXPECT_NEAR(fIntensity, specular.r, fTol);
                EXPECT_NEAR(fPowerCode, specular.g, fTol);
                EXPECT_NEAR(0, normal.a, fTol);
                EXPECT_NEAR(0, depth.a, fTol);
            }
            else
            {
                EXPECT_NEAR(fIntensity, normal.a, fTol);
                EXPECT_NEAR(fPowerCode, depth.a, fTol);
            }
        }

        // The bumped material's pixel, read back through the include.
        cParserVarContainer defines;
        // The reader must be compiled with the defines of the layout just drawn, or the include
        // would decode the targets in the wrong format.
        defines.Add(bFloat ? "Deferred_64bit" : "Deferred_32bit", "");
        defines.Add(layout.mlTargets == 4 ? "RenderTargets_4" : "RenderTargets_3", "");
        std::unique_ptr<iGpuProgram> pRead(mpType->GetProgramManager()->CreateProgramFromShaders(
            "read", "deferred_base_vtx.glsl", "gbuffer_read_frag.glsl", &defines, false));
        ASSERT_NE(nullptr, pRead) << mLog.Text();
        // Binds each uniform name to an id picked here; the SetVec2f and SetFloat calls below must
        // use the same numbers.
        ASSERT_TRUE(pRead->GetVariableAsId("avPixel", 50));
        ASSERT_TRUE(pRead->GetVariableAsId("afNegFarPlane", 51));
        GLTestContext::ResetState();
        pRead->Bind();
        // Rectangle textures are addressed in pixels, so 8.5 is the centre of pixel 8, the same
        // texel that CentreTexel reads.
        pRead->SetVec2f(50, kTargetSize / 2 + 0.5f, kTargetSize / 2 + 0.5f);
        // The far plane is passed negated because view z is negative: -5 / -10 gives the positive
        // fraction 0.5.
        pRead->SetFloat(51, -10);
        for (int i = 0; i < layout.mlTargets; ++i)
            mpDevice->SetTexture(i, vTargets[i].get());
        // After ResetState the corners are in pixels, so this quad covers the pixel at (1, 1) that
        // is read below.
        glBegin(GL_QUADS);
        glVertex3f(0, 0, 0);
        glVertex3f(4, 0, 0);
        glVertex3f(4, 4, 0);
        glVertex3f(0, 4, 0);
        glEnd();
        pRead->UnBind();
        for (int i = 0; i < layout.mlTargets; ++i)
            mpDevice->SetTexture(i, nullptr);
        GLTestContext::Pixel read = GLTestContext::ReadPixel(1, 1);
        // Red is the diffuse map's 200. Green is normal x = 1, packed as 1 * 0.5 + 0.5 = 1, so
        // 255. Blue is the depth fraction 0.5, so about 128.
        EXPECT_NEAR(200, read.r, 1);
        EXPECT_NEAR(255, read.g, 2);
        EXPECT_NEAR(128, read.b, 1);
        // exp2(64 / 255 * 10) / 8 = 0.712
        EXPECT_NEAR(182, read.a, 2);
    }
}

// The depth programs cut the surface: the dissolve pass keeps about the fraction of it that the
// object's coverage asks for, and an alpha map cuts below one half.
TEST_F(MaterialTypeSolidDraw, DepthProgramsCutByDissolveAmountAndAlpha)
{
    // Left half of the alpha map opaque, right half clear.
    std::string sAlpha;
    for (int y = 0; y < 4; ++y)
    {
        // The explicit length is needed for the clear texel: without it the string would end at
        // its first zero byte and add nothing. All rows are equal, so a vertical flip on saving or
        // loading would not change the result.
        for (int x = 0; x < 4; ++x)
            sAlpha += x < 2 ? std::string("\xff\xff\xff\xff", 4) : std::string("\0\0\0\0", 4);
    }
    ASSERT_TRUE(vyrtest::SaveWithDevil(mDir.File("halfalpha.tga"), 4, 4, 0x1908 /* IL_RGBA */,
                                       0x1401 /* IL_UNSIGNED_BYTE */, 4, sAlpha.data()));
    // Alpha 128 everywhere: kept whole by the plain cut, thinned out by the dissolve filter.
    const std::string sSoft = []
    {
        // Sixteen texels for the 4 x 4 image. Alpha 0x80 is 128 / 255 = 0.502, just above the cut
        // at one half; 127 would give 0.498 and be removed.
        std::string s;
        for (int i = 0; i < 16; ++i)
            s += std::string("\xff\xff\xff\x80", 4);
        return s;
    }();
    ASSERT_TRUE(
        vyrtest::SaveWithDevil(mDir.File("softalpha.tga"), 4, 4, 0x1908, 0x1401, 4, sSoft.data()));
    // The two materials differ in the AlphaDissolveFilter variable alone, so a difference in their
    // coverage comes from the filter.
    cMaterial* pSoft = Load("z_soft", MatText({{"Alpha", "softalpha.tga", ""}}, false, ""));
    cMaterial* pHair = Load("z_hair", MatText({{"Alpha", "softalpha.tga", ""}}, false,
                                              Var("AlphaDissolveFilter", "true")));
    ASSERT_TRUE(pSoft && pHair);
    cMaterial* pPlain = Load("z_plain", MatText({{"Diffuse", "diffuse.tga", ""}}, false, ""));
    cMaterial* pCut =
        Load("z_cut",
             MatText({{"Diffuse", "diffuse.tga", ""}, {"Alpha", "halfalpha.tga", ""}}, false, ""));
    ASSERT_TRUE(pPlain && pCut);
    cTestRenderer renderer;
    cTestRenderable object;

    // One whole tile of the noise.
    const int kSize = 128;
    // The share of a kSize square drawn white with the material's program of the mode.
    auto Coverage = [&](cMaterial* apMat, eMaterialRenderMode aMode, float afAmount)
    {
        GLTestContext::ResetState();
        iGpuProgram* pProgram = apMat->GetProgram(0, aMode);
        // ASSERT_NE would not compile here, since it returns without a value from a lambda that
        // returns float. The -1 returned instead lies outside 0..1, so the caller's expectation
        // fails too.
        EXPECT_NE(nullptr, pProgram);
        if (pProgram == nullptr)
            return -1.0f;
        pProgram->Bind();
        // The object is shared by all calls, so its amount is set again each time, before
        // SetupObjectSpecificData passes the object's data to the program.
        object.SetCoverageAmount(afAmount);
        mpType->SetupObjectSpecificData(aMode, pProgram, &object, &renderer);
        for (int lUnit = 0; lUnit < 8; ++lUnit)
            mpDevice->SetTexture(lUnit, apMat->GetTextureInUnit(aMode, lUnit));
        glBegin(GL_QUADS);
        const float vCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& c : vCorners)
        {
            // Coordinates 0..1 spread the 4-texel alpha map once over the 128-pixel square, 32
            // pixels per texel.
            glMultiTexCoord2f(GL_TEXTURE0, c[0], c[1]);
            glVertex3f(c[0] * kSize, c[1] * kSize, 0);
        }
        glEnd();
        pProgram->UnBind();
        for (int lUnit = 0; lUnit < 8; ++lUnit)
            mpDevice->SetTexture(lUnit, nullptr);

        int lWhite = 0;
        // A pixel counts when its red is exactly 255; the result is divided by 128 * 128 = 16384,
        // so half coverage is 8192 pixels.
        for (const GLTestContext::Pixel& pixel : vyrtest::ReadScreenPixels(0, 0, kSize, kSize))
            lWhite += pixel.r == 255;
        return static_cast<float>(lWhite) / (kSize * kSize);
    };

    EXPECT_FLOAT_EQ(1.0f, Coverage(pPlain, kZ, 1));
    // Amounts 0 and 1 must be exact, with nothing or everything kept. In between, the noise
    // decides pixel by pixel, so 0.1 of slack, about 1638 pixels, is allowed.
    EXPECT_FLOAT_EQ(0.0f, Coverage(pPlain, kZD, 0));
    EXPECT_NEAR(0.5f, Coverage(pPlain, kZD, 0.5f), 0.1f);
    EXPECT_NEAR(0.25f, Coverage(pPlain, kZD, 0.25f), 0.1f);
    EXPECT_FLOAT_EQ(1.0f, Coverage(pPlain, kZD, 1));
    // The clear half of the map is removed. The slack of 0.05 equals about 6 of the 128 pixel
    // columns, room for filtering at the edge between the halves.
    EXPECT_NEAR(0.5f, Coverage(pCut, kZ, 1), 0.05f);
    // Same alpha, two outcomes: the plain cut keeps 0.502 whole, while the filter treats it as a
    // share and keeps about half. The amount is 1 in both calls, so the thinning comes from the
    // alpha.
    EXPECT_FLOAT_EQ(1.0f, Coverage(pSoft, kZ, 1));
    EXPECT_NEAR(0.5f, Coverage(pHair, kZ, 1), 0.1f);
    EXPECT_EQ(static_cast<unsigned>(GL_NO_ERROR), GLTestContext::TakeGLError());
}

// The illumination pass adds the illumination map scaled by the object's amount.
TEST_F(MaterialTypeSolidDraw, IlluminationProgramScalesTheMapByTheAmount)
{
    cMaterial* pMat =
        Load("glow", MatText({{"Diffuse", "diffuse.tga", ""}, {"Illumination", "illum.tga", ""}},
                             false, ""));
    ASSERT_NE(nullptr, pMat);
    iGpuProgram* pProgram = pMat->GetProgram(0, kIllum);
    ASSERT_NE(nullptr, pProgram);
    // The amount reaches the program through the object-specific upload, so the material has to
    // report that this pass needs one.
    ASSERT_TRUE(pMat->GetHasObjectSpecifics(kIllum));

    cTestRenderer renderer;
    cTestRenderable object;
    object.SetIlluminationAmount(0.5f);
    pProgram->Bind();
    mpType->SetupObjectSpecificData(kIllum, pProgram, &object, &renderer);
    mpDevice->SetTexture(0, pMat->GetTextureInUnit(kIllum, 0));
    glBegin(GL_QUADS);
    const float vCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& c : vCorners)
    {
        // One copy of the map over an 8 x 8 pixel square, which contains the pixel at (4, 4) read
        // below.
        glMultiTexCoord2f(GL_TEXTURE0, c[0], c[1]);
        glVertex3f(c[0] * 8, c[1] * 8, 0);
    }
    glEnd();
    pProgram->UnBind();
    mpDevice->SetTexture(0, nullptr);

    // The map is (200, 100, 50).
    GLTestContext::Pixel p = GLTestContext::ReadPixel(4, 4);
    // Half of the map: 200 * 0.5 = 100, 100 * 0.5 = 50 and 50 * 0.5 = 25.
    EXPECT_NEAR(100, p.r, 1);
    EXPECT_NEAR(50, p.g, 1);
    EXPECT_NEAR(25, p.b, 1);
}
