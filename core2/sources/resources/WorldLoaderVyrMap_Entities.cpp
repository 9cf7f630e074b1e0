// The file indices and the Entities section of a map: entities through the entity loaders,
// areas through the area loaders, and the shared element readers for the rest.
#include "AttributeName.h"
#include "math/Math.h"
#include "resources/EngineFileLoading.h"
#include "resources/MapDataLoader.h"
#include "resources/MeshManager.h"
#include "resources/ResourceVarsObject.h"
#include "resources/Resources.h"
#include "resources/WorldLoaderVyrMap.h"
#include "resources/XmlDocument.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Far more files than any map lists; a hostile NumOfFiles must not allocate gigabytes
        // of empty names.
        const int kMaxIndexFiles = 1 << 16;

        // Fills avFiles from the index element: "NumOfFiles" entries, "Path" stored at "Id",
        // entries no child names left empty. An Id outside the count is refused.
        void LoadFileIndex(cXmlElement* apIndex, tStringVec& avFiles)
        {
            // Clearing first matters because resize keeps elements that are already there: without
            // it, paths from an earlier index would survive in slots that no child fills.
            avFiles.clear();
            const tString& sIndex = apIndex->GetValue();
            const int lNum = apIndex->GetAttributeInt(VYR_ATTR("NumOfFiles"), 0);
            if (lNum < 0)
                Warning("File index %s has a negative number of files: %d\n", sIndex.c_str(), lNum);
            if (lNum > kMaxIndexFiles)
                Warning("File index %s: NumOfFiles %d is more than the %d a map may list; the "
                        "rest are refused\n",
                        sIndex.c_str(), lNum, kMaxIndexFiles);
            // lNum is the count the map states, lKept the number of slots really made, held
            // between 0 and 65536. A NumOfFiles of -3 gives no slots, 12 gives 12 and 70000 gives
            // 65536.
            const int lKept = lNum < 0 ? 0 : (lNum > kMaxIndexFiles ? kMaxIndexFiles : lNum);
            avFiles.resize(static_cast<size_t>(lKept));

            cXmlNodeListIterator it = apIndex->GetChildIterator();
            while (it.HasNext())
            {
                cXmlElement* pFile = it.Next()->ToElement();
                if (pFile == nullptr)
                    continue;
                // A child without an Id counts as Id 0, and when two children carry the same Id
                // the later one replaces the path.
                const int lId = pFile->GetAttributeInt(VYR_ATTR("Id"), 0);
                const tString sPath = pFile->GetAttributeString(VYR_ATTR("Path"), "");
                // Tested against the stated count first, so the warnings tell a wrong Id from one
                // lost to the limit. With NumOfFiles 70000, Id 70000 stops here, while Id 69999
                // passes and is refused by the next test. Past both tests lId is a valid index
                // into avFiles.
                if (lId < 0 || lId >= lNum)
                {
                    Warning("File index %s: Id %d of '%s' is not below NumOfFiles %d\n",
                            sIndex.c_str(), lId, sPath.c_str(), lNum);
                    continue;
                }
                if (lId >= lKept)
                {
                    Warning("File index %s: Id %d of '%s' is past the %d files a map may list\n",
                            sIndex.c_str(), lId, sPath.c_str(), kMaxIndexFiles);
                    continue;
                }
                avFiles[static_cast<size_t>(lId)] = sPath;
            }
        }

        // The translation is set on the finished rotation, so the position is not itself turned by
        // it. Scale is left out on purpose of the signature: LoadEntity and LoadArea hand it on as
        // a separate argument.
        cMatrixf PlacementMatrix(const cVector3f& avPosition, const cVector3f& avRotation)
        {
            cMatrixf mtx = cMath::MatrixRotate(avRotation, eEulerRotationOrder_XYZ);
            mtx.SetTranslation(avPosition);
            return mtx;
        }
    } // namespace

    // Has to run before LoadEntities, because LoadEntity looks its FileIndex up in mvEntityFiles.
    // A list whose index element is absent is left as it was, neither cleared nor filled.
    void cWorldLoaderVyrMap::LoadFileIndicies(cXmlElement* apMapContents)
    {
        if (cXmlElement* pIndex = apMapContents->GetFirstElement("FileIndex_Decals"))
            LoadFileIndex(pIndex, mvDecalFiles);
        if (cXmlElement* pIndex = apMapContents->GetFirstElement("FileIndex_Entities"))
            LoadFileIndex(pIndex, mvEntityFiles);
        if (cXmlElement* pIndex = apMapContents->GetFirstElement("FileIndex_StaticObjects"))
            LoadFileIndex(pIndex, mvStaticObjectFiles);
    }

    void cWorldLoaderVyrMap::LoadEntities(cXmlElement* apMapContents)
    {
        cMeshManager* pMeshManager = mpResources->GetMeshManager();
        // Fast loading is a switch on the shared mesh manager, turned on for this section and off
        // again at the end under the same condition. A new early return in between would leave it
        // on for later mesh loads.
        const bool bFastLoad = (mlFlags & eWorldLoadFlag_FastEntityLoad) != 0;
        if (bFastLoad && pMeshManager != nullptr)
            pMeshManager->SetUseFastloadMaterial(true);

        tEFL_LightBillboardConnectionList lstConnections;
        if (cXmlElement* pEntities = apMapContents->GetFirstElement("Entities"))
        {
            cXmlNodeListIterator it = pEntities->GetChildIterator();
            while (it.HasNext())
            {
                cXmlElement* pElement = it.Next()->ToElement();
                if (pElement != nullptr)
                    CreateLoadedEntity(pElement, &lstConnections);
            }
        }
        // After the whole section, so a billboard may name a light that comes later.
        cEngineFileLoading::ResolveLightBillboardConnections(&lstConnections, mpWorld);

        if (bFastLoad && pMeshManager != nullptr)
            pMeshManager->SetUseFastloadMaterial(false);
    }

    // Sends one child to its loader by element name. Entity and Area share the attribute reading
    // and the checks; the other types go straight to cEngineFileLoading. Whatever fails here costs
    // only this element, and the loop in LoadEntities goes on with the next.
    void cWorldLoaderVyrMap::CreateLoadedEntity(cXmlElement* apElement,
                                                tEFL_LightBillboardConnectionList* apConnections)
    {
        const tString& sType = apElement->GetValue();
        const tString sPrefix;

        if (sType == "Entity" || sType == "Area")
        {
            const tString sName = apElement->GetAttributeString(VYR_ATTR("Name"), "");
            const int lID = apElement->GetAttributeInt(VYR_ATTR("ID"), 0);
            const bool bActive = apElement->GetAttributeBool(VYR_ATTR("Active"), true);
            // Missing transform attributes fall back to the origin, no rotation and a scale of 1
            // on each axis.
            const cVector3f vPosition =
                apElement->GetAttributeVector3f(VYR_ATTR("WorldPos"), cVector3f(0));
            const cVector3f vScale =
                apElement->GetAttributeVector3f(VYR_ATTR("Scale"), cVector3f(1));
            const cVector3f vRotation =
                apElement->GetAttributeVector3f(VYR_ATTR("Rotation"), cVector3f(0));
            if (!CheckTransformValidity(sName, vPosition, vRotation, vScale))
                return;
            // Tested after the transform, so CheckTransformValidity still runs for entities and
            // areas that are not going to be created. The branches for fog areas and other
            // elements do not look at this flag.
            if (mlFlags & eWorldLoadFlag_NoGameEntities)
                return;
            if (sType == "Entity")
                LoadEntity(sName, lID, bActive, vPosition, vRotation, vScale, apElement);
            else
                LoadArea(sName, lID, bActive, vPosition, vRotation, vScale, apElement);
        }
        else if (sType == "FogArea")
        {
            cEngineFileLoading::LoadFogArea(apElement, sPrefix, mpWorld, true);
        }
        else
        {
            cEngineElementFilter filter;
            // The flag says what to leave out and the filter what to let in, hence the inverted
            // test.
            filter.mbLights = (mlFlags & eWorldLoadFlag_NoLights) == 0;
            const cEngineElement element = cEngineFileLoading::LoadElement(
                apElement, sPrefix, mpWorld, mpResources, true, filter, apConnections);
            if (element.mKind == eEngineElementKind_Unknown)
                Error("Unknown entity type '%s'\n", sType.c_str());
        }
    }

    void cWorldLoaderVyrMap::LoadEntity(const tString& asName, int alID, bool abActive,
                                        const cVector3f& avPosition, const cVector3f& avRotation,
                                        const cVector3f& avScale, cXmlElement* apElement)
    {
        // A FileIndex of 0 or more picks a slot of mvEntityFiles; a negative or absent one falls
        // back to the element's own Filename. An index equal to the list's size is already out of
        // bounds and creates no entity.
        const int lFileIndex = apElement->GetAttributeInt(VYR_ATTR("FileIndex"), -1);
        tString sFile;
        if (lFileIndex < 0)
        {
            sFile = apElement->GetAttributeString(VYR_ATTR("Filename"), "");
        }
        else if (static_cast<size_t>(lFileIndex) >= mvEntityFiles.size())
        {
            Error("Could not load entity '%s'!\n File index %d is out of bounds!\n", asName.c_str(),
                  lFileIndex);
            return;
        }
        else
        {
            // The slot may hold an empty path if no child of the index filled it; it goes to
            // CreateEntity as it is.
            sFile = mvEntityFiles[static_cast<size_t>(lFileIndex)];
        }

        // Without a UserVariables child this is passed on as an empty set, not as null. It lives
        // on the stack, so the pointer given to CreateEntity is good only until this method
        // returns.
        cResourceVarsObject instanceVars;
        if (cXmlElement* pVars = apElement->GetFirstElement("UserVariables"))
            instanceVars.LoadVariables(pVars);

        mpWorld->CreateEntity(asName, PlacementMatrix(avPosition, avRotation), sFile, alID,
                              abActive, avScale, &instanceVars,
                              (mlFlags & eWorldLoadFlag_RestoringGame) != 0);
    }

    void cWorldLoaderVyrMap::LoadArea(const tString& asName, int alID, bool abActive,
                                      const cVector3f& avPosition, const cVector3f& avRotation,
                                      const cVector3f& avScale, cXmlElement* apElement)
    {
        // The AreaType attribute selects the loader, and an area with no loader for its type is
        // skipped. While a game is being restored, an area is built only if its loader answers
        // true to GetRestoreLoad.
        iAreaLoader* pLoader =
            mpResources->GetAreaLoader(apElement->GetAttributeString(VYR_ATTR("AreaType"), ""));
        if (pLoader == nullptr)
            return;
        if ((mlFlags & eWorldLoadFlag_RestoringGame) && !pLoader->GetRestoreLoad())
            return;

        // Replaced whole, also by nothing: an area never sees the previous area's variables.
        pLoader->LoadVariables(apElement->GetFirstElement("UserVariables"));

        // Has to follow LoadVariables: Load takes no variables as an argument, so the loader must
        // already hold this area's set.
        pLoader->Load(asName, alID, abActive, avScale, PlacementMatrix(avPosition, avRotation),
                      mpWorld);
    }
} // namespace vyr
