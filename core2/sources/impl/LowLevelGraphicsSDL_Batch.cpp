// The device's vertex batch: interleaved 13-float vertices, 32-bit indices and eight texture
// coordinate arrays, drawn by one indexed call per flush.
//
// The arrays start at 20000 entries. Callers are meant to flush before that; one that does not
// gets a batch of twice the size (up to a hard limit) instead of writes past the end.
#include "impl/LowLevelGraphicsSDL.h"

#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // One interleaved vertex: position, colour, texture coordinate, normal. Without
        // apNorm the normal floats keep what they held.
        void WriteBatchVertex(float* apDest, float afX, float afY, float afZ, const cColor& aCol,
                              const cVector3f& avTex, const cVector3f* apNorm)
        {
            // The offsets 0, 3, 7 and 10 are the ones FlushBatch and PointBatchTextureUnit give to
            // GL; moving a field means changing them there too. The caller must have reserved room
            // for all 13 floats.
            apDest[0] = afX;
            apDest[1] = afY;
            apDest[2] = afZ;
            apDest[3] = aCol.r;
            apDest[4] = aCol.g;
            apDest[5] = aCol.b;
            apDest[6] = aCol.a;
            apDest[7] = avTex.x;
            apDest[8] = avTex.y;
            apDest[9] = avTex.z;
            if (apNorm != nullptr)
            {
                apDest[10] = apNorm->x;
                apDest[11] = apNorm->y;
                apDest[12] = apNorm->z;
            }
        }
    } // namespace

    // The stored count is in floats, three to a coordinate: 12 floats mean 4 coordinates. A unit
    // that does not exist counts as empty.
    int cLowLevelGraphicsSDL::GetBatchTexCoordCount(unsigned int alUnit) const
    {
        if (alUnit >= static_cast<unsigned int>(kMaxTextureUnits))
            return 0;
        return mlTexCoordArrayCount[alUnit] / 3;
    }

    // Doubles the capacity shared by vertices, indices and coordinates, keeping what was added. It
    // returns false at the hard limit and reports that once until ClearBatch, so a full batch does
    // not flood the log. Pointers into the arrays are invalid after a successful call.
    bool cLowLevelGraphicsSDL::GrowBatch()
    {
        if (mlBatchCapacity >= kBatchMaxCapacity)
        {
            if (!mbBatchFullReported)
                Error("Vertex batch is full (%d entries): flush it before adding more\n",
                      mlBatchCapacity);
            mbBatchFullReported = true;
            return false;
        }

        // 20000 entries become 40000, then 80000, with the last step cut to the limit if doubling
        // would pass it.
        mlBatchCapacity *= 2;
        if (mlBatchCapacity > kBatchMaxCapacity)
            mlBatchCapacity = kBatchMaxCapacity;
        size_t lCap = static_cast<size_t>(mlBatchCapacity);

        // Every array keeps the capacity of the vertex array, so a draw that reads a
        // coordinate array by vertex index stays inside it.
        mvVertexArray.resize(lCap * kBatchVertexFloats);
        mvIndexArray.resize(lCap);
        for (int i = 0; i < kMaxTextureUnits; ++i)
            mvTexCoordArray[i].resize(lCap * 3);

        // The arrays moved: GL must not keep pointers to the old memory.
        GLint lClientUnit = GL_TEXTURE0_ARB;
        // PointBatchTextureUnit changes GL's client unit, so the current one is read first and put
        // back, leaving the caller's later array calls on the unit it chose.
        glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE_ARB, &lClientUnit);
        for (unsigned int i = 0; i < static_cast<unsigned int>(kMaxTextureUnits); ++i)
            if (mvBatchTexUnitSource[i] >= 0)
                PointBatchTextureUnit(i);
        glClientActiveTextureARB(static_cast<GLenum>(lClientUnit));
        return true;
    }

    // Makes room for the given numbers of vertices and indices, counted in entries. One doubling
    // may not do: 10 vertices plus 70000 more need 40000 and then 80000, limit permitting. On
    // false no entry has been written and the batch is as it was, though its capacity may have
    // grown.
    bool cLowLevelGraphicsSDL::ReserveBatch(int alVertices, int alIndices)
    {
        while (GetBatchVertexCount() + alVertices > mlBatchCapacity ||
               mlBatchIndexCount + alIndices > mlBatchCapacity)
        {
            if (!GrowBatch())
                return false;
        }
        return true;
    }

    //------------------------------------------------------------------

    void cLowLevelGraphicsSDL::AddVertexToBatch(const cVertex* apVtx)
    {
        // Room is reserved before the address is taken, because growing may move the array. With
        // the batch full the vertex is dropped; GrowBatch has logged it.
        if (!ReserveBatch(1, 0))
            return;
        WriteBatchVertex(&mvVertexArray[mlBatchVertexPos], apVtx->pos.x, apVtx->pos.y, apVtx->pos.z,
                         apVtx->col, apVtx->tex, &apVtx->norm);
        mlBatchVertexPos += kBatchVertexFloats;
    }

    // Only the position is moved; colour, coordinate and normal go in as they are.
    void cLowLevelGraphicsSDL::AddVertexToBatch(const cVertex* apVtx, const cVector3f* avTransform)
    {
        if (!ReserveBatch(1, 0))
            return;
        WriteBatchVertex(&mvVertexArray[mlBatchVertexPos], apVtx->pos.x + avTransform->x,
                         apVtx->pos.y + avTransform->y, apVtx->pos.z + avTransform->z, apVtx->col,
                         apVtx->tex, &apVtx->norm);
        mlBatchVertexPos += kBatchVertexFloats;
    }

    void cLowLevelGraphicsSDL::AddVertexToBatch(const cVertex* apVtx, const cMatrixf* aMtx)
    {
        // Nothing draws transformed batch vertices; the translated add covers the callers.
        (void)apVtx;
        (void)aMtx;
    }

    // Only the texture coordinate comes from apVtx; its position and colour are ignored. The
    // corner is the translation plus the offsets: (100, 50, 0) with 32 and 16 gives (132, 66, 0).
    void cLowLevelGraphicsSDL::AddVertexToBatch_Size2D(const cVertex* apVtx,
                                                       const cVector3f* avTransform,
                                                       const cColor* apCol, const float& afW,
                                                       const float& afH)
    {
        if (!ReserveBatch(1, 0))
            return;
        WriteBatchVertex(&mvVertexArray[mlBatchVertexPos], avTransform->x + afW,
                         avTransform->y + afH, avTransform->z, *apCol, apVtx->tex, nullptr);
        mlBatchVertexPos += kBatchVertexFloats;
    }

    void cLowLevelGraphicsSDL::AddVertexToBatch_Raw(const cVector3f& avPos, const cColor& aColor,
                                                    const cVector3f& avTex)
    {
        if (!ReserveBatch(1, 0))
            return;
        WriteBatchVertex(&mvVertexArray[mlBatchVertexPos], avPos.x, avPos.y, avPos.z, aColor, avTex,
                         nullptr);
        mlBatchVertexPos += kBatchVertexFloats;
    }

    // Indices count from the start of the batch and are checked only at the flush, so they may be
    // added before their vertices. mlBatchIndexLimit keeps the highest index plus one: 0, 1, 2
    // give 3, the number of vertices the flush will require.
    void cLowLevelGraphicsSDL::AddIndexToBatch(int alIndex)
    {
        if (!ReserveBatch(0, 1))
            return;
        mvIndexArray[mlBatchIndexCount] = static_cast<unsigned int>(alIndex);
        mlBatchIndexCount++;
        // Negative indices become huge unsigned ones and are caught by the same limit.
        unsigned int lLimit = static_cast<unsigned int>(alIndex) + 1u;
        // For -1 the sum wraps to 0, hence the first test. The mark, one past the largest possible
        // vertex count, makes the flush refuse to draw, and smaller indices added later cannot
        // lower it; only ClearBatch does.
        if (lLimit == 0 || lLimit > static_cast<unsigned int>(kBatchMaxCapacity))
            mlBatchIndexLimit = kBatchMaxCapacity + 1;
        else if (static_cast<int>(lLimit) > mlBatchIndexLimit)
            mlBatchIndexLimit = static_cast<int>(lLimit);
    }

    // Each unit fills on its own, separately from the vertices. GL reads the array by vertex
    // index, so coordinates must be added one per vertex and in the same order.
    void cLowLevelGraphicsSDL::AddTexCoordToBatch(unsigned int alUnit, const cVector3f* apCoord)
    {
        if (alUnit >= static_cast<unsigned int>(kMaxTextureUnits))
        {
            Error("Texture unit %u does not exist (0 to %d)\n", alUnit, kMaxTextureUnits - 1);
            return;
        }
        while (mlTexCoordArrayCount[alUnit] / 3 + 1 > mlBatchCapacity)
        {
            if (!GrowBatch())
                return;
        }
        float* pCoord = &mvTexCoordArray[alUnit][mlTexCoordArrayCount[alUnit]];
        pCoord[0] = apCoord->x;
        pCoord[1] = apCoord->y;
        pCoord[2] = apCoord->z;
        mlTexCoordArrayCount[alUnit] += 3;
    }

    void cLowLevelGraphicsSDL::PointBatchTextureUnit(unsigned int alUnit)
    {
        // This call leaves alUnit as GL's client unit and sets only the pointer; whether the array
        // is read depends on its client state.
        glClientActiveTextureARB(GL_TEXTURE0_ARB + alUnit);
        // Source 1 is the unit's own array, tightly packed, so its stride is 0. Otherwise the
        // coordinates inside the vertices are used, starting at float 7, with a stride in bytes
        // from one vertex to the next.
        if (mvBatchTexUnitSource[alUnit] == 1)
            glTexCoordPointer(3, GL_FLOAT, 0, mvTexCoordArray[alUnit].data());
        else
            glTexCoordPointer(3, GL_FLOAT, kBatchVertexStride, &mvVertexArray[7]);
    }

    void cLowLevelGraphicsSDL::SetBatchTextureUnitActive(unsigned int alUnit, bool abActive)
    {
        if (alUnit >= static_cast<unsigned int>(kMaxTextureUnits))
        {
            Error("Texture unit %u does not exist (0 to %d)\n", alUnit, kMaxTextureUnits - 1);
            return;
        }
        // The choice is stored so that GrowBatch can repeat the pointer call after the arrays
        // move. False selects the coordinates inside the vertices; it does not switch the unit
        // off.
        mvBatchTexUnitSource[alUnit] = abActive ? 1 : 0;
        PointBatchTextureUnit(alUnit);
    }

    //------------------------------------------------------------------

    void cLowLevelGraphicsSDL::FlushBatch(GLenum aPrimitive, tFlag aTypeFlags, bool abAutoClear)
    {
        auto setClientState = [](GLenum aArray, bool abOn)
        {
            if (abOn)
                glEnableClientState(aArray);
            else
                glDisableClientState(aArray);
        };

        // Each array is switched on or off on every flush, so nothing is left over from the one
        // before. With the colour array off, GL uses its current colour for all vertices.
        setClientState(GL_VERTEX_ARRAY, (aTypeFlags & eVtxBatchFlag_Position) != 0);
        setClientState(GL_COLOR_ARRAY, (aTypeFlags & eVtxBatchFlag_Color0) != 0);
        setClientState(GL_NORMAL_ARRAY, (aTypeFlags & eVtxBatchFlag_Normal) != 0);

        const tFlag vTexFlags[3] = {eVtxBatchFlag_Texture0, eVtxBatchFlag_Texture1,
                                    eVtxBatchFlag_Texture2};
        // The flags cover the first three units; the client state of higher units stays as it was.
        for (int i = 0; i < 3; ++i)
        {
            glClientActiveTextureARB(GL_TEXTURE0_ARB + i);
            setClientState(GL_TEXTURE_COORD_ARRAY, (aTypeFlags & vTexFlags[i]) != 0);
        }

        // Set again on every flush, because GrowBatch may have moved the vertex array and itself
        // only refreshes the coordinate pointers.
        const float* pVtx = mvVertexArray.data();
        glVertexPointer(3, GL_FLOAT, kBatchVertexStride, pVtx);
        glColorPointer(4, GL_FLOAT, kBatchVertexStride, pVtx + 3);
        glNormalPointer(GL_FLOAT, kBatchVertexStride, pVtx + 10);
        for (int i = 0; i < 3; ++i)
        {
            glClientActiveTextureARB(GL_TEXTURE0_ARB + i);
            glTexCoordPointer(3, GL_FLOAT, kBatchVertexStride, pVtx + 7);
            // Records the pointer just set, so that a later GrowBatch points this unit at the
            // vertex array again.
            mvBatchTexUnitSource[i] = 0;
        }

        // An index past the vertices added would make GL read memory the batch never wrote.
        if (mlBatchIndexLimit > GetBatchVertexCount())
        {
            Error("Vertex batch index %d is past its %d vertices; nothing drawn\n",
                  mlBatchIndexLimit - 1, GetBatchVertexCount());
        }
        else if (mlBatchIndexCount > 0)
        {
            // GL reads client arrays before this call returns, so the batch can be cleared and
            // refilled straight after it.
            glDrawElements(aPrimitive, mlBatchIndexCount, GL_UNSIGNED_INT, mvIndexArray.data());
        }

        // Without auto-clear the same entries stay and can be drawn again, for example with other
        // flags; the caller then has to clear them itself.
        if (abAutoClear)
        {
            ClearBatch();
            // ClearBatch resets vertices and indices only, so the coordinate counts are reset
            // here.
            for (int i = 0; i < kMaxTextureUnits; ++i)
                mlTexCoordArrayCount[i] = 0;
        }
    }

    void cLowLevelGraphicsSDL::FlushTriBatch(tFlag aTypeFlags, bool abAutoClear)
    {
        // Indices are taken in threes and GL ignores an incomplete last group: 7 indices draw 2
        // triangles.
        FlushBatch(GL_TRIANGLES, aTypeFlags, abAutoClear);
    }

    void cLowLevelGraphicsSDL::FlushQuadBatch(tFlag aTypeFlags, bool abAutoClear)
    {
        // Indices are taken in fours, going round each quad's edge; a diagonal order would give a
        // crossed shape.
        FlushBatch(GL_QUADS, aTypeFlags, abAutoClear);
    }

    void cLowLevelGraphicsSDL::ClearBatch()
    {
        // Only the counts go back to zero; the arrays keep their memory and grown size, so the
        // next batch of that size needs no allocation. Resetting the index limit matters too, or
        // one bad index would block every later flush.
        mlBatchVertexPos = 0;
        mlBatchIndexCount = 0;
        mlBatchIndexLimit = 0;
        mbBatchFullReported = false;
    }
} // namespace vyr
