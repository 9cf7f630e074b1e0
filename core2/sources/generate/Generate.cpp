/*
 * Keeps a box of one-byte voxels in a flat array, with bounds-checked access and a debug view, and
 * provides the module object that creates and destroys such maps. A created map belongs to the
 * caller, who hands it back through DestroyVoxelMap; the module keeps no list of them.
 */
#include "generate/Generate.h"

#include "graphics/LowLevelGraphics.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    cVoxelMap::cVoxelMap(const cVector3l& avSize) : mfVoxelSize(0.1f), mvPosition(0.0f, 0.0f, 0.0f)
    {
        SetSize(avSize);
    }

    cVoxelMap::~cVoxelMap() {}

    // Drops the old contents and sets all cells to 0. A negative side counts as 0, which leaves an
    // empty map where IsInside is false for any position.
    void cVoxelMap::SetSize(const cVector3l& avSize)
    {
        mvSize.x = avSize.x > 0 ? avSize.x : 0;
        mvSize.y = avSize.y > 0 ? avSize.y : 0;
        mvSize.z = avSize.z > 0 ? avSize.z : 0;

        // A fresh vector, so that no old cell survives a resize to the same count.
        std::vector<char> vCells(static_cast<size_t>(mvSize.x) * static_cast<size_t>(mvSize.y) *
                                     static_cast<size_t>(mvSize.z),
                                 0);
        mvCells.swap(vCells);
    }

    bool cVoxelMap::IsInside(const cVector3l& avPos) const
    {
        return avPos.x >= 0 && avPos.y >= 0 && avPos.z >= 0 && avPos.x < mvSize.x &&
               avPos.y < mvSize.y && avPos.z < mvSize.z;
    }

    // x runs fastest, then y, then z. In a 4 x 3 x 2 map, cell (1, 2, 1) is at 1 + 4 * (2 + 3 * 1)
    // = 21. The position must be inside, as nothing is checked here.
    size_t cVoxelMap::GetIndex(const cVector3l& avPos) const
    {
        return static_cast<size_t>(avPos.x) +
               static_cast<size_t>(mvSize.x) *
                   (static_cast<size_t>(avPos.y) +
                    static_cast<size_t>(mvSize.y) * static_cast<size_t>(avPos.z));
    }

    // Writes outside the map are ignored, and GetVoxel answers 0 there, so callers can probe
    // neighbours across the border.
    void cVoxelMap::SetVoxel(const cVector3l& avPos, char alValue)
    {
        if (!IsInside(avPos))
            return;
        mvCells[GetIndex(avPos)] = alValue;
    }

    char cVoxelMap::GetVoxel(const cVector3l& avPos) const
    {
        if (!IsInside(avPos))
            return 0;
        return mvCells[GetIndex(avPos)];
    }

    void cVoxelMap::DebugRender(iLowLevelGraphics* apLowLevelGraphics, const cColor& aColor)
    {
        if (apLowLevelGraphics == nullptr)
            return;

        const float fHalf = mfVoxelSize * 0.5f;
        for (int z = 0; z < mvSize.z; ++z)
        {
            for (int y = 0; y < mvSize.y; ++y)
            {
                for (int x = 0; x < mvSize.x; ++x)
                {
                    // Just the value 1 is drawn; cells with other non-zero values are skipped. The
                    // loop bounds keep the index valid without IsInside.
                    if (mvCells[GetIndex(cVector3l(x, y, z))] != 1)
                        continue;
                    // The half voxel moves the point from the cell's corner to its centre: with
                    // size 0.1 and origin 0, x = 2 gives 0.2 + 0.05 = 0.25.
                    cVector3f vCentre(mvPosition.x + mfVoxelSize * static_cast<float>(x) + fHalf,
                                      mvPosition.y + mfVoxelSize * static_cast<float>(y) + fHalf,
                                      mvPosition.z + mfVoxelSize * static_cast<float>(z) + fHalf);
                    apLowLevelGraphics->DrawSphere(vCentre, fHalf, aColor);
                }
            }
        }
    }

    //------------------------------------------------------------------

    cGenerate::cGenerate() : mpResources(nullptr), mpGraphics(nullptr) {}

    cGenerate::~cGenerate()
    {
        Log("Exiting Generate Module\n");
        Log("--------------------------------------------------------\n");
        Log("--------------------------------------------------------\n\n");
    }

    void cGenerate::Init(cResources* apResources, cGraphics* apGraphics)
    {
        mpResources = apResources;
        mpGraphics = apGraphics;
    }

    cVoxelMap* cGenerate::CreateVoxelMap(const cVector3l& avSize)
    {
        return new cVoxelMap(avSize);
    }

    void cGenerate::DestroyVoxelMap(cVoxelMap* apMap)
    {
        delete apMap;
    }
} // namespace vyr
