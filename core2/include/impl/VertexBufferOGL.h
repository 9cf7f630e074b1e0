#pragma once
// The data side of the OpenGL vertex buffers: element arrays, indices, tangents, transforms and
// copies. The two concrete classes differ only in where GL reads the data from.
#include <memory>
#include <utility>
#include <vector>

#include "graphics/VertexBuffer.h"

namespace vyr
{
    //------------------------------------------------------------------
    // Engine enumerations to GL (GLenum values). 0 for values outside the tables, except the
    // usage, where anything unknown is GL_STATIC_DRAW_ARB.

    unsigned int GetGLArrayFromVertexElement(eVertexBufferElement aElement);
    unsigned int GetGLTypeFromVertexFormat(eVertexBufferElementFormat aFormat);
    unsigned int GetGLDrawTypeFromVertexDrawType(eVertexBufferDrawType aDrawType);
    unsigned int GetGLUsageFromVertexUsage(eVertexBufferUsageType aUsage);

    //------------------------------------------------------------------

    // Default-initialises what a vector grows by, so that resizing for values about to be
    // written does not clear them first; resize(n, value) still fills.
    template <class T> class cVtxBufferUninitAllocator : public std::allocator<T>
    {
    public:
        template <class U> struct rebind
        {
            typedef cVtxBufferUninitAllocator<U> other;
        };
        cVtxBufferUninitAllocator() = default;
        template <class U> cVtxBufferUninitAllocator(const cVtxBufferUninitAllocator<U>&) {}

        template <class U> void construct(U* apAt) { ::new (static_cast<void*>(apAt)) U; }
        template <class U, class... A> void construct(U* apAt, A&&... aArgs)
        {
            ::new (static_cast<void*>(apAt)) U(std::forward<A>(aArgs)...);
        }
    };

    template <class T> using tVtxBufferVec = std::vector<T, cVtxBufferUninitAllocator<T>>;

    // The values of one element; only the vector of its format is used.
    class cVtxBufferGLElementArray
    {
    public:
        cVtxBufferGLElementArray(eVertexBufferElement aType, eVertexBufferElementFormat aFormat,
                                 int alElementNum, int alProgramVarIndex);

        // Appends one value of the format's width read from apValue.
        void PushBack(const void* apValue);
        int Size() const;
        void Reserve(int alSize);
        // Truncates or appends zeros.
        void Resize(int alSize);
        // Truncates or appends values left unset.
        void ResizeForOverwrite(int alSize);
        void* GetArrayPtr();
        const void* GetArrayPtr() const;
        int GetFormatByteSize() const { return GetVertexFormatByteSize(mFormat); }

        eVertexBufferElement mType;
        tFlag mFlag;
        eVertexBufferElementFormat mFormat;
        int mlElementNum;
        int mlProgramVarIndex;

        // GL buffer object (0 before a buffer-object vertex buffer compiles), the byte offset of
        // this array in it (a static buffer keeps all its arrays in one object), and the
        // number of values it was last given (what GL may read, whatever the arrays hold now).
        unsigned int mlBufferHandle;
        size_t mlBufferOffset;
        int mlBufferSize;

    private:
        tVtxBufferVec<float> mvFloatArray;
        tVtxBufferVec<int> mvIntArray;
        tVtxBufferVec<unsigned char> mvByteArray;
    };

    //------------------------------------------------------------------

    class iVertexBufferOpenGL : public iVertexBuffer
    {
    public:
        iVertexBufferOpenGL(iLowLevelGraphics* apLowLevelGraphics, eVertexBufferType aType,
                            eVertexBufferDrawType aDrawType, eVertexBufferUsageType aUsageType,
                            int alReserveVtxSize, int alReserveIdxSize);
        ~iVertexBufferOpenGL() override;

        void CreateElementArray(eVertexBufferElement aType, eVertexBufferElementFormat aFormat,
                                int alElementNum, int alProgramVarIndex = 0) override;

        void AddVertexVec3f(eVertexBufferElement aElement, const cVector3f& avVtx) override;
        void AddVertexVec4f(eVertexBufferElement aElement, const cVector3f& avVtx,
                            float afW) override;
        void AddVertexColor(eVertexBufferElement aElement, const cColor& aColor) override;
        void AddIndex(unsigned int alIndex) override;

        bool Compile(tFlag aCompileFlags) override;

