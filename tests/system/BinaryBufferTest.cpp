/*
 * Checks a growable byte buffer that encodes numbers, strings, vectors and matrices at fixed
 * widths and decodes them again from a movable position. Writes and reads share that one position,
 * so a test that reads back what it has just written must first rewind, while loading a file or an
 * encoded text starts at zero. WriteRecord and ExpectRecord form a pair and must list the same
 * values in the same order, because the bytes carry no type tags. The failure tests hold the
 * buffer to one rule: a read that does not fit consumes nothing and raises an error flag that the
 * caller can test once at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "LogCapture.h"
#include "TestSupport.h"
#include "math/Quaternion.h"
#include "system/BinaryBuffer.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::W;

namespace
{
    // Copies everything stored, wherever the position stands, so a test can compare contents in
    // the middle of a sequence without disturbing it.
    std::vector<unsigned char> Bytes(const cBinaryBuffer& aBuffer)
    {
        const unsigned char* pData = aBuffer.GetDataPointer();
        return std::vector<unsigned char>(pData, pData + aBuffer.GetSize());
    }

    typedef vyrtest::LogCapture LogToTempFile;

    // One record of every kind of value, written and then read back in the same order.
    void WriteRecord(cBinaryBuffer& aBuffer)
    {
        aBuffer.AddInt32(-123456);
        aBuffer.AddFloat32(0.25f);
        aBuffer.AddString("mesh.dae");
        aBuffer.AddString("");
        aBuffer.AddChar('x');
        aBuffer.AddUnsignedChar(250);
        aBuffer.AddBool(true);
        aBuffer.AddShort16(-300);
        aBuffer.AddUnsignedShort16(65000);
        aBuffer.AddVector2l(cVector2l(-1, 2));
        aBuffer.AddVector3l(cVector3l(3, -4, 5));
        aBuffer.AddVector2f(cVector2f(0.5f, -1.5f));
        aBuffer.AddVector3f(cVector3f(1, 2, 3));
        aBuffer.AddQuaternion(cQuaternion(1, 0.1f, 0.2f, 0.3f));
        aBuffer.AddColor(cColor(0.1f, 0.2f, 0.3f, 0.4f));
        cMatrixf mtx = cMatrixf::Identity;
        mtx.m[0][3] = 7;
        mtx.m[2][1] = -2;
        aBuffer.AddMatrixf(mtx);
        const int32_t vInts[3] = {1, -2, 3};
        const int16_t vShorts[2] = {-5, 6};
        const float vFloats[2] = {1.5f, -0.0f};
        aBuffer.AddInt32Array(vInts, 3);
        aBuffer.AddShort16Array(vShorts, 2);
        aBuffer.AddFloat32Array(vFloats, 2);
        aBuffer.AddData("raw", 3);
    }

    // Expects the position at the start of a record made by WriteRecord. A value added there needs
    // its read here at the same place, and also in the truncation test, which spells out the same
    // sequence.
    void ExpectRecord(cBinaryBuffer& aBuffer)
    {
        EXPECT_EQ(aBuffer.GetInt32(), -123456);
        EXPECT_EQ(aBuffer.GetFloat32(), 0.25f);
        tString sText = "old";
        // The text starts as "old" and is then reused, so the second read must really clear it: an
        // empty string that left its target alone would still show "mesh.dae".
        EXPECT_TRUE(aBuffer.GetString(&sText));
        EXPECT_EQ(sText, "mesh.dae");
        EXPECT_TRUE(aBuffer.GetString(&sText));
        EXPECT_EQ(sText, "");
        EXPECT_EQ(aBuffer.GetChar(), 'x');
        EXPECT_EQ(aBuffer.GetUnsignedChar(), 250);
        EXPECT_TRUE(aBuffer.GetBool());
        EXPECT_EQ(aBuffer.GetShort16(), -300);
        EXPECT_EQ(aBuffer.GetUnsignedShort16(), 65000);
        cVector2l v2l;
        cVector3l v3l;
        cVector2f v2f;
        cVector3f v3f;
        EXPECT_TRUE(aBuffer.GetVector2l(&v2l));
        EXPECT_TRUE(aBuffer.GetVector3l(&v3l));
        EXPECT_TRUE(aBuffer.GetVector2f(&v2f));
        EXPECT_TRUE(aBuffer.GetVector3f(&v3f));
        EXPECT_EQ(v2l, cVector2l(-1, 2));
        EXPECT_EQ(v3l, cVector3l(3, -4, 5));
        EXPECT_EQ(v2f, cVector2f(0.5f, -1.5f));
        EXPECT_EQ(v3f, cVector3f(1, 2, 3));
        cQuaternion q(0, 0, 0, 0);
        EXPECT_TRUE(aBuffer.GetQuaternion(&q));
        EXPECT_EQ(q.w, 1.0f);
        EXPECT_EQ(q.v, cVector3f(0.1f, 0.2f, 0.3f));
        cColor col;
        EXPECT_TRUE(aBuffer.GetColor(&col));
        EXPECT_EQ(col, cColor(0.1f, 0.2f, 0.3f, 0.4f));
        cMatrixf mtx;
        EXPECT_TRUE(aBuffer.GetMatrixf(&mtx));
        // The two changed cells sit off the diagonal at unsymmetric places, so a transposed read
        // would be caught. The untouched 1 at [3][3] shows that the last float arrived too.
        EXPECT_EQ(mtx.m[0][3], 7.0f);
        EXPECT_EQ(mtx.m[2][1], -2.0f);
        EXPECT_EQ(mtx.m[3][3], 1.0f);
        int32_t vInts[3];
        int16_t vShorts[2];
        float vFloats[2];
        EXPECT_TRUE(aBuffer.GetInt32Array(vInts, 3));
        EXPECT_TRUE(aBuffer.GetShort16Array(vShorts, 2));
        EXPECT_TRUE(aBuffer.GetFloat32Array(vFloats, 2));
        EXPECT_EQ(vInts[1], -2);
        EXPECT_EQ(vShorts[0], -5);
        EXPECT_EQ(vFloats[0], 1.5f);
        // Negative zero compares equal to zero, so only the sign bit can show that the float's
        // bits were kept.
        EXPECT_TRUE(std::signbit(vFloats[1]));
        char vRaw[3];
        EXPECT_TRUE(aBuffer.GetData(vRaw, 3));
        EXPECT_EQ(std::string(vRaw, 3), "raw");
        // Ending exactly at the size proves that the reads took as many bytes as the writes
        // produced.
        EXPECT_EQ(aBuffer.GetPos(), aBuffer.GetSize());
        EXPECT_FALSE(aBuffer.HasReadError());
    }
} // namespace

//----------------------------------------------------------------------
// Encoding

TEST(BinaryBuffer, KnownSequenceGivesExactBytes)
{
    // The float 1.0 has the bits 0x3F800000, stored lowest byte first as 00 00 80 3F. The string
    // is its characters and a closing zero, with no length in front.
    cBinaryBuffer buffer;
    buffer.AddInt32(1);
    buffer.AddFloat32(1.0f);
    buffer.AddString("ab");
    EXPECT_EQ(Bytes(buffer), (std::vector<unsigned char>{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80,
                                                         0x3F, 0x61, 0x62, 0x00}));
}

// Pins the stored format byte by byte. A round trip alone would not notice a change made to both
// writer and reader, yet such a change would make files saved earlier unreadable.
TEST(BinaryBuffer, EveryValueHasAFixedLittleEndianLayout)
{
    cBinaryBuffer buffer;
    buffer.AddShort16(-2);
    buffer.AddUnsignedShort16(0x1234);
    buffer.AddBool(true);
    buffer.AddBool(false);
    buffer.AddInt32(-2);
    buffer.AddVector2l(cVector2l(0x01020304, -1));
    // The constructor takes w first, but the stored order is x, y, z, w, so the 4 comes out last.
    buffer.AddQuaternion(cQuaternion(4, 1, 2, 3));
    buffer.AddColor(cColor(0.5f, 0, 0, 2));
    EXPECT_EQ(Bytes(buffer),
              (std::vector<unsigned char>{
                  0xFE, 0xFF,                                     // short -2
                  0x34, 0x12,                                     // unsigned short 0x1234
                  0x01, 0x00,                                     // true, false
                  0xFE, 0xFF, 0xFF, 0xFF,                         // int -2
                  0x04, 0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, // int vector
                  0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, // quaternion x 1, y 2,
                  0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0x40, // z 3, then w 4
                  0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x00, // colour r 0.5, g 0,
                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, // b 0, a 2
              }));

    // Shows that matrices are stored row by row. Cell [0][1] is the second float, bytes 4 to 7,
    // and the top byte of 1.0, 0x3F, lands at index 7. Stored by columns, it would land at index
    // 19 instead.
    cBinaryBuffer matrix;
    cMatrixf mtx = cMatrixf::Zero;
    mtx.m[0][1] = 1; // the second float written
    matrix.AddMatrixf(mtx);
    ASSERT_EQ(matrix.GetSize(), 64u);
    EXPECT_EQ(Bytes(matrix)[7], 0x3F);
    EXPECT_EQ(Bytes(matrix)[3], 0x00);

    // Any non-zero byte reads back as true.
    cBinaryBuffer loaded;
    // The byte goes in as a plain number because AddBool is seen to write just 0 or 1.
    loaded.AddUnsignedChar(7);
    loaded.SetPos(0);
    EXPECT_TRUE(loaded.GetBool());
}

TEST(BinaryBuffer, RecordSurvivesSaveAndLoad)
{
    vyrtest::TempDir dir;
    const tWString sFile = W(dir.File("cache.bin"));

    cBinaryBuffer writer(sFile);
    WriteRecord(writer);
    ASSERT_TRUE(writer.Save());
    // The file holds the buffer's bytes and nothing else, with no header or padding.
    EXPECT_EQ(vyrtest::ReadFile(dir.File("cache.bin")).size(), writer.GetSize());

    cBinaryBuffer reader(sFile);
    ASSERT_TRUE(reader.Load());
    EXPECT_EQ(reader.GetSize(), writer.GetSize());
    EXPECT_EQ(reader.GetPos(), 0u);
    ExpectRecord(reader);
}

//----------------------------------------------------------------------
// Storage

TEST(BinaryBuffer, CapacityGrowsToTheWriteSizePlusTwiceTheData)
{
    // Growth happens when a write does not fit, and the new capacity is the size of that write
    // plus twice the bytes already held. The first 100 bytes fill the initial block exactly and
    // must not trigger it.
    cBinaryBuffer buffer;
    EXPECT_EQ(buffer.GetCapacity(), 100u);
    for (int i = 0; i < 100; ++i)
        buffer.AddChar(static_cast<char>(i));
    EXPECT_EQ(buffer.GetCapacity(), 100u);
    buffer.AddChar(100);
    // One byte written on top of 100 gives 1 + 2 * 100 = 201.
    EXPECT_EQ(buffer.GetCapacity(), 201u);
    buffer.AddData(std::string(150, 'z').data(), 150);
    // 101 bytes are held and 150 more arrive. The 251 needed exceed 201, so the capacity becomes
    // 150 + 202 = 352.
    EXPECT_EQ(buffer.GetCapacity(), 150u + 2 * 101u);
    EXPECT_EQ(buffer.GetSize(), 251u);
    // The first 101 bytes must have survived both moves to a larger block.
    for (int i = 0; i <= 100; ++i)
        ASSERT_EQ(buffer.GetDataPointer()[i], i);

    // The capacity is already 352, so there is nothing to enlarge and the call returns false. A
    // real enlargement returns true and leaves the size alone.
    EXPECT_FALSE(buffer.Reserve(352));
    EXPECT_TRUE(buffer.Reserve(1000));
    EXPECT_EQ(buffer.GetCapacity(), 1000u);
    EXPECT_EQ(buffer.GetSize(), 251u);

    // Clearing also gives up the reserved space and returns to the initial 100 bytes.
    buffer.Clear();
    EXPECT_EQ(buffer.GetCapacity(), 100u);
    EXPECT_EQ(buffer.GetSize(), 0u);
    EXPECT_EQ(buffer.GetPos(), 0u);
}

TEST(BinaryBuffer, PositionStaysInsideTheData)
{
    cBinaryBuffer buffer;
    for (int i = 0; i < 10; ++i)
        buffer.AddUnsignedChar(static_cast<unsigned char>(i));

    // Ten bytes have the valid positions 0 to 9. Writing leaves the position at 10, one past the
    // last byte, but SetPos does not accept that value. A refused move changes nothing.
    EXPECT_FALSE(buffer.SetPos(10));
    EXPECT_EQ(buffer.GetPos(), 10u);
    EXPECT_TRUE(buffer.SetPos(9));
    EXPECT_EQ(buffer.GetUnsignedChar(), 9);

    ASSERT_TRUE(buffer.SetPos(2));
    EXPECT_FALSE(buffer.AddPos(8)); // would land on the end
    EXPECT_TRUE(buffer.AddPos(7));
    EXPECT_EQ(buffer.GetPos(), 9u);
    // Added without an overflow check, 9 plus the largest size_t wraps round to 8, which would
    // look like a valid position.
    EXPECT_FALSE(buffer.AddPos(std::numeric_limits<size_t>::max()));
    EXPECT_EQ(buffer.GetPos(), 9u);
}

// The offset must be below size - 4. With ten bytes, 5 is the last one accepted, and a refused
// patch leaves every byte as it was.
TEST(BinaryBuffer, SetInt32PatchesOnlyBeforeTheLastFourBytes)
{
    LogToTempFile log;
    cBinaryBuffer buffer;
    for (int i = 0; i < 10; ++i)
        buffer.AddUnsignedChar(0xAA);

    EXPECT_FALSE(buffer.SetInt32(0x01020304, 6)); // size - 4
    // Adding 4 to this offset wraps round to 2, so a bounds check done by plain addition would let
    // it through.
    EXPECT_FALSE(buffer.SetInt32(1, std::numeric_limits<size_t>::max() - 1));
    EXPECT_EQ(Bytes(buffer), std::vector<unsigned char>(10, 0xAA));

    EXPECT_TRUE(buffer.SetInt32(0x01020304, 5)); // size - 5
    EXPECT_EQ(Bytes(buffer), (std::vector<unsigned char>{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0x04, 0x03,
                                                         0x02, 0x01, 0xAA}));
    // Patching does not move the position, so appending can carry on where it stopped.
    EXPECT_EQ(buffer.GetPos(), 10u);
    EXPECT_EQ(buffer.GetSize(), 10u);
}

// A write replaces bytes at the position and extends the size only by the part that passes the old
// end. It neither inserts nor cuts off what follows.
TEST(BinaryBuffer, WritingBeforeTheEndOverwritesInPlace)
{
    cBinaryBuffer buffer;
    buffer.AddInt32(1);
    buffer.AddInt32(2);
    ASSERT_TRUE(buffer.SetPos(4));
    buffer.AddShort16(-1);
    EXPECT_EQ(buffer.GetSize(), 8u);
    EXPECT_EQ(buffer.GetPos(), 6u);
    // Starting at 6 it covers bytes 6 to 9: two replace the rest of the old integer and two are
    // new, so the size goes from 8 to 10.
    buffer.AddInt32(0x7F7F7F7F); // runs two bytes past the old end
    EXPECT_EQ(buffer.GetSize(), 10u);
    EXPECT_LE(buffer.GetSize(), buffer.GetCapacity());
    EXPECT_EQ(Bytes(buffer), (std::vector<unsigned char>{0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x7F,
                                                         0x7F, 0x7F, 0x7F}));
}

//----------------------------------------------------------------------
// Bounded reads

TEST(BinaryBuffer, GetDataOfTheRemainingBytesSucceedsOneMoreFails)
{
    cBinaryBuffer buffer;
    buffer.AddData("abcdef", 6);
    ASSERT_TRUE(buffer.SetPos(2));

    char vDest[8] = {};
    // Four bytes remain after position 2. Asking for five must not deliver those four as a partial
    // result.
    EXPECT_FALSE(buffer.GetData(vDest, 5));
    EXPECT_EQ(buffer.GetPos(), 2u);
    EXPECT_EQ(vDest[0], 0);
    EXPECT_TRUE(buffer.HasReadError());

    // An earlier failure does not block later reads that fit.
    EXPECT_TRUE(buffer.GetCharArray(vDest, 4));
    EXPECT_EQ(std::string(vDest, 4), "cdef");
    EXPECT_EQ(buffer.GetPos(), buffer.GetSize());
}

// Each reader gets a fresh three-byte buffer and must report failure, leave its target untouched,
// keep the position at 0 and raise the error flag.
TEST(BinaryBuffer, ReadsPastTheEndReadNothingAndReportIt)
{
    // Three bytes: too few for any value of four bytes or more.
    struct cCase
    {
        const char* mpName;
        std::function<bool(cBinaryBuffer&)> mRead; // true when the reader reported failure
    };
    // Targets are filled with 9, or the identity matrix, beforehand, so a reader that wrote part
    // of a value before failing would be noticed. Plain numbers have no target and return zero
    // instead.
    const cCase vCases[] = {
        {"int", [](cBinaryBuffer& b) { return b.GetInt32() == 0; }},
        {"float", [](cBinaryBuffer& b) { return b.GetFloat32() == 0.0f; }},
        {"vector2l",
         [](cBinaryBuffer& b)
         {
             cVector2l v(9);
             return !b.GetVector2l(&v) && v == cVector2l(9);
         }},
        {"vector3f",
         [](cBinaryBuffer& b)
         {
             cVector3f v(9);
             return !b.GetVector3f(&v) && v == cVector3f(9);
         }},
        {"quaternion",
         [](cBinaryBuffer& b)
         {
             cQuaternion q(9, 9, 9, 9);
             return !b.GetQuaternion(&q) && q.w == 9;
         }},
        {"colour",
         [](cBinaryBuffer& b)
         {
             cColor c(9);
             return !b.GetColor(&c) && c == cColor(9);
         }},
        {"matrix",
         [](cBinaryBuffer& b)
         {
             cMatrixf m = cMatrixf::Identity;
             return !b.GetMatrixf(&m) && m == cMatrixf::Identity;
         }},
        {"int array",
         [](cBinaryBuffer& b)
         {
             int32_t v[2] = {9, 9};
             return !b.GetInt32Array(v, 2) && v[0] == 9;
         }},
        {"short array",
         [](cBinaryBuffer& b)
         {
             // The first short would fit in the three bytes, but both need four. The array must be
             // read whole or not at all.
             int16_t v[2] = {9, 9};
             return !b.GetShort16Array(v, 2) && v[0] == 9;
         }},
        {"huge float array",
         [](cBinaryBuffer& b)
         {
             // The byte count of this many floats does not fit in size_t, so the check has to
             // withstand overflow in the multiplication. There is room for just one float behind
             // the pointer.
             float f = 9;
             return !b.GetFloat32Array(&f, std::numeric_limits<size_t>::max() / 2) && f == 9;
         }},
        {"huge data",
         [](cBinaryBuffer& b)
         {
             char c = 9;
             return !b.GetData(&c, std::numeric_limits<size_t>::max()) && c == 9;
         }},
    };

    LogToTempFile log;
    for (const cCase& test : vCases)
    {
        cBinaryBuffer buffer;
        buffer.AddData("\x01\x02\x03", 3);
        ASSERT_TRUE(buffer.SetPos(0));
        EXPECT_TRUE(test.mRead(buffer)) << test.mpName;
        EXPECT_EQ(buffer.GetPos(), 0u) << test.mpName;
        EXPECT_TRUE(buffer.HasReadError()) << test.mpName;
    }

    // Short and byte reads fail the same way at the very end.
    cBinaryBuffer buffer;
    buffer.AddUnsignedChar(5);
    ASSERT_TRUE(buffer.SetPos(0));
    // The two-byte reads fail without using up the single byte, so the next one-byte read still
    // gets the 5.
    EXPECT_EQ(buffer.GetShort16(), 0);
    EXPECT_EQ(buffer.GetUnsignedShort16(), 0);
    EXPECT_EQ(buffer.GetUnsignedChar(), 5);
    EXPECT_EQ(buffer.GetChar(), 0);
    EXPECT_FALSE(buffer.GetBool());
    EXPECT_EQ(buffer.GetPos(), 1u);
    EXPECT_NE(log.Text().find("WARNING: "), std::string::npos);
}

// The search for the closing zero must stop at the end of the data. Unlike the vector readers, a
// failed string read empties its target, so the earlier "ok" does not linger. The position stays
// at 3, just after the first string's terminator.
TEST(BinaryBuffer, StringWithoutTerminatorFails)
{
    cBinaryBuffer buffer;
    buffer.AddString("ok");
    buffer.AddCharArray("open", 4);
    ASSERT_TRUE(buffer.SetPos(0));

    LogToTempFile log;
    tString sText;
    EXPECT_TRUE(buffer.GetString(&sText));
    EXPECT_EQ(sText, "ok");
    EXPECT_FALSE(buffer.GetString(&sText));
    EXPECT_EQ(sText, "");
    EXPECT_EQ(buffer.GetPos(), 3u);
    EXPECT_TRUE(buffer.HasReadError());
}

TEST(BinaryBuffer, TruncatedCacheFileReadsAsACacheMiss)
{
    vyrtest::TempDir dir;
    const std::string sFile = dir.File("map.cache");
    cBinaryBuffer writer(W(sFile));
    WriteRecord(writer);
    ASSERT_TRUE(writer.Save());
    const std::string sBytes = vyrtest::ReadFile(sFile);

    LogToTempFile log;
    // Cut at every length: reading the whole record never crashes and always flags it.
    for (size_t lCut = 0; lCut < sBytes.size(); ++lCut)
    {
        ASSERT_TRUE(vyrtest::WriteFile(sFile, sBytes.substr(0, lCut)));
        cBinaryBuffer reader(W(sFile));
        // A short file, even one of zero bytes, still loads. The damage shows only once values are
        // read.
        ASSERT_TRUE(reader.Load());
        ASSERT_EQ(reader.GetSize(), lCut);

        reader.GetInt32();
        reader.GetFloat32();
        tString sText;
        reader.GetString(&sText);
        reader.GetString(&sText);
        reader.GetChar();
        reader.GetUnsignedChar();
        reader.GetBool();
        reader.GetShort16();
        reader.GetUnsignedShort16();
        cVector2l v2l;
        cVector3l v3l;
        cVector2f v2f;
        cVector3f v3f;
        cQuaternion q;
        cColor col;
        cMatrixf mtx;
        reader.GetVector2l(&v2l);
        reader.GetVector3l(&v3l);
        reader.GetVector2f(&v2f);
        reader.GetVector3f(&v3f);
        reader.GetQuaternion(&q);
        reader.GetColor(&col);
        reader.GetMatrixf(&mtx);
        int32_t vInts[3];
        int16_t vShorts[2];
        float vFloats[2];
        char vRaw[3];
        reader.GetInt32Array(vInts, 3);
        reader.GetShort16Array(vShorts, 2);
        reader.GetFloat32Array(vFloats, 2);
        reader.GetData(vRaw, 3);
        // The flag must stay set although later, smaller reads succeed. Cut at 10, the file ends
        // after "me" of the first string: both string reads fail, then the two one-byte reads take
        // those letters.
        EXPECT_TRUE(reader.HasReadError()) << "cut at " << lCut;
        EXPECT_LE(reader.GetPos(), reader.GetSize());
    }
}

//----------------------------------------------------------------------
// Files

TEST(BinaryBuffer, FileFailuresLogAndKeepTheData)
{
    LogToTempFile log;

    cBinaryBuffer unbound;
    EXPECT_FALSE(unbound.Save());
    EXPECT_FALSE(unbound.Load());

    vyrtest::TempDir dir;
    const std::string sMissing = dir.File("missing.bin");
    cBinaryBuffer buffer(W(sMissing));
    buffer.AddInt32(42);
    EXPECT_FALSE(buffer.Load());
    // A failed load must leave the integer added before it in place, so the old contents may be
    // dropped only once the file has been read.
    EXPECT_EQ(buffer.GetSize(), 4u);
    // A folder opens for reading here but is no file of bytes.
    EXPECT_FALSE(buffer.Load(W(dir.Path())));
    EXPECT_EQ(buffer.GetSize(), 4u);
    EXPECT_FALSE(buffer.Save(L"/nonexistent/folder/x.bin"));

    const std::string sLog = log.Text();
    EXPECT_NE(sLog.find("ERROR: Could not save binary file. File not set!\n"), std::string::npos)
        << sLog;
    EXPECT_NE(sLog.find("ERROR: Could not load binary file. File not set!\n"), std::string::npos);
    EXPECT_NE(sLog.find("ERROR: Could not open binary file '" + sMissing + "'\n"),
              std::string::npos);
    EXPECT_NE(sLog.find("ERROR: Could not open binary file '/nonexistent/folder/x.bin'\n"),
              std::string::npos);
    EXPECT_NE(sLog.find("ERROR: Could not read from binary file '" + dir.Path() + "'\n"),
              std::string::npos);
}

// Saving must shorten an existing file, otherwise 996 old bytes would follow the four new ones.
TEST(BinaryBuffer, SaveReplacesAnOlderLongerFile)
{
    vyrtest::TempDir dir;
    const std::string sFile = dir.File("c.bin");
    ASSERT_TRUE(vyrtest::WriteFile(sFile, std::string(1000, 'x')));

    cBinaryBuffer buffer(W(sFile));
    buffer.AddInt32(7);
    ASSERT_TRUE(buffer.Save());
    // The explicit length of 4 is needed because the expected text contains zero bytes, at which a
    // plain literal would end.
    EXPECT_EQ(vyrtest::ReadFile(sFile), std::string("\x07\0\0\0", 4));

    // An empty buffer is valid to save and load. It leaves a file of no bytes, and reading from it
    // gives zero.
    cBinaryBuffer empty(W(sFile));
    ASSERT_TRUE(empty.Save());
    ASSERT_TRUE(empty.Load());
    EXPECT_EQ(empty.GetSize(), 0u);
    EXPECT_EQ(empty.GetInt32(), 0);
}

//----------------------------------------------------------------------

TEST(BinaryBuffer, CharEncodeRoundTrip)
{
    cBinaryBuffer source;
    source.AddInt32(-1);
    source.AddFloat32(3.5f);
    tString sText;
    source.SaveToCharEncode(sText);
    // Eight bytes become 12 characters, three for every two bytes.
    EXPECT_EQ(sText.size(), 12u);

    cBinaryBuffer copy;
    // The caller supplies the decoded byte count, here 8.
    ASSERT_TRUE(copy.LoadFromCharEncode(sText, 8));
    EXPECT_EQ(copy.GetInt32(), -1);
    EXPECT_EQ(copy.GetFloat32(), 3.5f);

    LogToTempFile log;
    // Twelve bytes would need 18 characters and the text has 12. Six bytes would need only 9, but
    // that count is refused for its size. Both refusals keep the 8 bytes decoded before.
    EXPECT_FALSE(copy.LoadFromCharEncode(sText, 12)); // text too short
    EXPECT_FALSE(copy.LoadFromCharEncode(sText, 6));  // not whole groups
    EXPECT_EQ(copy.GetSize(), 8u);
}
