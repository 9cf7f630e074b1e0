/*
 * Fills a list with AI nodes standing on the world's fixed geometry and keeps the result in a
 * cache file beside the world file. Generate takes a cache newer than the world if it loads;
 * otherwise it drops vertical rays on a grid, and the OnIntersect callback turns hits on massless
 * bodies into nodes. Those nodes are then pushed away from nearby walls and saved. The steps share
 * the member pointers that Generate sets first, so the callback and the helpers depend on that
 * call having stored them.
 */
#include "ai/AINodeGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <tinyxml.h>

#include "physics/PhysicsBody.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"
#include "system/XmlFile.h"

namespace vyr
{
    namespace
    {
        // Shared by all wall probes, and it does not clear itself: mbIntersected has to be set to
        // false before a cast, or an earlier hit would be read as a new one.
        cCollideRayCallback gCollideRayCallback;

        // Grid lines from afStart to afEnd, both included. The small allowance keeps rounding
        // from dropping the far line; an empty or undefined range has none.
        int64_t GridLineCount(float afStart, float afEnd, float afStep)
        {
            double fSteps = (static_cast<double>(afEnd) - afStart) / afStep;
            // Written as a negated test so that a NaN, which fails any comparison, also ends up
            // here.
            if (!(fSteps >= 0.0))
                return 0;
            // From 0 to 2 in steps of 0.4f the quotient is about 4.9999999, because 0.4f is
            // slightly more than 0.4. The allowance lifts it past 5, giving six lines instead of
            // five.
            return static_cast<int64_t>(std::floor(fSteps + 1e-3)) + 1;
        }

        // Fixed notation with 20 decimals, so the text holds more digits than a float carries at
        // map scale. Three numbers of at most 61 characters, two spaces and the terminator take
        // 186 of the 256 bytes.
        tString PosToFileString(const cVector3f& avPos)
        {
            char sBuffer[256];
            int lLen = snprintf(sBuffer, sizeof(sBuffer), "%.*f %.*f %.*f", 20,
                                static_cast<double>(avPos.x), 20, static_cast<double>(avPos.y), 20,
                                static_cast<double>(avPos.z));
            if (lLen < 0 || lLen >= static_cast<int>(sizeof(sBuffer)))
                return "0 0 0"; // cannot happen: a float needs at most 61 characters
            return tString(sBuffer);
        }
    } // namespace

    cAINodeGeneratorParams::cAINodeGeneratorParams()
        : msNodeType("node"), mfHeightFromGround(0.1f), mfMinWallDist(0.4f),
          mvMinPos(-10000, -10000, -10000), mvMaxPos(10000, 10000, 10000), mfGridSize(0.4f)
    {
    }

    //------------------------------------------------------------------

