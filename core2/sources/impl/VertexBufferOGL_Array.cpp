/*
 * Draws vertex buffers straight from client memory. Bind points GL at the element arrays, and Draw
 * and DrawIndices then hand over an index pointer that GL reads during the call. Neither draw
 * method sets element pointers, so Bind has to come first. Both pass their arguments through
 * CheckDrawCall and share DrawFromMemory for the index limit check and the GL call.
 */
#include "impl/VertexBufferOGL_Array.h"

#include <GL/glew.h>

namespace vyr
{
    namespace
    {
        // Client pointers are offsets into whatever buffer object is bound, so none may be.
        void UnbindBufferObject(GLenum aTarget)
        {
            // GLEW leaves this pointer null when the driver lacks the entry point, and calling it
            // then would crash.
            if (glBindBufferARB)
                glBindBufferARB(aTarget, 0);
        }
    } // namespace

    cVertexBufferOGL_Array::cVertexBufferOGL_Array(iLowLevelGraphics* apLowLevelGraphics,
                                                   eVertexBufferDrawType aDrawType,
                                                   eVertexBufferUsageType aUsageType,
                                                   int alReserveVtxSize, int alReserveIdxSize)
        : iVertexBufferOpenGL(apLowLevelGraphics, eVertexBufferType_Software, aDrawType, aUsageType,
                              alReserveVtxSize, alReserveIdxSize)
    {
    }

    cVertexBufferOGL_Array::~cVertexBufferOGL_Array() {}

    // Nothing to upload, as GL reads the arrays when drawing. An array that has been reallocated
    // needs a new Bind, because GL keeps the old address.
    void cVertexBufferOGL_Array::UpdateData(tFlag, bool) {}

    //-----------------------------------------------------------------------

    void cVertexBufferOGL_Array::Bind()
    {
        // GL records the array buffer binding as each pointer is set, so this must precede the
        // loop.
        UnbindBufferObject(GL_ARRAY_BUFFER_ARB);
        DisableArraysNotBound(false);
        for (cVtxBufferGLElementArray* pElement : mvElementArrays)
        {
            if (GetGLArrayFromVertexElement(pElement->mType) == 0)
                continue;
            SetClientTextureUnit(pElement);
            EnableElementState(pElement);
            SetElementPointer(pElement, pElement->GetArrayPtr());
        }
        // The active client unit is global GL state; without the reset, later texture coordinate
        // calls would hit whichever unit the loop selected last.
        if (glClientActiveTextureARB)
            glClientActiveTextureARB(GL_TEXTURE0_ARB);
    }

    void cVertexBufferOGL_Array::UnBind()
    {
        UnbindBufferObject(GL_ARRAY_BUFFER_ARB);
        DisableAllElementStates();
    }

    //-----------------------------------------------------------------------

    void cVertexBufferOGL_Array::Draw(eVertexBufferDrawType aDrawType)
    {
        // A negative mlElementNum means the whole index array: with 36 indices, -1 gives 36 and 12
        // gives the first 12.
        const int lCount = mlElementNum >= 0 ? mlElementNum : GetIndexNum();
        GLenum lGLDrawType = 0;
        if (!CheckDrawCall(aDrawType, lCount, GetIndexNum(), lGLDrawType))
            return;
        DrawFromMemory(mvIndexArray.data(), lCount, lGLDrawType);
    }

    void cVertexBufferOGL_Array::DrawIndices(unsigned int* apIndices, int alCount,
                                             eVertexBufferDrawType aDrawType)
    {
        GLenum lGLDrawType = 0;
        // A null pointer counts as zero available indices, whatever alCount asks for.
        if (!CheckDrawCall(aDrawType, alCount, apIndices ? alCount : 0, lGLDrawType))
            return;
        DrawFromMemory(apIndices, alCount, lGLDrawType);
    }

    void cVertexBufferOGL_Array::DrawFromMemory(const unsigned int* apIndices, int alCount,
                                                unsigned int alGLDrawType)
    {
        if (alCount <= 0)
            return;
        // GL reads the arrays in memory at this very call, so they are checked as they are.
        if (!CheckDrawIndexLimit(GetIndexLimit(apIndices, alCount), false))
            return;

        // Bind clears only the vertex target; the index binding is separate and would turn
        // apIndices into an offset.
        UnbindBufferObject(GL_ELEMENT_ARRAY_BUFFER_ARB);
        glDrawElements(alGLDrawType, alCount, GL_UNSIGNED_INT, apIndices);
    }

    //-----------------------------------------------------------------------

    iVertexBufferOpenGL* cVertexBufferOGL_Array::CreateDataCopy(tFlag,
                                                                eVertexBufferDrawType aDrawType,
                                                                eVertexBufferUsageType aUsageType,
                                                                int alReserveVtxSize,
                                                                int alReserveIdxSize)
    {
        return new cVertexBufferOGL_Array(mpLowLevelGraphics, aDrawType, aUsageType,
                                          alReserveVtxSize, alReserveIdxSize);
    }
} // namespace vyr
