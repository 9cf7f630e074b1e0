#pragma once

#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "math/MathTypes.h"
#include "math/Quaternion.h"

namespace vyr
{
    class cBoundingVolume;
    class cFrustum;
    class cColor;
    class iVertexBuffer;

    //! Face data of one triangle of an indexed mesh.
    class cTriangleData
    {
    public:
        cTriangleData() : normal(0, 0, 0), facingLight(false) {}

        cVector3f normal; // not normalised
        bool facingLight; // set by the shadow code, never here
    };

    typedef std::vector<cTriangleData> tTriangleDataVec;
    typedef tTriangleDataVec::iterator tTriangleDataVecIt;

    //! A welded edge of an indexed mesh and the one or two triangles sharing it.
    class cTriEdge
    {
    public:
        cTriEdge() : point1(-1), point2(-1), tri1(-1), tri2(-1), open(false) {}
        cTriEdge(int32_t alPoint1, int32_t alPoint2, int32_t alTri1, int32_t alTri2)
            : point1(alPoint1), point2(alPoint2), tri1(alTri1), tri2(alTri2), open(alTri2 == -1)
        {
        }

        int32_t point1;
        int32_t point2;
        int32_t tri1;
        int32_t tri2; // -1 when only one triangle uses the edge
        bool open;
    };

    typedef std::vector<cTriEdge> tTriEdgeVec;
    typedef tTriEdgeVec::iterator tTriEdgeVecIt;

    //! Static math helpers. No instances, no state (apart from the C random generator, the
    //! text buffer of MatrixToChar and the edge-building globals).
    class cMath
    {
    public:
        cMath() = delete;

        //////////////////////////////////////////////////////
        // Random numbers
        //////////////////////////////////////////////////////

        //! Seeds the C generator; -1 seeds from the current time.
        static void Randomize(int alSeed);
        static float RandRectf(float afMin, float afMax);
        //! An integer from min to max, both included (bounds in either order).
        static int RandRectl(int alMin, int alMax);
        static cVector2f RandRectVector2f(const cVector2f& avMin, const cVector2f& avMax);
        static cVector3f RandRectVector3f(const cVector3f& avMin, const cVector3f& avMax);
        static cColor RandRectColor(const cColor& aMin, const cColor& aMax);

        //////////////////////////////////////////////////////
        // Clamping, interpolation and stepping
        //////////////////////////////////////////////////////

        static float Clamp(float afX, float afMin, float afMax);
        static float Interpolate(float afA, float afB, float afT);
        static float IncreaseTo(float afValue, float afStep, float afGoal);
        static cVector2f Vector2IncreaseTo(const cVector2f& avValue, const cVector2f& avStep,
                                           const cVector2f& avGoal);
        static cVector3f Vector3IncreaseTo(const cVector3f& avValue, const cVector3f& avStep,
                                           const cVector3f& avGoal);
        static float SmoothCurve(float afT);
        static float GetFraction(float afX);
        static float Modulus(float afA, float afB);
        static float Wrap(float afX, float afMin, float afMax);

        //////////////////////////////////////////////////////
        // Angles
        //////////////////////////////////////////////////////

        static float ToRad(float afDeg);
        static float ToDeg(float afRad);

        static float GetAngleDistance(float afAngle1, float afAngle2, float afMaxAngle);
        static float GetAngleDistanceDeg(float afAngle1, float afAngle2);
        static float GetAngleDistanceRad(float afAngle1, float afAngle2);
        static cVector3f Vector3AngleDistance(const cVector3f& avAngles1,
                                              const cVector3f& avAngles2, float afMaxAngle);
        static cVector3f Vector3AngleDistanceDeg(const cVector3f& avAngles1,
                                                 const cVector3f& avAngles2);
        static cVector3f Vector3AngleDistanceRad(const cVector3f& avAngles1,
                                                 const cVector3f& avAngles2);

