// The drawing half of the device: matrices, texture units, immediate drawing and the vertex
// batch. What GL received is read back through feedback mode (vertex positions in window
// coordinates, colours, texture coordinates) or from the pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "LogCapture.h"
#include "graphics/Texture.h"

using namespace vyr;
using vyrtest::GLTestContext;
using namespace vyrtest::pixels;
// Runs drawing calls on the fixture's device and compares what reached GL with hand-worked
// numbers. Geometry tests wrap a draw in Capture, which turns GL's feedback stream into vertices,
// and ScreenPos flips those into the top-left coordinates the draw calls use. Pixel tests clear to
// red first, so an area that was not drawn is told apart from one that was. The remaining checks
// query GL state directly, and that state outlives a call: the active unit, matrix mode, current
// colour and client arrays carry over from one step to the next, so the order of calls inside a
// test matters.
typedef GLTestContext::Pixel Pixel;

namespace
{
    // One vertex as feedback mode reports it: window position (y counted from the bottom),
    // colour and unit 0's texture coordinate.
    struct FeedbackVertex
    {
        float x, y, z;
        cColor col;
        float s, t, r, q;
    };

    // A line keeps its two ends together as an inner vector of size 2. Polygon vertices go into
    // one flat list with no borders between polygons, so tests match them by position and use the
    // separate count to learn how many polygons arrived.
    struct Feedback
    {
        std::vector<std::vector<FeedbackVertex>> mvLines;
        std::vector<FeedbackVertex> mvPolygonVertices;
        int mlPolygons = 0;
    };

    // Runs the draw with GL in feedback mode, where primitives are transformed and clipped but not
    // rasterised. The frame buffer therefore stays as it was, and a batch flushed here without
    // clearing can be flushed again for a pixel check.
    Feedback Capture(const std::function<void()>& afDraw)
    {
        std::vector<GLfloat> vBuffer(1 << 16);
        // The buffer has to be registered before feedback mode is entered; GL raises an error for
        // the mode switch otherwise. The format gives 12 floats per vertex (4 position, 4 colour,
        // 4 texture), so a line takes 25 with its token and a four-sided polygon 50 with its token
        // and vertex count.
        glFeedbackBuffer(static_cast<GLsizei>(vBuffer.size()), GL_4D_COLOR_TEXTURE, vBuffer.data());
        glRenderMode(GL_FEEDBACK);
        afDraw();
        // Leaving feedback mode returns the number of floats written, or a negative value if they
        // did not fit. In that case the parse loop below runs zero times and the result is empty.
        GLint lCount = glRenderMode(GL_RENDER);
        EXPECT_GE(lCount, 0) << "feedback buffer overflow";

        Feedback result;
        // Takes the cursor by reference and moves it 12 floats on, so successive calls walk
        // through the stream. The reads must stay in this order, as the stream has no field
        // markers.
        auto readVertex = [&](GLint& i)
        {
            FeedbackVertex v;
            v.x = vBuffer[i++];
            v.y = vBuffer[i++];
            v.z = vBuffer[i++];
            i++; // w
            v.col = cColor(vBuffer[i], vBuffer[i + 1], vBuffer[i + 2], vBuffer[i + 3]);
            i += 4;
            v.s = vBuffer[i++];
            v.t = vBuffer[i++];
            v.r = vBuffer[i++];
            v.q = vBuffer[i++];
            return v;
        };
        for (GLint i = 0; i < lCount;)
        {
            GLint lToken = static_cast<GLint>(vBuffer[i++]);
            // GL marks a segment that restarts the line stipple, such as the first of a strip,
            // with the reset token. Both kinds carry two vertices and count as plain segments
            // here.
            if (lToken == GL_LINE_TOKEN || lToken == GL_LINE_RESET_TOKEN)
            {
                FeedbackVertex a = readVertex(i);
                FeedbackVertex b = readVertex(i);
                result.mvLines.push_back({a, b});
            }
            else if (lToken == GL_POLYGON_TOKEN)
            {
                // Polygons are the one kind here with a variable length: the vertex count follows
                // the token. Clipping can change that count, and an implementation may split a
                // quad.
                GLint lVertices = static_cast<GLint>(vBuffer[i++]);
                for (GLint v = 0; v < lVertices; ++v)
                    result.mvPolygonVertices.push_back(readVertex(i));
                result.mlPolygons++;
            }
            else
            {
                // The length of an unknown entry isn't known, so the cursor can't be moved to the
                // next token. Parsing stops and keeps what was read so far.
                ADD_FAILURE() << "unexpected feedback token " << lToken;
                break;
            }
        }
        return result;
    }

    // Screen position (top-left origin) of a feedback vertex.
    cVector2f ScreenPos(const FeedbackVertex& aV)
    {
        // Feedback counts y upwards from the bottom edge. In a window 480 high, a vertex reported
        // at y = 430 is at screen y = 50.
        return cVector2f(aV.x, GLTestContext::kHeight - aV.y);
    }

    int GetGLIntValue(GLenum aName)
    {
        GLint l = 0;
        glGetIntegerv(aName, &l);
        return l;
    }

    bool Near(float a, float b)
    {
        // Window coordinates have been through the matrix and viewport arithmetic in floats, so
        // they are compared to within a thousandth of a pixel instead of exactly.
        return std::fabs(a - b) < 1e-3f;
    }

