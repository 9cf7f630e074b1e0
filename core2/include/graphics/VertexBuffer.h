#pragma once
// The geometry of one drawable: per-vertex element arrays and a list of 32-bit indices.
// The slot order of the virtual operations is fixed; add new ones only at the end.
#include "graphics/Color.h"
#include "graphics/GraphicsTypes.h"
#include "math/BoundingVolume.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iLowLevelGraphics;

    class iVertexBuffer
    {
    public:
        iVertexBuffer(iLowLevelGraphics* apLowLevelGraphics, eVertexBufferType aType,
                      eVertexBufferDrawType aDrawType, eVertexBufferUsageType aUsageType,
                      int alReserveVtxSize, int alReserveIdxSize)
            : mlElementNum(-1), mpLowLevelGraphics(apLowLevelGraphics), mType(aType),
              mVertexFlags(0), mDrawType(aDrawType), mUsageType(aUsageType),
              mlVertexReserveSize(alReserveVtxSize), mlIndexReserveSize(alReserveIdxSize)
        {
        }
        virtual ~iVertexBuffer() {}

        iVertexBuffer(const iVertexBuffer&) = delete;
        iVertexBuffer& operator=(const iVertexBuffer&) = delete;

        //------------------------------------------------------------------
        // Building

        virtual void CreateElementArray(eVertexBufferElement aType,
                                        eVertexBufferElementFormat aFormat, int alElementNum,
                                        int alProgramVarIndex = 0) = 0;

        // x, y, then z for three or more components, then 1 for four or more.
        virtual void AddVertexVec3f(eVertexBufferElement aElement, const cVector3f& avVtx) = 0;
        virtual void AddVertexVec4f(eVertexBufferElement aElement, const cVector3f& avVtx,
                                    float afW) = 0;
        // Float elements only; other formats get nothing.
        virtual void AddVertexColor(eVertexBufferElement aElement, const cColor& aColor) = 0;
        virtual void AddIndex(unsigned int alIndex) = 0;

        // False when the buffer cannot be drawn as it stands (missing elements for tangents,
        // indices past the vertex count); the data is uploaded all the same.
        virtual bool Compile(tFlag aCompileFlags) = 0;
        // Pushes the arrays named by the element flags (and the indices) to GL again.
        virtual void UpdateData(tFlag aTypes, bool abIndices) = 0;

        // Appends a copy of every position with w = 0, for shadow volumes; needs a
        // 4-component position. The vertex count stays the same.
        virtual void CreateShadowDouble(bool abUpdateData) = 0;

        virtual void Transform(const cMatrixf& a_mtxTransform) = 0;

        //------------------------------------------------------------------
        // Drawing

        // eVertexBufferDrawType_LastEnum draws with the buffer's own draw type.
        virtual void Draw(eVertexBufferDrawType aDrawType = eVertexBufferDrawType_LastEnum) = 0;
        virtual void
        DrawIndices(unsigned int* apIndices, int alCount,
                    eVertexBufferDrawType aDrawType = eVertexBufferDrawType_LastEnum) = 0;

        virtual void Bind() = 0;
        virtual void UnBind() = 0;

        //------------------------------------------------------------------
        // Copies and queries

        // A compiled copy of the elements named by the flags and of all indices; the caller
        // owns it.
        virtual iVertexBuffer* CreateCopy(eVertexBufferType aType,
                                          eVertexBufferUsageType aUsageType, tFlag alVtxToCopy) = 0;

        virtual cBoundingVolume CreateBoundingVolume() = 0;

        // Components per vertex; 0 for an absent element.
        virtual int GetElementNum(eVertexBufferElement aElement) = 0;
        // eVertexBufferElementFormat_LastEnum for an absent element.
        virtual eVertexBufferElementFormat GetElementFormat(eVertexBufferElement aElement) = 0;
        virtual int GetElementProgramVarIndex(eVertexBufferElement aElement) = 0;

        // The first value of the element, whatever its format; null when it is absent.
        virtual float* GetFloatArray(eVertexBufferElement aElement) = 0;
        virtual int* GetIntArray(eVertexBufferElement aElement) = 0;
        virtual unsigned char* GetByteArray(eVertexBufferElement aElement) = 0;
        virtual unsigned int* GetIndices() = 0;

        // Whole vertices in the position array (the first half of a shadow double); 0 without
        // a position element.
        virtual int GetVertexNum() = 0;
        virtual int GetIndexNum() = 0;

        // Values (not vertices) of one element; new values are 0.
        virtual void ResizeArray(eVertexBufferElement aElement, int alSize) = 0;
        virtual void ResizeIndices(int alSize) = 0;
        // The same for a caller about to write every new value (a loader copying a file's
        // arrays): new values may be left unset rather than cleared first.
        virtual void ResizeArrayForOverwrite(eVertexBufferElement aElement, int alSize)
        {
            ResizeArray(aElement, alSize);
        }
        virtual void ResizeIndicesForOverwrite(int alSize) { ResizeIndices(alSize); }

        //------------------------------------------------------------------

        eVertexBufferType GetType() const { return mType; }
        eVertexBufferDrawType GetDrawType() const { return mDrawType; }
        eVertexBufferUsageType GetUsageType() const { return mUsageType; }
        tFlag GetVertexElementFlags() const { return mVertexFlags; }
        iLowLevelGraphics* GetLowLevelGraphics() const { return mpLowLevelGraphics; }

        // How many indices Draw uses; below 0 means all of them. Owners write it directly.
        int mlElementNum;

    protected:
        iLowLevelGraphics* mpLowLevelGraphics;

        eVertexBufferType mType;
        tFlag mVertexFlags;
        eVertexBufferDrawType mDrawType;
        eVertexBufferUsageType mUsageType;

        int mlVertexReserveSize;
        int mlIndexReserveSize;
    };
} // namespace vyr
