/*
 * Keeps bytes in one growable block and reads or writes typed values at a single position shared
 * by both directions. Numbers are stored little-endian whatever the host, so a saved file reads
 * the same everywhere. Writers reserve room with BeginWrite, fill it and make it count with
 * EndWrite; readers ask CanRead first and leave the position alone when too few bytes remain.
 * After writing, the position stands behind the new data, so it has to be moved back before that
 * data can be read. Load and LoadFromCharEncode build a new block and swap it in only on success,
 * so a failure keeps the old contents.
 */
#include "system/BinaryBuffer.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "math/Quaternion.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/SafeFileWriter.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Size of the block made by Clear, which lets small buffers fill without a reallocation.
        const uint32_t kStartCapacity = 100;
        // The file layout is little-endian: on such a host an array is its bytes.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        constexpr bool kLittleEndianHost = true;
#else
        // Also chosen where the compiler does not define the byte order macros. That costs speed
        // only, as the value by value path gives the same result on any host.
        constexpr bool kLittleEndianHost = false;
#endif
        // Size, position and capacity are 32-bit members, so a larger size_t would be cut when
        // stored. Limits are checked against this before each narrowing cast.
        const size_t kMaxBufferSize = std::numeric_limits<uint32_t>::max();

        // Low byte first: 0x1234 becomes 34 12.
        void PutU16(unsigned char* apDest, uint16_t alX)
        {
            apDest[0] = static_cast<unsigned char>(alX & 0xFF);
            apDest[1] = static_cast<unsigned char>(alX >> 8);
        }

        // Shifting works on the value and not on its memory, so the result does not depend on the
        // host: 0x12345678 becomes 78 56 34 12.
        void PutU32(unsigned char* apDest, uint32_t alX)
        {
            apDest[0] = static_cast<unsigned char>(alX & 0xFF);
            apDest[1] = static_cast<unsigned char>((alX >> 8) & 0xFF);
            apDest[2] = static_cast<unsigned char>((alX >> 16) & 0xFF);
            apDest[3] = static_cast<unsigned char>(alX >> 24);
        }

        uint16_t GetU16(const unsigned char* apSrc)
        {
            return static_cast<uint16_t>(apSrc[0] | (apSrc[1] << 8));
        }

        uint32_t GetU32(const unsigned char* apSrc)
        {
            // Each byte is widened to unsigned before the shift; as a plain int, a top byte of
            // 0x80 or more would be shifted into the sign bit.
            return static_cast<uint32_t>(apSrc[0]) | (static_cast<uint32_t>(apSrc[1]) << 8) |
                   (static_cast<uint32_t>(apSrc[2]) << 16) |
                   (static_cast<uint32_t>(apSrc[3]) << 24);
        }

        uint32_t FloatBits(float afX)
        {
            uint32_t lBits;
            // Copying the bytes is the defined way to see a float as an integer; a pointer cast
            // would break the aliasing rules. 1.0f gives 0x3F800000 and is stored as 00 00 80 3F.
            memcpy(&lBits, &afX, sizeof(lBits));
            return lBits;
        }

        float BitsFloat(uint32_t alBits)
        {
            float fX;
            memcpy(&fX, &alBits, sizeof(fX));
            return fX;
        }

        // Bytes of alCount values of a fixed size; a count too large for any buffer gives the
        // largest size_t, which every bounds check then refuses.
        size_t ArrayBytes(size_t alCount, size_t alElemSize)
        {
            // Dividing first keeps the multiplication from wrapping to a small number that would
            // pass the checks. With 4-byte values the largest accepted count is 1073741823.
            if (alCount > kMaxBufferSize / alElemSize)
                return std::numeric_limits<size_t>::max();
            return alCount * alElemSize;
        }
    } // namespace

    cBinaryBuffer::cBinaryBuffer() : cBinaryBuffer(tWString()) {}

    cBinaryBuffer::cBinaryBuffer(const tWString& asFile)
        : msFile(asFile), mpData(nullptr), mlDataPos(0), mlDataSize(0), mlDataCapacity(0),
          mbReadError(false)
    {
        // Clear frees the old block first, which is why mpData has to be null by now.
        Clear();
    }

    cBinaryBuffer::~cBinaryBuffer()
    {
        free(mpData);
    }

    void cBinaryBuffer::Clear()
    {
        free(mpData);
        mpData = static_cast<unsigned char*>(malloc(kStartCapacity));
        // If the allocation fails the buffer is still usable: capacity 0 makes the next write call
        // realloc on a null pointer, which acts as malloc.
        mlDataCapacity = mpData ? kStartCapacity : 0;
        mlDataPos = 0;
        mlDataSize = 0;
        mbReadError = false;
    }

    bool cBinaryBuffer::Reserve(size_t alSize)
    {
        // False means that nothing was reallocated, which includes the case where the capacity
        // already suffices. The data size and position are never changed here.
        if (alSize <= mlDataCapacity || alSize > kMaxBufferSize)
            return false;
        unsigned char* pNew = static_cast<unsigned char*>(realloc(mpData, alSize));
        if (pNew == nullptr)
            return false;
        mpData = pNew;
        mlDataCapacity = static_cast<uint32_t>(alSize);
        return true;
    }

    // Takes ownership of apData, which must come from malloc or calloc because it is later passed
    // to realloc and free. The position and the read error start afresh, as they belonged to the
    // old contents.
    void cBinaryBuffer::ReplaceData(unsigned char* apData, uint32_t alSize, uint32_t alCapacity)
    {
        free(mpData);
        mpData = apData;
        mlDataSize = alSize;
        mlDataCapacity = alCapacity;
        mlDataPos = 0;
        mbReadError = false;
    }

    //------------------------------------------------------------------
    // Files

    bool cBinaryBuffer::Save()
    {
        if (msFile.empty())
        {
            Error("Could not save binary file. File not set!\n");
            return false;
        }
        // The stored path is used only by the versions without a parameter; saving or loading with
        // an explicit path does not change it.
        return Save(msFile);
    }

    bool cBinaryBuffer::Save(const tWString& asFile)
    {
        tString sPath = cString::To8Char(asFile);
        cSafeFileWriter writer(asFile);
        FILE* pFile = writer.Open();
        if (pFile == nullptr)
        {
            Error("Could not open binary file '%s'\n", sPath.c_str());
            return false;
        }

        // The whole contents are written, wherever the position stands. An empty buffer skips
        // fwrite, since mpData may be null then, and gives an empty file.
        bool bWritten = mlDataSize == 0 || fwrite(mpData, 1, mlDataSize, pFile) == mlDataSize;
        if (bWritten == false)
        {
            writer.Abort();
            Error("Could not write to binary file '%s'\n", sPath.c_str());
            return false;
        }
        // The save counts as done only when Commit succeeds, even though all bytes were accepted
        // by fwrite.
        if (writer.Commit() == false)
        {
            Error("Could not write to binary file '%s'\n", sPath.c_str());
            return false;
        }
        return true;
    }

    bool cBinaryBuffer::Load()
    {
        if (msFile.empty())
        {
            Error("Could not load binary file. File not set!\n");
            return false;
        }
        return Load(msFile);
    }

    bool cBinaryBuffer::Load(const tWString& asFile)
    {
        tString sPath = cString::To8Char(asFile);
        FILE* pFile = cPlatform::OpenFile(asFile, L"rb");
        if (pFile == nullptr)
        {
            Error("Could not open binary file '%s'\n", sPath.c_str());
            return false;
        }

        // The size from the open file itself: seeking to its end and back costs the stream
        // two repositionings before the one read. Only a plain file has a size to trust.
        struct stat fileStat
        {
        };
        // fstat asks the descriptor and does not touch the stream, so setvbuf can still be called
        // below; it must come before any other operation on the stream. Pipes and devices fail the
        // regular file test.
        const bool bSized = fstat(fileno(pFile), &fileStat) == 0 && S_ISREG(fileStat.st_mode);
        const long long lLength = bSized ? static_cast<long long>(fileStat.st_size) : -1;
        // The -1 for a file without a usable size shares this error path with files above the
        // limit, and the cast to 32 bits below cannot lose anything.
        if (lLength < 0 || static_cast<unsigned long long>(lLength) > kMaxBufferSize)
        {
            fclose(pFile);
            Error("Could not read from binary file '%s'\n", sPath.c_str());
            return false;
        }

        // At least one byte, so an empty file still gives a valid block.
        const uint32_t lSize = static_cast<uint32_t>(lLength);
        const uint32_t lCapacity = lSize > 0 ? lSize : 1;
        unsigned char* pNew = static_cast<unsigned char*>(malloc(lCapacity));
        // Read straight into the block, past the stream's own buffer.
        setvbuf(pFile, nullptr, _IONBF, 0);
        // A short read counts as failure, for example when the file shrank after its size was
        // taken. The file is closed before the result is tested, so both outcomes close it exactly
        // once.
        bool bRead = pNew != nullptr && (lSize == 0 || fread(pNew, 1, lSize, pFile) == lSize);
        fclose(pFile);
        if (bRead == false)
        {
            free(pNew);
            Error("Could not read from binary file '%s'\n", sPath.c_str());
            return false;
        }

        ReplaceData(pNew, lSize, lCapacity);
        return true;
    }

    //------------------------------------------------------------------
    // Writing

    unsigned char* cBinaryBuffer::BeginWrite(size_t alSize)
    {
        // Subtracting from the limit avoids the sum of position and size, which could wrap for a
        // huge alSize. The position never exceeds the limit, so the difference cannot go below
        // zero.
        if (alSize > kMaxBufferSize - mlDataPos)
        {
            Error("Binary buffer '%s' cannot grow past 4 GiB\n", cString::To8Char(msFile).c_str());
            return nullptr;
        }

        const size_t lEnd = mlDataPos + alSize;
        if (lEnd > mlDataCapacity)
        {
            // Growing by twice the current size keeps reallocations rare when many small values
            // are added. With 100 bytes held and 4 more to write, the new capacity is 204. It
            // always reaches lEnd, because the position is never past the data size.
            size_t lNewCapacity = alSize + 2 * static_cast<size_t>(mlDataSize);
            if (lNewCapacity > kMaxBufferSize)
                lNewCapacity = kMaxBufferSize;
            unsigned char* pNew = static_cast<unsigned char*>(realloc(mpData, lNewCapacity));
            // A failed realloc leaves the old block valid, so its result goes to pNew first and
            // the existing data is kept.
            if (pNew == nullptr)
            {
                Error("Out of memory growing binary buffer '%s' to %zu bytes\n",
                      cString::To8Char(msFile).c_str(), lNewCapacity);
                return nullptr;
            }
            mpData = pNew;
            mlDataCapacity = static_cast<uint32_t>(lNewCapacity);
        }
        return mpData + mlDataPos;
    }

    void cBinaryBuffer::EndWrite(size_t alSize)
    {
        // Writing in the middle overwrites and does not cut the rest: with 20 bytes held, 4 bytes
        // written at position 4 move the position to 8 and the size stays 20. Only passing the end
        // makes the buffer larger.
        mlDataPos += static_cast<uint32_t>(alSize);
        if (mlDataPos > mlDataSize)
            mlDataSize = mlDataPos;
    }

    // apSrc must not point into this buffer, since BeginWrite may move the block and leave the
    // pointer dangling before the copy.
    bool cBinaryBuffer::Write(const void* apSrc, size_t alSize)
    {
        if (alSize == 0)
            return true;
        if (apSrc == nullptr)
            return false;
        unsigned char* pDest = BeginWrite(alSize);
        if (pDest == nullptr)
            return false;
        memcpy(pDest, apSrc, alSize);
        EndWrite(alSize);
        return true;
    }

    void cBinaryBuffer::AddData(const void* apSrc, size_t alSize)
    {
        // The result is dropped here and in the other Add methods, so a failed write shows up only
        // in the log, and a null source not even there.
        Write(apSrc, alSize);
    }

    void cBinaryBuffer::AddCharArray(const char* apSrc, size_t alSize)
    {
        Write(apSrc, alSize);
    }

    void cBinaryBuffer::AddChar(char alX)
    {
        Write(&alX, 1);
    }

    void cBinaryBuffer::AddUnsignedChar(unsigned char alX)
    {
        Write(&alX, 1);
    }

    void cBinaryBuffer::AddBool(bool abX)
    {
        // Stored as exactly 0 or 1, while GetBool accepts any byte other than 0 as true.
        unsigned char lByte = abX ? 1 : 0;
        Write(&lByte, 1);
    }

    void cBinaryBuffer::AddShort16(int16_t alX)
    {
        AddUnsignedShort16(static_cast<uint16_t>(alX));
    }

    void cBinaryBuffer::AddUnsignedShort16(uint16_t alX)
    {
        unsigned char vBytes[2];
        PutU16(vBytes, alX);
        Write(vBytes, 2);
    }

    void cBinaryBuffer::AddInt32(int32_t alX)
    {
        unsigned char vBytes[4];
        PutU32(vBytes, static_cast<uint32_t>(alX));
        Write(vBytes, 4);
    }

    void cBinaryBuffer::AddFloat32(float afX)
    {
        unsigned char vBytes[4];
        PutU32(vBytes, FloatBits(afX));
        Write(vBytes, 4);
    }

    void cBinaryBuffer::AddString(const tString& asStr)
    {
        // The extra byte is the closing zero that GetString searches for. The text itself must
        // hold no zero byte, or reading would end there and take the remainder for the next value.
        Write(asStr.c_str(), asStr.size() + 1);
    }

    // Checks and reserves for the array writers, which then fill *apDest and call EndWrite
    // themselves. False means there is nothing to fill: either the array is empty, which is not
    // logged, or the write was refused.
    bool cBinaryBuffer::BeginArrayWrite(const void* apArray, size_t alCount, size_t alElemSize,
                                        unsigned char** apDest)
    {
        *apDest = nullptr;
        if (alCount == 0)
            return false;
        const size_t lBytes = ArrayBytes(alCount, alElemSize);
        if (apArray == nullptr || lBytes > kMaxBufferSize)
        {
            Error("Cannot add %zu values to binary buffer '%s'\n", alCount,
                  cString::To8Char(msFile).c_str());
            return false;
        }
        *apDest = BeginWrite(lBytes);
        return *apDest != nullptr;
    }

    void cBinaryBuffer::AddInt32Array(const int32_t* apArray, size_t alCount)
    {
        unsigned char* pDest;
        if (BeginArrayWrite(apArray, alCount, 4, &pDest) == false)
            return;
        // The values go straight into the reserved room without a temporary copy. They do not
        // belong to the contents until EndWrite moves the position.
        for (size_t i = 0; i < alCount; ++i)
            PutU32(pDest + i * 4, static_cast<uint32_t>(apArray[i]));
        EndWrite(alCount * 4);
    }

    void cBinaryBuffer::AddShort16Array(const int16_t* apArray, size_t alCount)
    {
        unsigned char* pDest;
        if (BeginArrayWrite(apArray, alCount, 2, &pDest) == false)
            return;
        for (size_t i = 0; i < alCount; ++i)
            PutU16(pDest + i * 2, static_cast<uint16_t>(apArray[i]));
        EndWrite(alCount * 2);
    }

    void cBinaryBuffer::AddFloat32Array(const float* apArray, size_t alCount)
    {
        unsigned char* pDest;
        if (BeginArrayWrite(apArray, alCount, 4, &pDest) == false)
            return;
        for (size_t i = 0; i < alCount; ++i)
            PutU32(pDest + i * 4, FloatBits(apArray[i]));
        EndWrite(alCount * 4);
    }

    void cBinaryBuffer::AddVector2l(const cVector2l& avVec)
    {
        // The members are copied to an array in a fixed order, so the stored layout does not
        // depend on how the vector class arranges them. GetVector2l reads them back in the same
        // order.
        const int32_t vValues[2] = {avVec.x, avVec.y};
        AddInt32Array(vValues, 2);
    }

    void cBinaryBuffer::AddVector3l(const cVector3l& avVec)
    {
        const int32_t vValues[3] = {avVec.x, avVec.y, avVec.z};
        AddInt32Array(vValues, 3);
    }

    void cBinaryBuffer::AddVector2f(const cVector2f& avVec)
    {
        const float vValues[2] = {avVec.x, avVec.y};
        AddFloat32Array(vValues, 2);
    }

    void cBinaryBuffer::AddVector3f(const cVector3f& avVec)
    {
        const float vValues[3] = {avVec.x, avVec.y, avVec.z};
        AddFloat32Array(vValues, 3);
    }

    void cBinaryBuffer::AddQuaternion(const cQuaternion& aQuat)
    {
        // The vector part comes first and w last; GetQuaternion relies on this order.
        const float vValues[4] = {aQuat.v.x, aQuat.v.y, aQuat.v.z, aQuat.w};
        AddFloat32Array(vValues, 4);
    }

    void cBinaryBuffer::AddColor(const cColor& aColor)
    {
        const float vValues[4] = {aColor.r, aColor.g, aColor.b, aColor.a};
        AddFloat32Array(vValues, 4);
    }

    void cBinaryBuffer::AddMatrixf(const cMatrixf& a_mtxMat)
    {
        // All 16 values are written in the order in which the matrix stores them, without
        // transposing.
        AddFloat32Array(a_mtxMat.v, 16);
    }

    // Patches a value already written, such as a count known only afterwards, without moving the
    // position or changing the size.
    bool cBinaryBuffer::SetInt32(int32_t alX, size_t alOffset)
    {
        if (alOffset >= mlDataSize || alOffset + 4 >= mlDataSize)
        {
            Warning("SetInt32 at offset %zu is outside binary buffer '%s' (size %u)\n", alOffset,
                    cString::To8Char(msFile).c_str(), mlDataSize);
            return false;
        }
        PutU32(mpData + alOffset, static_cast<uint32_t>(alX));
        return true;
    }

    //------------------------------------------------------------------
    // Reading

    bool cBinaryBuffer::CanRead(size_t alSize, const char* apWhat)
    {
        // The position never passes the size, so the unsigned difference cannot wrap, and the
        // largest size_t from ArrayBytes is always refused.
        if (alSize <= static_cast<size_t>(mlDataSize - mlDataPos))
            return true;
        // Logged once: a truncated file fails every later read too.
        if (mbReadError == false)
        {
            Warning("Reading %s (%zu bytes) at position %u passes the end of binary buffer "
                    "'%s' (%u bytes)\n",
                    apWhat, alSize, mlDataPos, cString::To8Char(msFile).c_str(), mlDataSize);
        }
        // The flag stays set until the contents are cleared or replaced, but it does not block
        // reading: with 3 bytes left GetInt32 fails, while a following GetShort16 still succeeds.
        mbReadError = true;
        return false;
    }

    // Does no bounds check, so CanRead must have approved the same size before. The same goes for
    // ReadU32 and ReadFloat.
    void cBinaryBuffer::ReadRaw(void* apDest, size_t alSize)
    {
        // An empty read may come with a null destination, which memcpy does not allow even for
        // zero bytes.
        if (alSize == 0)
            return;
        memcpy(apDest, mpData + mlDataPos, alSize);
        mlDataPos += static_cast<uint32_t>(alSize);
    }

    uint32_t cBinaryBuffer::ReadU32()
    {
        uint32_t lX = GetU32(mpData + mlDataPos);
        mlDataPos += 4;
        return lX;
    }

    float cBinaryBuffer::ReadFloat()
    {
        return BitsFloat(ReadU32());
    }

    bool cBinaryBuffer::GetData(void* apDest, size_t alSize)
    {
        if (CanRead(alSize, "data") == false)
            return false;
        ReadRaw(apDest, alSize);
        return true;
    }

    bool cBinaryBuffer::GetCharArray(char* apDest, size_t alSize)
    {
        return GetData(apDest, alSize);
    }

    char cBinaryBuffer::GetChar()
    {
        // The value getters return 0 on failure, which looks just like a stored 0; only
        // mbReadError tells the two apart.
        if (CanRead(1, "a char") == false)
            return 0;
        return static_cast<char>(mpData[mlDataPos++]);
    }

    unsigned char cBinaryBuffer::GetUnsignedChar()
    {
        if (CanRead(1, "an unsigned char") == false)
            return 0;
        return mpData[mlDataPos++];
    }

    bool cBinaryBuffer::GetBool()
    {
        if (CanRead(1, "a bool") == false)
            return false;
        return mpData[mlDataPos++] != 0;
    }

    int16_t cBinaryBuffer::GetShort16()
    {
        // The bits are read unsigned and then reinterpreted: FF FF becomes 65535 and then -1.
        return static_cast<int16_t>(GetUnsignedShort16());
    }

    uint16_t cBinaryBuffer::GetUnsignedShort16()
    {
        if (CanRead(2, "a short") == false)
            return 0;
        uint16_t lX = GetU16(mpData + mlDataPos);
        mlDataPos += 2;
        return lX;
    }

    int32_t cBinaryBuffer::GetInt32()
    {
        if (CanRead(4, "an int") == false)
            return 0;
        return static_cast<int32_t>(ReadU32());
    }

    float cBinaryBuffer::GetFloat32()
    {
        if (CanRead(4, "a float") == false)
            return 0;
        return ReadFloat();
    }

    bool cBinaryBuffer::GetString(tString* apStr)
    {
        const unsigned char* pStart = mpData + mlDataPos;
        // The search is limited to the bytes left, so a string without its closing zero cannot run
        // past the data. At the end of the data no search is made at all.
        const void* pZero =
            mlDataPos < mlDataSize ? memchr(pStart, 0, mlDataSize - mlDataPos) : nullptr;
        if (pZero == nullptr)
        {
            if (apStr)
                apStr->clear();
            // Asks for one byte more than is left, which must fail, so that the missing zero is
            // logged and flagged like any other short read. The position stays where it was.
            CanRead(static_cast<size_t>(mlDataSize - mlDataPos) + 1, "a string");
            return false;
        }
        const size_t lLength = static_cast<const unsigned char*>(pZero) - pStart;
        if (apStr)
            apStr->assign(reinterpret_cast<const char*>(pStart), lLength);
        // Steps over the closing zero as well: "abc" moves the position by 4. This happens with a
        // null apStr too, which makes it a way to skip a string.
        mlDataPos += static_cast<uint32_t>(lLength + 1);
        return true;
    }

    bool cBinaryBuffer::GetInt32Array(int32_t* apArray, size_t alCount)
    {
        // The whole array is checked at once, so it is read completely or not at all, and the loop
        // below needs no further checks.
        if (CanRead(ArrayBytes(alCount, 4), "an int array") == false)
            return false;
        // The stored bytes already have the host's layout here, so one copy replaces the
        // conversion of each value.
        if (kLittleEndianHost)
        {
            ReadRaw(apArray, alCount * 4);
            return true;
        }
        for (size_t i = 0; i < alCount; ++i)
            apArray[i] = static_cast<int32_t>(ReadU32());
        return true;
    }

    bool cBinaryBuffer::GetShort16Array(int16_t* apArray, size_t alCount)
    {
        if (CanRead(ArrayBytes(alCount, 2), "a short array") == false)
            return false;
        if (kLittleEndianHost)
        {
            ReadRaw(apArray, alCount * 2);
            return true;
        }
        for (size_t i = 0; i < alCount; ++i)
        {
            apArray[i] = static_cast<int16_t>(GetU16(mpData + mlDataPos));
            mlDataPos += 2;
        }
        return true;
    }

    bool cBinaryBuffer::GetFloat32Array(float* apArray, size_t alCount)
    {
        if (CanRead(ArrayBytes(alCount, 4), "a float array") == false)
            return false;
        if (kLittleEndianHost)
        {
            ReadRaw(apArray, alCount * 4);
            return true;
        }
        for (size_t i = 0; i < alCount; ++i)
            apArray[i] = ReadFloat();
        return true;
    }

    bool cBinaryBuffer::GetVector2l(cVector2l* apVec)
    {
        int32_t vValues[2];
        // Reading into a local array first means that a failed read leaves the caller's vector
        // unchanged. The other compound getters work the same way.
        if (GetInt32Array(vValues, 2) == false)
            return false;
        apVec->x = vValues[0];
        apVec->y = vValues[1];
        return true;
    }

    bool cBinaryBuffer::GetVector3l(cVector3l* apVec)
    {
        int32_t vValues[3];
        if (GetInt32Array(vValues, 3) == false)
            return false;
        apVec->x = vValues[0];
        apVec->y = vValues[1];
        apVec->z = vValues[2];
        return true;
    }

    bool cBinaryBuffer::GetVector2f(cVector2f* apVec)
    {
        float vValues[2];
        if (GetFloat32Array(vValues, 2) == false)
            return false;
        apVec->x = vValues[0];
        apVec->y = vValues[1];
        return true;
    }

    bool cBinaryBuffer::GetVector3f(cVector3f* apVec)
    {
        float vValues[3];
        if (GetFloat32Array(vValues, 3) == false)
            return false;
        apVec->x = vValues[0];
        apVec->y = vValues[1];
        apVec->z = vValues[2];
        return true;
    }

    bool cBinaryBuffer::GetQuaternion(cQuaternion* apQuat)
    {
        float vValues[4];
        if (GetFloat32Array(vValues, 4) == false)
            return false;
        // Same order as AddQuaternion: x, y, z, then w.
        apQuat->v.x = vValues[0];
        apQuat->v.y = vValues[1];
        apQuat->v.z = vValues[2];
        apQuat->w = vValues[3];
        return true;
    }

    bool cBinaryBuffer::GetColor(cColor* apColor)
    {
        float vValues[4];
        if (GetFloat32Array(vValues, 4) == false)
            return false;
        apColor->FromVec(vValues);
        return true;
    }

    bool cBinaryBuffer::GetMatrixf(cMatrixf* apMat)
    {
        float vValues[16];
        if (GetFloat32Array(vValues, 16) == false)
            return false;
        for (int i = 0; i < 16; ++i)
            apMat->v[i] = vValues[i];
        return true;
    }

    //------------------------------------------------------------------
    // Position

    bool cBinaryBuffer::SetPos(size_t alPos)
    {
        // Valid positions run from 0 to size - 1, so moving to the very end is refused, and in an
        // empty buffer even 0 is.
        if (alPos >= mlDataSize)
            return false;
        mlDataPos = static_cast<uint32_t>(alPos);
        return true;
    }

    bool cBinaryBuffer::AddPos(size_t alSize)
    {
        // Comparing with the bytes left avoids adding alSize to the position, which could wrap.
        // With 10 bytes held and the position at 4, a step of 5 is accepted and one of 6 is
        // refused. Steps go forward only.
        if (alSize >= static_cast<size_t>(mlDataSize - mlDataPos))
            return false;
        mlDataPos += static_cast<uint32_t>(alSize);
        return true;
    }

    //------------------------------------------------------------------
    // Text form

    void cBinaryBuffer::SaveToCharEncode(tString& asOutput)
    {
        // Encodes everything from the first byte on, wherever the position stands. The size is not
        // part of this call, so the caller has to keep it for LoadFromCharEncode.
        cString::EncodeDataToTextString(mpData, mlDataSize, asOutput);
    }

    bool cBinaryBuffer::LoadFromCharEncode(const tString& asInput, size_t alSize)
    {
        // The text form uses six characters for each four bytes, so 8 bytes need at least 12
        // characters; with 11 the division gives 1, below the 2 groups required. Checking this
        // first keeps the decoder from being asked for more than the text holds.
        if (alSize % 4 != 0 || alSize > kMaxBufferSize || asInput.size() / 6 < alSize / 4)
        {
            Error("Encoded binary data of %zu bytes does not fit its text (%zu characters)\n",
                  alSize, asInput.size());
            return false;
        }
        // A size of 0 is accepted and still gets a one-byte block, so the buffer never holds a
        // null pointer after success.
        const uint32_t lCapacity = alSize > 0 ? static_cast<uint32_t>(alSize) : 1;
        // Zeroed memory gives a defined value to any byte the decoder might not set.
        unsigned char* pNew = static_cast<unsigned char*>(calloc(lCapacity, 1));
        if (pNew == nullptr)
            return false;
        cString::DecodeDataFromTextString(asInput, pNew, alSize);
        ReplaceData(pNew, static_cast<uint32_t>(alSize), lCapacity);
        return true;
    }
} // namespace vyr
