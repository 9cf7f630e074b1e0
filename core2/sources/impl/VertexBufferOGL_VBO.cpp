/*
 * Keeps vertex arrays and indices in GL buffer objects and draws from them. Compiling packs the
 * arrays and then the indices of a static buffer into one object, while other usage types get one
 * object per array and one for the indices. Each part records its buffer name, byte offset and
 * uploaded size, so binding and drawing work alike for both layouts. A later update that changes a
 * size moves that part into an object of its own, which is why names may be shared and are counted
 * before deletion. Drawing from the uploaded indices needs a compile and then Bind.
 */
#include "impl/VertexBufferOGL_VBO.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // Whether an array before alIndex has the buffer object alHandle.
        bool HandleUsedBefore(const std::vector<cVtxBufferGLElementArray*>& avArrays,
                              size_t alIndex, unsigned int alHandle)
        {
            // The search stops short of alIndex, so the first holder of a name gets false and
            // later ones true. Passing the array count searches all of them.
            for (size_t i = 0; i < alIndex; ++i)
            {
                if (avArrays[i]->mlBufferHandle == alHandle)
                    return true;
            }
            return false;
        }

        GLsizeiptrARB ByteSize(const cVtxBufferGLElementArray* apElement)
        {
            // The count is widened first, so the product is formed in GL's pointer-sized type
            // rather than in int.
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
          mlElementHandle(0), mlIndexOffset(0), mlUploadedIndexNum(0), mlUploadedIndexLimit(0)
    {
    }

    cVertexBufferOGL_VBO::~cVertexBufferOGL_VBO()
    {
        if (!glDeleteBuffersARB)
            return; // nothing can have been generated
        // A name shared by several arrays, or by the arrays and the indices, is given back once.
        for (size_t i = 0; i < mvElementArrays.size(); ++i)
        {
            const unsigned int lHandle = mvElementArrays[i]->mlBufferHandle;
            if (lHandle != 0 && !HandleUsedBefore(mvElementArrays, i, lHandle))
                glDeleteBuffersARB(1, &lHandle);
        }
        // UsersOf counts the indices themselves, so 1 means no array holds this name. With a
        // higher count the loop above has already deleted it.
        if (mlElementHandle != 0 && UsersOf(mlElementHandle) == 1)
            glDeleteBuffersARB(1, &mlElementHandle);
    }

    int cVertexBufferOGL_VBO::UsersOf(unsigned int alHandle) const
    {
        // A static buffer with three arrays gives 4 right after compiling. Above 1, a part that
        // changes size has to leave the object, because glBufferDataARB would throw away its
        // neighbours' data too.
        int lUsers = mlElementHandle == alHandle ? 1 : 0;
        for (const cVtxBufferGLElementArray* pElement : mvElementArrays)
            lUsers += pElement->mlBufferHandle == alHandle ? 1 : 0;
        return lUsers;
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
        // so one object for all its arrays and its indices spares the device an allocation and
        // an upload per array; the others are updated an array at a time.
        if (mUsageType == eVertexBufferUsageType_Static)
        {
            UploadSharedArrays();
        }
        else
        {
            // Names are generated on the first compile and reused afterwards, since
            // glBufferDataARB on an existing name replaces its storage.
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
            mlIndexOffset = 0;
            if (mlElementHandle == 0)
                glGenBuffersARB(1, &mlElementHandle);
            UploadIndices();
        }
        return true;
    }

    void cVertexBufferOGL_VBO::UploadSharedArrays()
    {
        // The first name the arrays or the indices have is kept; names split off by updates
        // are given back.
        unsigned int lHandle = 0;
        // The extra pass, with i equal to the array count, handles the index name. If the arrays
        // hold 5, 8, 5 and the indices 9, then 5 is kept, 8 and 9 are deleted, and the second 5 is
        // skipped.
        for (size_t i = 0; i <= mvElementArrays.size(); ++i)
        {
            const unsigned int lOwn =
                i < mvElementArrays.size() ? mvElementArrays[i]->mlBufferHandle : mlElementHandle;
            if (lOwn == 0 || lOwn == lHandle || HandleUsedBefore(mvElementArrays, i, lOwn))
                continue;
            if (lHandle == 0)
                lHandle = lOwn;
            else
                glDeleteBuffersARB(1, &lOwn);
        }
        if (lHandle == 0)
            glGenBuffersARB(1, &lHandle);

        // Rounds up to a multiple of 16: 36 becomes 48, and 48 stays 48.
        auto Align = [](size_t alOffset)
        { return (alOffset + kSharedAlignment - 1) / kSharedAlignment * kSharedAlignment; };
        size_t lTotal = 0;
        // Arrays of 36 and 24 bytes land at offsets 0 and 48, the total becomes 72, and the
        // indices start at 80.
        for (cVtxBufferGLElementArray* pElement : mvElementArrays)
        {
            pElement->mlBufferOffset = Align(lTotal);
            lTotal = pElement->mlBufferOffset + static_cast<size_t>(ByteSize(pElement));
        }
        const size_t lIndexBytes = static_cast<size_t>(GetIndexNum()) * sizeof(unsigned int);
        mlIndexOffset = Align(lTotal);
        lTotal = mlIndexOffset + lIndexBytes;

        // One object filled as one block: at these sizes the device's cost is per call.
        auto Fill = [&](unsigned char* apBlock)
        {
            // Fill may run twice, into mapped storage and then into a plain block, so lWritten
            // starts from 0 on each run.
            size_t lWritten = 0;
            auto Put = [&](size_t alOffset, const void* apData, size_t alBytes)
            {
                // Zeroes the alignment gap, as both kinds of block start with undefined contents.
                // The subtraction is unsigned, so Put has to be called in rising offset order, the
                // order in which the layout loop assigned them.
                std::memset(apBlock + lWritten, 0, alOffset - lWritten);
                // An empty vector may hand out a null pointer, which memcpy must not be given even
                // for zero bytes.
                if (alBytes > 0)
                    std::memcpy(apBlock + alOffset, apData, alBytes);
                lWritten = alOffset + alBytes;
            };
            for (cVtxBufferGLElementArray* pElement : mvElementArrays)
                Put(pElement->mlBufferOffset, pElement->GetArrayPtr(),
                    static_cast<size_t>(ByteSize(pElement)));
            Put(mlIndexOffset, mvIndexArray.data(), lIndexBytes);
        };
        for (cVtxBufferGLElementArray* pElement : mvElementArrays)
        {
            // The arrays now share one name and differ by offset. UpdateData compares the recorded
            // size to choose between an in-place write and a split.
            pElement->mlBufferHandle = lHandle;
            pElement->mlBufferSize = pElement->Size();
        }
        mlElementHandle = lHandle;

        glBindBufferARB(GL_ARRAY_BUFFER_ARB, lHandle);
        const GLenum lUsage = GetGLUsageFromVertexUsage(mUsageType);
        bool bFilled = false;
        if (lTotal > 0 && glMapBufferARB && glUnmapBufferARB)
        {
            // Written straight into the device's storage, with no block of our own between.
            glBufferDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(lTotal), nullptr,
                            lUsage);
            if (void* pMapped = glMapBufferARB(GL_ARRAY_BUFFER_ARB, GL_WRITE_ONLY_ARB))
            {
                Fill(static_cast<unsigned char*>(pMapped));
                // False when the storage was lost while mapped: it is filled again below.
                bFilled = glUnmapBufferARB(GL_ARRAY_BUFFER_ARB) == GL_TRUE;
            }
        }
        // Reached when nothing was mapped or the contents were lost at unmap. The upload replaces
        // the whole storage, so nothing of a failed attempt remains.
        if (!bFilled)
        {
            const std::unique_ptr<unsigned char[]> pBlock(
                new unsigned char[lTotal > 0 ? lTotal : 1]);
            Fill(pBlock.get());
            glBufferDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(lTotal), pBlock.get(),
                            lUsage);
        }
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);

        // Draw checks against these two values, because the index list in memory may have changed
        // since the upload.
        mlUploadedIndexNum = GetIndexNum();
        mlUploadedIndexLimit = GetIndexLimit(mvIndexArray.data(), mlUploadedIndexNum);
    }

    void cVertexBufferOGL_VBO::UploadIndices()
    {
        const GLsizeiptrARB lBytes = static_cast<GLsizeiptrARB>(GetIndexNum()) *
                                     static_cast<GLsizeiptrARB>(sizeof(unsigned));
        glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, mlElementHandle);
        // The space at mlIndexOffset was sized for the uploaded count, so an in-place write needs
        // the same count. Indices that own their object take the other branch even then, as there
        // is nothing beside them to lose.
        if (UsersOf(mlElementHandle) > 1 && GetIndexNum() == mlUploadedIndexNum)
        {
            // Beside the arrays, in place: they stay as they were uploaded.
            glBufferSubDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, static_cast<GLintptrARB>(mlIndexOffset),
                               lBytes, mvIndexArray.data());
        }
        else
        {
            // A new count takes the indices out into an object of their own.
            if (UsersOf(mlElementHandle) > 1)
            {
                // The old name is overwritten but not lost: at least one array still holds it and
                // will see to its deletion.
                glGenBuffersARB(1, &mlElementHandle);
                glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, mlElementHandle);
            }
            // Needed without a split too: the arrays may all have moved out since compiling,
            // leaving the indices alone at their old offset.
            mlIndexOffset = 0;
            glBufferDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, lBytes, mvIndexArray.data(),
                            GetGLUsageFromVertexUsage(mUsageType));
        }
        glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);

        // The limit is worked out again after an in-place write as well, since different index
        // values can change it at the same count.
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
                    // For an array of 24 bytes at offset 48, bytes 48 to 71 are rewritten and no
                    // others.
                    glBindBufferARB(GL_ARRAY_BUFFER_ARB, pElement->mlBufferHandle);
                    glBufferSubDataARB(GL_ARRAY_BUFFER_ARB,
                                       static_cast<GLintptrARB>(pElement->mlBufferOffset), lBytes,
                                       pElement->GetArrayPtr());
                    continue;
                }
                // A new size takes the array out into an object of its own.
                if (UsersOf(pElement->mlBufferHandle) > 1)
                    glGenBuffersARB(1, &pElement->mlBufferHandle);
                // If other users remain, the array has a new name by now. If it was the last user,
                // it keeps the name and the storage is replaced below.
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
            // GL's texture coordinate calls act on the selected client unit, so the unit is chosen
            // before the array is enabled and its pointer set.
            SetClientTextureUnit(pElement);
            EnableElementState(pElement);
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, pElement->mlBufferHandle);
            // With a buffer bound, GL takes the pointer argument as a byte offset into it, which
            // is how an array inside the shared object is reached.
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

        // Each pointer remembers the buffer that was bound when it was set, so clearing the
        // binding does not detach the arrays.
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
        // A negative mlElementNum selects the full index count; zero or more is used as given.
        const int lCount = mlElementNum >= 0 ? mlElementNum : GetIndexNum();

        // GL reads the index buffer object, so that is what is checked.
        GLenum lGLDrawType = 0;
        // If 12 indices are asked for but 6 were uploaded, the call is checked against 6, whatever
        // the list in memory holds.
        if (!CheckDrawCall(aDrawType, lCount, mlUploadedIndexNum, lGLDrawType))
            return;
        if (lCount <= 0)
            return;
        if (!CheckDrawIndexLimit(mlUploadedIndexLimit, true))
            return;

        // The offset is valid only while this binding is in place. It is cleared after the call
        // because DrawIndices passes a real address, which GL would otherwise take for an offset.
        glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, mlElementHandle);
        glDrawElements(lGLDrawType, lCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(mlIndexOffset));
        glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
    }

    void cVertexBufferOGL_VBO::DrawIndices(unsigned int* apIndices, int alCount,
                                           eVertexBufferDrawType aDrawType)
    {
        GLenum lGLDrawType = 0;
        // A null list counts as zero available indices.
        if (!CheckDrawCall(aDrawType, alCount, apIndices ? alCount : 0, lGLDrawType))
            return;
        if (alCount <= 0)
            return;
        // These indices come from the caller and not from the upload, so their limit is worked out
        // on each call.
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
        // Nothing of this buffer's contents is passed on here, and the type flag is unused. The
        // new object has no GL names for its indices until it is compiled itself.
        return new cVertexBufferOGL_VBO(mpLowLevelGraphics, aDrawType, aUsageType, alReserveVtxSize,
                                        alReserveIdxSize);
    }
} // namespace vyr