        static float TurnAngle(float afAngle, float afFinalAngle, float afSpeed, float afMaxAngle);
        static float TurnAngleDeg(float afAngle, float afFinalAngle, float afSpeed);
        static float TurnAngleRad(float afAngle, float afFinalAngle, float afSpeed);

        //! Heading from one point to another: 0 along -y, growing towards +x, 0 to 2*pi.
        static float GetAngleFromPoints2D(const cVector2f& avStartPos, const cVector2f& avGoalPos);
        static void GetAngleFromVector(const cVector2f& avVec, float* apAngle, float* apLength);
        static cVector2f GetVectorFromAngle2D(float afAngle, float afLength);
        //! Aiming angles: x pitch, y yaw, z 0.
        static cVector3f GetAngleFromPoints3D(const cVector3f& avStartPos,
                                              const cVector3f& avGoalPos);
        static float Vector3Angle(const cVector3f& avVecA, const cVector3f& avVecB);

        static cVector3f GetPoint3DFromSphericalCoords(const cVector3f& avSphCenter,
                                                       float afSphRadius,
                                                       const cVector2f& avSphCoords);
        static cVector2f GetSphericalCoordsFromPoint3D(const cVector3f& avSphCenter,
                                                       const cVector3f& avPoint);

        //////////////////////////////////////////////////////
        // Bits and powers of two
        //////////////////////////////////////////////////////

        static int GetFlagBit(int alBitNum);
        static int Pow2(int alX);
        //! True for 0 and the powers of two up to 8192 only.
        static bool IsPow2(int alX);
        static int Log2ToInt(int alX);

        //////////////////////////////////////////////////////
        // Matrices
        //////////////////////////////////////////////////////

        //! a*b: b is applied first.
        static cMatrixf MatrixMul(const cMatrixf& a, const cMatrixf& b);
        //! The point m*(p, 1), no perspective divide.
        static cVector3f MatrixMul(const cMatrixf& m, const cVector3f& avVec);
        static cVector3f MatrixMul3x3(const cMatrixf& m, const cVector3f& avVec);
        static cVector3f MatrixMulDivideW(const cMatrixf& m, const cVector3f& avVec);
        static cMatrixf MatrixMulScalar(const cMatrixf& m, float afScalar);
        //! General inverse, no determinant check.
        static cMatrixf MatrixInverse(const cMatrixf& m);

        static cMatrixf MatrixTranslate(const cVector3f& avTrans);
        static cMatrixf MatrixScale(const cVector3f& avScale);
        static cMatrixf MatrixRotateX(float afAngle);
        static cMatrixf MatrixRotateY(float afAngle);
        static cMatrixf MatrixRotateZ(float afAngle);
        //! Euler rotation; the first letter of the order is applied first.
        static cMatrixf MatrixRotate(const cVector3f& avRot, eEulerRotationOrder aOrder);
        static cMatrixf MatrixUnitVectors(const cVector3f& avRight, const cVector3f& avUp,
                                          const cVector3f& avForward, const cVector3f& avTranslate);
        static cMatrixf MatrixPlaneMirror(const cPlanef& aPlane);
        static cMatrixf MatrixOrthographicProjection(float afNearClipPlane, float afFarClipPlane,
                                                     const cVector2f& avViewSize);
        static cMatrixf MatrixPerspectiveProjection(float afNearClipPlane, float afFarClipPlane,
                                                    float afFOV, float afAspect,
                                                    bool abInfiniteFarClip);
        //! Moves the near plane of a projection onto a view-space clip plane.
        static cMatrixf ProjectionMatrixObliqueNearClipPlane(const cMatrixf& a_mtxProjMatrix,
                                                             const cPlanef& aClipPlane);

        //! XYZ-order angles of a rotation; the order argument is not used.
        static cVector3f MatrixToEulerAngles(const cMatrixf& a_mtxIn, eEulerRotationOrder aOrder);
        static cVector3f MatrixEulerAngleDistance(const cMatrixf& a_mtxA, const cMatrixf& a_mtxB);
        //! Text form for logs; the returned buffer is overwritten by the next call.
        static const char* MatrixToChar(const cMatrixf& a_mtxA);