        void CreateShadowDouble(bool abUpdateData) override;
        void Transform(const cMatrixf& a_mtxTransform) override;

        iVertexBuffer* CreateCopy(eVertexBufferType aType, eVertexBufferUsageType aUsageType,
                                  tFlag alVtxToCopy) override;
        cBoundingVolume CreateBoundingVolume() override;

        int GetElementNum(eVertexBufferElement aElement) override;
        eVertexBufferElementFormat GetElementFormat(eVertexBufferElement aElement) override;
        int GetElementProgramVarIndex(eVertexBufferElement aElement) override;

        float* GetFloatArray(eVertexBufferElement aElement) override;
        int* GetIntArray(eVertexBufferElement aElement) override;
        unsigned char* GetByteArray(eVertexBufferElement aElement) override;
        unsigned int* GetIndices() override;

        int GetVertexNum() override;
        int GetIndexNum() override;

        void ResizeArray(eVertexBufferElement aElement, int alSize) override;
        void ResizeIndices(int alSize) override;
        void ResizeArrayForOverwrite(eVertexBufferElement aElement, int alSize) override;
        void ResizeIndicesForOverwrite(int alSize) override;

        // A new, empty buffer of the same class over the same device. The flags are not used.
        virtual iVertexBufferOpenGL* CreateDataCopy(tFlag aFlags, eVertexBufferDrawType aDrawType,
                                                    eVertexBufferUsageType aUsageType,
                                                    int alReserveVtxSize, int alReserveIdxSize) = 0;

        bool HasShadowDouble() const { return mbHasShadowDouble; }

    protected:
        // The class's own part of Compile; false when GL could not take the data.
        virtual bool CompileSpecific() = 0;

        cVtxBufferGLElementArray* GetElementArray(eVertexBufferElement aElement);

        // Client-array state shared by both classes' Bind and UnBind.
        void SetClientTextureUnit(cVtxBufferGLElementArray* apElement);
        void EnableElementState(cVtxBufferGLElementArray* apElement);
        // Points the element's GL array at apData (an address, or an offset into the bound
        // buffer object).
        void SetElementPointer(cVtxBufferGLElementArray* apElement, const void* apData);
        void DisableAllElementStates();
        // Turns off the fixed client arrays this buffer will not point anywhere (with
        // abBufferObjectsOnly: those without a buffer object). Left on from other drawing,
        // such as the device's batch, they would make GL read their old memory at this
        // buffer's indices, past its end for a large buffer.
        void DisableArraysNotBound(bool abBufferObjectsOnly);

        // One past the last vertex GL may read from every array Bind points at: their current
        // sizes, or with abUploaded the sizes their buffer objects were given. A large number
        // when no array is bound.
        int GetReadableVertexNum(bool abUploaded);
        // One past the largest index, 0 for none.
        static unsigned int GetIndexLimit(const unsigned int* apIndices, int alCount);
        // The checks before every draw; each logs what it refuses. The call: a draw type GL
        // has a primitive for (LastEnum: the buffer's own) and no more indices than there are.
        bool CheckDrawCall(eVertexBufferDrawType aDrawType, int alCount, int alAvailable,
                           unsigned int& alGLDrawType);
        // The indices: none at or past GetReadableVertexNum(abUploaded).
        bool CheckDrawIndexLimit(unsigned int alIndexLimit, bool abUploaded);
        // A refusal is logged when it differs from the last one, not every frame; a draw
        // that passes starts over.
        enum eDrawFailure
        {
            eDrawFailure_None,
            eDrawFailure_DrawType,
            eDrawFailure_Count,
            eDrawFailure_Index
        };
        bool ShouldReportDrawFailure(eDrawFailure aFailure);

        std::vector<cVtxBufferGLElementArray*> mvElementArrays;
        // Position of each element's array in mvElementArrays, -1 when absent.
        signed char mvElementArrayIndex[eVertexBufferElement_LastEnum];
        tVtxBufferVec<unsigned int> mvIndexArray;
        bool mbHasShadowDouble;

    private:
        bool CreateTangents();
        // The resizes with new values cleared (abClearNew) or left for the caller to write.
        void ResizeElementArray(eVertexBufferElement aElement, int alSize, bool abClearNew);
        void ResizeIndexArray(int alSize, bool abClearNew);

        eDrawFailure mLastDrawFailure;
    };
} // namespace vyr
