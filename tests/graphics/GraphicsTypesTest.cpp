/*
 * Pins the numbers and small helper functions of GraphicsTypes.h with tables written out by hand.
 * In the pixel format and vertex element tests a row holds an enumerator, its number and the
 * answers expected from the helpers, and the row count is compared with the LastEnum value. The
 * plain enumerations go through VYR_ENUM_CASE, which turns a name into a row, and
 * ExpectEnumNumbers, which compares the rows. Fake attachment classes serve the conversion test,
 * where pointers have to survive a second base class. Renumbering an enumerator in the header
 * therefore means changing the tables here as well.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

#include "graphics/GraphicsTypes.h"

using namespace vyr;

namespace
{
    // Holds plain ints, so enumerators of different enumerations fit in one table.
    struct tEnumCase
    {
        int mlValue;
        int mlExpected;
        // Points to a string literal made by the macro, so nothing has to be freed.
        const char* msName;
    };

    // The array arrives as a pointer and has lost its length, so callers pass sizeof(array) /
    // sizeof(element). A mismatch is a non-fatal failure labelled with the enumerator's name, and
    // the loop goes on to the remaining rows.
    void ExpectEnumNumbers(const tEnumCase* apCases, size_t alCount)
    {
        for (size_t i = 0; i < alCount; ++i)
            EXPECT_EQ(apCases[i].mlValue, apCases[i].mlExpected) << apCases[i].msName;
    }

// Takes the name once and uses it twice, as a value and, through #, as text:
// VYR_ENUM_CASE(eTextureType_Rect, 2) becomes {eTextureType_Rect, 2, "eTextureType_Rect"}. The
// enumerators have to convert to int by themselves, which those of a scoped enum would not do.
#define VYR_ENUM_CASE(aName, aNum)                                                                 \
    {                                                                                              \
        aName, aNum, #aName                                                                        \
    }

    // Stand-ins for a texture (attachment as its second base) and a depth-stencil buffer.
    class cFakeResource
    {
    public:
        // Makes the class polymorphic and, with the field below, gives it a size of its own, which
        // pushes the second base of cFakeTexture away from offset 0.
        virtual ~cFakeResource() {}
        // Read through the converted pointer: 42 comes back when that pointer was moved to the
        // start of the object.
        int mlResourceData = 42;
    };

    // The order of the bases matters. With the attachment first, its address could equal the
    // object's, and the conversion test would have no shift to check.
    class cFakeTexture : public cFakeResource, public iFrameBufferAttachment
    {
    public:
        eFrameBufferAttachment GetFrameBufferAttachmentType() override
        {
            return eFrameBufferAttachment_Texture;
        }
    };

    // The attachment is the single base here, so the conversion involves no pointer shift.
    class cFakeDepthStencil : public iFrameBufferAttachment
    {
    public:
        eFrameBufferAttachment GetFrameBufferAttachmentType() override
        {
            return eFrameBufferAttachment_RenderBuffer;
        }
    };

    // Claims to be a texture but is not one.
    class cLyingAttachment : public iFrameBufferAttachment
    {
    public:
        // The reported kind agrees with a request for a texture, so the object's real class is
        // what has to turn the request down.
        eFrameBufferAttachment GetFrameBufferAttachmentType() override
        {
            return eFrameBufferAttachment_Texture;
        }
    };
} // namespace

//----------------------------------------------------------------------
// Pixel formats

TEST(GraphicsTypesPixelFormat, TableOfChannelsBytesAndKinds)
{
    struct tCase
    {
        ePixelFormat mFormat;
        int mlNumber;
        int mlChannels;
        // For uncompressed colour formats this is channels times channel size: RGB16 is 3 * 2 = 6,
        // RGBA32 is 4 * 4 = 16. The DXT rows expect a flat 1, while DXT1 packs 16 pixels into 8
        // bytes, half a byte each, so the number does not give the size of a compressed image.
        int mlBytes;
        // At most one of the three is true in a row; depth formats count as neither compressed nor
        // floating point, Depth32 included.
        bool mbCompressed, mbDepth, mbFloat;
    };
    // Rows stand in numeric order from 0 to 25, which makes a gap easy to spot.
    const tCase vCases[] = {
        {ePixelFormat_Unknown, 0, 0, 0, false, false, false},
        {ePixelFormat_Alpha, 1, 1, 1, false, false, false},
        {ePixelFormat_Luminance, 2, 1, 1, false, false, false},
        {ePixelFormat_LuminanceAlpha, 3, 2, 2, false, false, false},
        {ePixelFormat_RGB, 4, 3, 3, false, false, false},
        {ePixelFormat_RGBA, 5, 4, 4, false, false, false},
        {ePixelFormat_BGR, 6, 3, 3, false, false, false},
        {ePixelFormat_BGRA, 7, 4, 4, false, false, false},
        {ePixelFormat_DXT1, 8, 4, 1, true, false, false},
        {ePixelFormat_DXT2, 9, 4, 1, true, false, false},
        {ePixelFormat_DXT3, 10, 4, 1, true, false, false},
        {ePixelFormat_DXT4, 11, 4, 1, true, false, false},
        {ePixelFormat_DXT5, 12, 4, 1, true, false, false},
        {ePixelFormat_Depth16, 13, 1, 2, false, true, false},
        {ePixelFormat_Depth24, 14, 1, 3, false, true, false},
        {ePixelFormat_Depth32, 15, 1, 4, false, true, false},
        {ePixelFormat_Alpha16, 16, 1, 2, false, false, true},
        {ePixelFormat_Luminance16, 17, 1, 2, false, false, true},
        {ePixelFormat_LuminanceAlpha16, 18, 2, 4, false, false, true},
        {ePixelFormat_RGB16, 19, 3, 6, false, false, true},
        {ePixelFormat_RGBA16, 20, 4, 8, false, false, true},
        {ePixelFormat_Alpha32, 21, 1, 4, false, false, true},
        {ePixelFormat_Luminance32, 22, 1, 4, false, false, true},
        {ePixelFormat_LuminanceAlpha32, 23, 2, 8, false, false, true},
        {ePixelFormat_RGB32, 24, 3, 12, false, false, true},
        {ePixelFormat_RGBA32, 25, 4, 16, false, false, true},
    };
    // 26 rows against ePixelFormat_LastEnum. A format added to the header without a row here
    // raises the right side to 27, and the fatal check stops the test before the loop.
    ASSERT_EQ(sizeof(vCases) / sizeof(vCases[0]), static_cast<size_t>(ePixelFormat_LastEnum));
    for (const tCase& c : vCases)
    {
        EXPECT_EQ(static_cast<int>(c.mFormat), c.mlNumber);
        // The row's number goes into the message, because the loop runs the same lines for each
        // format and the line alone would not tell which one failed.
        EXPECT_EQ(GetChannelsInPixelFormat(c.mFormat), c.mlChannels) << c.mlNumber;
        EXPECT_EQ(GetBytesPerPixel(c.mFormat), c.mlBytes) << c.mlNumber;
        EXPECT_EQ(PixelFormatIsCompressed(c.mFormat), c.mbCompressed) << c.mlNumber;
        EXPECT_EQ(PixelFormatIsDepth(c.mFormat), c.mbDepth) << c.mlNumber;
        EXPECT_EQ(PixelFormatIsFloatingPoint(c.mFormat), c.mbFloat) << c.mlNumber;
    }
}

TEST(GraphicsTypesPixelFormat, OutOfRangeValuesGiveNothing)
{
    // Numbers come from files; none of them may index past the tables.
    const int vValues[] = {26, 27, 1000, -1, -100000};
    // 26 is the first number past the last format. The negative values test the lower bound, which
    // a lone "less than LastEnum" comparison on a signed number would let through.
    for (int lValue : vValues)
    {
        ePixelFormat format = static_cast<ePixelFormat>(lValue);
        // Zero and false are also the answers for ePixelFormat_Unknown, so a caller sees a bad
        // number as an unknown format.
        EXPECT_EQ(GetChannelsInPixelFormat(format), 0) << lValue;
        EXPECT_EQ(GetBytesPerPixel(format), 0) << lValue;
        EXPECT_FALSE(PixelFormatIsCompressed(format)) << lValue;
        EXPECT_FALSE(PixelFormatIsDepth(format)) << lValue;
        EXPECT_FALSE(PixelFormatIsFloatingPoint(format)) << lValue;
    }
}

//----------------------------------------------------------------------
// Vertex elements

TEST(GraphicsTypesVertex, ElementFlagsAndTextureUnits)
{
    struct tCase
    {
        eVertexBufferElement mElement;
        int mlNumber;
        tFlag mlFlag;
        // -1 marks an element that is no texture set; 0 could not serve, as it is the unit of
        // Texture0.
        int mlUnit;
    };
    // The flag is not simply 1 << number. Elements 0 to 3 follow that rule, but the tangent takes
    // number 4 without a bit of its own, so from Texture0 on the bit is 1 << (number - 1):
    // Texture0 is number 5 and 1 << 4 = 0x10, User3 is number 13 and 1 << 12 = 0x1000.
    const tCase vCases[] = {
        {eVertexBufferElement_Normal, 0, 0x1, -1},
        {eVertexBufferElement_Position, 1, 0x2, -1},
        {eVertexBufferElement_Color0, 2, 0x4, -1},
        {eVertexBufferElement_Color1, 3, 0x8, -1},
        // The tangent shares texture set 1 and its bit.
        {eVertexBufferElement_Texture1Tangent, 4, 0x20, 1},
        {eVertexBufferElement_Texture0, 5, 0x10, 0},
        {eVertexBufferElement_Texture1, 6, 0x20, 1},
        {eVertexBufferElement_Texture2, 7, 0x40, 2},
        {eVertexBufferElement_Texture3, 8, 0x80, 3},
        {eVertexBufferElement_Texture4, 9, 0x100, 4},
        {eVertexBufferElement_User0, 10, 0x200, -1},
        {eVertexBufferElement_User1, 11, 0x400, -1},
        {eVertexBufferElement_User2, 12, 0x800, -1},
        {eVertexBufferElement_User3, 13, 0x1000, -1},
    };
    // 14 rows for the numbers 0 to 13; the tangent counts as an element although it shares a flag.
    ASSERT_EQ(sizeof(vCases) / sizeof(vCases[0]),
              static_cast<size_t>(eVertexBufferElement_LastEnum));
    for (const tCase& c : vCases)
    {
        EXPECT_EQ(static_cast<int>(c.mElement), c.mlNumber);
        // Two elements give 0x20, so a flag can't be turned back into a single element.
        EXPECT_EQ(GetVertexElementFlagFromEnum(c.mElement), c.mlFlag) << c.mlNumber;
        EXPECT_EQ(GetVertexElementTextureUnit(c.mElement), c.mlUnit) << c.mlNumber;
    }

    // 14 equals eVertexBufferElement_LastEnum, which marks the end of the range and is not an
    // element itself.
    const int vOutOfRange[] = {14, 100, -1};
    for (int lValue : vOutOfRange)
    {
        eVertexBufferElement element = static_cast<eVertexBufferElement>(lValue);
        // A flag of 0 has no bit set, so or-ing it into a mask leaves the mask unchanged.
        EXPECT_EQ(GetVertexElementFlagFromEnum(element), 0u) << lValue;
        EXPECT_EQ(GetVertexElementTextureUnit(element), -1) << lValue;
    }
}

// Bytes of one component, not of a whole element. The formats are numbered 0 to 2, so 3 tests the
// upper bound and -1 the lower, and both give 0.
TEST(GraphicsTypesVertex, ElementFormatSizes)
{
    EXPECT_EQ(GetVertexFormatByteSize(eVertexBufferElementFormat_Float), 4);
    EXPECT_EQ(GetVertexFormatByteSize(eVertexBufferElementFormat_Int), 4);
    EXPECT_EQ(GetVertexFormatByteSize(eVertexBufferElementFormat_Byte), 1);
    EXPECT_EQ(GetVertexFormatByteSize(static_cast<eVertexBufferElementFormat>(3)), 0);
    EXPECT_EQ(GetVertexFormatByteSize(static_cast<eVertexBufferElementFormat>(-1)), 0);
}

// The offsets leave no gaps: pos, tex, tan and norm take 12 bytes each and col takes 16, so 4 * 12
// + 16 = 64. Code that reads vertices by offset depends on this order; a new or widened field
// would shift those behind it.
TEST(GraphicsTypesVertex, VertexRecordLayoutAndDefaults)
{
    EXPECT_EQ(offsetof(cVertex, pos), 0u);
    EXPECT_EQ(offsetof(cVertex, tex), 12u);
    EXPECT_EQ(offsetof(cVertex, tan), 24u);
    EXPECT_EQ(offsetof(cVertex, norm), 36u);
    EXPECT_EQ(offsetof(cVertex, col), 48u);
    EXPECT_EQ(sizeof(cVertex), 64u);
    // Allows whole vertices to be copied as raw bytes, for example with memcpy. A user-written
    // copy constructor, destructor or virtual method in cVertex would end that.
    EXPECT_TRUE(std::is_trivially_copyable<cVertex>::value);

    cVertex vtx(cVector3f(1, 2, 3), cVector3f(0.5f, 0.25f, 0), cColor(1, 0, 0, 0.5f));
    EXPECT_EQ(vtx.pos, cVector3f(1, 2, 3));
    EXPECT_EQ(vtx.tex, cVector3f(0.5f, 0.25f, 0));
    EXPECT_TRUE(vtx.col == cColor(1, 0, 0, 0.5f));
    // This constructor is given no normal, so the field has to come out as zero and not as
    // leftover memory.
    EXPECT_EQ(vtx.norm, cVector3f(0, 0, 0));

    // The shorter constructor is given no texture coordinates either, and those have to be zero
    // too.
    cVertex vtxCol(cVector3f(4, 5, 6), cColor(0.5f));
    EXPECT_EQ(vtxCol.pos, cVector3f(4, 5, 6));
    EXPECT_EQ(vtxCol.tex, cVector3f(0, 0, 0));
    EXPECT_TRUE(vtxCol.col == cColor(0.5f));
}

TEST(GraphicsTypesVideoMode, ConstructorTakesSizeBitsAndRate)
{
    // Bits and rate are both ints, so the compiler would not notice a swap; the different values
    // 32 and 60 do.
    cVideoMode mode(cVector2l(1024, 768), 32, 60);
    EXPECT_EQ(mode.mvScreenSize, cVector2l(1024, 768));
    EXPECT_EQ(mode.mlBitsPerPixel, 32);
    EXPECT_EQ(mode.mlRefreshRate, 60);
}

//----------------------------------------------------------------------
// Frame buffer attachments

TEST(GraphicsTypesAttachment, ConvertsByTheTypeItReports)
{
    cFakeTexture texture;
    cFakeDepthStencil depthStencil;
    cLyingAttachment liar;
    iFrameBufferAttachment* pTexAttachment = &texture;
    iFrameBufferAttachment* pDSAttachment = &depthStencil;

    // The attachment is a second base: the pointer must come back adjusted to the whole object.
    ASSERT_NE(static_cast<void*>(pTexAttachment), static_cast<void*>(&texture));
    // The result is the address of the whole cFakeTexture, which lies before its attachment part.
    // Merely reinterpreting the pointer would leave it inside the object, and mlResourceData would
    // be read from the wrong place.
    cFakeTexture* pTex = pTexAttachment->ToTexture<cFakeTexture>();
    EXPECT_EQ(pTex, &texture);
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(pTex, nullptr);
    EXPECT_EQ(pTex->mlResourceData, 42);
    // Asking for the other kind gives null, so a caller can probe an attachment and test the
    // result.
    EXPECT_EQ(pTexAttachment->ToDepthStencilBuffer<cFakeDepthStencil>(), nullptr);

    EXPECT_EQ(pDSAttachment->ToDepthStencilBuffer<cFakeDepthStencil>(), &depthStencil);
    EXPECT_EQ(pDSAttachment->ToTexture<cFakeTexture>(), nullptr);

    // An answer that does not match the object gives null, not a wild pointer.
    iFrameBufferAttachment* pLiar = &liar;
    // The reported kind alone would let this through: a static_cast after that test would give a
    // non-null pointer to an object that is no cFakeTexture. Null means that the class of the
    // object is checked as well.
    EXPECT_EQ(pLiar->ToTexture<cFakeTexture>(), nullptr);
}

//----------------------------------------------------------------------
// Fixed numbers of the remaining enumerations

TEST(GraphicsTypesEnums, VertexBufferAndTextureNumbers)
{
    // Numbers start again with each enumeration, so equal values in neighbouring rows are no
    // clash. The vertex element flags are single bits and have to agree with what
    // GetVertexElementFlagFromEnum returns in the element test above: Texture1 is 0x20 in both.
    const tEnumCase vCases[] = {
        VYR_ENUM_CASE(eVertexElementFlag_Normal, 0x1),
        VYR_ENUM_CASE(eVertexElementFlag_Position, 0x2),
        VYR_ENUM_CASE(eVertexElementFlag_Color0, 0x4),
        VYR_ENUM_CASE(eVertexElementFlag_Color1, 0x8),
        VYR_ENUM_CASE(eVertexElementFlag_Texture0, 0x10),
        VYR_ENUM_CASE(eVertexElementFlag_Texture1, 0x20),
        VYR_ENUM_CASE(eVertexElementFlag_Texture2, 0x40),
        VYR_ENUM_CASE(eVertexElementFlag_Texture3, 0x80),
        VYR_ENUM_CASE(eVertexElementFlag_Texture4, 0x100),
        VYR_ENUM_CASE(eVertexElementFlag_User0, 0x200),
        VYR_ENUM_CASE(eVertexElementFlag_User1, 0x400),
        VYR_ENUM_CASE(eVertexElementFlag_User2, 0x800),
        VYR_ENUM_CASE(eVertexElementFlag_User3, 0x1000),
        VYR_ENUM_CASE(eVertexBufferElementFormat_Float, 0),
        VYR_ENUM_CASE(eVertexBufferElementFormat_Int, 1),
        VYR_ENUM_CASE(eVertexBufferElementFormat_Byte, 2),
        VYR_ENUM_CASE(eVertexBufferDrawType_Tri, 0),
        VYR_ENUM_CASE(eVertexBufferDrawType_TriStrip, 1),
        VYR_ENUM_CASE(eVertexBufferDrawType_TriFan, 2),
        VYR_ENUM_CASE(eVertexBufferDrawType_Quad, 3),
        VYR_ENUM_CASE(eVertexBufferDrawType_QuadStrip, 4),
        VYR_ENUM_CASE(eVertexBufferDrawType_Lines, 5),
        VYR_ENUM_CASE(eVertexBufferDrawType_LineLoop, 6),
        VYR_ENUM_CASE(eVertexBufferDrawType_LineStrip, 7),
        VYR_ENUM_CASE(eVertexBufferDrawType_LastEnum, 8),
        VYR_ENUM_CASE(eVertexBufferType_Software, 0),
        VYR_ENUM_CASE(eVertexBufferType_Hardware, 1),
        VYR_ENUM_CASE(eVertexBufferUsageType_Static, 0),
        VYR_ENUM_CASE(eVertexBufferUsageType_Dynamic, 1),
        VYR_ENUM_CASE(eVertexBufferUsageType_Stream, 2),
        VYR_ENUM_CASE(eVertexCompileFlag_CreateTangents, 1),
        VYR_ENUM_CASE(eTextureType_1D, 0),
        VYR_ENUM_CASE(eTextureType_2D, 1),
        VYR_ENUM_CASE(eTextureType_Rect, 2),
        VYR_ENUM_CASE(eTextureType_CubeMap, 3),
        VYR_ENUM_CASE(eTextureType_3D, 4),
        VYR_ENUM_CASE(eTextureUsage_Normal, 0),
        VYR_ENUM_CASE(eTextureUsage_RenderTarget, 1),
        VYR_ENUM_CASE(eTextureWrap_Repeat, 0),
        VYR_ENUM_CASE(eTextureWrap_Clamp, 1),
        VYR_ENUM_CASE(eTextureWrap_ClampToEdge, 2),
        VYR_ENUM_CASE(eTextureWrap_ClampToBorder, 3),
        VYR_ENUM_CASE(eTextureFilter_Nearest, 0),
        VYR_ENUM_CASE(eTextureFilter_Bilinear, 1),
        VYR_ENUM_CASE(eTextureFilter_Trilinear, 2),
        VYR_ENUM_CASE(eTextureCompareMode_None, 0),
        VYR_ENUM_CASE(eTextureCompareMode_RToTexture, 1),
        VYR_ENUM_CASE(eTextureCompareFunc_LessOrEqual, 0),
        VYR_ENUM_CASE(eTextureCompareFunc_GreaterOrEqual, 1),
        VYR_ENUM_CASE(eFrameBufferAttachment_RenderBuffer, 0),
        VYR_ENUM_CASE(eFrameBufferAttachment_Texture, 1),
    };
    // The count comes from the array itself, so a new row is checked without touching this line.
    ExpectEnumNumbers(vCases, sizeof(vCases) / sizeof(vCases[0]));
}

// Sources and operands sit in runs of three, so an index can be added to the first of a run:
// eTextureParam_AlphaSource0 + 2 is 5 + 2 = 7, which is eTextureParam_AlphaSource2. An enumerator
// put in the middle of a run would break such sums.
TEST(GraphicsTypesEnums, TextureEnvironmentNumbers)
{
    const tEnumCase vCases[] = {
        VYR_ENUM_CASE(eTextureParam_ColorFunc, 0),    VYR_ENUM_CASE(eTextureParam_AlphaFunc, 1),
        VYR_ENUM_CASE(eTextureParam_ColorSource0, 2), VYR_ENUM_CASE(eTextureParam_ColorSource1, 3),
        VYR_ENUM_CASE(eTextureParam_ColorSource2, 4), VYR_ENUM_CASE(eTextureParam_AlphaSource0, 5),
        VYR_ENUM_CASE(eTextureParam_AlphaSource1, 6), VYR_ENUM_CASE(eTextureParam_AlphaSource2, 7),
        VYR_ENUM_CASE(eTextureParam_ColorOp0, 8),     VYR_ENUM_CASE(eTextureParam_ColorOp1, 9),
        VYR_ENUM_CASE(eTextureParam_ColorOp2, 10),    VYR_ENUM_CASE(eTextureParam_AlphaOp0, 11),
        VYR_ENUM_CASE(eTextureParam_AlphaOp1, 12),    VYR_ENUM_CASE(eTextureParam_AlphaOp2, 13),
        VYR_ENUM_CASE(eTextureParam_ColorScale, 14),  VYR_ENUM_CASE(eTextureParam_AlphaScale, 15),
        VYR_ENUM_CASE(eTextureParam_LastEnum, 16),    VYR_ENUM_CASE(eTextureFunc_Modulate, 0),
        VYR_ENUM_CASE(eTextureFunc_Replace, 1),       VYR_ENUM_CASE(eTextureFunc_Add, 2),
        VYR_ENUM_CASE(eTextureFunc_Subtract, 3),      VYR_ENUM_CASE(eTextureFunc_AddSigned, 4),
        VYR_ENUM_CASE(eTextureFunc_Interpolate, 5),   VYR_ENUM_CASE(eTextureFunc_Dot3RGB, 6),
        VYR_ENUM_CASE(eTextureFunc_Dot3RGBA, 7),      VYR_ENUM_CASE(eTextureSource_Texture, 0),
        VYR_ENUM_CASE(eTextureSource_Constant, 1),    VYR_ENUM_CASE(eTextureSource_Primary, 2),
        VYR_ENUM_CASE(eTextureSource_Previous, 3),    VYR_ENUM_CASE(eTextureOp_Color, 0),
        VYR_ENUM_CASE(eTextureOp_OneMinusColor, 1),   VYR_ENUM_CASE(eTextureOp_Alpha, 2),
        VYR_ENUM_CASE(eTextureOp_OneMinusAlpha, 3),
    };
    ExpectEnumNumbers(vCases, sizeof(vCases) / sizeof(vCases[0]));
}

TEST(GraphicsTypesEnums, RenderStateNumbers)
{
    // Clear flags are separate bits that can be combined: colour, depth and stencil give 1 | 2 | 4
    // = 7. The batch flags match the vertex element flags up to Color0 and then part from them:
    // Texture0 is 8 here and 0x10 there, where 8 means Color1, so the two kinds of mask can't be
    // exchanged.
    const tEnumCase vCases[] = {
        VYR_ENUM_CASE(eBlendFunc_Zero, 0),
        VYR_ENUM_CASE(eBlendFunc_One, 1),
        VYR_ENUM_CASE(eBlendFunc_SrcColor, 2),
        VYR_ENUM_CASE(eBlendFunc_OneMinusSrcColor, 3),
        VYR_ENUM_CASE(eBlendFunc_DestColor, 4),
        VYR_ENUM_CASE(eBlendFunc_OneMinusDestColor, 5),
        VYR_ENUM_CASE(eBlendFunc_SrcAlpha, 6),
        VYR_ENUM_CASE(eBlendFunc_OneMinusSrcAlpha, 7),
        VYR_ENUM_CASE(eBlendFunc_DestAlpha, 8),
        VYR_ENUM_CASE(eBlendFunc_OneMinusDestAlpha, 9),
        VYR_ENUM_CASE(eBlendFunc_SrcAlphaSaturate, 10),
        VYR_ENUM_CASE(eBlendFunc_LastEnum, 11),
        VYR_ENUM_CASE(eStencilOp_Keep, 0),
        VYR_ENUM_CASE(eStencilOp_Zero, 1),
        VYR_ENUM_CASE(eStencilOp_Replace, 2),
        VYR_ENUM_CASE(eStencilOp_Increment, 3),
        VYR_ENUM_CASE(eStencilOp_Decrement, 4),
        VYR_ENUM_CASE(eStencilOp_Invert, 5),
        VYR_ENUM_CASE(eStencilOp_IncrementWrap, 6),
        VYR_ENUM_CASE(eStencilOp_DecrementWrap, 7),
        VYR_ENUM_CASE(eCullMode_Clockwise, 0),
        VYR_ENUM_CASE(eCullMode_CounterClockwise, 1),
        VYR_ENUM_CASE(eMatrix_ModelView, 0),
        VYR_ENUM_CASE(eMatrix_Projection, 1),
        VYR_ENUM_CASE(eMatrix_Texture, 2),
        VYR_ENUM_CASE(eClearFrameBufferFlag_Color, 1),
        VYR_ENUM_CASE(eClearFrameBufferFlag_Depth, 2),
        VYR_ENUM_CASE(eClearFrameBufferFlag_Stencil, 4),
        VYR_ENUM_CASE(eVtxBatchFlag_Normal, 1),
        VYR_ENUM_CASE(eVtxBatchFlag_Position, 2),
        VYR_ENUM_CASE(eVtxBatchFlag_Color0, 4),
        VYR_ENUM_CASE(eVtxBatchFlag_Texture0, 8),
        VYR_ENUM_CASE(eVtxBatchFlag_Texture1, 0x10),
        VYR_ENUM_CASE(eVtxBatchFlag_Texture2, 0x20),
    };
    ExpectEnumNumbers(vCases, sizeof(vCases) / sizeof(vCases[0]));

    // The three comparison enumerations share one order.
    struct tCompareCase
    {
        // One row holds the same comparison from the three enumerations with a single expected
        // number, so none of them can be renumbered alone without a failure.
        eDepthTestFunc mDepth;
        eAlphaTestFunc mAlpha;
        eStencilFunc mStencil;
        int mlExpected;
    };
    // The order is easy to guess wrong: LessOrEqual (2) comes before Greater (3), and Equal
    // follows only at 5.
    const tCompareCase vCompare[] = {
        {eDepthTestFunc_Never, eAlphaTestFunc_Never, eStencilFunc_Never, 0},
        {eDepthTestFunc_Less, eAlphaTestFunc_Less, eStencilFunc_Less, 1},
        {eDepthTestFunc_LessOrEqual, eAlphaTestFunc_LessOrEqual, eStencilFunc_LessOrEqual, 2},
        {eDepthTestFunc_Greater, eAlphaTestFunc_Greater, eStencilFunc_Greater, 3},
        {eDepthTestFunc_GreaterOrEqual, eAlphaTestFunc_GreaterOrEqual, eStencilFunc_GreaterOrEqual,
         4},
        {eDepthTestFunc_Equal, eAlphaTestFunc_Equal, eStencilFunc_Equal, 5},
        {eDepthTestFunc_NotEqual, eAlphaTestFunc_NotEqual, eStencilFunc_NotEqual, 6},
        {eDepthTestFunc_Always, eAlphaTestFunc_Always, eStencilFunc_Always, 7},
    };
    for (const tCompareCase& c : vCompare)
    {
        // The casts to int are needed for the comparison with one number, as the three fields have
        // different types.
        EXPECT_EQ(static_cast<int>(c.mDepth), c.mlExpected);
        EXPECT_EQ(static_cast<int>(c.mAlpha), c.mlExpected);
        EXPECT_EQ(static_cast<int>(c.mStencil), c.mlExpected);
    }
}

TEST(GraphicsTypesEnums, DeviceNumbers)
{
    // GLSL is 1, while the shader types, renderers and capabilities start at 0, so a zeroed
    // program format does not mean GLSL.
    const tEnumCase vCases[] = {
        VYR_ENUM_CASE(eGpuShaderType_Vertex, 0),
        VYR_ENUM_CASE(eGpuShaderType_Fragment, 1),
        VYR_ENUM_CASE(eGpuProgramFormat_GLSL, 1),
        VYR_ENUM_CASE(eRenderer_Deferred, 0),
        VYR_ENUM_CASE(eRenderer_WireFrame, 1),
        VYR_ENUM_CASE(eRenderer_Simple, 2),
        VYR_ENUM_CASE(eGraphicCaps_Capability0, 0),
        VYR_ENUM_CASE(eGraphicCaps_VertexBufferObject, 1),
        VYR_ENUM_CASE(eGraphicCaps_TwoSideStencil, 2),
        VYR_ENUM_CASE(eGraphicCaps_MaxTextureImageUnits, 3),
        VYR_ENUM_CASE(eGraphicCaps_MaxTextureCoordUnits, 4),
        VYR_ENUM_CASE(eGraphicCaps_MaxUserClipPlanes, 5),
        VYR_ENUM_CASE(eGraphicCaps_AnisotropicFiltering, 6),
        VYR_ENUM_CASE(eGraphicCaps_MaxAnisotropicFiltering, 7),
        VYR_ENUM_CASE(eGraphicCaps_Multisampling, 8),
        VYR_ENUM_CASE(eGraphicCaps_TextureCompression, 9),
        VYR_ENUM_CASE(eGraphicCaps_TextureCompression_S3TC, 10),
        VYR_ENUM_CASE(eGraphicCaps_AutoGenerateMipMaps, 11),
        VYR_ENUM_CASE(eGraphicCaps_RenderToTexture, 12),
        VYR_ENUM_CASE(eGraphicCaps_MaxDrawBuffers, 13),
        VYR_ENUM_CASE(eGraphicCaps_PackedDepthStencil, 14),
        VYR_ENUM_CASE(eGraphicCaps_TextureFloat, 15),
        VYR_ENUM_CASE(eGraphicCaps_Capability16, 16),
        VYR_ENUM_CASE(eGraphicCaps_ShaderModel_2, 17),
        VYR_ENUM_CASE(eGraphicCaps_ShaderModel_3, 18),
        VYR_ENUM_CASE(eGraphicCaps_ShaderModel_4, 19),
        VYR_ENUM_CASE(eGraphicCaps_OGL_ATIFragmentShader, 20),
        VYR_ENUM_CASE(eGraphicCaps_MaxColorRenderTargets, 21),
        VYR_ENUM_CASE(eGraphicCaps_LastEnum, 22),
    };
    // eGraphicCaps_LastEnum is 22, one past the last capability at 21. A capability inserted
    // before it moves it up, and its row has to follow.
    ExpectEnumNumbers(vCases, sizeof(vCases) / sizeof(vCases[0]));
}