        //////////////////////////////////////////////////////
        // Vectors
        //////////////////////////////////////////////////////

        static cVector3f Vector3Cross(const cVector3f& avVecA, const cVector3f& avVecB);
        static float Vector3Dot(const cVector3f& avVecA, const cVector3f& avVecB);
        //! Projection of a onto b; b must not be zero.
        static cVector3f Vector3Project(const cVector3f& avSrcVec, const cVector3f& avDestVec);
        static cVector2f ProjectVector2D(const cVector2f& avSrcVec, const cVector2f& avDestVec);
        static cVector3f Vector3Reflect(const cVector3f& avVec, const cVector3f& avNormal);
        static cVector3f Vector3MaxLength(const cVector3f& avVec, float afMaxLength);
        static cVector3f Vector3MinLength(const cVector3f& avVec, float afMinLength);
        static cVector3f Vector3ClampLength(const cVector3f& avVec, float afMinLength,
                                            float afMaxLength);
        static void Vector3ClampToLength(cVector3f& avVec, float afMaxLength);
        static void Vector3OrthonormalizeBasis(const cVector3f& avSrcA, const cVector3f& avSrcB,
                                               const cVector3f& avSrcC, cVector3f& avDstA,
                                               cVector3f& avDstB, cVector3f& avDstC);
        //! Screen point (pixels, y down, z 0..1 depth) back through the inverse of m.
        static cVector3f Vector3UnProject(const cVector3f& avVec, const cRect2f& aScreenRect,
                                          cMatrixf a_mtxViewProj);

        static float Vector2Dist(const cVector2f& avPosA, const cVector2f& avPosB);
        static float Vector2DistSqr(const cVector2f& avPosA, const cVector2f& avPosB);
        static float Vector2DistXY(const cVector3f& avPosA, const cVector3f& avPosB);
        static float Vector2DistSqrXY(const cVector3f& avPosA, const cVector3f& avPosB);
        static float Vector2DistXZ(const cVector3f& avPosA, const cVector3f& avPosB);
        static float Vector2DistSqrXZ(const cVector3f& avPosA, const cVector3f& avPosB);

        //////////////////////////////////////////////////////
        // Quaternions
        //////////////////////////////////////////////////////

        static cQuaternion QuaternionMul(const cQuaternion& aqA, const cQuaternion& aqB);
        static float QuaternionDot(const cQuaternion& aqA, const cQuaternion& aqB);
        static cQuaternion QuaternionSlerp(float afT, const cQuaternion& aqA,
                                           const cQuaternion& aqB, bool abShortestPath);
        static cMatrixf MatrixQuaternion(const cQuaternion& aqRot);
        static cQuaternion MatrixToQuaternion(const cMatrixf& a_mtxA);
        //! Blends translation linearly and rotation along the shorter arc; scale is lost.
        static cMatrixf MatrixSlerp(float afT, const cMatrixf& a_mtxA, const cMatrixf& a_mtxB,
                                    bool abShortestPath);

        //////////////////////////////////////////////////////
        // Planes
        //////////////////////////////////////////////////////

        static float PlaneToPointDist(const cPlanef& aPlane, const cVector3f& avVec);
        static float PlaneDot(const cPlanef& aPlaneA, const cPlanef& aPlaneB);
        //! Normals pointing the same way; opposite normals are not parallel here.
        static bool PlaneParallel(const cPlanef& aPlaneA, const cPlanef& aPlaneB);
        static bool PlaneIntersectionPoint(const cPlanef& aP1, const cPlanef& aP2,
                                           const cPlanef& aP3, cVector3f& avResult);
        static void PlaneIntersectionLine(const cPlanef& aPA, const cPlanef& aPB, cVector3f& avDir,
                                          cVector3f& avPoint);
        static cPlanef TransformPlane(const cMatrixf& a_mtxTransform, const cPlanef& aPlane);

