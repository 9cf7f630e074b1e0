// Per-triangle normals, per-vertex tangents and the welded edge list of an indexed mesh.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <set>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "math/Math.h"

namespace vyr
{
    static cVector3f GetVertexPos(const float* apVertexArray, int alStride, unsigned int alIndex)
    {
        // alStride counts floats, not bytes, and the position is the first three floats of each
        // vertex. The product is taken in size_t so that a large mesh cannot overflow an int.
        const float* pPos = apVertexArray + static_cast<size_t>(alStride) * alIndex;
        return cVector3f(pPos[0], pPos[1], pPos[2]);
    }

    //////////////////////////////////////////////////////////////////////////
    // Triangle normals
    //////////////////////////////////////////////////////////////////////////

    unsigned int cMath::MaxIndex(const unsigned int* apIndexArray, int alCount)
    {
        int i = 0;
        unsigned int lMax = 0;
#if defined(__SSE2__)
        // SSE2 compares signed lanes only: the indices are shifted by 2^31 so that the signed
        // order is theirs, and the larger is picked by mask. Two accumulators hide the latency.
        const __m128i vBias = _mm_set1_epi32(static_cast<int>(0x80000000u));
        __m128i vMax0 = vBias, vMax1 = vBias; // the shifted 0
        for (; i + 8 <= alCount; i += 8)
        {
            const __m128i vA = _mm_xor_si128(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(apIndexArray + i)), vBias);
            const __m128i vB = _mm_xor_si128(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(apIndexArray + i + 4)), vBias);
            // Each compare gives all ones where the new lane is larger, so the and keeps the new
            // value there and the andnot keeps the old one elsewhere.
            const __m128i vGtA = _mm_cmpgt_epi32(vA, vMax0);
            const __m128i vGtB = _mm_cmpgt_epi32(vB, vMax1);
            vMax0 = _mm_or_si128(_mm_and_si128(vGtA, vA), _mm_andnot_si128(vGtA, vMax0));
            vMax1 = _mm_or_si128(_mm_and_si128(vGtB, vB), _mm_andnot_si128(vGtB, vMax1));
        }
        // The same XOR undoes the shift, so plain unsigned compares work from here on. Lanes that
        // took no index come back as 0 and cannot affect the result.
        alignas(16) unsigned int vLanes[8];
        _mm_store_si128(reinterpret_cast<__m128i*>(vLanes), _mm_xor_si128(vMax0, vBias));
        _mm_store_si128(reinterpret_cast<__m128i*>(vLanes + 4), _mm_xor_si128(vMax1, vBias));
        for (unsigned int lLane : vLanes)
            lMax = lLane > lMax ? lLane : lMax;
