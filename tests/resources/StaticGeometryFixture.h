#pragma once
// Map loads whose static geometry is merged: the map modules over the generated content, and
// helpers that read the merged meshes and bodies of the last load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "MapTestModules.h"
#include "graphics/Graphics.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "resources/WorldLoaderHandler.h"
#include "resources/WorldLoaderVyrMap.h"
#include "scene/MeshEntity.h"
#include "scene/World.h"
#include "system/Platform.h"

namespace vyrtest
{
    // Componentwise bounds of a record's positions (4 floats a vertex).
    struct cBounds
    {
        float mvMin[3] = {1e9f, 1e9f, 1e9f};
        float mvMax[3] = {-1e9f, -1e9f, -1e9f};
        void Add(const float* apPos)
        {
            for (int c = 0; c < 3; ++c)
            {
                mvMin[c] = std::min(mvMin[c], apPos[c]);
                mvMax[c] = std::max(mvMax[c], apPos[c]);
            }
        }
    };
    inline cBounds BoundsOf(const std::vector<float>& avPositions)
    {
        cBounds bounds;
        for (size_t i = 0; i + 4 <= avPositions.size(); i += 4)
            bounds.Add(&avPositions[i]);
        return bounds;
    }
    inline cBounds BoundsOf(const vyr::cVyrMapCombinedMesh& aMesh)
    {
        const vyr::cMapCacheElementArray* pPos = aMesh.GetArray(vyr::eVertexBufferElement_Position);
        return pPos != nullptr ? BoundsOf(pPos->mvFloats) : cBounds();
    }

    class StaticMapModules : public MapModules
    {
    protected:
        void CreateStaticModules()
        {
            CreateMapModules();
            // Without a screen: the creators only (plane primitives need the mesh creator).
            mpGraphics->Init(64, 64, 32, 0, 0, vyr::eGpuProgramFormat_GLSL, "",
                             vyr::cVector2l(0, 0), mpResources.get(), 0);
            mpResources->AddResourceDir(vyr::cString::To16Char(VYR_CONTENT_DIR), true);
        }
        // Writes the map into the temp folder, indexes it beside the generated content and
        // loads it.
        vyr::cWorld* LoadMap(const std::string& asMap, unsigned int alFlags = 0,
                             const std::string& asFile = "level.map")
        {
            AddFile(asFile, asMap);
            // The static pass itself: a cache of the previous map of this name can be as new
            // as the map to the file system's clock.
            const std::string sBase = mDir.File(asFile.substr(0, asFile.rfind('.')));
            for (const char* pExt : {".map_cache", ".map_cache_fastload", ".map_cache_fastphysics",
                                     ".map_cache_fastload_fastphysics"})
                std::remove((sBase + pExt).c_str());
            IndexWithContent();
            return mpScene->LoadWorld(asFile, alFlags);
        }
        void IndexWithContent()
        {
            Index();
            mpResources->AddResourceDir(vyr::cString::To16Char(VYR_CONTENT_DIR), true);
        }

        vyr::cWorldLoaderVyrMap* MapLoader()
        {
            return dynamic_cast<vyr::cWorldLoaderVyrMap*>(
                mpResources->GetWorldLoaderHandler()->GetLoaderForFile(L"x.map"));
        }
        const vyr::cVyrMapStaticGeometry& Geometry() { return MapLoader()->GetStaticGeometry(); }
    };

    // A map of the given static sections, with a static object file index of the files.
    inline std::string StaticMap(const std::string& asSections,
                                 const std::vector<std::string>& avFiles = {},
                                 const std::string& asDecalFiles = "")
    {
        std::string sIndex =
            "<FileIndex_StaticObjects NumOfFiles=\"" + std::to_string(avFiles.size()) + "\">";
        for (size_t i = 0; i < avFiles.size(); ++i)
            sIndex += "<File Id=\"" + std::to_string(i) + "\" Path=\"" + avFiles[i] + "\"/>";
        sIndex += "</FileIndex_StaticObjects>";
        return "<Level><MapData><MapContents>" + asDecalFiles + sIndex + asSections +
               "</MapContents></MapData></Level>";
    }

    // One static object of file index 0 (or another) at a position.
    inline std::string StaticObject(const std::string& asName, const std::string& asPos,
                                    int alFileIndex = 0, const std::string& asExtra = "")
    {
        return "<StaticObject Name=\"" + asName + "\" FileIndex=\"" + std::to_string(alFileIndex) +
               "\" WorldPos=\"" + asPos + "\" " + asExtra + "/>";
    }

    inline std::string Plane(const std::string& asName, const std::string& asStart,
                             const std::string& asEnd, const std::string& asExtra = "")
    {
        return "<Plane Name=\"" + asName + "\" StartCorner=\"" + asStart + "\" EndCorner=\"" +
               asEnd + "\" Material=\"static_stone.mat\" " + asExtra + "/>";
    }
} // namespace vyrtest
