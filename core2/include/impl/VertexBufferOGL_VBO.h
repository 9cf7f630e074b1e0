#pragma once
// A vertex buffer whose arrays live in GL buffer objects, filled when it is compiled.
#include "impl/VertexBufferOGL.h"

namespace vyr
{
    class cVertexBufferOGL_VBO : public iVertexBufferOpenGL
    {
    public:
        cVertexBufferOGL_VBO(iLowLevelGraphics* apLowLevelGraphics, eVertexBufferDrawType aDrawType,
                             eVertexBufferUsageType aUsageType, int alReserveVtxSize,
                             int alReserveIdxSize);
        ~cVertexBufferOGL_VBO() override;

        void UpdateData(tFlag aTypes, bool abIndices) override;

        void Draw(eVertexBufferDrawType aDrawType = eVertexBufferDrawType_LastEnum) override;
        void DrawIndices(unsigned int* apIndices, int alCount,
                         eVertexBufferDrawType aDrawType = eVertexBufferDrawType_LastEnum) override;

        void Bind() override;
        void UnBind() override;

        iVertexBufferOpenGL* CreateDataCopy(tFlag aFlags, eVertexBufferDrawType aDrawType,
                                            eVertexBufferUsageType aUsageType, int alReserveVtxSize,
                                            int alReserveIdxSize) override;

        unsigned int GetIndexBufferHandle() const { return mlElementHandle; }

    protected:
        bool CompileSpecific() override;

    private:
        void UploadIndices();
        // Static buffers: every array and the indices in one buffer object, back to back.
        void UploadSharedArrays();

        // How many of the arrays and the indices have the buffer object alHandle.
        int UsersOf(unsigned int alHandle) const;

        unsigned int mlElementHandle;
        // Byte offset of the indices in their buffer object.
        size_t mlIndexOffset;
        // What the index buffer object holds: its count and one past its largest index.
        int mlUploadedIndexNum;
        unsigned int mlUploadedIndexLimit;
    };
} // namespace vyr