#endif
        // Takes what the vector loop left, or the whole array without SSE2: of 13 indices, 8 go
        // through the vectors and 5 through here. An empty array gives 0.
        for (; i < alCount; ++i)
            lMax = apIndexArray[i] > lMax ? apIndexArray[i] : lMax;
        return lMax;
    }

    bool cMath::CreateTriangleData(tTriangleDataVec& avTriangles, const unsigned int* apIndexArray,
                                   int alIndexNum, const float* apVertexArray, int alVtxStride,
                                   int alVertexNum)
    {
        (void)alVertexNum;

        // Indices after the last whole triangle are ignored. The vector is grown but not shrunk:
        // entries past lTriNum keep their old contents, so the caller must not take size() as the
        // triangle count.
        const int lTriNum = alIndexNum / 3;
        if (static_cast<int>(avTriangles.size()) < lTriNum)
            avTriangles.resize(lTriNum);

        cTriangleData* pTriangles = avTriangles.data();
        for (int t = 0; t < lTriNum; ++t)
        {
            const cVector3f vA = GetVertexPos(apVertexArray, alVtxStride, apIndexArray[t * 3 + 0]);
            const cVector3f vB = GetVertexPos(apVertexArray, alVtxStride, apIndexArray[t * 3 + 1]);
            const cVector3f vC = GetVertexPos(apVertexArray, alVtxStride, apIndexArray[t * 3 + 2]);
            // Vector3Cross(vC - vA, vB - vA) written out: this runs per triangle on every load.
            const cVector3f vU = vC - vA;
            const cVector3f vV = vB - vA;
            // The normal is not brought to unit length; its length is twice the triangle's area.
            // Corners (0, 0, 0), (1, 0, 0) and (0, 1, 0) give vU (0, 1, 0), vV (1, 0, 0) and the
            // normal (0, 0, -1).
            pTriangles[t].normal = cVector3f(vU.y * vV.z - vU.z * vV.y, vU.z * vV.x - vU.x * vV.z,
                                             vU.x * vV.y - vU.y * vV.x);
        }
        return true;
    }

    //////////////////////////////////////////////////////////////////////////
    // Tangents
    //////////////////////////////////////////////////////////////////////////

    namespace
    {
        // Orders vertices by position and then normal, so that vertices on a seam (same position,
        // same normal) end up next to each other.
        class cSeamVertexCompare
        {
        public:
            // Keeps pointers only, so the arrays must outlive the comparator and std::stable_sort
            // can copy it cheaply. Positions advance by alStride floats, while normals are packed
            // three floats to a vertex.
            cSeamVertexCompare(const float* apPos, int alStride, const float* apNormals)
                : mpPos(apPos), mlStride(alStride), mpNormals(apNormals)
            {
            }

            // The first component that differs decides. Sorting needs a strict weak order, which a
            // NaN would break, as it differs from everything yet is not less; HasNaN therefore
            // filters such vertices out before the sort.
            bool operator()(int alA, int alB) const
            {
                const float* pPosA = mpPos + static_cast<size_t>(mlStride) * alA;
                const float* pPosB = mpPos + static_cast<size_t>(mlStride) * alB;
                for (int i = 0; i < 3; ++i)
                {
                    if (pPosA[i] != pPosB[i])
                        return pPosA[i] < pPosB[i];
                }
                const float* pNrmA = mpNormals + static_cast<size_t>(3) * alA;
                const float* pNrmB = mpNormals + static_cast<size_t>(3) * alB;
                for (int i = 0; i < 3; ++i)
                {
                    if (pNrmA[i] != pNrmB[i])
                        return pNrmA[i] < pNrmB[i];
                }
                return false;
            }

            // Built from the order itself, so that sorting and grouping agree on which vertices
            // match.
            bool Equal(int alA, int alB) const { return !(*this)(alA, alB) && !(*this)(alB, alA); }

            bool HasNaN(int alV) const
            {
                const float* pPos = mpPos + static_cast<size_t>(mlStride) * alV;
                const float* pNrm = mpNormals + static_cast<size_t>(3) * alV;
                for (int i = 0; i < 3; ++i)
                {
                    if (pPos[i] != pPos[i] || pNrm[i] != pNrm[i])
                        return true;
                }
                return false;
            }

        private:
            const float* mpPos;
            int mlStride;
            const float* mpNormals;
        };
    } // namespace

    // Writes four floats per vertex to apDestArray: the tangent, then a handedness of 1 or -1.
    // apTexArray and apNormalArray hold three floats per vertex, and only the first two texture
    // values are read.
    bool cMath::CreateTriTangentVectors(float* apDestArray, const unsigned int* apIndexArray,
                                        int alIndexNum, const float* apVertexArray, int alVtxStride,
                                        const float* apTexArray, const float* apNormalArray,
                                        int alVertexNum)
    {
        // Also keeps a negative count from being converted into a huge vector size below.
        if (alVertexNum <= 0)
            return true;

        std::vector<cVector3f> vTangents(alVertexNum, cVector3f(0, 0, 0));
        std::vector<cVector3f> vBitangents(alVertexNum, cVector3f(0, 0, 0));

        // 1. Texture-space directions of every triangle, summed per vertex.
        for (int i = 0; i + 2 < alIndexNum; i += 3)
        {
            const unsigned int lIdx1 = apIndexArray[i];
            const unsigned int lIdx2 = apIndexArray[i + 1];
            const unsigned int lIdx3 = apIndexArray[i + 2];
            // A triangle naming a vertex that is not there would write past the sums.
            const unsigned int lVtxNum = static_cast<unsigned int>(alVertexNum);
            if (lIdx1 >= lVtxNum || lIdx2 >= lVtxNum || lIdx3 >= lVtxNum)
                continue;

            const cVector3f vPos1 = GetVertexPos(apVertexArray, alVtxStride, lIdx1);
            const cVector3f vPos2 = GetVertexPos(apVertexArray, alVtxStride, lIdx2);
            const cVector3f vPos3 = GetVertexPos(apVertexArray, alVtxStride, lIdx3);

            const float* pTex1 = apTexArray + static_cast<size_t>(3) * lIdx1;
            const float* pTex2 = apTexArray + static_cast<size_t>(3) * lIdx2;
            const float* pTex3 = apTexArray + static_cast<size_t>(3) * lIdx3;

            const cVector3f vEdge1 = vPos2 - vPos1;
            const cVector3f vEdge2 = vPos3 - vPos1;
            const float fS1 = pTex2[0] - pTex1[0];
            const float fS2 = pTex3[0] - pTex1[0];
            const float fT1 = pTex2[1] - pTex1[1];
            const float fT2 = pTex3[1] - pTex1[1];

            // Texture coordinates without area (all corners on one texel or one line) give no
            // direction: the triangle adds nothing rather than infinities.
            const float fDet = fS1 * fT2 - fS2 * fT1;
            // Dividing before the test lets isfinite also catch an fDet so small that its
            // reciprocal overflows, as well as NaN coordinates.
            const float fR = 1.0f / fDet;
            if (fDet == 0.0f || std::isfinite(fR) == false)
                continue;
            // Solves the two edges for the directions in which the first and second texture
            // coordinates grow. Edges (1, 0, 0) and (0, 1, 0) with texture steps (1, 0) and (0, 1)
            // have fDet 1 and give exactly those two edges as vSDir and vTDir.
            const cVector3f vSDir = (vEdge1 * fT2 - vEdge2 * fT1) * fR;
            const cVector3f vTDir = (vEdge2 * fS1 - vEdge1 * fS2) * fR;

            vTangents[lIdx1] += vSDir;
            vTangents[lIdx2] += vSDir;
            vTangents[lIdx3] += vSDir;
            vBitangents[lIdx1] += vTDir;
            vBitangents[lIdx2] += vTDir;
            vBitangents[lIdx3] += vTDir;
        }

        // 2. Seams: vertices split only by their texture coordinates share their sums, unless
        // the sums point exactly opposite. Pairs are visited in ascending (i, j) order; sorting
        // only finds the matching pairs without comparing every pair.
        cSeamVertexCompare compare(apVertexArray, alVtxStride, apNormalArray);
        std::vector<int> vOrder;
        vOrder.reserve(alVertexNum);
        for (int i = 0; i < alVertexNum; ++i)
        {
            if (!compare.HasNaN(i))
                vOrder.push_back(i); // NaN equals nothing, not even itself
        }
        // The stable sort leaves matching vertices in ascending index order, which gives the pair
        // order i < j within each group.
        std::stable_sort(vOrder.begin(), vOrder.end(), compare);

        for (size_t lStart = 0; lStart < vOrder.size();)
        {
            size_t lEnd = lStart + 1;
            while (lEnd < vOrder.size() && compare.Equal(vOrder[lStart], vOrder[lEnd]))
                ++lEnd;

            for (size_t a = lStart; a < lEnd; ++a)
            {
                for (size_t b = a + 1; b < lEnd; ++b)
                {
                    const int i = vOrder[a];
                    const int j = vOrder[b];
                    // Copies from before the exchange, so that i receives j's sum as it was and
                    // not one that already contains its own. Later pairs do see the new sums, so
                    // the order matters: three matching vertices with equal sums v end at 3v, 5v
                    // and 5v.
                    const cVector3f vTi = vTangents[i], vTj = vTangents[j];
                    const cVector3f vBi = vBitangents[i], vBj = vBitangents[j];

                    if (Vector3Dot(vTi, vTj) >= -1.0f)
                    {
                        vTangents[j] += vTi;
                        vTangents[i] += vTj;
                    }
                    if (Vector3Dot(vBi, vBj) >= -1.0f)
                    {
                        vBitangents[j] += vBi;
                        vBitangents[i] += vBj;
                    }
                }
            }
            lStart = lEnd;
        }

        // 3. Orthogonalise against the normal and store the handedness.
        for (int i = 0; i < alVertexNum; ++i)
        {
            const float* pNrm = apNormalArray + static_cast<size_t>(3) * i;
            const cVector3f vNormal(pNrm[0], pNrm[1], pNrm[2]);
            const cVector3f& vT = vTangents[i];

            // Removes the part of the tangent that lies along the normal, which needs a normal of
            // unit length. Vertices left out of the seam step are still written here.
            cVector3f vTangent = vT - vNormal * Vector3Dot(vNormal, vT);
            vTangent.Normalize();

            float* pDest = apDestArray + static_cast<size_t>(4) * i;
            pDest[0] = vTangent.x;
            pDest[1] = vTangent.y;
            pDest[2] = vTangent.z;
            // The sign tells whether the summed bitangent agrees with normal x tangent. Normal (0,
            // 0, 1) and tangent (1, 0, 0) give (0, 1, 0), so a bitangent of (0, -1, 0) stores -1.
            // The unprojected vT will do, as its part along the normal drops out of the cross
            // product. Zero sums store 1.
            pDest[3] = Vector3Dot(Vector3Cross(vNormal, vT), vBitangents[i]) < 0.0f ? -1.0f : 1.0f;
        }

        return true;
    }

    //////////////////////////////////////////////////////////////////////////
    // Edges
    //////////////////////////////////////////////////////////////////////////

    // The arrays CreateEdges works on; the edge order reads positions through them.
    static const unsigned int* gpIndexArray = nullptr;
    // The set hands its comparator nothing but two edges, so positions are reached through these
    // borrowed pointers. They must not change while a tTriEdgeSet is in use, or its order no
    // longer holds.
    static const float* gpVertexArray = nullptr;
    static int glVertexStride = 0;

    static cVector3f EdgePointPos(int alVertex)
    {
        return GetVertexPos(gpVertexArray, glVertexStride, static_cast<unsigned int>(alVertex));
    }

    namespace
    {
        //! Orders edges by the position of their first end, then of their second end.
        class cEdgeCompare
        {
        public:
            // Compares positions, not vertex numbers, so vertices duplicated at one position count
            // as the same end. This is what joins triangles across a seam.
            bool operator()(const cTriEdge& aEdge1, const cTriEdge& aEdge2) const
            {
                const cVector3f vP1A = EdgePointPos(aEdge1.point1);
                const cVector3f vP1B = EdgePointPos(aEdge2.point1);
                if (vP1A != vP1B)
                    return vP1A < vP1B;
                return EdgePointPos(aEdge1.point2) < EdgePointPos(aEdge2.point2);
            }
        };

        //! Index positions sharing one vertex position.
        class cVertexIndices
        {
        public:
            // Slots of the index array, not vertex numbers, so that triangle and corner can be
            // recovered: slot 7 is corner 1 of triangle 2.
            std::vector<int> mvIndices;
        };
    } // namespace

    typedef std::set<cTriEdge, cEdgeCompare> tTriEdgeSet;
    typedef std::map<cVector3f, cVertexIndices> tVtxIdxMap;

    static void AddEdge(tTriEdgeSet& aSet, int alPoint1, int alPoint2, int alTri)
    {
        cTriEdge edge(alPoint1, alPoint2, alTri, -1);
        // The greater position goes first so that both windings of an edge compare equal.
        if (EdgePointPos(edge.point2) > EdgePointPos(edge.point1))
            std::swap(edge.point1, edge.point2);

        tTriEdgeSet::iterator it = aSet.find(edge);
        if (it == aSet.end())
        {
            aSet.insert(edge);
            return;
        }
        // CreateEdges offers each side of a triangle twice, once from either end, and the tri1
        // test keeps the repeat from making a triangle its own neighbour. For a side shared by
        // triangles 4 and 9, 4 is stored as tri1, its repeat is ignored and 9 becomes tri2. A
        // third triangle changes nothing, as tri2 is taken.
        if (it->tri2 == -1 && it->tri1 != alTri)
        {
            cTriEdge shared = *it;
            shared.tri2 = alTri;
            // Set elements are const, so the edge is replaced by a changed copy. Its points are
            // the same, so it belongs in the same place, and the iterator returned by erase is the
            // right hint.
            it = aSet.erase(it);
            aSet.insert(it, shared);
        }
    }

    bool cMath::CreateEdges(tTriEdgeVec& avEdges, const unsigned int* apIndexArray, int alIndexNum,
                            const float* apVertexArray, int alVtxStride, int alVertexNum,
                            bool* apIsOpenEdge)
    {
        (void)alVertexNum;

        bool bOpenEdges = false;
        if (apIsOpenEdge)
            *apIsOpenEdge = false;
        gpIndexArray = apIndexArray;
        gpVertexArray = apVertexArray;
        glVertexStride = alVtxStride;

        // Whole triangles only: the edge pass reads all three corners of each.
        const int lIndexNum = (alIndexNum / 3) * 3;

        // Grouping by position makes the triangles reach the set in the order of their vertex
        // positions, not of their numbers, and so decides which triangle of a shared edge becomes
        // tri1.
        tVtxIdxMap mapVtxIndices;
        for (int i = 0; i < lIndexNum; ++i)
        {
            mapVtxIndices[EdgePointPos(static_cast<int>(apIndexArray[i]))].mvIndices.push_back(i);
        }

        tTriEdgeSet setEdges;
        for (tVtxIdxMap::iterator it = mapVtxIndices.begin(); it != mapVtxIndices.end(); ++it)
        {
            const std::vector<int>& vIndices = it->second.mvIndices;
            for (size_t n = 0; n < vIndices.size(); ++n)
            {
                const int lIdx = vIndices[n];
                // Joins the corner to the other two of its triangle: slot 7 gives triangle 2 and
                // corner 1, whose partners are slots 8 and 6.
                const int lTri = lIdx / 3;
                const int lCorner = lIdx % 3;
                const int lPoint = static_cast<int>(apIndexArray[lIdx]);

                AddEdge(setEdges, lPoint,
                        static_cast<int>(apIndexArray[lTri * 3 + (lCorner + 1) % 3]), lTri);
                AddEdge(setEdges, lPoint,
                        static_cast<int>(apIndexArray[lTri * 3 + (lCorner + 2) % 3]), lTri);
            }
        }

        // Edges are appended after whatever avEdges already holds, in the order of the set.
        avEdges.reserve(avEdges.size() + setEdges.size());
        for (tTriEdgeSet::const_iterator it = setEdges.begin(); it != setEdges.end(); ++it)
        {
            // A copy, since swapping the ends inside the set would break its order.
            cTriEdge edge = *it;
            edge.open = edge.tri2 == -1;
            if (edge.open)
                bOpenEdges = true;

            // Orient the edge against the winding of its first triangle.
            const cVector3f vPoint1 = EdgePointPos(edge.point1);
            const cVector3f vPoint2 = EdgePointPos(edge.point2);
            int lCorner = 0;
            for (int j = 0; j < 3; ++j)
            {
                if (EdgePointPos(static_cast<int>(apIndexArray[edge.tri1 * 3 + j])) == vPoint1)
                {
                    lCorner = j;
                    break;
                }
            }
            const int lNext = static_cast<int>(apIndexArray[edge.tri1 * 3 + (lCorner + 1) % 3]);
            // If the next corner is the second end, the edge runs with the winding and is turned
            // round. In a triangle P, Q, R the edge P-Q becomes Q-P, while P-R stays, as the
            // winding goes from R to P.
            if (EdgePointPos(lNext) == vPoint2)
                std::swap(edge.point1, edge.point2);

            avEdges.push_back(edge);
        }

        if (apIsOpenEdge)
            *apIsOpenEdge = bOpenEdges;
        return true;
    }
} // namespace vyr