    bool cCollideRayCallback::OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams)
    {
        // Bodies with a mass can move, so they do not count as walls; returning true lets the ray
        // go on to what lies behind them.
        if (apBody->GetMass() != 0)
            return true;
        mbIntersected = true;
        mvPos = apParams->mvPoint;
        mfDist = apParams->mfDist;
        // Ends the cast, so the stored point and distance stay those of this body.
        return false;
    }

    //------------------------------------------------------------------

    cAINodeGenerator::cAINodeGenerator()
        : mpParams(nullptr), mpPhysicsWorld(nullptr), mpNodeList(nullptr), mlNodeNum(0)
    {
    }

    cAINodeGenerator::~cAINodeGenerator() {}

    // The pointers are borrowed and stay stored after the call. Fresh nodes are appended to
    // whatever the list already holds, while a loaded cache replaces the list.
    void cAINodeGenerator::Generate(iPhysicsWorld* apPhysicsWorld, const tWString& asWorldFile,
                                    tTempAiNodeList* apNodeList, cAINodeGeneratorParams* apParams)
    {
        mpPhysicsWorld = apPhysicsWorld;
        msWorldFile = asWorldFile;
        mpNodeList = apNodeList;
        mpParams = apParams;
        mlNodeNum = 0;
        if (mpNodeList == nullptr || mpParams == nullptr)
        {
            Warning("AI node generation needs a node list and parameters\n");
            return;
        }

        if (msWorldFile.empty() == false)
        {
            // The cache has to be strictly newer than the world file; with equal dates the nodes
            // are generated again.
            tWString sCacheFile = GetCacheFilePath(msWorldFile);
            // A cache that does not load is regenerated, like a missing one.
            if (cPlatform::FileExists(sCacheFile) &&
                cPlatform::FileModifiedDate(sCacheFile) > cPlatform::FileModifiedDate(msWorldFile))
            {
                if (LoadFromFile())
                    return;
            }
        }

        // Tested after the cache, since loading saved nodes needs no physics world.
        if (mpPhysicsWorld == nullptr)
        {
            Warning("Cannot generate AI nodes of type '%s': the world has no physics world\n",
                    mpParams->msNodeType.c_str());
            return;
        }
        float fGrid = mpParams->mfGridSize;
        // Rejects zero, negative and NaN sizes through the negated test, and infinity separately.
        // GridLineCount divides by this value.
        if (!(fGrid > 0.0f) || std::isinf(fGrid))
        {
            Warning("Cannot generate AI nodes of type '%s': grid size %g is not above 0\n",
                    mpParams->msNodeType.c_str(), static_cast<double>(fGrid));
            return;
        }

        // The box starts inside out so that the first body sets both corners. With no bodies the
        // start stays above the end, the line counts are 0 and no ray is cast.
        cVector3f vMin(100000, 100000, 100000);
        cVector3f vMax(-100000, -100000, -100000);
        cPhysicsBodyIterator bodyIt = mpPhysicsWorld->GetBodyIterator();
        while (bodyIt.HasNext())
        {
            cBoundingVolume* pBV = bodyIt.Next()->GetBoundingVolume();
            const cVector3f& vBodyMin = pBV->GetMin();
            const cVector3f& vBodyMax = pBV->GetMax();
            vMin = cVector3f(std::min(vMin.x, vBodyMin.x), std::min(vMin.y, vBodyMin.y),
                             std::min(vMin.z, vBodyMin.z));
            vMax = cVector3f(std::max(vMax.x, vBodyMax.x), std::max(vMax.y, vBodyMax.y),
                             std::max(vMax.z, vBodyMax.z));
        }

        // The grid starts and ends one step inside the bodies' bounds, then is clipped to the
        // configured box. Bodies spanning 0 to 10 with a step of 0.4 give lines from 0.4 to 9.6,
        // 24 in all.
        float fStartX = std::max(vMin.x + fGrid, mpParams->mvMinPos.x);
        float fEndX = std::min(vMax.x - fGrid, mpParams->mvMaxPos.x);
        float fStartZ = std::max(vMin.z + fGrid, mpParams->mvMinPos.z);
        float fEndZ = std::min(vMax.z - fGrid, mpParams->mvMaxPos.z);
        float fTop = std::min(vMax.y, mpParams->mvMaxPos.y);
        float fBottom = std::max(vMin.y, mpParams->mvMinPos.y);

        int64_t lNumX = GridLineCount(fStartX, fEndX, fGrid);
        int64_t lNumZ = GridLineCount(fStartZ, fEndZ, fGrid);
        for (int64_t lZ = 0; lZ < lNumZ; ++lZ)
        {
            // Computed from the index rather than by repeated adding, so rounding errors do not
            // pile up along the grid.
            float fZ = fStartZ + static_cast<float>(lZ) * fGrid;
            for (int64_t lX = 0; lX < lNumX; ++lX)
            {
                float fX = fStartX + static_cast<float>(lX) * fGrid;
                mpPhysicsWorld->CastRay(this, cVector3f(fX, fTop, fZ), cVector3f(fX, fBottom, fZ),
                                        false, false, true, false);
            }
        }

        // Pushing comes before saving so that the cache holds the final positions; a run that
        // loads the cache skips both steps.
        PushNodesOffWalls();
        SaveToFile();
    }

    bool cAINodeGenerator::OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams)
    {
        if (apBody->GetMass() == 0)
        {
            // The node is lifted off the surface: a hit at height 2.0 with the default 0.1 puts it
            // at 2.1.
            cVector3f vPos = apParams->mvPoint + cVector3f(0, mpParams->mfHeightFromGround, 0);
            mpNodeList->push_back(cTempAiNode(vPos, "", mlNodeNum));
            ++mlNodeNum;
        }
        return true; // on through the body: every surface under the point gets a node
    }

    // Handles the whole list, including nodes the caller had put there before Generate.
    void cAINodeGenerator::PushNodesOffWalls()
    {
        static const cVector3f vDirs[4] = {cVector3f(1, 0, 0), cVector3f(-1, 0, 0),
                                           cVector3f(0, 0, 1), cVector3f(0, 0, -1)};
        float fWallDist = mpParams->mfMinWallDist;

        for (cTempAiNode& node : *mpNodeList)
        {
            for (const cVector3f& vDir : vDirs)
            {
                gCollideRayCallback.mbIntersected = false;
                mpPhysicsWorld->CastRay(&gCollideRayCallback, node.mvPos,
                                        node.mvPos + vDir * fWallDist, true, false, true, false);
                // With a minimum of 0.4 and a wall 0.25 away along +x, the node moves 0.15 towards
                // -x. The next direction is cast from the moved position.
                if (gCollideRayCallback.mbIntersected && gCollideRayCallback.mfDist < fWallDist)
                    node.mvPos += vDir * -(fWallDist - gCollideRayCallback.mfDist);
            }
        }
    }

    //------------------------------------------------------------------

    tWString cAINodeGenerator::GetCacheFilePath(const tWString& asWorldFile)
    {
        return cString::SetFileExtW(asWorldFile, L"ainodes");
    }

    void cAINodeGenerator::SaveToFile()
    {
        if (msWorldFile.empty() || mpNodeList == nullptr)
            return;
        tWString sFile = GetCacheFilePath(msWorldFile);

        TiXmlDocument doc;
        TiXmlElement* pRoot = new TiXmlElement("AiNodes");
        // LinkEndChild hands the element to the document, which frees the whole tree when it goes
        // out of scope.
        doc.LinkEndChild(pRoot);
        for (const cTempAiNode& node : *mpNodeList)
        {
            TiXmlElement* pNodeElem = new TiXmlElement("Node");
            pRoot->LinkEndChild(pNodeElem);
            pNodeElem->SetAttribute("Pos", PosToFileString(node.mvPos).c_str());
            pNodeElem->SetAttribute("Name", node.msName.c_str());
            pNodeElem->SetAttribute("ID", node.mlID);
        }

        FILE* pFile = cPlatform::OpenFile(sFile, L"w+");
        bool bSaved = pFile != nullptr && doc.SaveFile(pFile);
        // Buffered data may reach the disk only on closing, so a failed fclose also counts as a
        // failed save.
        if (pFile != nullptr && fclose(pFile) != 0)
            bSaved = false;
        if (bSaved == false)
            Error("Couldn't save XML file %s\n", cString::To8Char(sFile).c_str());
    }

    bool cAINodeGenerator::LoadFromFile()
    {
        if (msWorldFile.empty() || mpNodeList == nullptr)
            return false;
        tWString sFile = GetCacheFilePath(msWorldFile);

        TiXmlDocument doc;
        const eXmlFileResult result = cXmlFile::Load(sFile, doc);
        if (result == eXmlFileResult::NotOpened)
            return false;
        if (result == eXmlFileResult::TooDeep)
        {
            Warning("Couldn't open XML file %s: its elements nest too deeply\n",
                    cString::To8Char(sFile).c_str());
            return false;
        }
        // Any other result leaves the root null and falls into the same warning as a wrong root
        // element.
        TiXmlElement* pRoot = result == eXmlFileResult::Loaded ? doc.RootElement() : nullptr;
        if (pRoot == nullptr || pRoot->ValueStr() != "AiNodes")
        {
            Warning("Couldn't open XML file %s\n", cString::To8Char(sFile).c_str());
            return false;
        }

        // The file holds the whole list as it was saved, the map's own nodes of the type
        // included: it replaces the list, so a cached run gives what a fresh one gave.
        tTempAiNodeList lstNodes;
        for (TiXmlElement* pNodeElem = pRoot->FirstChildElement("Node"); pNodeElem != nullptr;
             pNodeElem = pNodeElem->NextSiblingElement("Node"))
        {
            cVector3f vPos = cString::ToVector3f(pNodeElem->Attribute("Pos"), cVector3f(0, 0, 0));
            // A node nowhere would poison every distance to it: the cache is regenerated.
            if (!std::isfinite(vPos.x) || !std::isfinite(vPos.y) || !std::isfinite(vPos.z))
            {
                Warning("Node file %s has a node at a position that is not a number\n",
                        cString::To8Char(sFile).c_str());
                // The nodes read so far sit in a local list, so the caller's list is still
                // untouched when this gives up.
                return false;
            }
            tString sName = cString::ToString(pNodeElem->Attribute("Name"), "");
            int lID = cString::ToInt(pNodeElem->Attribute("ID"), -1);
            lstNodes.push_back(cTempAiNode(vPos, sName, lID));
        }
        mpNodeList->swap(lstNodes);
        return true;
    }
} // namespace vyr
