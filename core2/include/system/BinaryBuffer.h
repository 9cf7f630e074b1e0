#pragma once
// A growable byte block with a read/write position, typed little-endian appends and reads,
// and whole-file save and load: the container of the engine's binary cache files. A file is
// exactly the values written, with no header, tags or length prefixes.
//
// Every read is bounded by the data: a read that needs more bytes than remain (or a string
// without its terminating zero) reads nothing, leaves the position, returns false or 0 and
// raises the read-error flag, so a caller can read a whole record and then treat a truncated
// file as a cache miss.
#include <cstddef>
#include <cstdint>

#include "graphics/Color.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cQuaternion;

    class cBinaryBuffer
    {
    public:
        cBinaryBuffer();
        explicit cBinaryBuffer(const tWString& asFile);
        ~cBinaryBuffer();

        cBinaryBuffer(const cBinaryBuffer&) = delete;
        cBinaryBuffer& operator=(const cBinaryBuffer&) = delete;

        // Empty with a fresh 100-byte block; the bound file stays.
        void Clear();
        // Grows the block to exactly alSize bytes; false when it is that large already or the
        // allocation fails.
        bool Reserve(size_t alSize);

        // The file is replaced only once the new content is completely written.
        bool Save();
        bool Save(const tWString& asFile);
        // On failure the buffer keeps what it held.
        bool Load();
        bool Load(const tWString& asFile);

        //--------------------------------------------------------------
        // Writing: at the position, which then moves past the bytes. Writing before the end
        // overwrites in place and grows the size only past the old end.

        void AddData(const void* apSrc, size_t alSize);
        void AddCharArray(const char* apSrc, size_t alSize);
        void AddChar(char alX);
        void AddUnsignedChar(unsigned char alX);
        void AddBool(bool abX);
        void AddShort16(int16_t alX);
        void AddUnsignedShort16(uint16_t alX);
        void AddInt32(int32_t alX);
        void AddFloat32(float afX);
        // The bytes and one zero byte.
        void AddString(const tString& asStr);

        void AddInt32Array(const int32_t* apArray, size_t alCount);
        void AddShort16Array(const int16_t* apArray, size_t alCount);
        void AddFloat32Array(const float* apArray, size_t alCount);

        void AddVector2l(const cVector2l& avVec);
        void AddVector3l(const cVector3l& avVec);
        void AddVector2f(const cVector2f& avVec);
        void AddVector3f(const cVector3f& avVec);
        // x, y, z, then w.
        void AddQuaternion(const cQuaternion& aQuat);
        void AddColor(const cColor& aColor);
        // The sixteen floats row by row.
        void AddMatrixf(const cMatrixf& a_mtxMat);

        // Overwrites four bytes at alOffset without moving the position, only when
        // alOffset + 4 is below the size; false otherwise.
        bool SetInt32(int32_t alX, size_t alOffset);

        //--------------------------------------------------------------
        // Reading: at the position, which then moves past the bytes read.

        bool GetData(void* apDest, size_t alSize);
        bool GetCharArray(char* apDest, size_t alSize);
        // 0 (false) when too few bytes remain.
        char GetChar();
        unsigned char GetUnsignedChar();
        bool GetBool();
        int16_t GetShort16();
        uint16_t GetUnsignedShort16();
        int32_t GetInt32();
        float GetFloat32();
        // The bytes up to the next zero byte, which is consumed. With no zero byte before the
        // end, apStr is emptied and nothing is consumed.
        bool GetString(tString* apStr);

        // All alCount elements or none.
        bool GetInt32Array(int32_t* apArray, size_t alCount);
        bool GetShort16Array(int16_t* apArray, size_t alCount);
        bool GetFloat32Array(float* apArray, size_t alCount);

        // The value is left untouched when too few bytes remain.
        bool GetVector2l(cVector2l* apVec);
        bool GetVector3l(cVector3l* apVec);
        bool GetVector2f(cVector2f* apVec);
        bool GetVector3f(cVector3f* apVec);
        bool GetQuaternion(cQuaternion* apQuat);
        bool GetColor(cColor* apColor);
        bool GetMatrixf(cMatrixf* apMat);

        // True once a read has failed since the buffer was created, cleared or loaded.
        bool HasReadError() const { return mbReadError; }

        //--------------------------------------------------------------
        // Position

        // Only inside the data: alPos below the size.
        bool SetPos(size_t alPos);
        // Only when the new position is below the size.
        bool AddPos(size_t alSize);

        const unsigned char* GetDataPointer() const { return mpData; }
        size_t GetSize() const { return mlDataSize; }
        size_t GetPos() const { return mlDataPos; }
        size_t GetCapacity() const { return mlDataCapacity; }
        const tWString& GetFileName() const { return msFile; }

        //--------------------------------------------------------------
        // Printable text form (six characters per four bytes).

        void SaveToCharEncode(tString& asOutput);
        // Replaces the data with alSize bytes decoded from asInput. False (data unchanged)
        // when alSize is not a multiple of 4 or the text is too short for it.
        bool LoadFromCharEncode(const tString& asInput, size_t alSize);

    private:
        bool Write(const void* apSrc, size_t alSize);
        // Room for alSize bytes at the position (growing the block), or null; EndWrite then
        // moves the position and size past them.
        unsigned char* BeginWrite(size_t alSize);
        void EndWrite(size_t alSize);
        bool BeginArrayWrite(const void* apArray, size_t alCount, size_t alElemSize,
                             unsigned char** apDest);
        // True when alSize bytes remain; otherwise flags the read error.
        bool CanRead(size_t alSize, const char* apWhat);
        void ReadRaw(void* apDest, size_t alSize);
        uint32_t ReadU32();
        float ReadFloat();
        void ReplaceData(unsigned char* apData, uint32_t alSize, uint32_t alCapacity);

        tWString msFile;
        unsigned char* mpData;
        uint32_t mlDataPos;
        uint32_t mlDataSize;
        uint32_t mlDataCapacity;
        bool mbReadError;
    };
} // namespace vyr
