// Vertex buffers: element data, tangents, transforms, copies and bounding volumes in memory, then
// both GL classes drawing on the test device.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "GLTestContext.h"
#include "LogCapture.h"
#include "NearMatchers.h"
#include "RecordingGraphics.h"
#include "impl/VertexBufferOGL_Array.h"
#include "impl/VertexBufferOGL_VBO.h"
#include "math/Math.h"

using namespace vyr;
using vyrtest::GLTestContext;
using namespace vyrtest::pixels;
using vyrtest::IsNear;

namespace
{
    // Owns the buffers that CreateCopy hands back as raw pointers.
    typedef std::unique_ptr<iVertexBuffer> tVBPtr;

    const float kPi = 3.14159265358979f;

    // A client-array buffer that also tells how many values an element holds.
    class cProbeBuffer : public cVertexBufferOGL_Array
    {
    public:
        explicit cProbeBuffer(iLowLevelGraphics* apGraphics,
                              eVertexBufferDrawType aDrawType = eVertexBufferDrawType_Tri)
            : cVertexBufferOGL_Array(apGraphics, aDrawType, eVertexBufferUsageType_Static, 0, 0)
        {
        }

        // Counts single values, not vertices: two positions of 4 floats give 8. An absent element
        // gives -1, which keeps it apart from an element that exists but is still empty, where the
        // result is 0.
        int ValueCount(eVertexBufferElement aElement)
        {
            cVtxBufferGLElementArray* pElement = GetElementArray(aElement);
            return pElement ? pElement->Size() : -1;
        }
    };

    // Copies alCount values starting at value alFrom; both count floats, not vertices, so vertex i
    // of a 4 float element starts at i * 4. An absent element gives an empty vector, which makes a
    // comparison fail instead of reading through null. The range itself is not checked and must
    // lie inside the array.
    std::vector<float> Floats(iVertexBuffer& aVB, eVertexBufferElement aElement, int alFrom,
                              int alCount)
    {
        const float* pValues = aVB.GetFloatArray(aElement);
        if (!pValues)
            return {};
        return std::vector<float>(pValues + alFrom, pValues + alFrom + alCount);
    }