        //! Writes t and the point even when the crossing lies outside the segment.
        static bool CheckPlaneLineIntersection(const cPlanef& aPlane, const cVector3f& avLineStart,
                                               const cVector3f& avLineEnd,
                                               cVector3f* apIntersectionPos, float* apT);
        static eCollision CheckPlaneSphereCollision(const cPlanef& aPlane,
                                                    const cVector3f& avCenter, float afRadius);
        static bool CheckSphereInPlanes(const cVector3f& avCenter, float afRadius,
                                        const cPlanef* apPlanes, int alPlaneCount);
        static eCollision CheckPlaneAABBCollision(const cPlanef& aPlane, const cVector3f& avMin,
                                                  const cVector3f& avMax);
        static eCollision CheckPlaneAABBCollision(const cPlanef& aPlane, const cVector3f& avMin,
                                                  const cVector3f& avMax,
                                                  const cVector3f& avSphereCenter,
                                                  float afSphereRadius);
        static eCollision CheckPlaneBVCollision(const cPlanef& aPlane, cBoundingVolume& aBV);
        static eCollision CheckPointsPlanesCollision(const cVector3f* apVertices,
                                                     int alNumOfVertices, const cPlanef* apPlanes,
                                                     int alNumOfPlanes);
        static eCollision CheckPointsAABBPlanesCollision(const cVector3f* apVertices,
                                                         int alNumOfVertices,
                                                         const cVector3f& avMin,
                                                         const cVector3f& avMax);
        static bool CheckSeparatingAxisIntersection(const cVector3f* apVertices1,
                                                    int alNumOfVertices1, const cPlanef* apPlanes1,
                                                    int alNumOfPlanes1,
                                                    const cVector3f* apVertices2,
                                                    int alNumOfVertices2, const cPlanef* apPlanes2,
                                                    int alNumOfPlanes2);

        //////////////////////////////////////////////////////
        // Boxes
        //////////////////////////////////////////////////////

        static void ExpandAABB(cVector3f& avBaseMin, cVector3f& avBaseMax,
                               const cVector3f& avAddMin, const cVector3f& avAddMax);
        static bool CheckAABBIntersection(const cVector3f& avMin1, const cVector3f& avMax1,
                                          const cVector3f& avMin2, const cVector3f& avMax2);
        static bool CheckAABBInside(const cVector3f& avInsideMin, const cVector3f& avInsideMax,
                                    const cVector3f& avOutsideMin, const cVector3f& avOutsideMax);
        static bool CheckPointInAABBIntersection(const cVector3f& avPoint, const cVector3f& avMin,
                                                 const cVector3f& avMax);
        //! Nearest crossing of the segment with a face; *apT is 1000 when there is none.
        static bool CheckAABBLineIntersection(const cVector3f& avMin, const cVector3f& avMax,
                                              const cVector3f& avLineStart,
                                              const cVector3f& avLineEnd,
                                              cVector3f* apIntersectionPos, float* apT);
        static bool CheckBVIntersection(cBoundingVolume& aBV1, cBoundingVolume& aBV2);
        static bool CheckPointInBVIntersection(const cVector3f& avPoint, cBoundingVolume& aBV2);

        //////////////////////////////////////////////////////
        // Rectangles
        //////////////////////////////////////////////////////

        //! Pixel rectangles; rectangles that only touch do not intersect.
        static bool CheckRectIntersection(cRect2l aRect1, cRect2l aRect2);
        //! Touching edges intersect.
        static bool CheckRectIntersection(cRect2f aRect1, cRect2f aRect2);
        static bool CheckPointInRectIntersection(const cVector2f& avPoint, const cRect2f& aRect);
        static bool CheckRectFit(const cRect2l& aRectSrc, const cRect2l& aRectDest);
        static bool CheckRectFit(const cRect2f& aRectSrc, const cRect2f& aRectDest);
        static cRect2f GetClipRect(const cRect2f& aRectSrc, const cRect2f& aRectClip);

        //////////////////////////////////////////////////////
        // Triangles, meshes and spheres
        //////////////////////////////////////////////////////