    // Reads the texture coordinate that the last immediate-mode vertex left behind on a unit. This
    // shows what was sent to units above 0, which feedback doesn't report. The q component is
    // dropped, and unit 0 is made active again so later state queries in the test look at it.
    cVector3f CurrentTexCoord(unsigned int alUnit)
    {
        glActiveTextureARB(GL_TEXTURE0_ARB + alUnit);
        GLfloat v[4] = {0, 0, 0, 0};
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, v);
        glActiveTextureARB(GL_TEXTURE0_ARB);
        return cVector3f(v[0], v[1], v[2]);
    }

    // Four corners in the order top-left, top-right, bottom-right, bottom-left, with texture
    // coordinates running 0 to 1 the same way. Quad(10, 20, 30, 40, ...) gives (10,20), (40,20),
    // (40,60), (10,60). The third texture coordinate is 0.5, so a draw that replaces it with
    // another value can be recognised.
    std::vector<cVertex> Quad(float x, float y, float w, float h, const cColor& aCol)
    {
        return {cVertex(cVector3f(x, y, 0), cVector3f(0, 0, 0.5f), aCol),
                cVertex(cVector3f(x + w, y, 0), cVector3f(1, 0, 0.5f), aCol),
                cVertex(cVector3f(x + w, y + h, 0), cVector3f(1, 1, 0.5f), aCol),
                cVertex(cVector3f(x, y + h, 0), cVector3f(0, 1, 0.5f), aCol)};
    }

    // Shared helpers for the tests below. The device pointer comes from the base fixture, as does
    // the projection that most tests draw under without setting one themselves.
    class DeviceDrawTest : public vyrtest::GLTest
    {
    protected:
        void ClearRed()
        {
            mpDevice->SetClearColor(cColor(1, 0, 0, 1));
            mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color);
        }

        // Every pixel of the screen rectangle has the colour, and the pixels just outside
        // its four sides do not.
        void ExpectFilled(int x, int y, int w, int h, const Pixel& aInside)
        {
            // The far edges are exclusive. For 100, 50, 20, 10 the inside samples are (100,50) and
            // (119,59), and the outside ones are (99,50), (100,49), (120,59) and (119,60). An
            // offset or size that is wrong by one pixel thus fails at least one of them.
            EXPECT_EQ(GLTestContext::ReadPixel(x, y), aInside) << x << "," << y;
            EXPECT_EQ(GLTestContext::ReadPixel(x + w - 1, y + h - 1), aInside);
            EXPECT_NE(GLTestContext::ReadPixel(x - 1, y), aInside);
            EXPECT_NE(GLTestContext::ReadPixel(x, y - 1), aInside);
            EXPECT_NE(GLTestContext::ReadPixel(x + w, y + h - 1), aInside);
            EXPECT_NE(GLTestContext::ReadPixel(x + w - 1, y + h), aInside);
        }

        // A 2x2 texture, nearest filtered: texels (0,0) red, (1,0) green, (0,1) blue,
        // (1,1) white, in GL's order (row t = 0 first).
        std::unique_ptr<iTexture> MakeCornerTexture()
        {
            std::unique_ptr<iTexture> pTex(
                mpDevice->CreateTexture("corners", eTextureType_2D, eTextureUsage_Normal));
            unsigned char vData[16] = {255, 0, 0,   255, 0,   255, 0,   255,
                                       0,   0, 255, 255, 255, 255, 255, 255};
            EXPECT_TRUE(pTex->CreateFromRawData(cVector3l(2, 2, 1), ePixelFormat_RGBA, vData));
            // Nearest filtering and edge clamping keep the four colours pure across the whole
            // quad, so a pixel can be compared with an exact colour. Linear filtering would mix
            // neighbouring texels.
            pTex->SetFilter(eTextureFilter_Nearest);
            pTex->SetWrapSTR(eTextureWrap_ClampToEdge);
            return pTex;
        }
    };

    //------------------------------------------------------------------
    // Matrices

    TEST_F(DeviceDrawTest, OrthoProjectionPutsTheOriginTopLeft)
    {
        // Uses the projection already in force when the test starts. Green at row 50 from the top,
        // rather than from the bottom, shows that y runs downwards.
        ClearRed();
        mpDevice->DrawQuad(cVector3f(100, 50, 0), cVector2f(20, 10), cColor(0, 1, 0, 1));
        ExpectFilled(100, 50, 20, 10, kGreen);
        EXPECT_EQ(GetGLIntValue(GL_MATRIX_MODE), GL_PROJECTION);

        // The min/max form: x 0..320 and y 0..240 over the whole window.
        mpDevice->SetMatrix(eMatrix_ModelView, cMatrixf::Identity);
        // 320 units across a 640-pixel window double everything, so the 160 by 120 quad below
        // covers 320 by 240 pixels. The quad's z of 0 lies inside the -1 to 1 depth range.
        mpDevice->SetOrthoProjection(cVector3f(0, 0, -1), cVector3f(320, 240, 1));
        // The SetMatrix call just before selected the modelview mode, so finding the projection
        // mode here shows that SetOrthoProjection selects it itself.
        EXPECT_EQ(GetGLIntValue(GL_MATRIX_MODE), GL_PROJECTION);
        ClearRed();
        mpDevice->DrawQuad(cVector3f(0, 0, 0), cVector2f(160, 120), cColor(0, 1, 0, 1));
        ExpectFilled(0, 0, 320, 240, kGreen);
        // The pixel diagonally beyond the bottom-right corner, which ExpectFilled does not sample.
        EXPECT_EQ(GLTestContext::ReadPixel(320, 240), kRed);
    }

    TEST_F(DeviceDrawTest, FullScreenQuadHasItsFirstTexelAtTheTopLeft)
    {
        std::unique_ptr<iTexture> pTex = MakeCornerTexture();
        mpDevice->SetTexture(0, pTex.get());
        // White as the vertex colour lets the texel colours through unchanged. Each texel
        // stretches over 320 by 240 pixels, so samples 10 pixels in from the window corners are
        // far from any border between texels.
        mpDevice->DrawQuad(cVector3f(0, 0, 0), cVector2f(640, 480), cColor(1, 1, 1, 1));
        // Unit 0 is emptied while the texture still exists; pTex destroys it at the end of the
        // test.
        mpDevice->SetTexture(0, nullptr);

        EXPECT_EQ(GLTestContext::ReadPixel(10, 10), kRed);
        EXPECT_EQ(GLTestContext::ReadPixel(630, 10), kGreen);
        EXPECT_EQ(GLTestContext::ReadPixel(10, 470), kBlue);
        EXPECT_EQ(GLTestContext::ReadPixel(630, 470), kWhite);
    }

    TEST_F(DeviceDrawTest, SetMatrixHandsGLTheTranspose)
    {
        cMatrixf mtx = cMatrixf::Identity;
        mtx.SetTranslation(cVector3f(10, 20, 0));
        // Elements are indexed row first: row 1 produces y and column 0 takes in x. An identity or
        // a symmetric matrix would look the same transposed, so the test needs elements on one
        // side of the diagonal only.
        mtx.m[1][0] = 0.5f; // y also gets half of x: a shear that shows the element order
        mpDevice->SetMatrix(eMatrix_ModelView, mtx);

        GLfloat vGL[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, vGL);
        // GL returns its matrix column by column, so row r, column c sits at c * 4 + r. The x
        // translation of 10 therefore comes back at index 12.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(vGL[c * 4 + r], mtx.m[r][c]) << r << "," << c;

        // The point (8, 0) moves to (18, 24).
        ClearRed();
        // x = 8 + 10 = 18 and y = 0.5 * 8 + 0 + 20 = 24. The shear tilts the one-unit quad, but it
        // still covers the centre of pixel (18, 24).
        mpDevice->DrawQuad(cVector3f(8, 0, 0), cVector2f(1, 1), cColor(0, 1, 0, 1));
        EXPECT_EQ(GLTestContext::ReadPixel(18, 24), kGreen);
        mpDevice->SetIdentityMatrix(eMatrix_ModelView);
    }

    TEST_F(DeviceDrawTest, MatrixCallsSelectTheirModeOrKeepTheCurrentOne)
    {
        struct Case
        {
            eMatrix mType;
            GLenum mMode;
        };
        // The order of these cases matters. The last two are not valid matrix types and expect the
        // texture mode only because the third case selected it.
        const Case vCases[] = {{eMatrix_ModelView, GL_MODELVIEW},
                               {eMatrix_Projection, GL_PROJECTION},
                               {eMatrix_Texture, GL_TEXTURE},
                               {eMatrix_LastEnum, GL_TEXTURE}, // unchanged from the last one
                               {static_cast<eMatrix>(-1), GL_TEXTURE}};
        for (const Case& c : vCases)
        {
            mpDevice->SetIdentityMatrix(c.mType);
            EXPECT_EQ(GetGLIntValue(GL_MATRIX_MODE), GLint(c.mMode)) << c.mType;
        }

        // Push and pop work on the stack of their own mode.
        cMatrixf mtx = cMatrixf::Identity;
        mtx.SetTranslation(cVector3f(1, 2, 3));
        // The loop left the modelview matrix as identity with a stack depth of 1. The push copies
        // that identity, and it is the value the pop has to bring back.
        mpDevice->PushMatrix(eMatrix_ModelView);
        EXPECT_EQ(GetGLIntValue(GL_MODELVIEW_STACK_DEPTH), 2);
        mpDevice->SetMatrix(eMatrix_ModelView, mtx);
        // Besides giving the projection a recognisable value, this leaves the projection mode
        // selected. PopMatrix must then switch back to modelview by itself; popping the current
        // mode would hit the wrong stack.
        mpDevice->SetMatrix(eMatrix_Projection, mtx);
        mpDevice->PopMatrix(eMatrix_ModelView);
        EXPECT_EQ(GetGLIntValue(GL_MODELVIEW_STACK_DEPTH), 1);
        GLfloat vGL[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, vGL);
        // Index 12 holds the x translation. Modelview is back to 0 from the pushed identity, while
        // the projection below still has its 1, so the pop touched one stack only.
        EXPECT_EQ(vGL[12], 0.0f);
        glGetFloatv(GL_PROJECTION_MATRIX, vGL);
        EXPECT_EQ(vGL[12], 1.0f);
    }

    //------------------------------------------------------------------
    // Texture units

    TEST_F(DeviceDrawTest, SetTextureSwitchesTheEnabledTargetOfTheUnit)
    {
        std::unique_ptr<iTexture> pFlat(
            mpDevice->CreateTexture("flat", eTextureType_2D, eTextureUsage_Normal));
        std::unique_ptr<iTexture> pCube(
            mpDevice->CreateTexture("cube", eTextureType_CubeMap, eTextureUsage_Normal));
        // glIsEnabled answers for the active unit when asked about a texture target, so the unit
        // is selected first. It stays selected afterwards, which means a check of the active unit
        // must come before any call to this lambda.
        auto enabledOn = [](unsigned int alUnit, GLenum aTarget)
        {
            glActiveTextureARB(GL_TEXTURE0_ARB + alUnit);
            return glIsEnabled(aTarget) == GL_TRUE;
        };

        mpDevice->SetTexture(2, pFlat.get());
        EXPECT_EQ(GetGLIntValue(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE2_ARB);
        EXPECT_TRUE(enabledOn(2, GL_TEXTURE_2D));
        EXPECT_FALSE(enabledOn(0, GL_TEXTURE_2D));

        // The last enabledOn call left unit 0 active, so SetTexture has to select unit 2 again
        // before changing it. The old target must go off too: in fixed-function GL an enabled cube
        // map overrides a 2D texture on the same unit, and two enabled targets would make the
        // result depend on that ranking.
        mpDevice->SetTexture(2, pCube.get());
        EXPECT_FALSE(enabledOn(2, GL_TEXTURE_2D));
        EXPECT_TRUE(enabledOn(2, GL_TEXTURE_CUBE_MAP));

        // A null texture switches the unit off, whichever target was enabled before.
        mpDevice->SetTexture(2, nullptr);
        EXPECT_FALSE(enabledOn(2, GL_TEXTURE_CUBE_MAP));
        EXPECT_FALSE(enabledOn(2, GL_TEXTURE_2D));

        // Units past the last are refused, never recorded out of bounds.
        vyrtest::LogCapture log;
        // 8 is the first number past the range 0 to 7, the boundary case; 1000 with a null texture
        // tries the disabling path far outside it.
        mpDevice->SetTexture(8, pFlat.get());
        mpDevice->SetTexture(1000, nullptr);
        EXPECT_TRUE(log.Contains("ERROR: Texture unit 8 does not exist (0 to 7)\n"));
        // Passing a unit that doesn't exist on to GL could leave an error behind. None is pending,
        // in keeping with the refusal happening before GL is involved.
        EXPECT_EQ(GLTestContext::TakeGLError(), GLenum(GL_NO_ERROR));

        mpDevice->SetActiveTextureUnit(5);
        EXPECT_EQ(GetGLIntValue(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE5_ARB);
        mpDevice->SetActiveTextureUnit(0);
    }

    // Scales take their number as it is, while sources, functions and operands take one of the
    // device's enum values that has to be translated to a GL constant. The table covers both
    // kinds, for colour and for alpha.
    TEST_F(DeviceDrawTest, TextureEnvMapsEachParameterKind)
    {
        struct Case
        {
            eTextureParam mParam;
            int mlValue;
            GLenum mGLParam;
            GLint mlGLValue;
        };
        const Case vCases[] = {
            {eTextureParam_ColorScale, 2, GL_RGB_SCALE, 2},
            {eTextureParam_AlphaScale, 4, GL_ALPHA_SCALE, 4},
            {eTextureParam_ColorSource1, eTextureSource_Previous, GL_SOURCE1_RGB, GL_PREVIOUS},
            {eTextureParam_AlphaSource0, eTextureSource_Constant, GL_SOURCE0_ALPHA, GL_CONSTANT},
            {eTextureParam_ColorFunc, eTextureFunc_Add, GL_COMBINE_RGB, GL_ADD},
            {eTextureParam_AlphaFunc, eTextureFunc_Interpolate, GL_COMBINE_ALPHA, GL_INTERPOLATE},
            {eTextureParam_ColorOp0, eTextureOp_OneMinusColor, GL_OPERAND0_RGB,
             GL_ONE_MINUS_SRC_COLOR},
            {eTextureParam_AlphaOp2, eTextureOp_OneMinusAlpha, GL_OPERAND2_ALPHA,
             GL_ONE_MINUS_SRC_ALPHA},
        };
        for (const Case& c : vCases)
        {
            // Puts the mode back before each case. Without this, GL_COMBINE left by an earlier
            // case would satisfy the check even if this call had not set it.
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            mpDevice->SetTextureEnv(c.mParam, c.mlValue);
            GLint lMode = 0, lValue = 0;
            glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &lMode);
            glGetTexEnviv(GL_TEXTURE_ENV, c.mGLParam, &lValue);
            EXPECT_EQ(lMode, GL_COMBINE) << c.mParam;
            EXPECT_EQ(lValue, c.mlGLValue) << c.mParam;
        }
        EXPECT_EQ(GLTestContext::TakeGLError(), GLenum(GL_NO_ERROR));

        // Quarters have an exact binary form, so the values can make the round trip through GL
        // without rounding.
        mpDevice->SetTextureConstantColor(cColor(0.25f, 0.5f, 0.75f, 1));
        GLfloat vColor[4];
        glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, vColor);
        EXPECT_EQ(cColor(vColor[0], vColor[1], vColor[2], vColor[3]),
                  cColor(0.25f, 0.5f, 0.75f, 1));
    }

    //------------------------------------------------------------------
    // Immediate drawing

    TEST_F(DeviceDrawTest, QuadVariantsSendTheirCoordinatesAndColours)
    {
        // The two colours differ in all four channels, so every channel shows whether the vertex
        // colour or the given one was used.
        const cColor kVtxCol(0.25f, 0.5f, 0.75f, 1);
        const cColor kGiven(1, 0, 1, 0.5f);
        std::vector<cVertex> vQuad = Quad(10, 20, 30, 40, kVtxCol);

        // Each case pairs a draw with the colour and third texture coordinate it should produce.
        // The lambdas hold references to vQuad and kGiven, so they may only run while this test's
        // locals exist.
        struct Case
        {
            const char* msName;
            std::function<void()> mDraw;
            cColor mColor;
            float mfTexR; // the third texture coordinate
        };
        // In the two z cases the extra float shows up as the third texture coordinate: 0.125 in
        // place of the 0.5 stored in the vertices. The overloads without it pass the stored value
        // on.
        std::vector<Case> vCases = {
            {"list", [&] { mpDevice->DrawQuad(vQuad); }, kVtxCol, 0.5f},
            {"list, colour", [&] { mpDevice->DrawQuad(vQuad, kGiven); }, kGiven, 0.5f},
            {"list, z", [&] { mpDevice->DrawQuad(vQuad, 0.125f); }, kVtxCol, 0.125f},
            {"list, z, colour", [&] { mpDevice->DrawQuad(vQuad, 0.125f, kGiven); }, kGiven, 0.125f},
            {"triangle",
             [&]
             {
                 std::vector<cVertex> vTri(vQuad.begin(), vQuad.begin() + 3);
                 mpDevice->DrawTriangle(vTri);
             },
             kVtxCol, 0.5f},
        };
        for (const Case& c : vCases)
        {
            Feedback fb = Capture(c.mDraw);
            // With no vertices the loop below would check nothing and pass, so an empty capture
            // ends the test.
            ASSERT_FALSE(fb.mvPolygonVertices.empty()) << c.msName;
            for (const FeedbackVertex& v : fb.mvPolygonVertices)
            {
                cVector2f vPos = ScreenPos(v);
                // Each corner carries the texture coordinate of its list vertex.
                bool bFound = false;
                // Corners are found by position, not by index, because GL may split a quad and
                // report its vertices in another order or more than once.
                for (const cVertex& vtx : vQuad)
                {
                    if (Near(vPos.x, vtx.pos.x) && Near(vPos.y, vtx.pos.y))
                    {
                        bFound = true;
                        EXPECT_TRUE(Near(v.s, vtx.tex.x) && Near(v.t, vtx.tex.y))
                            << c.msName << " at " << vPos.x << "," << vPos.y;
                    }
                }
                EXPECT_TRUE(bFound) << c.msName << ": stray vertex";
                EXPECT_TRUE(Near(v.r, c.mfTexR)) << c.msName;
                EXPECT_TRUE(Near(v.col.r, c.mColor.r) && Near(v.col.g, c.mColor.g) &&
                            Near(v.col.b, c.mColor.b) && Near(v.col.a, c.mColor.a))
                    << c.msName;
            }
        }
    }

    TEST_F(DeviceDrawTest, RectangleQuadsPutMinUvAtTheFirstCorner)
    {
        // The rectangle runs from (100, 50) to (120, 60). The u and v limits are four different
        // numbers, so swapping an axis or an end changes at least one corner.
        Feedback fb = Capture(
            [&]
            {
                mpDevice->DrawQuad(cVector3f(100, 50, 0), cVector2f(20, 10), cVector2f(0.1f, 0.2f),
                                   cVector2f(0.7f, 0.9f), cColor(0, 1, 0, 1));
            });
        struct Corner
        {
            float x, y, s, t;
        };
        const Corner vCorners[] = {{100, 50, 0.1f, 0.2f},
                                   {120, 50, 0.7f, 0.2f},
                                   {120, 60, 0.7f, 0.9f},
                                   {100, 60, 0.1f, 0.9f}};
        // Corner numbers go into a set, so a corner repeated by a split quad counts once. A size
        // of 4 then means each of the four was seen.
        std::set<int> seen;
        for (const FeedbackVertex& v : fb.mvPolygonVertices)
        {
            cVector2f vPos = ScreenPos(v);
            for (int i = 0; i < 4; ++i)
                if (Near(vPos.x, vCorners[i].x) && Near(vPos.y, vCorners[i].y))
                {
                    seen.insert(i);
                    EXPECT_TRUE(Near(v.s, vCorners[i].s) && Near(v.t, vCorners[i].t)) << i;
                }
        }
        EXPECT_EQ(seen.size(), 4u);

        // The plain form uses 0..1; the two-unit form gives unit 1 its own rectangle. The
        // last corner sent is the bottom-left one, which stays the current coordinate.
        mpDevice->DrawQuad(cVector3f(0, 0, 0), cVector2f(4, 4), cColor(1, 1, 1, 1));
        EXPECT_EQ(CurrentTexCoord(0), cVector3f(0, 1, 0));
        // The coordinate pairs come as minimum and maximum for unit 0, then minimum and maximum
        // for unit 1. The bottom-left corner takes the minimum s and maximum t, giving (0.1, 0.4)
        // on unit 0 and (0.5, 0.8) on unit 1.
        mpDevice->DrawQuad(cVector3f(0, 0, 0), cVector2f(4, 4), cVector2f(0.1f, 0.2f),
                           cVector2f(0.3f, 0.4f), cVector2f(0.5f, 0.6f), cVector2f(0.7f, 0.8f),
                           cColor(1, 1, 1, 1));
        EXPECT_EQ(CurrentTexCoord(0), cVector3f(0.1f, 0.4f, 0));
        EXPECT_EQ(CurrentTexCoord(1), cVector3f(0.5f, 0.8f, 0));
    }

    TEST_F(DeviceDrawTest, MultiTexQuadSendsFourCoordinatesPerExtraUnit)
    {
        std::vector<cVertex> vQuad = Quad(0, 0, 8, 8, cColor(1, 1, 1, 1));
        std::vector<cVector3f> vExtra;
        // The extra coordinates are grouped by unit: entries 0 to 3 belong to unit 1 and 4 to 7 to
        // unit 2. Each entry stores its unit and vertex number, so (2, 3, 0.5) can come only from
        // entry 7. Reading them grouped by vertex would give other numbers.
        for (int unit = 1; unit <= 2; ++unit)
            for (int i = 0; i < 4; ++i)
                vExtra.push_back(cVector3f(float(unit), float(i), 0.5f));
        mpDevice->DrawQuadMultiTex(vQuad, vExtra);

        // The last vertex sent is vertex 3; each unit keeps its coordinate.
        EXPECT_EQ(CurrentTexCoord(0), vQuad[3].tex);
        EXPECT_EQ(CurrentTexCoord(1), cVector3f(1, 3, 0.5f));
        EXPECT_EQ(CurrentTexCoord(2), cVector3f(2, 3, 0.5f));
        EXPECT_EQ(GLTestContext::TakeGLError(), GLenum(GL_NO_ERROR));
    }

    TEST_F(DeviceDrawTest, ShortVertexListsAreRefusedNotReadPastTheirEnd)
    {
        vyrtest::LogCapture log;
        std::vector<cVertex> vThree = Quad(0, 0, 8, 8, cColor(1, 1, 1, 1));
        // One vertex fewer than a quad needs; vTwo is likewise one fewer than a triangle needs.
        vThree.pop_back();
        std::vector<cVertex> vTwo(vThree.begin(), vThree.begin() + 2);
        std::vector<cVector3f> vNoExtra;

        const std::function<void()> vDraws[] = {
            [&] { mpDevice->DrawTriangle(vTwo); },
            [&] { mpDevice->DrawQuad(vThree); },
            [&] { mpDevice->DrawQuad(vThree, cColor(1, 1, 1, 1)); },
            [&] { mpDevice->DrawQuad(vThree, 0.5f); },
            [&] { mpDevice->DrawQuad(vThree, 0.5f, cColor(1, 1, 1, 1)); },
            [&] { mpDevice->DrawQuadMultiTex(vThree, vNoExtra); },
        };
        for (const auto& fDraw : vDraws)
        {
            Feedback fb = Capture(fDraw);
            // The refusal covers the whole primitive: no polygon reaches GL, not even one made
            // from the vertices that are present.
            EXPECT_EQ(fb.mlPolygons, 0);
        }
        EXPECT_TRUE(log.Contains("ERROR: DrawQuad needs 4 vertices, got 3\n"));
        EXPECT_TRUE(log.Contains("ERROR: DrawTriangle needs 3 vertices, got 2\n"));
    }

    TEST_F(DeviceDrawTest, LineShapesSendTheirSegments)
    {
        // A line quad: four segments round the rectangle.
        Feedback fb = Capture(
            [&] { mpDevice->DrawLineQuad(cRect2f(10, 20, 30, 40), 0, cColor(0, 1, 0, 1)); });
        ASSERT_EQ(fb.mvLines.size(), 4u);
        // The rectangle is given as x, y, width, height, so its far corner is (10 + 30, 20 + 40) =
        // (40, 60). The first point is repeated at the end so that segment i always runs from
        // entry i to entry i + 1, including the closing one.
        const cVector2f vPath[] = {{10, 20}, {40, 20}, {40, 60}, {10, 60}, {10, 20}};
        for (size_t i = 0; i < 4; ++i)
        {
            EXPECT_EQ(ScreenPos(fb.mvLines[i][0]), vPath[i]) << i;
            EXPECT_EQ(ScreenPos(fb.mvLines[i][1]), vPath[i + 1]) << i;
            EXPECT_EQ(fb.mvLines[i][0].col, cColor(0, 1, 0, 1));
        }
        Feedback fb3 = Capture(
            [&] {
                mpDevice->DrawLineQuad(cVector3f(10, 20, 0), cVector2f(30, 40), cColor(0, 1, 0, 1));
            });
        ASSERT_EQ(fb3.mvLines.size(), 4u);
        // The third segment ends at the bottom-left corner, which combines the start x of 10 with
        // the far y of 60.
        EXPECT_EQ(ScreenPos(fb3.mvLines[2][1]), cVector2f(10, 60));

        // A line.
        fb = Capture(
            [&] {
                mpDevice->DrawLine(cVector3f(1, 2, 0), cVector3f(100, 200, 0), cColor(0, 0, 1, 1));
            });
        ASSERT_EQ(fb.mvLines.size(), 1u);
        EXPECT_EQ(ScreenPos(fb.mvLines[0][1]), cVector2f(100, 200));
        EXPECT_EQ(fb.mvLines[0][1].col, cColor(0, 0, 1, 1));

        // A box: its 12 distinct edges, each along one axis between two corners.
        fb = Capture(
            [&] {
                // Feedback reports geometry after clipping, so the z range of -500 to 500 must fit
                // within the projection's depth. Clipped edges would lose their ends or vanish and
                // upset the count of 12.
                mpDevice->DrawBoxMinMax(cVector3f(10, 20, -500), cVector3f(50, 80, 500),
                                        cColor(1, 1, 1, 1));
            });
        ASSERT_EQ(fb.mvLines.size(), 12u);
        std::set<std::vector<float>> edges;
        for (const auto& line : fb.mvLines)
        {
            const FeedbackVertex& a = line[0];
            const FeedbackVertex& b = line[1];
            // Each test adds 1 for an axis along which the ends differ. A sum of 1 rules out
            // diagonals (2 or 3) and edges of no length (0).
            int lAxes = !Near(a.x, b.x) + !Near(a.y, b.y) + !Near(a.z, b.z);
            EXPECT_EQ(lAxes, 1);
            for (const FeedbackVertex* p : {&a, &b})
            {
                cVector2f vPos = ScreenPos(*p);
                EXPECT_TRUE(Near(vPos.x, 10) || Near(vPos.x, 50));
                EXPECT_TRUE(Near(vPos.y, 20) || Near(vPos.y, 80));
            }
            // Putting the smaller coordinate first on each axis gives an edge the same key
            // whichever end it was drawn from. An edge drawn twice would then leave the set with
            // fewer than 12 entries, even though 12 lines were sent.
            std::vector<float> key = {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z),
                                      std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
            edges.insert(key);
        }
        EXPECT_EQ(edges.size(), 12u);
    }

    TEST_F(DeviceDrawTest, SphereIsThreeCirclesOf32Segments)
    {
        const cColor kX(1, 0, 0, 1), kY(0, 1, 0, 1), kZ(0, 0, 1, 1);
        Feedback fb =
            Capture([&] { mpDevice->DrawSphere(cVector3f(100, 100, 0), 10, kX, kY, kZ); });
        // Three circles of 32 segments, sent in the order x fixed, y fixed, z fixed; the index
        // ranges below rely on that order.
        ASSERT_EQ(fb.mvLines.size(), 96u);
        for (size_t i = 0; i < 96; ++i)
        {
            const FeedbackVertex& a = fb.mvLines[i][0];
            const FeedbackVertex& b = fb.mvLines[i][1];
            cVector2f vA = ScreenPos(a), vB = ScreenPos(b);
            if (i < 32)
            {
                // x fixed, red
                EXPECT_TRUE(Near(vA.x, 100) && Near(vB.x, 100)) << i;
                EXPECT_EQ(a.col, kX);
            }
            else if (i < 64)
            {
                // y fixed, on the circle of radius 10 in x
                EXPECT_TRUE(Near(vA.y, 100) && Near(vB.y, 100)) << i;
                // Seen from the front this circle is a flat line from x = 90 to x = 110, so its
                // points can only be held to a limit. The small excess allows for rounding at the
                // two ends.
                EXPECT_LE(std::fabs(vA.x - 100), 10.001f);
                EXPECT_EQ(a.col, kY);
            }
            else
            {
                // z fixed: a circle in screen x and y
                float fR = std::hypot(vA.x - 100, vA.y - 100);
                EXPECT_NEAR(fR, 10, 1e-3f) << i;
                EXPECT_TRUE(Near(a.z, b.z));
                EXPECT_EQ(a.col, kZ);
            }
            // Consecutive segments join.
            if (i % 32 != 31)
            {
                const FeedbackVertex& next = fb.mvLines[i + 1][0];
                EXPECT_TRUE(Near(b.x, next.x) && Near(b.y, next.y) && Near(b.z, next.z)) << i;
            }
        }

        // Radius 0: 96 segments that all sit on the centre.
        fb = Capture([&] { mpDevice->DrawSphere(cVector3f(50, 60, 0), 0, kX); });
        ASSERT_EQ(fb.mvLines.size(), 96u);
        for (const auto& line : fb.mvLines)
            for (const FeedbackVertex& v : line)
                EXPECT_EQ(ScreenPos(v), cVector2f(50, 60));
    }

    TEST_F(DeviceDrawTest, ColouredSphereTurnsBlendingAndUnitZeroOff)
    {
        std::unique_ptr<iTexture> pTex = MakeCornerTexture();
        mpDevice->SetTexture(0, pTex.get());
        mpDevice->SetBlendActive(true);
        // The texture and blending are switched on beforehand so that the draw has something to
        // turn off. Both are still off afterwards, so code that needs them after a sphere has to
        // set them again.
        mpDevice->DrawSphere(cVector3f(100, 100, 0), 10, cColor(1, 0, 0, 1), cColor(0, 1, 0, 1),
                             cColor(0, 0, 1, 1));
        // The texture query answers for the active unit, so unit 0 is selected first.
        glActiveTextureARB(GL_TEXTURE0_ARB);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }

    //------------------------------------------------------------------
    // Vertex batch

    TEST_F(DeviceDrawTest, Size2DBatchOfFourVerticesDrawsTwoTriangles)
    {
        ClearRed();
        cVertex vtx;
        const cVector3f vPos(100, 100, 0);
        const cColor kCol(0, 1, 0, 1);
        const float vOffsets[4][2] = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};
        // The same vertex object and base position serve for all four adds; only the offsets tell
        // the corners apart. They lead to (100,100), (140,100), (140,130) and (100,130).
        for (const auto& offset : vOffsets)
            mpDevice->AddVertexToBatch_Size2D(&vtx, &vPos, &kCol, offset[0], offset[1]);
        // Two triangles that share the diagonal between vertices 0 and 2, which is how 4 vertices
        // serve 6 indices.
        for (int lIndex : {0, 1, 2, 2, 3, 0})
            mpDevice->AddIndexToBatch(lIndex);
        EXPECT_EQ(mpDevice->GetBatchVertexCount(), 4);
        EXPECT_EQ(mpDevice->GetBatchIndexCount(), 6);

        Feedback fb = Capture(
            [&]
            {
                // Passing false keeps the vertices and indices, so the second flush can draw the
                // same batch to the screen. The feedback pass leaves no pixels, and the red
                // background is still intact for that.
                mpDevice->FlushTriBatch(
                    eVtxBatchFlag_Position | eVtxBatchFlag_Color0 | eVtxBatchFlag_Texture0, false);
            });
        EXPECT_EQ(fb.mlPolygons, 2);

        mpDevice->FlushTriBatch(14, true);
        ExpectFilled(100, 100, 40, 30, kGreen);
        EXPECT_EQ(mpDevice->GetBatchVertexCount(), 0);
        EXPECT_EQ(mpDevice->GetBatchIndexCount(), 0);
    }

    TEST_F(DeviceDrawTest, BatchAddsCarryPositionColourAndTexCoord)
    {
        // All four vertices share one colour and one texture coordinate, so every vertex that
        // comes back can be checked against the same values.
        cVertex vtx(cVector3f(0, 0, 0), cVector3f(0.25f, 0.75f, 0.5f), cColor(0, 0, 1, 1));
        vtx.norm = cVector3f(0, 0, 1);
        const cVector3f vTranslation(200, 10, 0);

        // Corner by corner: plain add, translated add, raw add, translated add.
        cVertex a = vtx;
        a.pos = cVector3f(210, 20, 0);
        mpDevice->AddVertexToBatch(&a);
        cVertex b = vtx;
        b.pos = cVector3f(20, 10, 0);
        // The translation is added to the vertex position: (20, 10) + (200, 10) = (220, 20). With
        // the other adds this closes the square from (210, 20) to (220, 30); a path that ignored
        // its translation would land well outside it.
        mpDevice->AddVertexToBatch(&b, &vTranslation);
        mpDevice->AddVertexToBatch_Raw(cVector3f(220, 30, 0), cColor(0, 0, 1, 1),
                                       cVector3f(0.25f, 0.75f, 0.5f));
        cVertex d = vtx;
        d.pos = cVector3f(10, 20, 0);
        mpDevice->AddVertexToBatch(&d, &vTranslation);

        // The transformed add adds nothing.
        cMatrixf mtx = cMatrixf::Identity;
        mpDevice->AddVertexToBatch(&vtx, &mtx);
        EXPECT_EQ(mpDevice->GetBatchVertexCount(), 4);

        for (int lIndex : {0, 1, 2, 3})
            mpDevice->AddIndexToBatch(lIndex);
        // Flushed without clearing, because the pixel check at the end draws the same four
        // vertices again.
        Feedback fb = Capture(
            [&]
            {
                mpDevice->FlushQuadBatch(
                    eVtxBatchFlag_Position | eVtxBatchFlag_Color0 | eVtxBatchFlag_Texture0, false);
            });
        ASSERT_FALSE(fb.mvPolygonVertices.empty());
        for (const FeedbackVertex& v : fb.mvPolygonVertices)
        {
            cVector2f vPos = ScreenPos(v);
            EXPECT_TRUE((Near(vPos.x, 210) || Near(vPos.x, 220)) &&
                        (Near(vPos.y, 20) || Near(vPos.y, 30)))
                << vPos.x << "," << vPos.y;
            EXPECT_EQ(v.col, cColor(0, 0, 1, 1));
            EXPECT_TRUE(Near(v.s, 0.25f) && Near(v.t, 0.75f) && Near(v.r, 0.5f));
        }

        ClearRed();
        mpDevice->FlushQuadBatch(14, true);
        ExpectFilled(210, 20, 10, 10, kBlue);
    }

    TEST_F(DeviceDrawTest, FlushFlagsPickTheClientArrays)
    {
        struct Case
        {
            tFlag mFlags;
            Pixel mExpected;
            const char* msName;
        };
        // Without the colour array GL uses the current colour (white here).
        const Case vCases[] = {
            {eVtxBatchFlag_Position | eVtxBatchFlag_Color0, kGreen, "position and colour"},
            {eVtxBatchFlag_Position, kWhite, "position only"},
            {eVtxBatchFlag_Color0, kRed, "no positions: nothing drawn"},
        };
        for (const Case& c : vCases)
        {
            // Everything is set up afresh in each round: the previous flush emptied the batch, and
            // its pixels would otherwise still be there.
            ClearRed();
            mpDevice->SetColor(cColor(1, 1, 1, 1));
            cVertex vtx;
            const cVector3f vPos(0, 0, 0);
            const cColor kCol(0, 1, 0, 1);
            const float vOffsets[4][2] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
            for (const auto& offset : vOffsets)
                mpDevice->AddVertexToBatch_Size2D(&vtx, &vPos, &kCol, offset[0], offset[1]);
            for (int lIndex : {0, 1, 2, 3})
                mpDevice->AddIndexToBatch(lIndex);
            mpDevice->FlushQuadBatch(c.mFlags, true);
            // After a draw with the colour array enabled, GL leaves the current colour undefined.
            // Setting it again keeps that value from reaching later draws that rely on the current
            // colour.
            mpDevice->SetColor(cColor(1, 1, 1, 1));
            EXPECT_EQ(GLTestContext::ReadPixel(8, 8), c.mExpected) << c.msName;

            // The flush leaves its client arrays as the flags set them, so they can be read
            // afterwards. An array that was not asked for must be off, even if the previous round
            // had it on.
            EXPECT_EQ(glIsEnabled(GL_VERTEX_ARRAY) == GL_TRUE,
                      (c.mFlags & eVtxBatchFlag_Position) != 0);
            EXPECT_EQ(glIsEnabled(GL_COLOR_ARRAY) == GL_TRUE,
                      (c.mFlags & eVtxBatchFlag_Color0) != 0);
            EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
        }
        // The last round leaves the colour array enabled, so the GL state is reset before the test
        // ends.
        GLTestContext::ResetState();
    }

    TEST_F(DeviceDrawTest, TexCoordCountsSurviveClearBatchButNotAnAutoClearedFlush)
    {
        const cVector3f vCoord(0.5f, 0.5f, 0);
        mpDevice->AddTexCoordToBatch(1, &vCoord);
        mpDevice->AddTexCoordToBatch(1, &vCoord);
        // Clearing the batch does not touch the texture coordinate counts: the two entries on unit
        // 1 are still counted. Code that fills extra units therefore can't rely on ClearBatch to
        // start them from zero.
        mpDevice->ClearBatch();
        EXPECT_EQ(mpDevice->GetBatchTexCoordCount(1), 2);

        // The batch has no vertices here, yet the flag still decides: false keeps the count at 2,
        // and true resets it to 0.
        mpDevice->FlushQuadBatch(14, false);
        EXPECT_EQ(mpDevice->GetBatchTexCoordCount(1), 2);
        mpDevice->FlushQuadBatch(14, true);
        EXPECT_EQ(mpDevice->GetBatchTexCoordCount(1), 0);

        vyrtest::LogCapture log;
        mpDevice->AddTexCoordToBatch(8, &vCoord);
        EXPECT_TRUE(log.Contains("Texture unit 8 does not exist"));
    }

    TEST_F(DeviceDrawTest, BatchTextureUnitPointsAtItsOwnArrayOrTheVertices)
    {
        // Returns the address GL would read a unit's texture coordinates from, and its stride.
        // Both belong to the client-side unit, which is selected separately from the active unit,
        // and unit 0 is selected again before returning.
        auto pointerOf = [](unsigned int alUnit, GLint& alStride)
        {
            glClientActiveTextureARB(GL_TEXTURE0_ARB + alUnit);
            void* p = nullptr;
            glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &p);
            glGetIntegerv(GL_TEXTURE_COORD_ARRAY_STRIDE, &alStride);
            glClientActiveTextureARB(GL_TEXTURE0_ARB);
            return p;
        };
        GLint lStride = -1;

        // The stride tells the two layouts apart. 0 means tightly packed coordinates in the unit's
        // own array; kBatchVertexStride means coordinates read from inside the batch vertices.
        mpDevice->SetBatchTextureUnitActive(4, true);
        void* pOwn = pointerOf(4, lStride);
        EXPECT_EQ(lStride, 0);
        mpDevice->SetBatchTextureUnitActive(4, false);
        void* pVertices = pointerOf(4, lStride);
        EXPECT_EQ(lStride, kBatchVertexStride);
        EXPECT_NE(pOwn, pVertices);

        // A flush points units 0 to 2 at the vertices, whatever they pointed at.
        mpDevice->SetBatchTextureUnitActive(1, true);
        mpDevice->FlushTriBatch(14, true);
        pointerOf(1, lStride);
        EXPECT_EQ(lStride, kBatchVertexStride);

        // Growing the batch moves its arrays: the unit follows them.
        mpDevice->SetBatchTextureUnitActive(4, true);
        void* pBefore = pointerOf(4, lStride);
        cVertex vtx;
        // The loop runs one time more than the start capacity, so the last add is the one that no
        // longer fits and forces growth.
        for (int i = 0; i <= kBatchStartCapacity; ++i)
            mpDevice->AddVertexToBatch(&vtx);
        EXPECT_GT(mpDevice->GetBatchCapacity(), kBatchStartCapacity);
        void* pAfter = pointerOf(4, lStride);
        // GL keeps only the raw address of a client array. After growth the old address would
        // point at memory the batch no longer uses, so the unit must be given the new one. The
        // stride of 0 shows it still reads its own array.
        EXPECT_NE(pBefore, pAfter);
        EXPECT_EQ(lStride, 0);
        mpDevice->ClearBatch();
    }

    TEST_F(DeviceDrawTest, BatchPastItsStartCapacityGrowsAndDrawsEverything)
    {
        // 7500 quads of one pixel each along the rows: 30000 vertices and indices, half as
        // many again as the batch starts with.
        ClearRed();
        const int lQuads = 7500;
        const cColor kCol(0, 1, 0, 1);
        cVertex vtx;
        for (int q = 0; q < lQuads; ++q)
        {
            // Quads fill a row of 640 pixels and then move down one. Number 7499, the last, lands
            // at column 459 of row 11, since 11 * 640 = 7040.
            cVector3f vPos(float(q % 640), float(q / 640), 0);
            const float vOffsets[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (const auto& offset : vOffsets)
                mpDevice->AddVertexToBatch_Size2D(&vtx, &vPos, &kCol, offset[0], offset[1]);
            // Indices count across the whole batch, four to a quad, and reach 29999.
            for (int i = 0; i < 4; ++i)
                mpDevice->AddIndexToBatch(q * 4 + i);
        }
        EXPECT_EQ(mpDevice->GetBatchVertexCount(), lQuads * 4);
        EXPECT_EQ(mpDevice->GetBatchIndexCount(), lQuads * 4);
        EXPECT_GE(mpDevice->GetBatchCapacity(), lQuads * 4);

        mpDevice->FlushQuadBatch(eVtxBatchFlag_Position | eVtxBatchFlag_Color0, true);
        EXPECT_EQ(GLTestContext::ReadPixel(0, 0), kGreen);
        EXPECT_EQ(GLTestContext::ReadPixel((lQuads - 1) % 640, (lQuads - 1) / 640), kGreen);
        // Quad 7500 would be the next one, at (460, 11). Red there shows that drawing stopped
        // where it should, not just that it got far enough.
        EXPECT_EQ(GLTestContext::ReadPixel(lQuads % 640, lQuads / 640), kRed);
        EXPECT_EQ(mpDevice->GetBatchVertexCount(), 0);

        // Growth has a ceiling; adds past it are dropped with one error line.
        vyrtest::LogCapture log;
        // Ten more vertices and ten more indices than fit: 20 refused adds in all, for a single
        // log line. The counts and the capacity must stop exactly at the maximum.
        for (int i = 0; i < kBatchMaxCapacity + 10; ++i)
        {
            mpDevice->AddVertexToBatch(&vtx);
            mpDevice->AddIndexToBatch(i % 4);
        }
        EXPECT_EQ(mpDevice->GetBatchVertexCount(), kBatchMaxCapacity);
        EXPECT_EQ(mpDevice->GetBatchIndexCount(), kBatchMaxCapacity);
        EXPECT_EQ(mpDevice->GetBatchCapacity(), kBatchMaxCapacity);
        std::string sLog = log.Text();
        const std::string sLine = "ERROR: Vertex batch is full (262144 entries)";
        EXPECT_NE(sLog.find(sLine), std::string::npos) << sLog;
        // The first and last places where the line is found are the same, so it occurs once.
        EXPECT_EQ(sLog.find(sLine), sLog.rfind(sLine)) << "reported once";
        mpDevice->ClearBatch();
    }

    TEST_F(DeviceDrawTest, IndexPastTheAddedVerticesDrawsNothing)
    {
        vyrtest::LogCapture log;
        ClearRed();
        cVertex vtx;
        const cVector3f vPos(0, 0, 0);
        const cColor kCol(0, 1, 0, 1);
        const float vOffsets[4][2] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
        for (const auto& offset : vOffsets)
            mpDevice->AddVertexToBatch_Size2D(&vtx, &vPos, &kCol, offset[0], offset[1]);
        // With 4 vertices the valid indices are 0 to 3, so 4 is the nearest one out of range.
        for (int lIndex : {0, 1, 2, 4})
            mpDevice->AddIndexToBatch(lIndex);
        // One bad index stops the whole flush. The batch is still emptied, as the last round
        // shows: a bad index left over from here would make that flush fail as well.
        mpDevice->FlushQuadBatch(14, true);
        EXPECT_EQ(GLTestContext::ReadPixel(8, 8), kRed);
        EXPECT_TRUE(log.Contains("ERROR: Vertex batch index 4 is past its 4 vertices"));

        // A negative index is just as far out.
        for (const auto& offset : vOffsets)
            mpDevice->AddVertexToBatch_Size2D(&vtx, &vPos, &kCol, offset[0], offset[1]);
        // A check against the vertex count alone would let -1 through, and GL would then read far
        // outside the arrays.
        for (int lIndex : {0, 1, 2, -1})
            mpDevice->AddIndexToBatch(lIndex);
        mpDevice->FlushQuadBatch(14, true);
        EXPECT_EQ(GLTestContext::ReadPixel(8, 8), kRed);

        // Cleared, the batch draws again.
        for (const auto& offset : vOffsets)
            mpDevice->AddVertexToBatch_Size2D(&vtx, &vPos, &kCol, offset[0], offset[1]);
        for (int lIndex : {0, 1, 2, 3})
            mpDevice->AddIndexToBatch(lIndex);
        mpDevice->FlushQuadBatch(14, true);
        EXPECT_EQ(GLTestContext::ReadPixel(8, 8), kGreen);
    }
} // namespace