    // Two triangles over four vertices: position (4 floats), normal, texture 0, indices 0-5.
    void FillQuad(iVertexBuffer& aVB, bool abTexture = true)
    {
        // Four floats per position, because CreateShadowDouble refuses fewer. AddVertexVec3f sets
        // the fourth to 1. Tests that index into the positions depend on this stride of 4.
        aVB.CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float, 4,
                               0);
        aVB.CreateElementArray(eVertexBufferElement_Normal, eVertexBufferElementFormat_Float, 3, 0);
        if (abTexture)
            aVB.CreateElementArray(eVertexBufferElement_Texture0, eVertexBufferElementFormat_Float,
                                   3, 0);
        const cVector3f vCorners[4] = {cVector3f(0, 0, 0), cVector3f(1, 0, 0), cVector3f(1, 1, 0),
                                       cVector3f(0, 1, 0)};
        for (const cVector3f& v : vCorners)
        {
            aVB.AddVertexVec3f(eVertexBufferElement_Position, v);
            aVB.AddVertexVec3f(eVertexBufferElement_Normal, cVector3f(0, 0, 1));
            if (abTexture)
                aVB.AddVertexVec3f(eVertexBufferElement_Texture0, v); // u runs along x
        }
        // The triangles share the diagonal from corner 0 to corner 2. Both run counter-clockwise
        // when seen from +z, in agreement with the normal (0, 0, 1).
        for (unsigned int lIdx : {0u, 1u, 2u, 0u, 2u, 3u})
            aVB.AddIndex(lIdx);
    }

    // Base of the tests that need no GL device. The buffers are locals of the test bodies, so they
    // are destroyed before mGraphics, whose address they were given. mLog gathers the text of the
    // whole test, so a message found in it may come from any earlier step of that test.
    class VertexBufferData : public ::testing::Test
    {
    protected:
        vyrtest::RecordingGraphics mGraphics; // answers 0 to every capability
        vyrtest::LogCapture mLog;
    };

    //------------------------------------------------------------------
    // Adding and reading values

    TEST_F(VertexBufferData, AddVertexVec3fFillsUpToTheComponentCount)
    {
        // The same vector goes into elements of 2, 3 and 4 components: z is dropped for 2, and a 1
        // is appended for 4.
        const struct
        {
            int mlComponents;
            std::vector<float> mvExpected;
        } vCases[] = {{2, {1, 2}}, {3, {1, 2, 3}}, {4, {1, 2, 3, 1}}};

        for (const auto& c : vCases)
        {
            cProbeBuffer vb(&mGraphics);
            vb.CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float,
                                  c.mlComponents, 0);
            vb.AddVertexVec3f(eVertexBufferElement_Position, cVector3f(1, 2, 3));
            // A second, equal vertex shows where the first one ended. With 4 components it must
            // occupy values 4 to 7; one value too many or too few in the first vertex would shift
            // it.
            vb.AddVertexVec3f(eVertexBufferElement_Position, cVector3f(1, 2, 3));

            const int lN = static_cast<int>(c.mvExpected.size());
            EXPECT_EQ(vb.ValueCount(eVertexBufferElement_Position), 2 * lN) << c.mlComponents;
            EXPECT_EQ(Floats(vb, eVertexBufferElement_Position, lN, lN), c.mvExpected)
                << c.mlComponents << " components";
            EXPECT_EQ(vb.GetVertexNum(), 2);
        }
    }

    TEST_F(VertexBufferData, Vec4fColoursAndIndicesRoundTrip)
    {
        cProbeBuffer vb(&mGraphics);
        vb.CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float, 4,
                              0);
        vb.CreateElementArray(eVertexBufferElement_Color0, eVertexBufferElementFormat_Float, 4, 0);
        // Colour 1 is a byte element while colour 0 is a float element, so the same AddVertexColor
        // call has to write to one and leave the other alone.
        vb.CreateElementArray(eVertexBufferElement_Color1, eVertexBufferElementFormat_Byte, 4, 0);

        vb.AddVertexVec4f(eVertexBufferElement_Position, cVector3f(5, 6, 7), 0.5f);
        vb.AddVertexColor(eVertexBufferElement_Color0, cColor(0.1f, 0.2f, 0.3f, 0.4f));
        vb.AddVertexColor(eVertexBufferElement_Color1, cColor(1, 1, 1, 1));
        vb.AddIndex(7);
        // The largest 32-bit value; storing indices in a narrower type would change it.
        vb.AddIndex(0xFFFFFFFFu);

        EXPECT_EQ(Floats(vb, eVertexBufferElement_Position, 0, 4),
                  (std::vector<float>{5, 6, 7, 0.5f}));
        EXPECT_EQ(Floats(vb, eVertexBufferElement_Color0, 0, 4),
                  (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
        // Byte colours are written through the array, never by AddVertexColor.
        EXPECT_EQ(vb.ValueCount(eVertexBufferElement_Color1), 0);

        ASSERT_EQ(vb.GetIndexNum(), 2);
        EXPECT_EQ(vb.GetIndices()[0], 7u);
        EXPECT_EQ(vb.GetIndices()[1], 0xFFFFFFFFu);
    }

    TEST_F(VertexBufferData, EveryFormatRoundTripsThroughItsArray)
    {
        cProbeBuffer vb(&mGraphics);
        vb.CreateElementArray(eVertexBufferElement_Texture2, eVertexBufferElementFormat_Float, 2,
                              7);
        vb.CreateElementArray(eVertexBufferElement_User0, eVertexBufferElementFormat_Int, 1, 3);
        vb.CreateElementArray(eVertexBufferElement_Color0, eVertexBufferElementFormat_Byte, 4, 0);

        // ResizeArray counts values, not vertices: 4 floats are two texture coordinates of 2
        // components, 3 ints are three vertices of 1, and 8 bytes are two colours of 4.
        vb.ResizeArray(eVertexBufferElement_Texture2, 4);
        vb.ResizeArray(eVertexBufferElement_User0, 3);
        vb.ResizeArray(eVertexBufferElement_Color0, 8);
        // New values are zero.
        EXPECT_EQ(vb.GetIntArray(eVertexBufferElement_User0)[2], 0);
        EXPECT_EQ(vb.GetByteArray(eVertexBufferElement_Color0)[7], 0);

        vb.GetFloatArray(eVertexBufferElement_Texture2)[3] = -2.5f;
        // A float cannot hold this number exactly: it would become -123456792. A detour through
        // float, here or in the copy below, would therefore show up.
        vb.GetIntArray(eVertexBufferElement_User0)[2] = -123456789;
        vb.GetByteArray(eVertexBufferElement_Color0)[7] = 255;

        // Every pointer getter gives the first value whatever the format.
        EXPECT_EQ(static_cast<void*>(vb.GetFloatArray(eVertexBufferElement_User0)),
                  static_cast<void*>(vb.GetIntArray(eVertexBufferElement_User0)));

        // What each element must report: components, format, program variable index as passed to
        // CreateElementArray, and the number of values after the resizes above.
        const struct
        {
            eVertexBufferElement mElement;
            int mlComponents;
            eVertexBufferElementFormat mFormat;
            int mlProgramVar;
            int mlValues;
        } vCases[] = {
            {eVertexBufferElement_Texture2, 2, eVertexBufferElementFormat_Float, 7, 4},
            {eVertexBufferElement_User0, 1, eVertexBufferElementFormat_Int, 3, 3},
            {eVertexBufferElement_Color0, 4, eVertexBufferElementFormat_Byte, 0, 8},
            // Absent: 0 components, the format one past the last, no array.
            {eVertexBufferElement_Normal, 0, eVertexBufferElementFormat_LastEnum, 0, -1},
        };
        for (const auto& c : vCases)
        {
            EXPECT_EQ(vb.GetElementNum(c.mElement), c.mlComponents) << c.mElement;
            EXPECT_EQ(vb.GetElementFormat(c.mElement), c.mFormat) << c.mElement;
            EXPECT_EQ(vb.GetElementProgramVarIndex(c.mElement), c.mlProgramVar) << c.mElement;
            EXPECT_EQ(vb.ValueCount(c.mElement), c.mlValues) << c.mElement;
        }
        EXPECT_EQ(vb.GetFloatArray(eVertexBufferElement_Normal), nullptr);
        EXPECT_EQ(vb.GetIntArray(eVertexBufferElement_Normal), nullptr);
        EXPECT_EQ(vb.GetByteArray(eVertexBufferElement_Normal), nullptr);

        // The copy moves the raw values of every format.
        tVBPtr pCopy(vb.CreateCopy(eVertexBufferType_Software, eVertexBufferUsageType_Dynamic,
                                   kVertexElementFlag_All));
        EXPECT_EQ(pCopy->GetFloatArray(eVertexBufferElement_Texture2)[3], -2.5f);
        EXPECT_EQ(pCopy->GetIntArray(eVertexBufferElement_User0)[2], -123456789);
        EXPECT_EQ(pCopy->GetByteArray(eVertexBufferElement_Color0)[7], 255);
        EXPECT_EQ(pCopy->GetElementProgramVarIndex(eVertexBufferElement_Texture2), 7);
        // The usage comes from the CreateCopy argument; the source buffer is static.
        EXPECT_EQ(pCopy->GetUsageType(), eVertexBufferUsageType_Dynamic);
        EXPECT_EQ(pCopy->GetVertexElementFlags(), vb.GetVertexElementFlags());
    }

    TEST_F(VertexBufferData, ShadowDoubleAppendsPositionsWithWZero)
    {
        cProbeBuffer vb(&mGraphics);
        vb.CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float, 4,
                              0);
        vb.AddVertexVec3f(eVertexBufferElement_Position, cVector3f(1, 2, 3));
        vb.AddVertexVec3f(eVertexBufferElement_Position, cVector3f(4, 5, 6));
        ASSERT_EQ(vb.ValueCount(eVertexBufferElement_Position), 8);
        ASSERT_EQ(vb.GetVertexNum(), 2);

        // The first eight values stay as they were and the same two positions follow with w 0 in
        // place of 1. The array doubles to 16 values, yet the vertex count stays 2 because the
        // second half is not counted as vertices.
        vb.CreateShadowDouble(false);
        EXPECT_EQ(vb.ValueCount(eVertexBufferElement_Position), 16);
        EXPECT_EQ(vb.GetVertexNum(), 2);
        EXPECT_EQ(Floats(vb, eVertexBufferElement_Position, 0, 16),
                  (std::vector<float>{1, 2, 3, 1, 4, 5, 6, 1, 1, 2, 3, 0, 4, 5, 6, 0}));

        // A second double would halve the vertex count once more.
        vb.CreateShadowDouble(false);
        // The refused call must leave the array at 16 values. Had it doubled them again, there
        // would be 32.
        EXPECT_EQ(vb.ValueCount(eVertexBufferElement_Position), 16);
        EXPECT_EQ(vb.GetVertexNum(), 2);
        EXPECT_TRUE(mLog.Contains("already has a shadow double"));
    }

    //------------------------------------------------------------------
    // Refused input: a log line and no change, never a crash

    TEST_F(VertexBufferData, SecondElementOfTheSameBitIsRefused)
    {
        cProbeBuffer vb(&mGraphics);
        vb.CreateElementArray(eVertexBufferElement_Texture1Tangent,
                              eVertexBufferElementFormat_Float, 4, 0);
        vb.CreateElementArray(eVertexBufferElement_Texture1, eVertexBufferElementFormat_Float, 2,
                              0);
        // Neither a different format nor a different component count gets a second tangent element
        // in. The checks below find the first one unchanged, with 4 float components.
        vb.CreateElementArray(eVertexBufferElement_Texture1Tangent, eVertexBufferElementFormat_Byte,
                              1, 0);

        EXPECT_TRUE(mLog.Contains("Vertex element of type 6 already present in buffer"));
        EXPECT_TRUE(mLog.Contains("Vertex element of type 4 already present in buffer"));
        EXPECT_EQ(vb.GetElementNum(eVertexBufferElement_Texture1), 0);
        EXPECT_EQ(vb.GetElementNum(eVertexBufferElement_Texture1Tangent), 4);
        EXPECT_EQ(vb.GetElementFormat(eVertexBufferElement_Texture1Tangent),
                  eVertexBufferElementFormat_Float);
        // Texture 1 and its tangent share one flag bit. The flag therefore reads as texture 1
        // although the element in the buffer is the tangent, which is why the two cannot be
        // present together.
        EXPECT_EQ(vb.GetVertexElementFlags(), static_cast<tFlag>(eVertexElementFlag_Texture1));
    }

    TEST_F(VertexBufferData, BadElementsAndValuesAreLoggedAndIgnored)
    {
        cProbeBuffer vb(&mGraphics);
        // The only valid element, left empty. Any element, value or index that a refused call lets
        // through changes one of the flags or counts checked in the loop.
        vb.CreateElementArray(eVertexBufferElement_User1, eVertexBufferElementFormat_Int, 2, 0);

        const struct
        {
            const char* msName;
            // A plain function pointer, which a lambda converts to only without captures; each
            // case can therefore work on nothing but the buffer it is given.
            void (*mpCall)(iVertexBuffer&);
        } vCases[] = {
            {"vector to an absent element", [](iVertexBuffer& aVB)
             { aVB.AddVertexVec3f(eVertexBufferElement_Position, cVector3f(1, 2, 3)); }},
            {"vec4 to an absent element", [](iVertexBuffer& aVB)
             { aVB.AddVertexVec4f(eVertexBufferElement_Normal, cVector3f(1, 2, 3), 4); }},
            {"colour to an absent element", [](iVertexBuffer& aVB)
             { aVB.AddVertexColor(eVertexBufferElement_Color0, cColor(1, 1, 1, 1)); }},
            {"float vector to an int element", [](iVertexBuffer& aVB)
             { aVB.AddVertexVec3f(eVertexBufferElement_User1, cVector3f(1, 2, 3)); }},
            {"no components",
             [](iVertexBuffer& aVB) {
                 aVB.CreateElementArray(eVertexBufferElement_Position,
                                        eVertexBufferElementFormat_Float, 0, 0);
             }},
            {"unknown format",
             [](iVertexBuffer& aVB)
             {
                 aVB.CreateElementArray(eVertexBufferElement_Position,
                                        eVertexBufferElementFormat_LastEnum, 3, 0);
             }},
            {"unknown element",
             [](iVertexBuffer& aVB) {
                 aVB.CreateElementArray(eVertexBufferElement_LastEnum,
                                        eVertexBufferElementFormat_Float, 3, 0);
             }},
            {"negative size",
             [](iVertexBuffer& aVB) { aVB.ResizeArray(eVertexBufferElement_User1, -5); }},
            {"negative index count", [](iVertexBuffer& aVB) { aVB.ResizeIndices(-1); }},
            {"shadow double without a position",
             [](iVertexBuffer& aVB) { aVB.CreateShadowDouble(true); }},
            {"transform without a position",
             [](iVertexBuffer& aVB) { aVB.Transform(cMath::MatrixScale(cVector3f(2, 2, 2))); }},
        };

        // The cases share one buffer, so each also starts from whatever the earlier ones left. If
        // one case damages the buffer, the cases after it are likely to fail as well; the first
        // name reported is the one to look at.
        for (const auto& c : vCases)
        {
            // A new capture for each case, since an error logged by an earlier case would
            // otherwise satisfy the check for this one.
            vyrtest::LogCapture log;
            c.mpCall(vb);
            EXPECT_NE(log.Text().find("ERROR: "), std::string::npos) << c.msName;
            EXPECT_EQ(vb.GetVertexElementFlags(), static_cast<tFlag>(eVertexElementFlag_User1))
                << c.msName;
            EXPECT_EQ(vb.ValueCount(eVertexBufferElement_User1), 0) << c.msName;
            EXPECT_EQ(vb.GetVertexNum(), 0) << c.msName;
            EXPECT_EQ(vb.GetIndexNum(), 0) << c.msName;
        }
    }

    TEST_F(VertexBufferData, ShadowDoubleNeedsFourComponents)
    {
        cProbeBuffer vb(&mGraphics);
        // With 3 floats there is no w to set to 0, so the double cannot be made. The array must
        // keep its 3 values and the buffer must not be marked as doubled.
        vb.CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float, 3,
                              0);
        vb.AddVertexVec3f(eVertexBufferElement_Position, cVector3f(1, 2, 3));
        vb.CreateShadowDouble(false);
        EXPECT_TRUE(mLog.Contains("needs a 4 float position"));
        EXPECT_EQ(vb.ValueCount(eVertexBufferElement_Position), 3);
        EXPECT_FALSE(vb.HasShadowDouble());
    }

    //------------------------------------------------------------------
    // Compile: tangents and index checks

    TEST_F(VertexBufferData, CompileCreatesTangentsAlongTheTextureU)
    {
        cProbeBuffer vb(&mGraphics);
        FillQuad(vb);
        ASSERT_TRUE(vb.Compile(eVertexCompileFlag_CreateTangents));

        // Compile adds the tangent element itself, under the texture 1 tangent slot, with 4 floats
        // for each of the four vertices, hence 16 values.
        ASSERT_EQ(vb.GetElementNum(eVertexBufferElement_Texture1Tangent), 4);
        EXPECT_EQ(vb.ValueCount(eVertexBufferElement_Texture1Tangent), 16);
        for (int i = 0; i < 4; ++i)
        {
            // FillQuad uses the corner position as texture coordinate, so u grows along x and the
            // tangent is (1, 0, 0). The fourth float gives the side of the third axis: normal x
            // tangent is (0, 0, 1) x (1, 0, 0) = (0, 1, 0), the way v grows, hence +1.
            const std::vector<float> vTangent =
                Floats(vb, eVertexBufferElement_Texture1Tangent, i * 4, 4);
            EXPECT_THAT(cVector3f(vTangent[0], vTangent[1], vTangent[2]),
                        IsNear(cVector3f(1, 0, 0), 1e-5f))
                << "tangent";
            EXPECT_EQ(vTangent[3], 1.0f) << "v runs along y: right-handed, vertex " << i;
        }
    }

    TEST_F(VertexBufferData, CompileFailsWhenTangentsCannotBeBuilt)
    {
        // Each case spoils one thing that tangents are built from, or the slot they go into, and
        // names the part of the log line that tells the reasons apart.
        const struct
        {
            const char* msName;
            void (*mpSetUp)(iVertexBuffer&);
            const char* msLog;
        } vCases[] = {
            {"no texture coordinates", [](iVertexBuffer& aVB) { FillQuad(aVB, false); },
             "without a 3 float texture coordinate 0"},
            {"texture 1 in the tangent's place",
             [](iVertexBuffer& aVB)
             {
                 // The quad alone would compile. The added texture 1 occupies the flag bit that
                 // the tangents need.
                 FillQuad(aVB);
                 aVB.CreateElementArray(eVertexBufferElement_Texture1,
                                        eVertexBufferElementFormat_Float, 2, 0);
             },
             "texture 1 holds their place"},
            {"short normal array",
             [](iVertexBuffer& aVB)
             {
                 FillQuad(aVB);
                 // Six values are two normals of 3 floats, while the positions still make four
                 // vertices.
                 aVB.ResizeArray(eVertexBufferElement_Normal, 6);
             },
             "without a 3 float normal per vertex"},
        };
        for (const auto& c : vCases)
        {
            vyrtest::LogCapture log;
            cProbeBuffer vb(&mGraphics);
            c.mpSetUp(vb);
            EXPECT_FALSE(vb.Compile(eVertexCompileFlag_CreateTangents)) << c.msName;
            EXPECT_TRUE(log.Contains(c.msLog)) << c.msName << "\n" << log.Text();
            // A failed Compile must not leave a tangent element behind: zero components means the
            // element is absent.
            EXPECT_EQ(vb.GetElementNum(eVertexBufferElement_Texture1Tangent), 0) << c.msName;
        }
    }

    TEST_F(VertexBufferData, CompileReportsIndicesPastTheVertices)
    {
        cProbeBuffer vb(&mGraphics);
        FillQuad(vb);
        // The flags are 0, so no tangents are asked for, but the indices are checked all the same.
        // The quad uses 0 to 3 with four vertices and passes.
        EXPECT_TRUE(vb.Compile(0));

        vb.AddIndex(4); // four vertices: 0 to 3
        EXPECT_FALSE(vb.Compile(0));
        EXPECT_TRUE(mLog.Contains("has index 4 past the 4 vertices"));

        // Every array counts, not only the position: GL reads the normals at that index too.
        cProbeBuffer vbShort(&mGraphics);
        FillQuad(vbShort);
        // Nine values are three normals, so the shortest array now covers indices 0 to 2. The
        // quad's index 3 is past it although the fourth position is still there.
        vbShort.ResizeArray(eVertexBufferElement_Normal, 9);
        EXPECT_FALSE(vbShort.Compile(0));
        EXPECT_TRUE(mLog.Contains("has index 3 past the 3 vertices"));
    }

    //------------------------------------------------------------------
    // Transform

    TEST_F(VertexBufferData, TransformMovesPositionsAndTurnsDirections)
    {
        const float fSqrtHalf = std::sqrt(0.5f);
        // Positions, normals and tangents follow different rules. A translation moves only the
        // positions. A rotation turns all three. Under a scale the tangent goes with the surface
        // while the normal is divided by it. The tangent's w is a sign, not a coordinate, and
        // stays -1 throughout.
        const struct
        {
            const char* msName;
            cMatrixf m_mtx;
            std::vector<float> mvPos;     // vertex 1, which starts at (1, 0, 0)
            std::vector<float> mvNormal;  // starts at (sqrt .5, sqrt .5, 0)
            // In the scale case the direction (1, -1) becomes (2, -1) and is brought back to
            // length 1 by dividing by sqrt 5. The normal's (1, 1) becomes (0.5, 1), which is (1,
            // 2) / sqrt 5 at unit length. Their product, 2 * 1 - 1 * 2, is 0, so the two are still
            // perpendicular.
            std::vector<float> mvTangent; // starts at (sqrt .5, -sqrt .5, 0), w -1
        } vCases[] = {
            {"translation",
             cMath::MatrixTranslate(cVector3f(10, 20, 30)),
             {11, 20, 30, 1},
             {fSqrtHalf, fSqrtHalf, 0},
             {fSqrtHalf, -fSqrtHalf, 0, -1}},
            {"quarter turn about z and a move",
             cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(0, 0, 5)),
                              cMath::MatrixRotateZ(kPi / 2)),
             {0, 1, 5, 1},
             {-fSqrtHalf, fSqrtHalf, 0},
             {fSqrtHalf, fSqrtHalf, 0, -1}},
            // Scaling x by 2: the normal must stay perpendicular to the scaled tangent
            // (2, -1, 0), so it turns to (1, 2, 0) / sqrt 5.
            {"scale",
             cMath::MatrixScale(cVector3f(2, 1, 1)),
             {2, 0, 0, 1},
             {1 / std::sqrt(5.0f), 2 / std::sqrt(5.0f), 0},
             {2 / std::sqrt(5.0f), -1 / std::sqrt(5.0f), 0, -1}},
        };

        for (const auto& c : vCases)
        {
            cProbeBuffer vb(&mGraphics);
            vb.CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float,
                                  4, 0);
            vb.CreateElementArray(eVertexBufferElement_Normal, eVertexBufferElementFormat_Float, 3,
                                  0);
            vb.CreateElementArray(eVertexBufferElement_Texture1Tangent,
                                  eVertexBufferElementFormat_Float, 4, 0);
            // Two vertices, of which the second is checked. It starts at value 4 of the positions
            // and tangents but at value 3 of the normals, so a wrong stride in Transform would
            // show.
            for (const cVector3f& v : {cVector3f(0, 0, 0), cVector3f(1, 0, 0)})
            {
                vb.AddVertexVec3f(eVertexBufferElement_Position, v);
                vb.AddVertexVec3f(eVertexBufferElement_Normal, cVector3f(fSqrtHalf, fSqrtHalf, 0));
                vb.AddVertexVec4f(eVertexBufferElement_Texture1Tangent,
                                  cVector3f(fSqrtHalf, -fSqrtHalf, 0), -1);
            }

            vb.Transform(c.m_mtx);
            EXPECT_THAT(Floats(vb, eVertexBufferElement_Position, 4, 4), IsNear(c.mvPos, 1e-5f))
                << c.msName;
            EXPECT_THAT(Floats(vb, eVertexBufferElement_Normal, 3, 3), IsNear(c.mvNormal, 1e-5f))
                << c.msName;
            EXPECT_THAT(Floats(vb, eVertexBufferElement_Texture1Tangent, 4, 4),
                        IsNear(c.mvTangent, 1e-5f))
                << c.msName;
        }
    }

    TEST_F(VertexBufferData, TransformKeepsTheShadowDoubleInStep)
    {
        cProbeBuffer vb(&mGraphics);
        vb.CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float, 4,
                              0);
        vb.AddVertexVec3f(eVertexBufferElement_Position, cVector3f(1, 2, 3));
        vb.CreateShadowDouble(false);

        // The w = 0 copy has to be moved as a point too. Multiplied as the vector (1, 2, 3, 0) it
        // would ignore the translation and stay at (1, 2, 3), apart from its original. The
        // expected result moves both to (2, 3, 4) and keeps the w values 1 and 0.
        vb.Transform(cMath::MatrixTranslate(cVector3f(1, 1, 1)));
        EXPECT_EQ(Floats(vb, eVertexBufferElement_Position, 0, 8),
                  (std::vector<float>{2, 3, 4, 1, 2, 3, 4, 0}));
    }

    //------------------------------------------------------------------
    // Copies and bounding volumes

    TEST_F(VertexBufferData, CopyTakesTheChosenElementsAndAllIndices)
    {
        // A fan rather than the probe's default of triangles, so that the draw type in the copy
        // can only have come from the source.
        cProbeBuffer vb(&mGraphics, eVertexBufferDrawType_TriFan);
        FillQuad(vb);
        // Made before the copy, so that the copy has to carry the doubled positions and still
        // report four vertices.
        vb.CreateShadowDouble(false);

        tVBPtr pCopy(vb.CreateCopy(eVertexBufferType_Hardware, eVertexBufferUsageType_Static,
                                   eVertexElementFlag_Position));
        ASSERT_NE(pCopy, nullptr);
        // No buffer objects on this device, so the copy keeps its arrays in memory.
        EXPECT_EQ(pCopy->GetType(), eVertexBufferType_Software);
        EXPECT_EQ(pCopy->GetDrawType(), eVertexBufferDrawType_TriFan);
        EXPECT_EQ(pCopy->GetVertexElementFlags(), static_cast<tFlag>(eVertexElementFlag_Position));
        EXPECT_EQ(pCopy->GetElementNum(eVertexBufferElement_Normal), 0);
        EXPECT_EQ(pCopy->GetVertexNum(), 4);
        // 32 values are four vertices of 4 floats, twice over because of the shadow double.
        EXPECT_EQ(Floats(*pCopy, eVertexBufferElement_Position, 0, 32),
                  Floats(vb, eVertexBufferElement_Position, 0, 32));
        // The element flags choose arrays only; the six indices come along whichever elements are
        // picked.
        ASSERT_EQ(pCopy->GetIndexNum(), 6);
        EXPECT_EQ(std::vector<unsigned int>(pCopy->GetIndices(), pCopy->GetIndices() + 6),
                  std::vector<unsigned int>(vb.GetIndices(), vb.GetIndices() + 6));

        // The copy owns its values.
        pCopy->GetFloatArray(eVertexBufferElement_Position)[0] = 99;
        EXPECT_EQ(vb.GetFloatArray(eVertexBufferElement_Position)[0], 0);
    }

    TEST_F(VertexBufferData, BoundingVolumeSpansThePositions)
    {
        cProbeBuffer vb(&mGraphics);
        FillQuad(vb);
        // Value 10 of the array: vertex 2 starts at 2 * 4 and z is two further on. This pulls one
        // corner out of the plane z = 0, giving the box a depth from -3 to 0.
        vb.GetFloatArray(eVertexBufferElement_Position)[2 * 4 + 2] = -3; // vertex 2 z
        vb.CreateShadowDouble(false); // the w = 0 copies are not extra points
        cBoundingVolume bv = vb.CreateBoundingVolume();
        EXPECT_EQ(bv.GetLocalMin(), cVector3f(0, 0, -3));
        EXPECT_EQ(bv.GetLocalMax(), cVector3f(1, 1, 0));

        const struct
        {
            // LastEnum is no real format here; it tells the loop to create no position element at
            // all.
            eVertexBufferElementFormat mFormat; // LastEnum: no position
            const char* msLog;
        } vCases[] = {
            {eVertexBufferElementFormat_LastEnum, "Could not create bounding volume from buffer"},
            {eVertexBufferElementFormat_Int, "Could not breate bounding volume since postion"},
        };
        for (const auto& c : vCases)
        {
            vyrtest::LogCapture log;
            cProbeBuffer vbBad(&mGraphics);
            if (c.mFormat != eVertexBufferElementFormat_LastEnum)
            {
                vbBad.CreateElementArray(eVertexBufferElement_Position, c.mFormat, 3, 0);
                // Six ints are two positions of 3 components, all zero at first.
                vbBad.ResizeArray(eVertexBufferElement_Position, 6);
                // Value 3 is the x of vertex 1. Without a value other than 0, a box built from the
                // ints would look just like the zero box that is expected after the warning.
                vbBad.GetIntArray(eVertexBufferElement_Position)[3] = 50;
            }
            cBoundingVolume bvBad = vbBad.CreateBoundingVolume();
            EXPECT_TRUE(log.Contains(std::string("WARNING: ") + c.msLog)) << log.Text();
            EXPECT_EQ(bvBad.GetLocalMin(), cVector3f(0, 0, 0));
            EXPECT_EQ(bvBad.GetLocalMax(), cVector3f(0, 0, 0));
        }
    }

    //------------------------------------------------------------------
    // Line against the buffer's triangles

    TEST_F(VertexBufferData, LineTestUsesThePositionsAndIndices)
    {
        cProbeBuffer vb(&mGraphics);
        FillQuad(vb); // unit square in z = 0, 4 floats per position

        // Each segment crosses the plane z = 0, so the expected t follows from its end points:
        // from z 1 to -1 it is 0.5, and from -1 to 3 it is 1 / 4 = 0.25.
        const struct
        {
            const char* msName;
            cVector3f mvStart, mvEnd;
            cMatrixf m_mtx;
            bool mbHit;
            float mfT;
            // The position in the index array where the triangle starts, not its ordinal number:
            // the second triangle, 0 2 3, is reported as 3 and not as 1.
            int mlTriangle;
        } vCases[] = {
            {"through the first triangle", cVector3f(0.8f, 0.2f, 1), cVector3f(0.8f, 0.2f, -1),
             cMatrixf::Identity, true, 0.5f, 0},
            {"through the second triangle", cVector3f(0.2f, 0.8f, -1), cVector3f(0.2f, 0.8f, 3),
             cMatrixf::Identity, true, 0.25f, 3},
            {"beside the square", cVector3f(1.5f, 0.5f, 1), cVector3f(1.5f, 0.5f, -1),
             cMatrixf::Identity, false, 0, 0},
            // The matrix takes the segment into the buffer's space.
            {"moved onto the square", cVector3f(5.5f, 0.5f, 1), cVector3f(5.5f, 0.5f, -1),
             cMath::MatrixTranslate(cVector3f(-5, 0, 0)), true, 0.5f, 0},
        };
        for (const auto& c : vCases)
        {
            // The outputs start with values that no hit in the table expects, so an output left
            // unwritten fails the comparison.
            float fT = -1;
            int lTriangle = -1;
            cVector3f vPoint(0, 0, 0);
            EXPECT_EQ(cMath::CheckLineTriVertexBufferIntersection(c.mvStart, c.mvEnd, c.m_mtx, &vb,
                                                                  &vPoint, &fT, &lTriangle, false),
                      c.mbHit)
                << c.msName;
            // For a miss only the return value is checked; the outputs are not looked at.
            if (!c.mbHit)
                continue;
            EXPECT_NEAR(fT, c.mfT, 1e-5f) << c.msName;
            EXPECT_EQ(lTriangle, c.mlTriangle) << c.msName;
            // The hit point must agree with t along the segment: 1 + (-1 - 1) * 0.5 = 0 and -1 +
            // (3 + 1) * 0.25 = 0, the plane of the square. The one matrix that is not the identity
            // shifts x only, so z is the same before and after it.
            EXPECT_NEAR(vPoint.z, c.mvStart.z + (c.mvEnd.z - c.mvStart.z) * c.mfT, 1e-5f);
        }
    }

    TEST_F(VertexBufferData, LineTestRefusesBuffersItCannotRead)
    {
        cProbeBuffer vbNoPos(&mGraphics);
        cProbeBuffer vbBadIndex(&mGraphics);
        FillQuad(vbBadIndex);
        // Adds a third triangle, 0 1 1000, which keeps the index count a multiple of 3 at 9. The
        // first two triangles remain valid.
        vbBadIndex.AddIndex(0);
        vbBadIndex.AddIndex(1);
        vbBadIndex.AddIndex(1000);

        // The casts give the three entries one common type, which the braced list of the loop
        // needs.
        for (iVertexBuffer* pVB :
             {static_cast<iVertexBuffer*>(&vbNoPos), static_cast<iVertexBuffer*>(&vbBadIndex),
              static_cast<iVertexBuffer*>(nullptr)})
        {
            // The segment goes through (0.5, 0.5), inside the quad, so a search that stopped at
            // the first hit would return true. One index out of range must make the whole buffer
            // fail, wherever it stands.
            EXPECT_FALSE(cMath::CheckLineTriVertexBufferIntersection(
                cVector3f(0.5f, 0.5f, 1), cVector3f(0.5f, 0.5f, -1), cMatrixf::Identity, pVB,
                nullptr, nullptr, nullptr, false));
        }
        EXPECT_TRUE(mLog.Contains("needs float positions"));
        EXPECT_TRUE(mLog.Contains("index 1000 is past its 4 vertices"));
    }

    //////////////////////////////////////////////////////////////////////////
    // On the GL device
    //////////////////////////////////////////////////////////////////////////

    enum eKind
    {
        // The values 0 and 1 also serve as subscripts for the pair of images in
        // BothClassesDrawTheSamePixels. A new kind placed before or between them needs a look
        // there.
        eKind_VBO,
        eKind_Array
    };

    // gtest appends the result to the test name, which allows only letters, digits and
    // underscores, and it must differ between the parameters.
    std::string KindName(const ::testing::TestParamInfo<eKind>& aInfo)
    {
        return aInfo.param == eKind_VBO ? "BufferObjects" : "ClientArrays";
    }

    typedef std::vector<GLTestContext::Pixel> tPixels;

    // The top-left alSize x alSize pixels of the screen, RGBA.
    tPixels ReadSquare(int alSize)
    {
        return vyrtest::ReadScreenPixels(0, 0, alSize, alSize);
    }

    // Tells only whether something was drawn, for use where the exact blend of the corner colours
    // does not matter.
    bool Lit(const GLTestContext::Pixel& aPixel)
    {
        return !(aPixel == kBlack);
    }

    // An enabled array with no buffer object and a null pointer makes GL read address 0.
    bool PointsAtNull(GLenum aArray, GLenum aBufferBinding, GLenum aPointer)
    {
        // GL does not read a disabled array, so its pointer can be anything.
        if (!glIsEnabled(aArray))
            return false;
        GLint lBuffer = 0;
        // With a buffer object bound to the array the pointer is an offset into that object, and
        // null is simply its start. Only a binding of 0 turns a null pointer into address 0.
        glGetIntegerv(aBufferBinding, &lBuffer);
        void* pPointer = nullptr;
        // For texture coordinates this query, like the two above it, answers for the active client
        // texture unit. The caller must select the unit first.
        glGetPointerv(aPointer, &pPointer);
        return lBuffer == 0 && pPointer == nullptr;
    }

    // Carries the parameter interface for VertexBufferDraw, which derives from it. The TEST_F
    // tests on this class have no parameter, so GetParam must not be called in them; they name the
    // kind themselves.
    class VertexBufferGL : public vyrtest::GLTest, public ::testing::WithParamInterface<eKind>
    {
    protected:
        void TearDown() override
        {
            mpVB.reset(); // before the device state of the next test
            // Read after the buffer is gone, so an error raised while its GL objects are deleted
            // counts for this test as well.
            EXPECT_EQ(GLTestContext::TakeGLError(), static_cast<unsigned int>(GL_NO_ERROR));
        }

        iVertexBufferOpenGL* Make(eKind aKind, eVertexBufferDrawType aDrawType,
                                  eVertexBufferUsageType aUsage = eVertexBufferUsageType_Static)
        {
            iVertexBufferOpenGL* pVB = nullptr;
            if (aKind == eKind_VBO)
                pVB = new cVertexBufferOGL_VBO(mpDevice, aDrawType, aUsage, 4, 6);
            else
                pVB = new cVertexBufferOGL_Array(mpDevice, aDrawType, aUsage, 4, 6);
            // mpVB owns the new buffer and the previous one is deleted here. A pointer from an
            // earlier Make or MakeSquare in the same test is dangling from then on.
            mpVB.reset(pVB);
            return pVB;
        }

        // A 100-pixel square at (alX, 0) with a different colour in each corner; byte colours
        // with abByteColor. Indices as given, not compiled.
        iVertexBufferOpenGL* MakeSquare(eKind aKind, eVertexBufferDrawType aDrawType,
                                        const std::vector<unsigned int>& avIndices,
                                        bool abByteColor = false, float afX = 0)
        {
            // Three floats per position here, unlike FillQuad. Tests that change a corner in
            // memory index with a stride of 3.
            iVertexBufferOpenGL* pVB = Make(aKind, aDrawType);
            pVB->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float,
                                    3, 0);
            pVB->CreateElementArray(eVertexBufferElement_Color0,
                                    abByteColor ? eVertexBufferElementFormat_Byte
                                                : eVertexBufferElementFormat_Float,
                                    4, 0);
            const cVector3f vCorners[4] = {cVector3f(afX, 0, 0), cVector3f(afX + 100, 0, 0),
                                           cVector3f(afX + 100, 100, 0), cVector3f(afX, 100, 0)};
            const cColor vColors[4] = {cColor(1, 0, 0, 1), cColor(0, 1, 0, 1), cColor(0, 0, 1, 1),
                                       cColor(1, 1, 1, 1)};
            for (int i = 0; i < 4; ++i)
            {
                pVB->AddVertexVec3f(eVertexBufferElement_Position, vCorners[i]);
                if (!abByteColor)
                    pVB->AddVertexColor(eVertexBufferElement_Color0, vColors[i]);
            }
            if (abByteColor)
            {
                // 16 bytes for four corners of 4 channels. The array is sized and filled directly
                // because AddVertexColor leaves byte elements alone.
                pVB->ResizeArray(eVertexBufferElement_Color0, 16);
                unsigned char* pBytes = pVB->GetByteArray(eVertexBufferElement_Color0);
                for (int i = 0; i < 4; ++i)
                {
                    // The corner colours use only 0 and 1, which become exactly 0 and 255, so
                    // cutting off the fraction changes nothing and the byte colours equal the
                    // float ones.
                    pBytes[i * 4 + 0] = static_cast<unsigned char>(vColors[i].r * 255);
                    pBytes[i * 4 + 1] = static_cast<unsigned char>(vColors[i].g * 255);
                    pBytes[i * 4 + 2] = static_cast<unsigned char>(vColors[i].b * 255);
                    pBytes[i * 4 + 3] = static_cast<unsigned char>(vColors[i].a * 255);
                }
            }
            for (unsigned int lIdx : avIndices)
                pVB->AddIndex(lIdx);
            return pVB;
        }

        // Clears first, so that pixels read afterwards come from this draw alone. The default
        // LastEnum stands for the buffer's own draw type; any other value replaces it for this one
        // call.
        void DrawOnce(iVertexBuffer* apVB,
                      eVertexBufferDrawType aDrawType = eVertexBufferDrawType_LastEnum)
        {
            mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color);
            apVB->Bind();
            apVB->Draw(aDrawType);
            apVB->UnBind();
        }

        std::unique_ptr<iVertexBuffer> mpVB;
    };

    // Two triangles: upper right (0 1 2) and lower left (0 2 3) of the square.
    const std::vector<unsigned int> kTwoTriangles = {0, 1, 2, 0, 2, 3};
    // Inside the upper-right and the lower-left triangle, away from both diagonals.
    const int kUpperRightX = 70, kUpperRightY = 15;
    // The first point has x greater than y and lies in 0 1 2; the second has x less than y and
    // lies in 0 2 3. Both have x + y = 85, below the 100 of the other diagonal, which keeps them
    // outside the triangle 1 2 3 that a strip makes.
    const int kLowerLeftX = 15, kLowerLeftY = 70;

    TEST_F(VertexBufferGL, BothClassesDrawTheSamePixels)
    {
        // Float and byte colours take the same path: draw with each class, keep the image, then
        // compare the two.
        for (bool bByteColor : {false, true})
        {
            tPixels vImages[2];
            for (eKind kind : {eKind_VBO, eKind_Array})
            {
                // Only the upper-right triangle is given, leaving the lower-left half as
                // background to check for stray pixels.
                iVertexBufferOpenGL* pVB =
                    MakeSquare(kind, eVertexBufferDrawType_Tri, {0, 1, 2}, bByteColor);
                ASSERT_TRUE(pVB->Compile(0));
                DrawOnce(pVB);
                vImages[kind] = ReadSquare(128);
            }

            // The triangle is there, blended across its corners, and nothing beside it.
            const GLTestContext::Pixel pixel = GLTestContext::ReadPixel(kUpperRightX, kUpperRightY);
            // The pixel read is from the last draw, the client arrays. At (70, 15) the corners
            // weigh about 0.30 red, 0.55 green and 0.15 blue, which makes roughly 77, 140 and 38:
            // a sum near 255, with green above red.
            EXPECT_GT(pixel.r + pixel.g + pixel.b, 200) << pixel;
            EXPECT_GT(pixel.g, pixel.r) << "nearer the green corner " << pixel;
            EXPECT_EQ(GLTestContext::ReadPixel(kLowerLeftX, kLowerLeftY), kBlack);
            EXPECT_EQ(GLTestContext::ReadPixel(110, 50), kBlack);

            // Compared inside EXPECT_TRUE rather than with EXPECT_EQ, which would try to print the
            // two vectors of 128 * 128 pixels on a mismatch. The pixel checks above show that the
            // images are not both blank.
            EXPECT_TRUE(vImages[eKind_VBO] == vImages[eKind_Array])
                << (bByteColor ? "byte" : "float") << " colours differ between the classes";
        }
    }

    // Gives the parameterised tests a suite of their own, which is run once for each eKind.
    class VertexBufferDraw : public VertexBufferGL
    {
    };

    TEST_P(VertexBufferDraw, DrawTypesAndIndexCounts)
    {
        const struct
        {
            const char* msName;
            eVertexBufferDrawType mBufferType;
            eVertexBufferDrawType mDrawType;
            std::vector<unsigned int> mvIndices;
            // Counts indices, not triangles: 3 draws the first triangle, 0 draws nothing and -1
            // takes all of them.
            int mlElementNum;
            // Whether each of the two sample points should be lit. Lines leave both dark, as they
            // run along the edges of the square and the points lie well inside it.
            bool mbUpperRight, mbLowerLeft;
        } vCases[] = {
            {"all indices", eVertexBufferDrawType_Tri, eVertexBufferDrawType_LastEnum,
             kTwoTriangles, -1, true, true},
            {"first three", eVertexBufferDrawType_Tri, eVertexBufferDrawType_LastEnum,
             kTwoTriangles, 3, true, false},
            {"none", eVertexBufferDrawType_Tri, eVertexBufferDrawType_LastEnum, kTwoTriangles, 0,
             false, false},
            {"fan",
             eVertexBufferDrawType_TriFan,
             eVertexBufferDrawType_LastEnum,
             {0, 1, 2, 3},
             -1,
             true,
             true},
            {"quad",
             eVertexBufferDrawType_Quad,
             eVertexBufferDrawType_LastEnum,
             {0, 1, 2, 3},
             -1,
             true,
             true},
            // Strip 0 1 2 3 gives (0 1 2) and (1 2 3): the lower-left point is in neither.
            {"strip",
             eVertexBufferDrawType_TriStrip,
             eVertexBufferDrawType_LastEnum,
             {0, 1, 2, 3},
             -1,
             true,
             false},
            {"lines over a fan's indices",
             eVertexBufferDrawType_TriFan,
             eVertexBufferDrawType_LineLoop,
             {0, 1, 2, 3},
             -1,
             false,
             false},
            {"given type over the own",
             eVertexBufferDrawType_Lines,
             eVertexBufferDrawType_Tri,
             {0, 2, 3},
             -1,
             false,
             true},
        };

        for (const auto& c : vCases)
        {
            iVertexBufferOpenGL* pVB = MakeSquare(GetParam(), c.mBufferType, c.mvIndices);
            // A public field of the buffer, read when drawing; it does not alter the indices,
            // which Compile still checks in full.
            pVB->mlElementNum = c.mlElementNum;
            ASSERT_TRUE(pVB->Compile(0)) << c.msName;
            DrawOnce(pVB, c.mDrawType);

            EXPECT_EQ(Lit(GLTestContext::ReadPixel(kUpperRightX, kUpperRightY)), c.mbUpperRight)
                << c.msName;
            EXPECT_EQ(Lit(GLTestContext::ReadPixel(kLowerLeftX, kLowerLeftY)), c.mbLowerLeft)
                << c.msName;
        }
    }

    TEST_P(VertexBufferDraw, DrawIndicesTakesTheCallersIndices)
    {
        // The buffer's own data would give a different picture: its six indices cover both points,
        // and its line type would fill neither. The result below can only come from the caller's
        // three indices and draw type.
        iVertexBufferOpenGL* pVB =
            MakeSquare(GetParam(), eVertexBufferDrawType_Lines, kTwoTriangles);
        ASSERT_TRUE(pVB->Compile(0));
        unsigned int vLowerLeft[] = {0, 2, 3};

        mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color);
        pVB->Bind();
        pVB->DrawIndices(vLowerLeft, 3, eVertexBufferDrawType_Tri);
        pVB->UnBind();
        EXPECT_EQ(GLTestContext::ReadPixel(kUpperRightX, kUpperRightY), kBlack);
        EXPECT_TRUE(Lit(GLTestContext::ReadPixel(kLowerLeftX, kLowerLeftY)));
    }

    TEST_P(VertexBufferDraw, UpdateDataPushesChangedValues)
    {
        iVertexBufferOpenGL* pVB = MakeSquare(GetParam(), eVertexBufferDrawType_Tri, kTwoTriangles);
        ASSERT_TRUE(pVB->Compile(0));
        // Decides what a draw should show between a change in memory and the matching UpdateData:
        // client arrays already show the new values, buffer objects still the old ones.
        const bool bArrays = GetParam() == eKind_Array; // GL reads the memory itself

        // Every corner red in memory: buffer objects keep the old colours until updated.
        float* pColors = pVB->GetFloatArray(eVertexBufferElement_Color0);
        // Changes the three colour channels and leaves alpha, the fourth value of each corner, at
        // 1.
        for (int i = 0; i < 4; ++i)
        {
            pColors[i * 4 + 0] = 1;
            pColors[i * 4 + 1] = 0;
            pColors[i * 4 + 2] = 0;
        }
        DrawOnce(pVB);
        // Compares two truths: the pixel is red already for client arrays, and must not yet be red
        // for buffer objects. The next update brings both to red.
        EXPECT_EQ(GLTestContext::ReadPixel(kUpperRightX, kUpperRightY) == kRed, bArrays);
        pVB->UpdateData(eVertexElementFlag_Color0, false);
        DrawOnce(pVB);
        EXPECT_EQ(GLTestContext::ReadPixel(kUpperRightX, kUpperRightY), kRed);

        // Corner 3 onto corner 0 flattens the lower-left triangle; updating the colours
        // alone leaves the old positions in the buffer objects.
        float* pPos = pVB->GetFloatArray(eVertexBufferElement_Position);
        // Value 10 is the y of corner 3, which goes from (0, 100) to (0, 0). The triangle 0 2 3
        // then has two equal corners and covers no pixel.
        pPos[3 * 3 + 1] = 0;
        pVB->UpdateData(eVertexElementFlag_Color0, false);
        DrawOnce(pVB);
        EXPECT_EQ(GLTestContext::ReadPixel(kLowerLeftX, kLowerLeftY) == kBlack, bArrays);
        pVB->UpdateData(eVertexElementFlag_Position, false);
        DrawOnce(pVB);
        EXPECT_EQ(GLTestContext::ReadPixel(kLowerLeftX, kLowerLeftY), kBlack);

        // The indices only on request: the first triangle becomes 0 3 2, the lower left.
        pPos[3 * 3 + 1] = 100;
        // Restores the square in GL as well, so that the index checks that follow do not depend on
        // the flattened corner.
        pVB->UpdateData(eVertexElementFlag_Position, false);
        pVB->GetIndices()[1] = 3;
        // Limits drawing to the first triangle. With all six indices the second triangle would
        // light the lower left no matter what the first one does.
        pVB->mlElementNum = 3;
        // Every element is pushed but the index argument is false, so buffer objects must go on
        // drawing 0 1 2 and keep the upper right lit.
        pVB->UpdateData(kVertexElementFlag_All, false);
        DrawOnce(pVB);
        EXPECT_EQ(GLTestContext::ReadPixel(kUpperRightX, kUpperRightY) == kBlack, bArrays);
        // No element flag and only the indices: this alone must switch buffer objects to 0 3 2.
        pVB->UpdateData(0, true);
        DrawOnce(pVB);
        EXPECT_EQ(GLTestContext::ReadPixel(kUpperRightX, kUpperRightY), kBlack);
        EXPECT_EQ(GLTestContext::ReadPixel(kLowerLeftX, kLowerLeftY), kRed);
    }

    // A static buffer keeps its arrays side by side in one buffer object: an array that
    // changes its size on an update moves out of it, and compiling again brings it back,
    // with every array still read from its own place.
    TEST_P(VertexBufferDraw, ArraysThatChangeSizeKeepDrawingTheSame)
    {
        iVertexBufferOpenGL* pVB = MakeSquare(GetParam(), eVertexBufferDrawType_Tri, kTwoTriangles);
        ASSERT_TRUE(pVB->Compile(0));
        DrawOnce(pVB);
        const tPixels vBefore = ReadSquare(128);
        // The reference image must show the square; otherwise the comparisons below could succeed
        // with blank images.
        ASSERT_TRUE(Lit(GLTestContext::ReadPixel(kLowerLeftX, kLowerLeftY)));

        // A fifth corner no index uses: the grown arrays move out, the unchanged ones stay.
        pVB->AddVertexVec3f(eVertexBufferElement_Position, cVector3f(500, 500, 0));
        pVB->AddVertexColor(eVertexBufferElement_Color0, cColor(1, 1, 0, 1));
        // Both arrays grew, the positions from 12 to 15 values and the colours from 16 to 20, so
        // both flags are passed. The indices are not pushed, since they have not changed.
        pVB->UpdateData(eVertexElementFlag_Position | eVertexElementFlag_Color0, false);
        DrawOnce(pVB);
        EXPECT_TRUE(ReadSquare(128) == vBefore) << "after the update that grew the arrays";

        ASSERT_TRUE(pVB->Compile(0));
        DrawOnce(pVB);
        EXPECT_TRUE(ReadSquare(128) == vBefore) << "after compiling again";

        // More indices move out the same way; the first triangle drawn twice looks the same.
        for (unsigned int lIndex : {0u, 1u, 2u})
            pVB->AddIndex(lIndex);
        // Nine indices now, and with mlElementNum at -1 the draw takes them all. The repeated
        // triangle covers its own pixels with the same colours.
        pVB->UpdateData(0, true);
        DrawOnce(pVB);
        EXPECT_TRUE(ReadSquare(128) == vBefore) << "after the update that added indices";

        // Fewer positions than the indices need: the draw is refused, not read past the end.
        pVB->ResizeArray(eVertexBufferElement_Position, 9);
        // Nine values are three positions, so index 3 of the second triangle has no vertex left,
        // although the colours still have five.
        pVB->UpdateData(eVertexElementFlag_Position, false);
        // Opened after the update, so that the error found below was logged by the draw itself.
        vyrtest::LogCapture log;
        DrawOnce(pVB);
        EXPECT_EQ(GLTestContext::ReadPixel(kLowerLeftX, kLowerLeftY), kBlack);
        EXPECT_TRUE(log.Contains("ERROR: ")) << log.Text();
    }

    TEST_P(VertexBufferDraw, TransformMovesWhatIsDrawn)
    {
        iVertexBufferOpenGL* pVB = MakeSquare(GetParam(), eVertexBufferDrawType_Tri, kTwoTriangles);
        ASSERT_TRUE(pVB->Compile(0));
        // No UpdateData follows, so for buffer objects Transform itself has to bring the moved
        // positions to GL. Otherwise the square would still be drawn at its old place.
        pVB->Transform(cMath::MatrixTranslate(cVector3f(200, 0, 0)));
        DrawOnce(pVB);
        // (50, 50) is the middle of the old square and (250, 50) the middle of the moved one.
        // Checking both catches a square that did not move as well as one that vanished.
        EXPECT_EQ(GLTestContext::ReadPixel(50, 50), kBlack);
        EXPECT_TRUE(Lit(GLTestContext::ReadPixel(250, 50)));
    }

    TEST_P(VertexBufferDraw, CopyDrawsLikeTheOriginal)
    {
        iVertexBufferOpenGL* pVB = MakeSquare(GetParam(), eVertexBufferDrawType_Tri, kTwoTriangles);
        ASSERT_TRUE(pVB->Compile(0));
        DrawOnce(pVB);
        const tPixels vOriginal = ReadSquare(128);

        // Asks for the type that matches the class under test, so each class is copied to its own
        // kind.
        const eVertexBufferType type =
            GetParam() == eKind_VBO ? eVertexBufferType_Hardware : eVertexBufferType_Software;
        std::unique_ptr<iVertexBuffer> pCopy(
            pVB->CreateCopy(type, eVertexBufferUsageType_Dynamic, kVertexElementFlag_All));
        ASSERT_NE(pCopy, nullptr);
        EXPECT_EQ(pCopy->GetType(), type); // the device has buffer objects
        EXPECT_EQ(dynamic_cast<cVertexBufferOGL_VBO*>(pCopy.get()) != nullptr,
                  GetParam() == eKind_VBO);
        mpVB.reset(); // the copy stands alone

        // The copy is drawn without a Compile of its own; CreateCopy has to return it ready for
        // drawing.
        DrawOnce(pCopy.get());
        EXPECT_TRUE(ReadSquare(128) == vOriginal);
    }

    TEST_P(VertexBufferDraw, BadIndicesAreRefusedAndLoggedOnce)
    {
        vyrtest::LogCapture log;
        iVertexBufferOpenGL* pVB =
            MakeSquare(GetParam(), eVertexBufferDrawType_Tri, {0, 1, 2, 0, 2, 4000000});
        // Compile reports the bad index but the buffer stays usable: the same object is drawn,
        // refused, mended and drawn again below.
        EXPECT_FALSE(pVB->Compile(0));

        // Nothing drawn, not even the good first triangle; one error for many frames.
        for (int i = 0; i < 3; ++i)
            DrawOnce(pVB);
        EXPECT_EQ(GLTestContext::ReadPixel(kUpperRightX, kUpperRightY), kBlack);
        const std::string sLog = log.Text();
        const std::string sRefusal = "not drawn: index 4000000 is past the 4 vertices";
        EXPECT_NE(sLog.find(sRefusal), std::string::npos) << sLog;
        // Equal first and last positions mean a single occurrence. They would also be equal if the
        // text were missing altogether, which the check before this one rules out.
        EXPECT_EQ(sLog.find(sRefusal), sLog.rfind(sRefusal)) << "logged every frame";

        // More indices than there are, and a draw type GL has no primitive for.
        pVB->mlElementNum = 7;
        // A different cause is logged in its own right, even though this buffer has been refused
        // before.
        DrawOnce(pVB);
        EXPECT_TRUE(log.Contains("not drawn: 7 indices asked for, 6 there"));
        // Back to all indices, for the draw type check here and for the mended draw at the end.
        pVB->mlElementNum = -1;
        DrawOnce(pVB, static_cast<eVertexBufferDrawType>(12));
        EXPECT_TRUE(log.Contains("not drawn: draw type 12 has no GL primitive"));

        // Caller's indices are checked the same way.
        unsigned int vBad[] = {0, 1, 4};
        pVB->Bind();
        // Index 4 is the first one past the four vertices, 0 to 3. There is no clear before these
        // two calls, so the pixel stays black only if both of them draw nothing.
        pVB->DrawIndices(vBad, 3, eVertexBufferDrawType_Tri);
        pVB->DrawIndices(nullptr, 3, eVertexBufferDrawType_Tri);
        pVB->UnBind();
        EXPECT_EQ(GLTestContext::ReadPixel(kUpperRightX, kUpperRightY), kBlack);

        // Mended and pushed, it draws again.
        pVB->GetIndices()[5] = 3;
        // Pushing the indices must also lift the refusal. With index 5 set to 3 the array is 0 1 2
        // 0 2 3 again, the two triangles of the square.
        pVB->UpdateData(0, true);
        DrawOnce(pVB);
        EXPECT_TRUE(Lit(GLTestContext::ReadPixel(kUpperRightX, kUpperRightY)));
        EXPECT_TRUE(Lit(GLTestContext::ReadPixel(kLowerLeftX, kLowerLeftY)));
    }

    TEST_P(VertexBufferDraw, ElementsAddedAfterCompilingAreSafeToBind)
    {
        iVertexBufferOpenGL* pVB = MakeSquare(GetParam(), eVertexBufferDrawType_Tri, kTwoTriangles);
        ASSERT_TRUE(pVB->Compile(0));
        // A buffer-object buffer has no GL buffer for these; binding must not point GL at 0.
        pVB->CreateElementArray(eVertexBufferElement_Normal, eVertexBufferElementFormat_Float, 3,
                                0);
        pVB->CreateElementArray(eVertexBufferElement_Texture3, eVertexBufferElementFormat_Float, 2,
                                0);
        // One value set per existing vertex, so the new arrays are as long as the others and
        // cannot cause the draw to be refused for short data.
        for (int i = 0; i < 4; ++i)
        {
            pVB->AddVertexVec3f(eVertexBufferElement_Normal, cVector3f(0, 0, 1));
            pVB->AddVertexVec3f(eVertexBufferElement_Texture3, cVector3f(0, 0, 0));
        }
        // Only an update and no second Compile: this is the state in which a buffer made of GL
        // objects has arrays in memory that Compile did not upload.
        pVB->UpdateData(kVertexElementFlag_All, true);

        mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color);
        pVB->Bind();
        EXPECT_FALSE(
            PointsAtNull(GL_NORMAL_ARRAY, GL_NORMAL_ARRAY_BUFFER_BINDING, GL_NORMAL_ARRAY_POINTER));
        // The coordinate array and its pointer exist once per texture unit, so unit 3 has to be
        // active for the query to concern the texture 3 element.
        glClientActiveTextureARB(GL_TEXTURE3_ARB);
        EXPECT_FALSE(PointsAtNull(GL_TEXTURE_COORD_ARRAY, GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING,
                                  GL_TEXTURE_COORD_ARRAY_POINTER));
        // Back to unit 0 before drawing, so that the switch made for the query does not leak into
        // the code that follows.
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
        pVB->Draw();
        pVB->UnBind();
        EXPECT_TRUE(Lit(GLTestContext::ReadPixel(kUpperRightX, kUpperRightY)));
    }

    TEST_P(VertexBufferDraw, BindTurnsOffArraysLeftOnByOtherDrawing)
    {
        // Position only; the device leaves its batch's colour and coordinate arrays on.
        iVertexBufferOpenGL* pVB = Make(GetParam(), eVertexBufferDrawType_Tri);
        pVB->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float, 3,
                                0);
        // 90000 floats make 30000 zero positions. There are no indices, which Compile accepts.
        pVB->ResizeArray(eVertexBufferElement_Position, 3 * 30000);
        ASSERT_TRUE(pVB->Compile(0));
        // Leaves the coordinate array of unit 2 enabled, as other drawing code might. This buffer
        // has no texture element, so Bind has to find and disable arrays it does not use itself.
        glClientActiveTextureARB(GL_TEXTURE2_ARB);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
        // The colour array must be on beforehand; if it were off already, finding it off after
        // Bind would prove nothing.
        ASSERT_TRUE(glIsEnabled(GL_COLOR_ARRAY));

        pVB->Bind();
        EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY)) << "unit 0";
        // Each unit has its own enable bit, so turning off the array for unit 0 says nothing about
        // unit 2. The unit is set back to 0 afterwards.
        glClientActiveTextureARB(GL_TEXTURE2_ARB);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY)) << "unit 2";
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
        pVB->UnBind();
        EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    }

    TEST_F(VertexBufferGL, BufferObjectsDrawNothingBeforeCompiling)
    {
        vyrtest::LogCapture log;
        iVertexBufferOpenGL* pVB = MakeSquare(eKind_VBO, eVertexBufferDrawType_Tri, kTwoTriangles);
        DrawOnce(pVB);
        EXPECT_EQ(GLTestContext::ReadPixel(kUpperRightX, kUpperRightY), kBlack);
        // The six indices are in memory, but the draw counts those that have reached the GL
        // buffer, and before Compile that is none. The draw is refused instead of being issued
        // with missing buffers.
        EXPECT_TRUE(log.Contains("not drawn: 6 indices asked for, 0 there")) << log.Text();
    }

    TEST_F(VertexBufferGL, DeviceMakesBufferObjectsForHardwareOnly)
    {
        // Without buffer objects a hardware request yields a software buffer, as
        // CopyTakesTheChosenElementsAndAllIndices shows, and the expectations below would not
        // hold.
        ASSERT_NE(mpDevice->GetCaps(eGraphicCaps_VertexBufferObject), 0);
        for (eVertexBufferType type : {eVertexBufferType_Hardware, eVertexBufferType_Software})
        {
            // Quad and stream differ from the defaults used elsewhere in these tests, so matching
            // getters show that the device passed its arguments on.
            std::unique_ptr<iVertexBuffer> pVB(mpDevice->CreateVertexBuffer(
                type, eVertexBufferDrawType_Quad, eVertexBufferUsageType_Stream, 4, 4));
            ASSERT_NE(pVB, nullptr);
            EXPECT_EQ(pVB->GetType(), type);
            EXPECT_EQ(dynamic_cast<cVertexBufferOGL_VBO*>(pVB.get()) != nullptr,
                      type == eVertexBufferType_Hardware);
            EXPECT_EQ(pVB->GetDrawType(), eVertexBufferDrawType_Quad);
            EXPECT_EQ(pVB->GetUsageType(), eVertexBufferUsageType_Stream);
            // A new buffer starts out drawing all of its indices.
            EXPECT_EQ(pVB->mlElementNum, -1);
        }
    }

    // Runs each VertexBufferDraw test once per class, with names ending in BufferObjects or
    // ClientArrays.
    INSTANTIATE_TEST_SUITE_P(Classes, VertexBufferDraw, ::testing::Values(eKind_VBO, eKind_Array),
                             KindName);
} // namespace
