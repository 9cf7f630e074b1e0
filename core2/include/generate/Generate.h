#pragma once
// The generate module: the engine's slot for procedural content. It offers voxel maps, grids
// of byte cells that can be set and drawn as spheres for debugging.
#include <vector>

#include "graphics/Color.h"
#include "math/MathTypes.h"

namespace vyr
{
    class cGraphics;
    class cResources;
    class iLowLevelGraphics;

    class cVoxelMap
    {
    public:
        // Every cell 0, cells of edge 0.1, the corner of cell (0, 0, 0) at the origin.
        explicit cVoxelMap(const cVector3l& avSize);
        ~cVoxelMap();

        // Drops the old cells; every new cell is 0. A negative extent counts as 0.
        void SetSize(const cVector3l& avSize);
        const cVector3l& GetSize() const { return mvSize; }

        // Positions outside the grid are ignored.
        void SetVoxel(const cVector3l& avPos, char alValue);
        // 0 outside the grid.
        char GetVoxel(const cVector3l& avPos) const;

        float GetVoxelSize() const { return mfVoxelSize; }
        const cVector3f& GetPosition() const { return mvPosition; }

        // A sphere at the centre of every cell whose value is exactly 1.
        void DebugRender(iLowLevelGraphics* apLowLevelGraphics, const cColor& aColor);

    private:
        bool IsInside(const cVector3l& avPos) const;
        size_t GetIndex(const cVector3l& avPos) const;

        // x + size.x * (y + size.y * z)
        std::vector<char> mvCells;
        cVector3l mvSize;
        float mfVoxelSize;
        cVector3f mvPosition;
    };

    class cGenerate
    {
    public:
        cGenerate();
        ~cGenerate();

        cGenerate(const cGenerate&) = delete;
        cGenerate& operator=(const cGenerate&) = delete;

        // Neither module is owned.
        void Init(cResources* apResources, cGraphics* apGraphics);

        // The caller owns the map.
        cVoxelMap* CreateVoxelMap(const cVector3l& avSize);
        // Null is ignored.
        void DestroyVoxelMap(cVoxelMap* apMap);

    private:
        cResources* mpResources;
        cGraphics* mpGraphics;
    };
} // namespace vyr
