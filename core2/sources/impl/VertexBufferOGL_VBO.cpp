#include "impl/VertexBufferOGL_VBO.h"

#include <GL/glew.h>

#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // Whether an array before alIndex has the buffer object alHandle.
        bool HandleUsedBefore(const std::vector<cVtxBufferGLElementArray*>& avArrays,
                              size_t alIndex, unsigned int alHandle)
        {
            for (size_t i = 0; i < alIndex; ++i)
            {
                if (avArrays[i]->mlBufferHandle == alHandle)
                    return true;
            }
            return false;
        }

        GLsizeiptrARB ByteSize(const cVtxBufferGLElementArray* apElement)
        {
            return static_cast<GLsizeiptrARB>(apElement->Size()) * apElement->GetFormatByteSize();
        }

        // Where each array starts in a shared buffer object.
        constexpr size_t kSharedAlignment = 16;
    } // namespace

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
        // A name shared by several arrays is given back once.
        for (size_t i = 0; i < mvElementArrays.size(); ++i)
        {
            const unsigned int lHandle = mvElementArrays[i]->mlBufferHandle;
            if (lHandle != 0 && !HandleUsedBefore(mvElementArrays, i, lHandle))
                glDeleteBuffersARB(1, &lHandle);
        }
        if (mlElementHandle != 0)
            glDeleteBuffersARB(1, &mlElementHandle);
    }

    //-----------------------------------------------------------------------

    bool cVertexBufferOGL_VBO::CompileSpecific()
    {
        if (!glGenBuffersARB || !glBindBufferARB || !glBufferDataARB || !glBufferSubDataARB)
        {
            Error("Vertex buffer %p cannot compile: GL has no buffer objects!\n",
                  static_cast<const void*>(this));
            return false;
        }

        // Compiling again refills the buffers it already has. A static buffer is written once,
        // so one object for all its arrays spares the device an allocation per array; the
        // others are updated an array at a time.
        if (mUsageType == eVertexBufferUsageType_Static)
        {
            UploadSharedArrays();
        }
        else
        {
            const GLenum lUsage = GetGLUsageFromVertexUsage(mUsageType);
            for (cVtxBufferGLElementArray* pElement : mvElementArrays)
            {
                if (pElement->mlBufferHandle == 0)
                    glGenBuffersARB(1, &pElement->mlBufferHandle);
                glBindBufferARB(GL_ARRAY_BUFFER_ARB, pElement->mlBufferHandle);
                glBufferDataARB(GL_ARRAY_BUFFER_ARB, ByteSize(pElement), pElement->GetArrayPtr(),
                                lUsage);
                pElement->mlBufferOffset = 0;
                pElement->mlBufferSize = pElement->Size();
            }
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        }

        if (mlElementHandle == 0)
            glGenBuffersARB(1, &mlElementHandle);
        UploadIndices();
        return true;
    }

    void cVertexBufferOGL_VBO::UploadSharedArrays()
    {
        // The first name any array has is kept; names split off by updates are given back.
        unsigned int lHandle = 0;
        for (size_t i = 0; i < mvElementArrays.size(); ++i)
        {
            const unsigned int lOwn = mvElementArrays[i]->mlBufferHandle;
            if (lOwn == 0 || HandleUsedBefore(mvElementArrays, i, lOwn))
                continue;
            if (lHandle == 0)
                lHandle = lOwn;
            else
                glDeleteBuffersARB(1, &lOwn);
        }
        if (lHandle == 0)
            glGenBuffersARB(1, &lHandle);

        size_t lTotal = 0;
        for (cVtxBufferGLElementArray* pElement : mvElementArrays)
        {
            lTotal = (lTotal + kSharedAlignment - 1) / kSharedAlignment * kSharedAlignment;
            pElement->mlBufferOffset = lTotal;
            lTotal += static_cast<size_t>(ByteSize(pElement));
        }

        glBindBufferARB(GL_ARRAY_BUFFER_ARB, lHandle);
        glBufferDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(lTotal), nullptr,
                        GetGLUsageFromVertexUsage(mUsageType));
        for (cVtxBufferGLElementArray* pElement : mvElementArrays)
        {
            const GLsizeiptrARB lBytes = ByteSize(pElement);
            if (lBytes > 0)
                glBufferSubDataARB(GL_ARRAY_BUFFER_ARB,
                                   static_cast<GLintptrARB>(pElement->mlBufferOffset), lBytes,
                                   pElement->GetArrayPtr());
            pElement->mlBufferHandle = lHandle;
            pElement->mlBufferSize = pElement->Size();
        }
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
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
        if (!glBindBufferARB || !glBufferDataARB || !glBufferSubDataARB)
            return; // never compiled, so there are no buffers to update

        const GLenum lUsage = GetGLUsageFromVertexUsage(mUsageType);
        for (size_t i = 0; i < mvElementArrays.size(); ++i)
        {
            cVtxBufferGLElementArray* pElement = mvElementArrays[i];
            if ((pElement->mFlag & aTypes) == 0 || pElement->mlBufferHandle == 0)
                continue;

            const GLsizeiptrARB lBytes = ByteSize(pElement);
            if (mUsageType == eVertexBufferUsageType_Static)
            {
                // In place while the size holds: the other arrays of the object stay as
                // they were uploaded.
                if (pElement->Size() == pElement->mlBufferSize)
                {
                    glBindBufferARB(GL_ARRAY_BUFFER_ARB, pElement->mlBufferHandle);
                    glBufferSubDataARB(GL_ARRAY_BUFFER_ARB,
                                       static_cast<GLintptrARB>(pElement->mlBufferOffset), lBytes,
                                       pElement->GetArrayPtr());
                    continue;
                }
                // A new size takes the array out into an object of its own.
                bool bShared = false;
                for (size_t j = 0; j < mvElementArrays.size() && !bShared; ++j)
                    bShared =
                        j != i && mvElementArrays[j]->mlBufferHandle == pElement->mlBufferHandle;
                if (bShared)
                    glGenBuffersARB(1, &pElement->mlBufferHandle);
                pElement->mlBufferOffset = 0;
            }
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
            SetElementPointer(pElement, reinterpret_cast<const void*>(pElement->mlBufferOffset));
            if (lUnit > 0 && glClientActiveTextureARB)
                glClientActiveTextureARB(GL_TEXTURE0_ARB);
        }

        cVtxBufferGLElementArray* pPos = GetElementArray(eVertexBufferElement_Position);
        if (pPos && pPos->mlBufferHandle != 0)
        {
            EnableElementState(pPos);
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, pPos->mlBufferHandle);
            SetElementPointer(pPos, reinterpret_cast<const void*>(pPos->mlBufferOffset));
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
