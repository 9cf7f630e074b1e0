/*
 * Holds vertex data on the CPU as one typed array per vertex element plus an index array, and maps
 * it to OpenGL client arrays. Callers create elements, fill them by adding or resizing, then call
 * Compile, which can build tangents, runs the subclass's CompileSpecific and checks the indices
 * against the arrays. GetElementArray is the way from an element type to its array, and the
 * position array alone decides the vertex count. The draw checks and client state helpers at the
 * end serve the array and buffer object classes, which share this base.
 */
#include "impl/VertexBufferOGL.h"

#include <GL/glew.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "graphics/LowLevelGraphics.h"
#include "impl/VertexBufferOGL_Array.h"
#include "impl/VertexBufferOGL_VBO.h"
#include "math/Math.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // Guards mvElementArrayIndex, which is indexed directly by the element value; a value cast
        // from an int may lie outside the enum's range.
        bool IsVertexElement(eVertexBufferElement aElement)
        {
            return aElement >= 0 && aElement < eVertexBufferElement_LastEnum;
        }

        // Accepts a null element and answers false, so callers can pass the result of
        // GetElementArray straight in and report a missing element and a wrong format alike.
        bool IsFloatVector(const cVtxBufferGLElementArray* apElement, int alMinComponents)
        {
            return apElement && apElement->mFormat == eVertexBufferElementFormat_Float &&
                   apElement->mlElementNum >= alMinComponents;
        }

        // Whole vertices the element's values make up.
        int WholeVertices(const cVtxBufferGLElementArray* apElement)
        {
            // Rounds down: 14 values of 4 components are 3 vertices. The component count must not
            // be 0, which CreateElementArray sees to.
            return apElement->Size() / apElement->mlElementNum;
        }

        // The %p format expects a void pointer, so this conversion is made before the pointer
        // enters the variable arguments.
        const void* Ptr(const void* apThis)
        {
            return apThis;
        }
    } // namespace

    //////////////////////////////////////////////////////////////////////////
    // GL mappings
    //////////////////////////////////////////////////////////////////////////

    unsigned int GetGLArrayFromVertexElement(eVertexBufferElement aElement)
    {
        // The texture elements share one GL array; which unit it means depends on the active
        // client texture unit, so SetClientTextureUnit has to run first. The 0 for other elements
        // tells callers there is no fixed client array to enable or point at.
        switch (aElement)
        {
        case eVertexBufferElement_Normal:
            return GL_NORMAL_ARRAY;
        case eVertexBufferElement_Position:
            return GL_VERTEX_ARRAY;
        case eVertexBufferElement_Color0:
            return GL_COLOR_ARRAY;
        case eVertexBufferElement_Color1:
            return GL_SECONDARY_COLOR_ARRAY;
        case eVertexBufferElement_Texture1Tangent:
        case eVertexBufferElement_Texture0:
        case eVertexBufferElement_Texture1:
        case eVertexBufferElement_Texture2:
        case eVertexBufferElement_Texture3:
        case eVertexBufferElement_Texture4:
            return GL_TEXTURE_COORD_ARRAY;
        default:
            return 0;
        }
    }

    unsigned int GetGLTypeFromVertexFormat(eVertexBufferElementFormat aFormat)
    {
        switch (aFormat)
        {
        case eVertexBufferElementFormat_Float:
            return GL_FLOAT;
        case eVertexBufferElementFormat_Int:
            return GL_INT;
        case eVertexBufferElementFormat_Byte:
            return GL_UNSIGNED_BYTE;
        default:
            return 0;
        }
    }

    // GL_POINTS is 0 as well, so the default result cannot serve as a sign of failure.
    // CheckDrawCall therefore tests the range of the draw type before it calls this.
    unsigned int GetGLDrawTypeFromVertexDrawType(eVertexBufferDrawType aDrawType)
    {
        switch (aDrawType)
        {
        case eVertexBufferDrawType_Tri:
            return GL_TRIANGLES;
        case eVertexBufferDrawType_TriStrip:
            return GL_TRIANGLE_STRIP;
        case eVertexBufferDrawType_TriFan:
            return GL_TRIANGLE_FAN;
        case eVertexBufferDrawType_Quad:
            return GL_QUADS;
        case eVertexBufferDrawType_QuadStrip:
            return GL_QUAD_STRIP;
        case eVertexBufferDrawType_Lines:
            return GL_LINES;
        case eVertexBufferDrawType_LineLoop:
            return GL_LINE_LOOP;
        case eVertexBufferDrawType_LineStrip:
            return GL_LINE_STRIP;
        default:
            return 0;
        }
    }

    unsigned int GetGLUsageFromVertexUsage(eVertexBufferUsageType aUsage)
    {
        switch (aUsage)
        {
        case eVertexBufferUsageType_Dynamic:
            return GL_DYNAMIC_DRAW_ARB;
        case eVertexBufferUsageType_Stream:
            return GL_STREAM_DRAW_ARB;
        // Static is also the answer for any value not listed.
        default:
            return GL_STATIC_DRAW_ARB;
        }
    }

    //////////////////////////////////////////////////////////////////////////
    // Element array
    //////////////////////////////////////////////////////////////////////////

    cVtxBufferGLElementArray::cVtxBufferGLElementArray(eVertexBufferElement aType,
                                                       eVertexBufferElementFormat aFormat,
                                                       int alElementNum, int alProgramVarIndex)
        : mType(aType), mFlag(GetVertexElementFlagFromEnum(aType)), mFormat(aFormat),
          mlElementNum(alElementNum), mlProgramVarIndex(alProgramVarIndex), mlBufferHandle(0),
          mlBufferOffset(0), mlBufferSize(0)
    {
    }

    // Appends one component, not a whole vertex. apValue must point at a value of the array's own
    // format; memcpy reads floats and ints without asking for alignment.
    void cVtxBufferGLElementArray::PushBack(const void* apValue)
    {
        switch (mFormat)
        {
        case eVertexBufferElementFormat_Float:
        {
            float fValue;
            std::memcpy(&fValue, apValue, sizeof(fValue));
            mvFloatArray.push_back(fValue);
            break;
        }
        case eVertexBufferElementFormat_Int:
        {
            int lValue;
            std::memcpy(&lValue, apValue, sizeof(lValue));
            mvIntArray.push_back(lValue);
            break;
        }
        case eVertexBufferElementFormat_Byte:
            mvByteArray.push_back(*static_cast<const unsigned char*>(apValue));
            break;
        default:
            break;
        }
    }

    // Counts single values; WholeVertices turns the result into vertices.
    int cVtxBufferGLElementArray::Size() const
    {
        switch (mFormat)
        {
        case eVertexBufferElementFormat_Float:
            return static_cast<int>(mvFloatArray.size());
        case eVertexBufferElementFormat_Int:
            return static_cast<int>(mvIntArray.size());
        case eVertexBufferElementFormat_Byte:
            return static_cast<int>(mvByteArray.size());
        default:
            return 0;
        }
    }

    void cVtxBufferGLElementArray::Reserve(int alSize)
    {
        // Negative sizes become 0 first, since -1 cast to size_t would ask for an enormous array.
        const size_t lSize = static_cast<size_t>(std::max(alSize, 0));
        switch (mFormat)
        {
        case eVertexBufferElementFormat_Float:
            mvFloatArray.reserve(lSize);
            break;
        case eVertexBufferElementFormat_Int:
            mvIntArray.reserve(lSize);
            break;
        case eVertexBufferElementFormat_Byte:
            mvByteArray.reserve(lSize);
            break;
        default:
            break;
        }
    }

    void cVtxBufferGLElementArray::Resize(int alSize)
    {
        const size_t lSize = static_cast<size_t>(std::max(alSize, 0));
        switch (mFormat)
        {
        case eVertexBufferElementFormat_Float:
            mvFloatArray.resize(lSize, 0.0f);
            break;
        case eVertexBufferElementFormat_Int:
            mvIntArray.resize(lSize, 0);
            break;
        case eVertexBufferElementFormat_Byte:
            mvByteArray.resize(lSize, 0);
            break;
        default:
            break;
        }
    }

    // Like Resize but without a fill value, so callers must write the grown part before reading
    // it. CreateCopy does so by copying over the whole array.
    void cVtxBufferGLElementArray::ResizeForOverwrite(int alSize)
    {
        const size_t lSize = static_cast<size_t>(std::max(alSize, 0));
        switch (mFormat)
        {
        case eVertexBufferElementFormat_Float:
            mvFloatArray.resize(lSize);
            break;
        case eVertexBufferElementFormat_Int:
            mvIntArray.resize(lSize);
            break;
        case eVertexBufferElementFormat_Byte:
            mvByteArray.resize(lSize);
            break;
        default:
            break;
        }
    }

    void* cVtxBufferGLElementArray::GetArrayPtr()
    {
        // Borrows the const overload's switch; casting const away is fine because this object is
        // not const here.
        return const_cast<void*>(static_cast<const cVtxBufferGLElementArray*>(this)->GetArrayPtr());
    }

    const void* cVtxBufferGLElementArray::GetArrayPtr() const
    {
        switch (mFormat)
        {
        case eVertexBufferElementFormat_Float:
            return mvFloatArray.data();
        case eVertexBufferElementFormat_Int:
            return mvIntArray.data();
        case eVertexBufferElementFormat_Byte:
            return mvByteArray.data();
        default:
            return nullptr;
        }
    }

    //////////////////////////////////////////////////////////////////////////
    // Construction
    //////////////////////////////////////////////////////////////////////////

    iVertexBufferOpenGL::iVertexBufferOpenGL(iLowLevelGraphics* apLowLevelGraphics,
                                             eVertexBufferType aType,
                                             eVertexBufferDrawType aDrawType,
                                             eVertexBufferUsageType aUsageType,
                                             int alReserveVtxSize, int alReserveIdxSize)
        : iVertexBuffer(apLowLevelGraphics, aType, aDrawType, aUsageType, alReserveVtxSize,
                        alReserveIdxSize),
          mbHasShadowDouble(false), mLastDrawFailure(eDrawFailure_None)
    {
        // An entry of -1 marks an element type the buffer does not have; other entries are
        // positions in mvElementArrays.
        std::fill(std::begin(mvElementArrayIndex), std::end(mvElementArrayIndex),
                  static_cast<signed char>(-1));
        // Room for the usual position, normal, colour, texture and tangent arrays.
        mvElementArrays.reserve(5);
        if (alReserveIdxSize > 0)
            mvIndexArray.reserve(static_cast<size_t>(alReserveIdxSize));
    }

    iVertexBufferOpenGL::~iVertexBufferOpenGL()
    {
        // The buffer owns its element arrays, so pointers obtained from GetElementArray or the
        // typed getters end with it.
        STLDeleteAll(mvElementArrays);
    }

    //////////////////////////////////////////////////////////////////////////
    // Building
    //////////////////////////////////////////////////////////////////////////

    void iVertexBufferOpenGL::CreateElementArray(eVertexBufferElement aType,
                                                 eVertexBufferElementFormat aFormat,
                                                 int alElementNum, int alProgramVarIndex)
    {
        if (!IsVertexElement(aType))
        {
            Error("Vertex element type %d does not exist, buffer %p!\n", static_cast<int>(aType),
                  Ptr(this));
            return;
        }
        if (GetVertexFormatByteSize(aFormat) == 0)
        {
            Error("Vertex element of type %d has unknown format %d in buffer %p!\n",
                  static_cast<int>(aType), static_cast<int>(aFormat), Ptr(this));
            return;
        }
        // The vertex count divides by the component count.
        if (alElementNum < 1)
        {
            Error("Vertex element of type %d needs at least one component, not %d, in buffer "
                  "%p!\n",
                  static_cast<int>(aType), alElementNum, Ptr(this));
            return;
        }

        const tFlag lFlag = GetVertexElementFlagFromEnum(aType);
        // Adding an element twice would leave two arrays of one type with the index pointing at
        // the newer, so the first stays and the second is refused.
        if (mVertexFlags & lFlag)
        {
            Error("Vertex element of type %d already present in buffer %p!\n",
                  static_cast<int>(aType), Ptr(this));
            return;
        }
        // The checks all come before this first change, so a refused element leaves the buffer as
        // it was.
        mVertexFlags |= lFlag;

        cVtxBufferGLElementArray* pElement =
            new cVtxBufferGLElementArray(aType, aFormat, alElementNum, alProgramVarIndex);
        if (mlVertexReserveSize > 0)
        {
            // Multiplied in 64 bits: 4 components for 600000000 vertices are 2400000000 values,
            // more than an int holds. The reserve is then skipped, which costs only later
            // reallocations.
            const int64_t lReserve = static_cast<int64_t>(alElementNum) * mlVertexReserveSize;
            if (lReserve <= INT_MAX)
                pElement->Reserve(static_cast<int>(lReserve));
        }

        // The size before push_back is the position the new element is about to take.
        mvElementArrayIndex[aType] = static_cast<signed char>(mvElementArrays.size());
        mvElementArrays.push_back(pElement);
    }

    //-----------------------------------------------------------------------

    void iVertexBufferOpenGL::AddVertexVec3f(eVertexBufferElement aElement, const cVector3f& avVtx)
    {
        cVtxBufferGLElementArray* pElement = GetElementArray(aElement);
        if (!IsFloatVector(pElement, 1))
        {
            Error("Vertex buffer %p has no float element of type %d to add a vector to!\n",
                  Ptr(this), static_cast<int>(aElement));
            return;
        }

        pElement->PushBack(&avVtx.x);
        pElement->PushBack(&avVtx.y);
        if (pElement->mlElementNum > 2)
            pElement->PushBack(&avVtx.z);
        if (pElement->mlElementNum > 3)
        {
            // A fourth component is filled with 1, the homogeneous w of a point.
            const float fOne = 1.0f;
            pElement->PushBack(&fOne);
        }
    }

    void iVertexBufferOpenGL::AddVertexVec4f(eVertexBufferElement aElement, const cVector3f& avVtx,
                                             float afW)
    {
        cVtxBufferGLElementArray* pElement = GetElementArray(aElement);
        if (!IsFloatVector(pElement, 1))
        {
            Error("Vertex buffer %p has no float element of type %d to add a vector to!\n",
                  Ptr(this), static_cast<int>(aElement));
            return;
        }

        pElement->PushBack(&avVtx.x);
        pElement->PushBack(&avVtx.y);
        pElement->PushBack(&avVtx.z);
        pElement->PushBack(&afW);
    }

    void iVertexBufferOpenGL::AddVertexColor(eVertexBufferElement aElement, const cColor& aColor)
    {
        cVtxBufferGLElementArray* pElement = GetElementArray(aElement);
        if (!pElement)
        {
            Error("Vertex buffer %p has no element of type %d to add a colour to!\n", Ptr(this),
                  static_cast<int>(aElement));
            return;
        }
        if (pElement->mFormat != eVertexBufferElementFormat_Float)
            return;

        pElement->PushBack(&aColor.r);
        pElement->PushBack(&aColor.g);
        pElement->PushBack(&aColor.b);
        pElement->PushBack(&aColor.a);
    }

    void iVertexBufferOpenGL::AddIndex(unsigned int alIndex)
    {
        // Indices are not checked here; Compile and the draw checks compare them with the arrays.
        mvIndexArray.push_back(alIndex);
    }

    void iVertexBufferOpenGL::ResizeArray(eVertexBufferElement aElement, int alSize)
    {
        ResizeElementArray(aElement, alSize, true);
    }

    void iVertexBufferOpenGL::ResizeIndices(int alSize)
    {
        ResizeIndexArray(alSize, true);
    }

    void iVertexBufferOpenGL::ResizeArrayForOverwrite(eVertexBufferElement aElement, int alSize)
    {
        ResizeElementArray(aElement, alSize, false);
    }

    void iVertexBufferOpenGL::ResizeIndicesForOverwrite(int alSize)
    {
        ResizeIndexArray(alSize, false);
    }

    // Sizes count single values, not vertices: 100 vertices of 4 components need 400. A missing
    // element is passed over silently, while a negative size is reported and leaves the array as
    // it was.
    void iVertexBufferOpenGL::ResizeElementArray(eVertexBufferElement aElement, int alSize,
                                                 bool abClearNew)
    {
        cVtxBufferGLElementArray* pElement = GetElementArray(aElement);
        if (!pElement)
            return;
        if (alSize < 0)
        {
            Error("Vertex buffer %p cannot resize element %d to %d values!\n", Ptr(this),
                  static_cast<int>(aElement), alSize);
            return;
        }
        if (abClearNew)
            pElement->Resize(alSize);
        else
            pElement->ResizeForOverwrite(alSize);
    }

    void iVertexBufferOpenGL::ResizeIndexArray(int alSize, bool abClearNew)
    {
        if (alSize < 0)
        {
            Error("Vertex buffer %p cannot resize its indices to %d!\n", Ptr(this), alSize);
            return;
        }
        if (abClearNew)
            mvIndexArray.resize(static_cast<size_t>(alSize), 0);
        else
            mvIndexArray.resize(static_cast<size_t>(alSize));
    }

    //////////////////////////////////////////////////////////////////////////
    // Compiling
    //////////////////////////////////////////////////////////////////////////

    bool iVertexBufferOpenGL::Compile(tFlag aCompileFlags)
    {
        bool bOk = true;
        // Tangents come first so that CompileSpecific finds their array in place. A failure there
        // does not stop the rest from compiling, it only makes the result false.
        if (aCompileFlags & eVertexCompileFlag_CreateTangents)
            bOk = CreateTangents();

        if (!CompileSpecific())
            bOk = false;

        // GL would read past the arrays for these; Draw refuses them, and the owner hears of
        // it now rather than at the first frame.
        const unsigned int lIndexLimit = GetIndexLimit(mvIndexArray.data(), GetIndexNum());
        const int lReadable = GetReadableVertexNum(false);
        // The limit is one past the highest index. Indices up to 3 give 4, which passes with 4
        // readable vertices and fails with 3; no indices give 0, which passes. The comparison is
        // in 64 bits, because an unsigned limit above INT_MAX would turn negative as an int and
        // slip through.
        if (static_cast<int64_t>(lIndexLimit) > lReadable)
        {
            Error("Vertex buffer %p has index %u past the %d vertices its arrays hold!\n",
                  Ptr(this), lIndexLimit - 1, lReadable);
            bOk = false;
        }
        return bOk;
    }

    bool iVertexBufferOpenGL::CreateTangents()
    {
        // The count comes from the positions, so the normals and texture coordinates are measured
        // against it: 10 vertices need at least 30 floats in each.
        const int lVtxNum = GetVertexNum();
        cVtxBufferGLElementArray* pPos = GetElementArray(eVertexBufferElement_Position);
        cVtxBufferGLElementArray* pNormal = GetElementArray(eVertexBufferElement_Normal);
        cVtxBufferGLElementArray* pTex = GetElementArray(eVertexBufferElement_Texture0);

        // The tangent builder reads 3 floats per normal and texture coordinate.
        const char* sMissing = nullptr;
        if (!IsFloatVector(pPos, 3))
            sMissing = "a float position of 3 or more components";
        else if (!IsFloatVector(pNormal, 3) || pNormal->mlElementNum != 3 ||
                 WholeVertices(pNormal) < lVtxNum)
            sMissing = "a 3 float normal per vertex";
        else if (!IsFloatVector(pTex, 3) || pTex->mlElementNum != 3 ||
                 WholeVertices(pTex) < lVtxNum)
            sMissing = "a 3 float texture coordinate 0 per vertex";
        // Only the first missing input is named, and nothing has been created yet at this point.
        if (sMissing)
        {
            Error("Vertex buffer %p cannot create tangents without %s!\n", Ptr(this), sMissing);
            return false;
        }

        // When tangents are already there this call refuses and the existing array is filled again
        // below; when another element occupies the place, GetElementArray returns null and the
        // check fails. The element pointers fetched above outlast the call, since mvElementArrays
        // holds pointers and growing it moves only those.
        CreateElementArray(eVertexBufferElement_Texture1Tangent, eVertexBufferElementFormat_Float,
                           4, 0);
        cVtxBufferGLElementArray* pTangent = GetElementArray(eVertexBufferElement_Texture1Tangent);
        if (!IsFloatVector(pTangent, 4) || pTangent->mlElementNum != 4)
        {
            Error("Vertex buffer %p cannot create tangents: texture 1 holds their place!\n",
                  Ptr(this));
            return false;
        }

        // Makes room for x, y, z and a fourth value per vertex. It must precede GetArrayPtr, since
        // resizing can move the data.
        pTangent->Resize(lVtxNum * 4);
        return cMath::CreateTriTangentVectors(
            static_cast<float*>(pTangent->GetArrayPtr()), mvIndexArray.data(), GetIndexNum(),
            static_cast<const float*>(pPos->GetArrayPtr()), pPos->mlElementNum,
            static_cast<const float*>(pTex->GetArrayPtr()),
            static_cast<const float*>(pNormal->GetArrayPtr()), lVtxNum);
    }

    //////////////////////////////////////////////////////////////////////////
    // Shadow double and transforms
    //////////////////////////////////////////////////////////////////////////

    void iVertexBufferOpenGL::CreateShadowDouble(bool abUpdateData)
    {
        // The second half of the doubled array repeats each x, y, z with a w of 0, a point at
        // infinity in homogeneous coordinates. With 3 vertices the 12 floats become 24, and the
        // copy of vertex 1 sits at vertex 3 + 1 = 4. Other elements keep their length, and
        // GetVertexNum halves the position count from then on.
        cVtxBufferGLElementArray* pPos = GetElementArray(eVertexBufferElement_Position);
        if (!IsFloatVector(pPos, 4) || pPos->mlElementNum != 4)
        {
            Error("Vertex buffer %p needs a 4 float position for a shadow double!\n", Ptr(this));
            return;
        }
        // A second double would be taken for vertices and halve the count again.
        if (mbHasShadowDouble)
        {
            Warning("Vertex buffer %p already has a shadow double!\n", Ptr(this));
            return;
        }

        // A trailing partial vertex would shift every copy.
        const int lVtxNum = WholeVertices(pPos);
        // Cutting 14 floats to 12 first makes the second resize start the copies exactly at vertex
        // 3.
        pPos->Resize(lVtxNum * 4);
        pPos->Resize(lVtxNum * 8);

        // Fetched after both resizes, as either may move the array.
        float* pValues = static_cast<float*>(pPos->GetArrayPtr());
        for (int i = 0; i < lVtxNum; ++i)
        {
            const float* pSrc = pValues + static_cast<size_t>(i) * 4;
            float* pDest = pValues + static_cast<size_t>(lVtxNum + i) * 4;
            pDest[0] = pSrc[0];
            pDest[1] = pSrc[1];
            pDest[2] = pSrc[2];
            pDest[3] = 0.0f;
        }

        mbHasShadowDouble = true;
        if (abUpdateData)
            UpdateData(eVertexElementFlag_Position, false);
    }

    //-----------------------------------------------------------------------

    void iVertexBufferOpenGL::Transform(const cMatrixf& a_mtxTransform)
    {
        // The matrix is applied to the stored data itself, so repeated calls add up. Positions
        // take the full matrix, directions only a 3x3 part, and a position's w or a tangent's
        // fourth value is left unchanged.
        cVtxBufferGLElementArray* pPos = GetElementArray(eVertexBufferElement_Position);
        if (!IsFloatVector(pPos, 3))
        {
            Error("Vertex buffer %p cannot be transformed without a float position of 3 or more "
                  "components!\n",
                  Ptr(this));
            return;
        }

        const cMatrixf mtxRot = a_mtxTransform.GetRotation();
        // A scale of 2 along x shows the need: a plane with normal (1, 1, 0) turns into one with
        // normal (0.5, 1, 0), which the inverse transpose gives and the matrix itself would not.
        const cMatrixf mtxNormal = cMath::MatrixInverse(mtxRot).GetTranspose();
        const int lVtxNum = GetVertexNum();

        const int lPosStride = pPos->mlElementNum;
        float* pPosValues = static_cast<float*>(pPos->GetArrayPtr());
        for (int i = 0; i < lVtxNum; ++i)
        {
            float* pValue = pPosValues + static_cast<size_t>(i) * lPosStride;
            const cVector3f vPos =
                cMath::MatrixMul(a_mtxTransform, cVector3f(pValue[0], pValue[1], pValue[2]));
            pValue[0] = vPos.x;
            pValue[1] = vPos.y;
            pValue[2] = vPos.z;
            // The double is written from the transformed position instead of being transformed
            // itself, so its w of 0 stays and both halves keep the same x, y, z.
            if (mbHasShadowDouble)
            {
                float* pDouble = pPosValues + static_cast<size_t>(lVtxNum + i) * lPosStride;
                pDouble[0] = vPos.x;
                pDouble[1] = vPos.y;
                pDouble[2] = vPos.z;
            }
        }

        // Directions: normals through the inverse transpose so scaling keeps them
        // perpendicular, tangents through the rotation. A short array is only read as far
        // as it goes.
        tFlag lUpdateFlags = eVertexElementFlag_Position;
        const struct
        {
            eVertexBufferElement mElement;
            const cMatrixf* mpMatrix;
        } vDirections[] = {{eVertexBufferElement_Normal, &mtxNormal},
                           {eVertexBufferElement_Texture1Tangent, &mtxRot}};
        for (const auto& dir : vDirections)
        {
            cVtxBufferGLElementArray* pElement = GetElementArray(dir.mElement);
            if (!pElement)
                continue;
            if (!IsFloatVector(pElement, 3))
            {
                Warning("Vertex buffer %p: element %d is not a float direction, not transformed\n",
                        Ptr(this), static_cast<int>(dir.mElement));
                continue;
            }

            const int lStride = pElement->mlElementNum;
            // For 10 vertices with only 24 normal floats this gives 8 normals to turn.
            const int lNum = std::min(lVtxNum, WholeVertices(pElement));
            float* pValues = static_cast<float*>(pElement->GetArrayPtr());
            for (int i = 0; i < lNum; ++i)
            {
                float* pValue = pValues + static_cast<size_t>(i) * lStride;
                cVector3f vDir =
                    cMath::MatrixMul3x3(*dir.mpMatrix, cVector3f(pValue[0], pValue[1], pValue[2]));
                // Scaling in the matrix changes the length, so it is brought back to 1.
                vDir.Normalize();
                pValue[0] = vDir.x;
                pValue[1] = vDir.y;
                pValue[2] = vDir.z;
            }
            // Only elements really changed are flagged, so a skipped one is not named for
            // updating.
            lUpdateFlags |= pElement->mFlag;
        }

        UpdateData(lUpdateFlags, false);
    }

    //////////////////////////////////////////////////////////////////////////
    // Copies and bounding volume
    //////////////////////////////////////////////////////////////////////////

    iVertexBuffer* iVertexBufferOpenGL::CreateCopy(eVertexBufferType aType,
                                                   eVertexBufferUsageType aUsageType,
                                                   tFlag alVtxToCopy)
    {
        // A hardware buffer needs both a graphics object and the buffer object capability;
        // otherwise the copy falls back to the client array class.
        const bool bVBO = aType == eVertexBufferType_Hardware && mpLowLevelGraphics &&
                          mpLowLevelGraphics->GetCaps(eGraphicCaps_VertexBufferObject) != 0;

        iVertexBufferOpenGL* pCopy = nullptr;
        if (bVBO)
            pCopy = new cVertexBufferOGL_VBO(mpLowLevelGraphics, mDrawType, aUsageType,
                                             GetVertexNum(), GetIndexNum());
        else
            pCopy = new cVertexBufferOGL_Array(mpLowLevelGraphics, mDrawType, aUsageType,
                                               GetVertexNum(), GetIndexNum());

        // Every bit set names this buffer's own elements, which the mask below gives as well.
        for (cVtxBufferGLElementArray* pSrc : mvElementArrays)
        {
            if ((pSrc->mFlag & alVtxToCopy) == 0)
                continue;

            pCopy->CreateElementArray(pSrc->mType, pSrc->mFormat, pSrc->mlElementNum,
                                      pSrc->mlProgramVarIndex);
            cVtxBufferGLElementArray* pDest = pCopy->GetElementArray(pSrc->mType);
            // The size is taken from the array, not from the vertex count, so a shadow half and
            // any trailing values come along too.
            pDest->ResizeForOverwrite(pSrc->Size());
            // An empty vector may hand out a null pointer, which memcpy must not be given even for
            // 0 bytes.
            if (pSrc->Size() > 0)
                std::memcpy(pDest->GetArrayPtr(), pSrc->GetArrayPtr(),
                            static_cast<size_t>(pSrc->Size()) * pSrc->GetFormatByteSize());
        }

        pCopy->mvIndexArray = mvIndexArray;
        // Goes with the doubled positions; without it a copy holding them would report twice the
        // vertices.
        pCopy->mbHasShadowDouble = mbHasShadowDouble;

        // No flags are passed because tangents, when wanted, were copied as an element of their
        // own.
        pCopy->Compile(0);
        return pCopy;
    }

    //-----------------------------------------------------------------------

    cBoundingVolume iVertexBufferOpenGL::CreateBoundingVolume()
    {
        cBoundingVolume bv;

        cVtxBufferGLElementArray* pPos = GetElementArray(eVertexBufferElement_Position);
        if (!pPos)
        {
            Warning("Could not create bounding volume from buffer %p  because no position "
                    "element was present!\n",
                    Ptr(this));
            return bv;
        }
        if (pPos->mFormat != eVertexBufferElementFormat_Float)
        {
            Warning("Could not breate bounding volume since postion was not for format float in "
                    "buffer %p!\n",
                    Ptr(this));
            return bv;
        }

        // GetVertexNum leaves out the shadow half, whose points only repeat the first. The
        // component count goes along in the next call because positions may hold 3 or 4 floats
        // each.
        bv.AddArrayPoints(static_cast<const float*>(pPos->GetArrayPtr()), GetVertexNum());
        bv.CreateFromPoints(pPos->mlElementNum);
        return bv;
    }

    //////////////////////////////////////////////////////////////////////////
    // Queries
    //////////////////////////////////////////////////////////////////////////

    cVtxBufferGLElementArray* iVertexBufferOpenGL::GetElementArray(eVertexBufferElement aElement)
    {
        // Null covers both an element value outside the enum and one the buffer lacks, so callers
        // need a single test.
        if (!IsVertexElement(aElement))
            return nullptr;
        const int lIdx = mvElementArrayIndex[aElement];
        return lIdx < 0 ? nullptr : mvElementArrays[lIdx];
    }

    int iVertexBufferOpenGL::GetElementNum(eVertexBufferElement aElement)
    {
        cVtxBufferGLElementArray* pElement = GetElementArray(aElement);
        return pElement ? pElement->mlElementNum : 0;
    }

    eVertexBufferElementFormat iVertexBufferOpenGL::GetElementFormat(eVertexBufferElement aElement)
    {
        cVtxBufferGLElementArray* pElement = GetElementArray(aElement);
        // LastEnum means the element is missing.
        return pElement ? pElement->mFormat : eVertexBufferElementFormat_LastEnum;
    }

    int iVertexBufferOpenGL::GetElementProgramVarIndex(eVertexBufferElement aElement)
    {
        cVtxBufferGLElementArray* pElement = GetElementArray(aElement);
        // The 0 for a missing element is not a clear sign, since the tangents are created with 0
        // as well.
        return pElement ? pElement->mlProgramVarIndex : 0;
    }

    float* iVertexBufferOpenGL::GetFloatArray(eVertexBufferElement aElement)
    {
        cVtxBufferGLElementArray* pElement = GetElementArray(aElement);
        // The cast does not look at the format, so the caller has to know that the element holds
        // floats. The pointer lasts until the array is next resized or added to; the int and byte
        // versions follow the same rules.
        return pElement ? static_cast<float*>(pElement->GetArrayPtr()) : nullptr;
    }

    int* iVertexBufferOpenGL::GetIntArray(eVertexBufferElement aElement)
    {
        cVtxBufferGLElementArray* pElement = GetElementArray(aElement);
        return pElement ? static_cast<int*>(pElement->GetArrayPtr()) : nullptr;
    }

    unsigned char* iVertexBufferOpenGL::GetByteArray(eVertexBufferElement aElement)
    {
        cVtxBufferGLElementArray* pElement = GetElementArray(aElement);
        return pElement ? static_cast<unsigned char*>(pElement->GetArrayPtr()) : nullptr;
    }

    unsigned int* iVertexBufferOpenGL::GetIndices()
    {
        return mvIndexArray.data();
    }

    int iVertexBufferOpenGL::GetVertexNum()
    {
        cVtxBufferGLElementArray* pPos = GetElementArray(eVertexBufferElement_Position);
        if (!pPos)
            return 0;
        // With a shadow double, 6 stored positions count as 3; normals and other arrays are not
        // consulted.
        const int lNum = WholeVertices(pPos);
        return mbHasShadowDouble ? lNum / 2 : lNum;
    }

    int iVertexBufferOpenGL::GetIndexNum()
    {
        return static_cast<int>(mvIndexArray.size());
    }

    //////////////////////////////////////////////////////////////////////////
    // GL client state shared by both classes
    //////////////////////////////////////////////////////////////////////////

    void iVertexBufferOpenGL::SetClientTextureUnit(cVtxBufferGLElementArray* apElement)
    {
        // A negative unit leaves the active one alone. GLEW leaves the function pointer null where
        // the extension is missing, hence the test before the call.
        const int lUnit = GetVertexElementTextureUnit(apElement->mType);
        if (lUnit >= 0 && glClientActiveTextureARB)
            glClientActiveTextureARB(GL_TEXTURE0_ARB + lUnit);
    }

    void iVertexBufferOpenGL::EnableElementState(cVtxBufferGLElementArray* apElement)
    {
        const GLenum lArray = GetGLArrayFromVertexElement(apElement->mType);
        if (lArray != 0)
            glEnableClientState(lArray);
    }

    // A stride of 0 tells GL the values are tightly packed, one array per element. For GL, apData
    // is an address in client memory, or a byte offset while a buffer object is bound to
    // GL_ARRAY_BUFFER. Texture coordinates go to the active client unit, so select that
    // beforehand.
    void iVertexBufferOpenGL::SetElementPointer(cVtxBufferGLElementArray* apElement,
                                                const void* apData)
    {
        const GLenum lType = GetGLTypeFromVertexFormat(apElement->mFormat);
        const GLint lSize = apElement->mlElementNum;
        switch (apElement->mType)
        {
        case eVertexBufferElement_Normal:
            // Normals have no size argument, because GL reads exactly 3 components each.
            glNormalPointer(lType, 0, apData);
            break;
        case eVertexBufferElement_Position:
            glVertexPointer(lSize, lType, 0, apData);
            break;
        case eVertexBufferElement_Color0:
            glColorPointer(lSize, lType, 0, apData);
            break;
        case eVertexBufferElement_Color1:
            if (glSecondaryColorPointer)
                glSecondaryColorPointer(lSize, lType, 0, apData);
            break;
        case eVertexBufferElement_Texture1Tangent:
        case eVertexBufferElement_Texture0:
        case eVertexBufferElement_Texture1:
        case eVertexBufferElement_Texture2:
        case eVertexBufferElement_Texture3:
        case eVertexBufferElement_Texture4:
            glTexCoordPointer(lSize, lType, 0, apData);
            break;
        default:
            break;
        }
    }

    void iVertexBufferOpenGL::DisableAllElementStates()
    {
        for (cVtxBufferGLElementArray* pElement : mvElementArrays)
        {
            SetClientTextureUnit(pElement);
            const GLenum lArray = GetGLArrayFromVertexElement(pElement->mType);
            if (lArray != 0)
                glDisableClientState(lArray);
        }
        // Back to unit 0, the GL default, so later texture coordinate calls elsewhere do not land
        // on the last unit used here.
        if (glClientActiveTextureARB)
            glClientActiveTextureARB(GL_TEXTURE0_ARB);
    }

    // Turns off client arrays another buffer may have left enabled, which GL would go on reading
    // at the next draw. With abBufferObjectsOnly, an element without a buffer handle counts as not
    // bound as well.
    void iVertexBufferOpenGL::DisableArraysNotBound(bool abBufferObjectsOnly)
    {
        auto isBound = [&](eVertexBufferElement aElement)
        {
            cVtxBufferGLElementArray* pElement = GetElementArray(aElement);
            return pElement && (!abBufferObjectsOnly || pElement->mlBufferHandle != 0);
        };

        if (!isBound(eVertexBufferElement_Position))
            glDisableClientState(GL_VERTEX_ARRAY);
        if (!isBound(eVertexBufferElement_Normal))
            glDisableClientState(GL_NORMAL_ARRAY);
        if (!isBound(eVertexBufferElement_Color0))
            glDisableClientState(GL_COLOR_ARRAY);
        if (!isBound(eVertexBufferElement_Color1))
            glDisableClientState(GL_SECONDARY_COLOR_ARRAY);

        if (!glClientActiveTextureARB)
            return;
        const eVertexBufferElement vUnitElements[] = {
            eVertexBufferElement_Texture0, eVertexBufferElement_Texture1,
            eVertexBufferElement_Texture2, eVertexBufferElement_Texture3,
            eVertexBufferElement_Texture4};
        for (int lUnit = 0; lUnit < 5; ++lUnit)
        {
            // Unit 1 carries either texture 1 or the tangents.
            if (isBound(vUnitElements[lUnit]) ||
                (lUnit == 1 && isBound(eVertexBufferElement_Texture1Tangent)))
                continue;
            // The array is switched off for the active unit only, so each unit must be selected
            // first; unit 0 is restored after the loop.
            glClientActiveTextureARB(GL_TEXTURE0_ARB + lUnit);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
    }

    //-----------------------------------------------------------------------

    int iVertexBufferOpenGL::GetReadableVertexNum(bool abUploaded)
    {
        // Finds the shortest array GL would read, in vertices: 40 position values of 4 and 24
        // normal values of 3 give min(10, 8) = 8. With nothing to read the answer stays INT_MAX,
        // so no ordinary index is refused.
        int lReadable = INT_MAX;
        for (cVtxBufferGLElementArray* pElement : mvElementArrays)
        {
            if (GetGLArrayFromVertexElement(pElement->mType) == 0)
                continue; // user elements are never pointed at
            if (abUploaded && pElement->mlBufferHandle == 0)
                continue; // not bound either
            // Both sizes count values, not bytes. After an upload the CPU array may have changed,
            // so the uploaded size is the one that limits a draw.
            const int lValues = abUploaded ? pElement->mlBufferSize : pElement->Size();
            lReadable = std::min(lReadable, lValues / pElement->mlElementNum);
        }
        return lReadable;
    }

    unsigned int iVertexBufferOpenGL::GetIndexLimit(const unsigned int* apIndices, int alCount)
    {
        // An index of UINT_MAX has no "one past"; it is past every array anyway.
        if (alCount <= 0)
            return 0;
        // For indices 0, 2 and 5 the highest is 5 and the limit 6. UINT_MAX + 1 would wrap to 0
        // and look like no indices at all.
        const unsigned int lMax = cMath::MaxIndex(apIndices, alCount);
        return lMax == UINT_MAX ? UINT_MAX : lMax + 1;
    }

    bool iVertexBufferOpenGL::CheckDrawCall(eVertexBufferDrawType aDrawType, int alCount,
                                            int alAvailable, unsigned int& alGLDrawType)
    {
        // LastEnum is the caller's way to ask for the buffer's own draw type. The range is checked
        // after the swap, so a bad stored type is caught too.
        if (aDrawType == eVertexBufferDrawType_LastEnum)
            aDrawType = mDrawType;
        if (aDrawType < 0 || aDrawType >= eVertexBufferDrawType_LastEnum)
        {
            if (ShouldReportDrawFailure(eDrawFailure_DrawType))
                Error("Vertex buffer %p not drawn: draw type %d has no GL primitive!\n", Ptr(this),
                      static_cast<int>(aDrawType));
            return false;
        }
        alGLDrawType = GetGLDrawTypeFromVertexDrawType(aDrawType);

        // alGLDrawType is already filled in when this check fails; use it only when the method
        // returns true.
        if (alCount > alAvailable)
        {
            if (ShouldReportDrawFailure(eDrawFailure_Count))
                Error("Vertex buffer %p not drawn: %d indices asked for, %d there!\n", Ptr(this),
                      alCount, alAvailable);
            return false;
        }
        return true;
    }

    bool iVertexBufferOpenGL::CheckDrawIndexLimit(unsigned int alIndexLimit, bool abUploaded)
    {
        const int lReadable = GetReadableVertexNum(abUploaded);
        if (static_cast<int64_t>(alIndexLimit) > lReadable)
        {
            if (ShouldReportDrawFailure(eDrawFailure_Index))
                Error("Vertex buffer %p not drawn: index %u is past the %d vertices its arrays "
                      "hold!\n",
                      Ptr(this), alIndexLimit - 1, lReadable);
            return false;
        }
        // Clearing the record here means a failure after a good draw is reported again, even one
        // of the same kind. CheckDrawCall alone does not clear it.
        mLastDrawFailure = eDrawFailure_None;
        return true;
    }

    // Keeps the log from filling when the same draw fails every frame: three index failures in a
    // row report once, while index, count, index reports three times. Asking also records the
    // failure, so call it once for each refused draw.
    bool iVertexBufferOpenGL::ShouldReportDrawFailure(eDrawFailure aFailure)
    {
        const bool bReport = aFailure != mLastDrawFailure;
        mLastDrawFailure = aFailure;
        return bReport;
    }
} // namespace vyr