        static bool CheckPointSameSideOfEdge2D(const cVector3f& avPointP, const cVector3f& avPointQ,
                                               const cVector3f& avEdgeA, const cVector3f& avEdgeB);
        //! Uses x and y of the first three vertices; false when there are fewer than three.
        static bool CheckPointInsideTriangle2D(const cVector2f& avPoint,
                                               const std::vector<cVector3f>& avTriangle);
        static bool CheckLineTriangleIntersection(const cVector3f& avLineStart,
                                                  const cVector3f& avLineEnd, const cVector3f& avP0,
                                                  const cVector3f& avP1, const cVector3f& avP2,
                                                  float* apT, bool abOneSided);
        //! Nearest hit of the segment, transformed by m into vertex space, on a triangle list.
        static bool CheckLineTriMeshIntersection(const cVector3f& avLineStart,
                                                 const cVector3f& avLineEnd,
                                                 const cMatrixf& a_mtxTransform,
                                                 const unsigned int* apIndexArray, int alIndexNum,
                                                 const float* apVertexArray, int alVertexStride,
                                                 cVector3f* apIntersectionPos, float* apT,
                                                 int* apTriangleIndex, bool abOneSided);
        //! CheckLineTriMeshIntersection on the buffer's positions and indices; false for a
        //! buffer without float positions or with an index past its vertices.
        static bool CheckLineTriVertexBufferIntersection(const cVector3f& avLineStart,
                                                         const cVector3f& avLineEnd,
                                                         const cMatrixf& a_mtxTransform,
                                                         iVertexBuffer* apVtxBuffer,
                                                         cVector3f* apIntersectionPos, float* apT,
                                                         int* apTriangleIndex, bool abOneSided);
        static bool CheckSphereLineIntersection(const cVector3f& avSphereCenter,
                                                float afSphereRadius, const cVector3f& avLineStart,
                                                const cVector3f& avLineEnd, float* apT1,
                                                cVector3f* apPoint1, float* apT2,
                                                cVector3f* apPoint2);
        //! Screen picking of the nearest front-facing triangle under a screen position.
        static bool CheckPointInFlatPolygon(
            const cVector3f& avLineStart, const cVector3f& avLineEnd, const cVector2f& avScreenPos,
            const cVector2f& avScreenSize, int alIndexNum, const unsigned int* apIndexArray,
            const float* apVertexArray, int alVertexStride, const cMatrixf& a_mtxWorld,
            const cMatrixf& a_mtxView, const cMatrixf& a_mtxProj, unsigned int* apTriangle,
            cVector3f* apPoint, std::vector<cVector3f>* apTriangleVertices);

        //////////////////////////////////////////////////////
        // Triangle data, tangents and edges
        //////////////////////////////////////////////////////

        //! The largest of alCount indices; 0 for none.
        static unsigned int MaxIndex(const unsigned int* apIndexArray, int alCount);

        static bool CreateTriangleData(tTriangleDataVec& avTriangles,
                                       const unsigned int* apIndexArray, int alIndexNum,
                                       const float* apVertexArray, int alVtxStride,
                                       int alVertexNum);
        //! Four floats per vertex: tangent xyz and the bitangent handedness (+1/-1).
        static bool CreateTriTangentVectors(float* apDestArray, const unsigned int* apIndexArray,
                                            int alIndexNum, const float* apVertexArray,
                                            int alVtxStride, const float* apTexArray,
                                            const float* apNormalArray, int alVertexNum);
        //! Appends the welded edges; not thread safe (keeps the arrays in globals while running).
        static bool CreateEdges(tTriEdgeVec& avEdges, const unsigned int* apIndexArray,
                                int alIndexNum, const float* apVertexArray, int alVtxStride,
                                int alVertexNum, bool* apIsOpenEdge);

        //////////////////////////////////////////////////////
        // Screen clip rectangles
        //////////////////////////////////////////////////////

