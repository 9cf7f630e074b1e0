#pragma once
// A vertex buffer that hands GL pointers into its own memory at every bind.
#include "impl/VertexBufferOGL.h"

namespace vyr
{
    class cVertexBufferOGL_Array : public iVertexBufferOpenGL
    {
    public:
        cVertexBufferOGL_Array(iLowLevelGraphics* apLowLevelGraphics,
                               eVertexBufferDrawType aDrawType, eVertexBufferUsageType aUsageType,
                               int alReserveVtxSize, int alReserveIdxSize);
        ~cVertexBufferOGL_Array() override;

        // GL reads the memory at every bind, so there is nothing to push.
        void UpdateData(tFlag aTypes, bool abIndices) override;

        void Draw(eVertexBufferDrawType aDrawType = eVertexBufferDrawType_LastEnum) override;
        void DrawIndices(unsigned int* apIndices, int alCount,
                         eVertexBufferDrawType aDrawType = eVertexBufferDrawType_LastEnum) override;

        void Bind() override;
        void UnBind() override;

        iVertexBufferOpenGL* CreateDataCopy(tFlag aFlags, eVertexBufferDrawType aDrawType,
                                            eVertexBufferUsageType aUsageType, int alReserveVtxSize,
                                            int alReserveIdxSize) override;

    protected:
        bool CompileSpecific() override { return true; }

    private:
        void DrawFromMemory(const unsigned int* apIndices, int alCount, unsigned int alGLDrawType);
    };
} // namespace vyr
