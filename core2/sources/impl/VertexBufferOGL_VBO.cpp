#include "impl/VertexBufferOGL_VBO.h"

#include <GL/glew.h>

#include "system/LowLevelSystem.h"

namespace vyr
{
    cVertexBufferOGL_VBO::cVertexBufferOGL_VBO(iLowLevelGraphics* apLowLevelGraphics,
                                               eVertexBufferDrawType aDrawType,
                                               eVertexBufferUsageType aUsageType,
                                               int alReserveVtxSize, int alReserveIdxSize)
        : iVertexBufferOpenGL(apLowLevelGraphics, eVertexBufferType_Hardware, aDrawType, aUsageType,
                              alReserveVtxSize, alReserveIdxSize),
          mlElementHandle(0), mlUploadedIndexNum(0), mlUploadedIndexLimit(0)
    {
    }

    cVertexBufferOGL_VBO::~cVertexBufferOGL_VBO()
    {
        if (!glDeleteBuffersARB)
            return; // nothing can have been generated
        for (cVtxBufferGLElementArray* pElement : mvElementArrays)
        {
            if (pElement->mlBufferHandle != 0)
                glDeleteBuffersARB(1, &pElement->mlBufferHandle);
        }
        if (mlElementHandle != 0)
            glDeleteBuffersARB(1, &mlElementHandle);
    }

    //-----------------------------------------------------------------------

    bool cVertexBufferOGL_VBO::CompileSpecific()
    {
        if (!glGenBuffersARB || !glBindBufferARB || !glBufferDataARB)
        {
            Error("Vertex buffer %p cannot compile: GL has no buffer objects!\n",
                  static_cast<const void*>(this));
            return false;
        }

        const GLenum lUsage = GetGLUsageFromVertexUsage(mUsageType);
        for (cVtxBufferGLElementArray* pElement : mvElementArrays)
        {
            // Compiling again refills the buffers it already has.
            if (pElement->mlBufferHandle == 0)
                glGenBuffersARB(1, &pElement->mlBufferHandle);
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, pElement->mlBufferHandle);
            glBufferDataARB(GL_ARRAY_BUFFER_ARB,
                            static_cast<GLsizeiptrARB>(pElement->Size()) *
                                pElement->GetFormatByteSize(),
                            pElement->GetArrayPtr(), lUsage);
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
            pElement->mlBufferSize = pElement->Size();
        }

        if (mlElementHandle == 0)
            glGenBuffersARB(1, &mlElementHandle);
        UploadIndices();
        return true;
    }

    void cVertexBufferOGL_VBO::UploadIndices()
    {
        glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, mlElementHandle);
        glBufferDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB,
                        static_cast<GLsizeiptrARB>(GetIndexNum()) * sizeof(unsigned int),
                        mvIndexArray.data(), GetGLUsageFromVertexUsage(mUsageType));
        glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);

        mlUploadedIndexNum = GetIndexNum();
        mlUploadedIndexLimit = GetIndexLimit(mvIndexArray.data(), mlUploadedIndexNum);
    }

    //-----------------------------------------------------------------------

    void cVertexBufferOGL_VBO::UpdateData(tFlag aTypes, bool abIndices)
    {
        if (!glBindBufferARB || !glBufferDataARB)
            return; // never compiled, so there are no buffers to update

        const GLenum lUsage = GetGLUsageFromVertexUsage(mUsageType);
        for (cVtxBufferGLElementArray* pElement : mvElementArrays)
        {
            if ((pElement->mFlag & aTypes) == 0 || pElement->mlBufferHandle == 0)
                continue;

            const GLsizeiptrARB lBytes =
                static_cast<GLsizeiptrARB>(pElement->Size()) * pElement->GetFormatByteSize();
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, pElement->mlBufferHandle);
            // Fresh storage first, so GL need not wait for draws still reading the old data.
            glBufferDataARB(GL_ARRAY_BUFFER_ARB, lBytes, nullptr, lUsage);
            glBufferDataARB(GL_ARRAY_BUFFER_ARB, lBytes, pElement->GetArrayPtr(), lUsage);
            pElement->mlBufferSize = pElement->Size();
        }
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);

        if (abIndices && mlElementHandle != 0)
            UploadIndices();
    }

    //-----------------------------------------------------------------------

    void cVertexBufferOGL_VBO::Bind()
    {
        if (!glBindBufferARB)
            return;
        DisableArraysNotBound(true);

        // Position last. Arrays made after compiling have no buffer; pointing GL at offset 0
        // with no buffer bound would make it read from address 0.
        for (cVtxBufferGLElementArray* pElement : mvElementArrays)
        {
            if (pElement->mType == eVertexBufferElement_Position || pElement->mlBufferHandle == 0 ||
                GetGLArrayFromVertexElement(pElement->mType) == 0)
                continue;

            const int lUnit = GetVertexElementTextureUnit(pElement->mType);
            SetClientTextureUnit(pElement);
            EnableElementState(pElement);
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, pElement->mlBufferHandle);
            SetElementPointer(pElement, nullptr);
            if (lUnit > 0 && glClientActiveTextureARB)
                glClientActiveTextureARB(GL_TEXTURE0_ARB);
        }

        cVtxBufferGLElementArray* pPos = GetElementArray(eVertexBufferElement_Position);
        if (pPos && pPos->mlBufferHandle != 0)
        {
            EnableElementState(pPos);
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, pPos->mlBufferHandle);
            SetElementPointer(pPos, nullptr);
        }

        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    }

    void cVertexBufferOGL_VBO::UnBind()
    {
        if (glBindBufferARB)
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        DisableAllElementStates();
    }

    //-----------------------------------------------------------------------

    void cVertexBufferOGL_VBO::Draw(eVertexBufferDrawType aDrawType)
    {
        const int lCount = mlElementNum >= 0 ? mlElementNum : GetIndexNum();

        // GL reads the index buffer object, so that is what is checked.
        GLenum lGLDrawType = 0;
        if (!CheckDrawCall(aDrawType, lCount, mlUploadedIndexNum, lGLDrawType))
            return;
        if (lCount <= 0)
            return;
        if (!CheckDrawIndexLimit(mlUploadedIndexLimit, true))
            return;

        glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, mlElementHandle);
        glDrawElements(lGLDrawType, lCount, GL_UNSIGNED_INT, nullptr);
        glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
    }

    void cVertexBufferOGL_VBO::DrawIndices(unsigned int* apIndices, int alCount,
                                           eVertexBufferDrawType aDrawType)
    {
        GLenum lGLDrawType = 0;
        if (!CheckDrawCall(aDrawType, alCount, apIndices ? alCount : 0, lGLDrawType))
            return;
        if (alCount <= 0)
            return;
        if (!CheckDrawIndexLimit(GetIndexLimit(apIndices, alCount), true))
            return;

        glDrawElements(lGLDrawType, alCount, GL_UNSIGNED_INT, apIndices);
    }

    //-----------------------------------------------------------------------

    iVertexBufferOpenGL* cVertexBufferOGL_VBO::CreateDataCopy(tFlag,
                                                              eVertexBufferDrawType aDrawType,
                                                              eVertexBufferUsageType aUsageType,
                                                              int alReserveVtxSize,
                                                              int alReserveIdxSize)
    {
        return new cVertexBufferOGL_VBO(mpLowLevelGraphics, aDrawType, aUsageType, alReserveVtxSize,
                                        alReserveIdxSize);
    }
} // namespace vyr
