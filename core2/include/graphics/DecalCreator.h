#pragma once
// Builds projected decals: the surfaces of the given sub-mesh entities inside an oriented box,
// cut at the box's faces, kept where they face the box's up axis, lifted slightly along their
// normals and textured with one tile of a decal material. One creator is reused for many
// decals; every change marks it dirty and the geometry is rebuilt at the next compile.
#include <vector>

#include "graphics/Color.h"
#include "math/BoundingVolume.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iLowLevelGraphics;
    class iVertexBuffer;
    class cMaterial;
    class cMesh;
    class cResources;
    class cSubMeshEntity;

    typedef std::vector<cSubMeshEntity*> tSubMeshEntityVec;
    typedef std::vector<cPlanef> tPlanefVec;

    class cDecalCreator
    {
    public:
        // Neither pointer is owned; the resources give the material and animation managers.
        cDecalCreator(iLowLevelGraphics* apLowLevelGraphics, cResources* apResources);
        // Deletes the buffer and releases the material.
        ~cDecalCreator();

        cDecalCreator(const cDecalCreator&) = delete;
        cDecalCreator& operator=(const cDecalCreator&) = delete;

        //------------------------------------------------------------------
        // The box, in world space. Right goes with the size's x, up with y, forward with z;
        // only surfaces facing along up get the decal.

        void SetDecalPosition(const cVector3f& avPosition);
        // How far every vertex is moved along its surface normal.
        void SetDecalOffset(float afOffset);
        // Full extents along right, up and forward.
        void SetDecalSize(const cVector3f& avSize);
        // Each axis is stored at unit length; with abOrthonormalize the basis is then rebuilt
        // around up.
        void SetDecalRight(const cVector3f& avRight, bool abOrthonormalize);
        void SetDecalUp(const cVector3f& avUp, bool abOrthonormalize);
        void SetDecalForward(const cVector3f& avForward, bool abOrthonormalize);
        // Up stays, right and forward are made perpendicular to it and each other.
        void ComputeBasis();

        const cVector3f& GetDecalPosition() const { return mvDecalPosition; }
        float GetDecalOffset() const { return mfDecalOffset; }
        const cVector3f& GetDecalSize() const { return mvDecalSize; }
        const cVector3f& GetDecalRight() const { return mvDecalRight; }
        const cVector3f& GetDecalUp() const { return mvDecalUp; }
        const cVector3f& GetDecalForward() const { return mvDecalForward; }

        //------------------------------------------------------------------
        // Look

        // The texture seen as a grid of x columns and y rows of tiles.
        void SetUVSubDivisions(const cVector2l& avSubDiv);
        // Tile number: column = number modulo x, row = number divided by x.
        void SetCurrentSubDiv(int alSubDiv);
        void SetColor(const cColor& aColor);
        // Holds one user of the material; an unknown material leaves none (and no name).
        void SetMaterial(const tString& asMaterial);

        const cVector2l& GetUVSubDivisions() const { return mvUVSubDivisions; }
        int GetCurrentSubDiv() const { return mlCurrentSubDiv; }
        const cColor& GetColor() const { return mColor; }
        const tString& GetMaterialName() const { return msMaterialName; }
        cMaterial* GetMaterial() const { return mpMaterial; }

        //------------------------------------------------------------------
        // The surfaces the decal lies on (not owned)

        // Adds the entity when its bounding volume touches the decal box.
        bool AddSubMesh(cSubMeshEntity* apSubMeshEntity);
        // Adds without the box test.
        void AddAffectedSubMesh(cSubMeshEntity* apSubMeshEntity);
        void ClearMeshes();
        const tSubMeshEntityVec& GetAffectedSubMeshes() const { return mvAffectedSubMeshes; }

        //------------------------------------------------------------------
        // Building

        cBoundingVolume* GetDecalBoundingVolume();

        // Rebuilds the geometry when something changed; the result of the last build.
        bool Compile();
        // Compile, with the result also kept as the can-create flag.
        bool CanCreateDecal();
        // A new mesh "Decal" over a copy of the geometry, owned by the caller (it is not
        // registered with the mesh manager); null when nothing can be built.
        cMesh* CreateDecalMesh();

        // The last built geometry; the creator keeps it.
        iVertexBuffer* GetVertexBuffer() const { return mpVtxBuffer; }
        int GetVertexCount() const { return mlDecalVertexCount; }
        int GetTriangleCount() const { return mlDecalTriangleCount; }
        int GetMaxTriangleCount() const { return mlMaxTriangles; }
        const tPlanefVec& GetClipPlanes() const { return mvClipPlanes; }

        // Corners a clipped polygon may hold: a triangle cut by six planes keeps at most nine,
        // but a corner within the clip tolerance of a plane can add one crossing more per
        // plane, so each step may at most double the count.
        static const int kMaxPolygonCorners = 3 << 6;

    private:
        void ClipMesh(cSubMeshEntity* apSubMeshEntity, iVertexBuffer* apDest);
        int ClipPolygon(int alCount, const cVector3f* apPositions, const cVector3f* apNormals,
                        cVector3f* apOutPositions, cVector3f* apOutNormals,
                        const tPlanefVec& avPlanes);
        int ClipPolygonAgainstPlane(const cPlanef& aPlane, int alCount,
                                    const cVector3f* apPositions, const cVector3f* apNormals,
                                    cVector3f* apOutPositions, cVector3f* apOutNormals);
        // False, adding nothing, when the polygon would take the triangle count past the
        // maximum.
        bool AddPolygon(int alCount, const cVector3f* apPositions, const cVector3f* apNormals,
                        iVertexBuffer* apDest, const cMatrixf& a_mtxWorld,
                        const cMatrixf& a_mtxNormal);
        void ReleaseMaterial();

        iLowLevelGraphics* mpLowLevelGraphics;
        cResources* mpResources;

        tSubMeshEntityVec mvAffectedSubMeshes;

        bool mbCompiled;
        bool mbDirty;
        bool mbCanCreate;
        bool mbBVDirty;

        cBoundingVolume mDecalBV;

        cVector3f mvDecalPosition;
        cVector3f mvDecalUp;
        cVector3f mvDecalRight;
        cVector3f mvDecalForward;
        float mfDecalOffset;
        cVector3f mvDecalSize;

        int mlDecalVertexCount;
        int mlDecalTriangleCount;
        int mlMaxTriangles;

        tPlanefVec mvClipPlanes;

        tString msMaterialName;
        cVector2l mvUVSubDivisions;
        int mlCurrentSubDiv;
        cColor mColor;
        cMaterial* mpMaterial;

        iVertexBuffer* mpVtxBuffer;

        // Scratch corners of the clipping: two work arrays and the result. Kept here, as
        // setting up this much on every triangle cost more than the clipping itself.
        cVector3f mvClipWorkPos[3][kMaxPolygonCorners];
        cVector3f mvClipWorkNormal[3][kMaxPolygonCorners];
    };
} // namespace vyr
