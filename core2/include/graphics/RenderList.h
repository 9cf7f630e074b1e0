/*
 * Gathers raw pointers to renderables, lights and fog areas for one view and hands them to the
 * renderer's passes. Setup supplies the frame time and frustum, and AddObject offers the list one
 * object at a time. Compile takes a mask of passes and CompileArray a single one; GetArray then
 * reads the per-pass array. The lists by kind stay readable separately through their own getters.
 */
#pragma once
// The renderables one view sees this frame: updated for drawing, filed by kind, and sorted per
// pass on request so draws that share state sit next to each other.
#include <vector>

#include "system/SystemTypes.h"

namespace vyr
{
    class cFogArea;
    class cFrustum;
    class iLight;
    class iRenderable;

    // The values double as indices into mvSortedArrays, so they must stay contiguous from 0, with
    // LastEnum last as the array count.
    enum eRenderListType
    {
        eRenderListType_Z = 0,
        eRenderListType_Diffuse = 1,
        eRenderListType_Translucent = 2,
        eRenderListType_Decal = 3,
        eRenderListType_Illumination = 4,
        eRenderListType_LastEnum = 5
    };

    // Each bit is 1 shifted left by the matching eRenderListType: Decal is 3, so its flag is 1 <<
    // 3 = 0x8. Keep both enums in step.
    enum eRenderListCompileFlag
    {
        eRenderListCompileFlag_Z = 0x00000001,
        eRenderListCompileFlag_Diffuse = 0x00000002,
        eRenderListCompileFlag_Translucent = 0x00000004,
        eRenderListCompileFlag_Decal = 0x00000008,
        eRenderListCompileFlag_Illumination = 0x00000010,
    };

    // Holds plain pointers: clearing or destroying the vector deletes no renderable.
    typedef std::vector<iRenderable*> tRenderableVec;
    typedef cSTLIterator<iRenderable*, tRenderableVec, tRenderableVec::iterator>
        cRenderableVecIterator;
    typedef std::vector<iLight*> tLightVec;
    typedef std::vector<cFogArea*> tFogAreaVec;

    class cRenderList
    {
    public:
        cRenderList();
        ~cRenderList();

        void Setup(float afFrameTime, cFrustum* apFrustum);
        // False when the object was refused for this view (its viewport update said no).
        bool AddObject(iRenderable* apObject);
        void Compile(tFlag alFlags);
        void CompileArray(eRenderListType aType);
        void Clear();

        cRenderableVecIterator GetArrayIterator(eRenderListType aType);
        cRenderableVecIterator GetOcclusionQueryObjectIterator();
        bool ArrayHasObjects(eRenderListType aType) const;
        // Returns a reference to the stored array, not a copy, so later changes to the list show
        // through it. The index is unchecked: aType must be below eRenderListType_LastEnum.
        const tRenderableVec& GetArray(eRenderListType aType) const
        {
            return mvSortedArrays[aType];
        }

        void PrintAllObjects();

        int GetSolidObjectNum() const { return static_cast<int>(mvSolidObjects.size()); }
        int GetTransObjectNum() const { return static_cast<int>(mvTransObjects.size()); }
        int GetLightNum() const { return static_cast<int>(mvLights.size()); }

        const tRenderableVec& GetOcclusionQueryObjects() const { return mvOcclusionQueryObjects; }
        const tRenderableVec& GetSolidObjects() const { return mvSolidObjects; }
        const tRenderableVec& GetTransObjects() const { return mvTransObjects; }
        const tRenderableVec& GetDecalObjects() const { return mvDecalObjects; }
        const tRenderableVec& GetIllumObjects() const { return mvIllumObjects; }

        // Read directly by the renderer.
        tLightVec mvLights;
        tFogAreaVec mvFogAreas;

    private:
        void FindNearestLargeSurfacePlane();

        float mfFrameTime = 0;
        // Null until a frustum is set.
        cFrustum* mpFrustum = nullptr;

        tRenderableVec mvOcclusionQueryObjects;
        tRenderableVec mvSolidObjects;
        tRenderableVec mvTransObjects;
        tRenderableVec mvDecalObjects;
        tRenderableVec mvIllumObjects;

        tRenderableVec mvSortedArrays[eRenderListType_LastEnum];
    };
} // namespace vyr