        static cRect2l GetClipRectFromSphere(const cVector3f& avPosition, float afRadius,
                                             cFrustum* apFrustum, const cVector2l& avScreenSize,
                                             bool abPositionIsScreenSpace, float afTanHalfFov);
        static bool GetNormalizedClipRectFromBV(cVector3f& avDestMin, cVector3f& avDestMax,
                                                cBoundingVolume& aBV, cFrustum* apFrustum,
                                                float afTanHalfFov);
        static cRect2l GetClipRectFromNormalizedMinMax(const cVector3f& avMin,
                                                       const cVector3f& avMax,
                                                       const cVector2l& avScreenSize);
        static void GetClipRectFromBV(cRect2l& aDestRect, cBoundingVolume& aBV, cFrustum* apFrustum,
                                      const cVector2l& avScreenSize, float afTanHalfFov);

    private:
        static char mpTempChar[1024];
    };

    // The two products run per node and per vertex every frame: inline so that callers do not
    // pay a call and a copy of the result for sixteen sums.

    inline cMatrixf cMath::MatrixMul(const cMatrixf& a, const cMatrixf& b)
    {
        // Built in place: a zeroed result filled in a loop keeps its stores and a copy.
        auto Cell = [&a, &b](int r, int c)
        {
            return a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] +
                   a.m[r][3] * b.m[3][c];
        };
        return cMatrixf(Cell(0, 0), Cell(0, 1), Cell(0, 2), Cell(0, 3), Cell(1, 0), Cell(1, 1),
                        Cell(1, 2), Cell(1, 3), Cell(2, 0), Cell(2, 1), Cell(2, 2), Cell(2, 3),
                        Cell(3, 0), Cell(3, 1), Cell(3, 2), Cell(3, 3));
    }

    inline cVector3f cMath::MatrixMul(const cMatrixf& m, const cVector3f& avVec)
    {
#if defined(__SSE2__)
        // The three rows turned into columns in registers, then scaled by the broadcast
        // components and summed: every lane adds in the order of the portable form below, so
        // both give the same bits.
        const __m128 vRow0 = _mm_loadu_ps(m.m[0]);
        const __m128 vRow1 = _mm_loadu_ps(m.m[1]);
        const __m128 vRow2 = _mm_loadu_ps(m.m[2]);
        const __m128 vLo = _mm_unpacklo_ps(vRow0, vRow1); // 00 10 01 11
        const __m128 vHi = _mm_unpackhi_ps(vRow0, vRow1); // 02 12 03 13
        const __m128 vCol0 = _mm_movelh_ps(vLo, vRow2);   // 00 10 20 21
        const __m128 vCol1 = _mm_shuffle_ps(vLo, vRow2, _MM_SHUFFLE(1, 1, 3, 2));
        const __m128 vCol2 = _mm_shuffle_ps(vHi, vRow2, _MM_SHUFFLE(2, 2, 1, 0));
        const __m128 vCol3 = _mm_shuffle_ps(vHi, vRow2, _MM_SHUFFLE(3, 3, 3, 2));
        __m128 vSum = _mm_add_ps(_mm_mul_ps(vCol0, _mm_set1_ps(avVec.x)),
                                 _mm_mul_ps(vCol1, _mm_set1_ps(avVec.y)));
        vSum = _mm_add_ps(vSum, _mm_mul_ps(vCol2, _mm_set1_ps(avVec.z)));
        vSum = _mm_add_ps(vSum, vCol3);
        alignas(16) float vOut[4];
        _mm_store_ps(vOut, vSum);
        return cVector3f(vOut[0], vOut[1], vOut[2]);
#else
        return cVector3f(
            m.m[0][0] * avVec.x + m.m[0][1] * avVec.y + m.m[0][2] * avVec.z + m.m[0][3],
            m.m[1][0] * avVec.x + m.m[1][1] * avVec.y + m.m[1][2] * avVec.z + m.m[1][3],
            m.m[2][0] * avVec.x + m.m[2][1] * avVec.y + m.m[2][2] * avVec.z + m.m[2][3]);
#endif
    }
} // namespace vyr
