/*
 * Holds a set of AI nodes and links them into a graph of walkable edges. Nodes are added first;
 * then the edges are either compiled, by casting rays through the physics world between nearby
 * nodes, or read back from a node file kept beside the map. Both ways first sort the nodes into a
 * flat grid over x and z, which the node iterator walks cell by cell. The container owns the nodes
 * and the ray callback, while edges, lookup maps and grid cells only borrow node pointers. The one
 * ray callback is shared by all path tests and is set up again before each ray.
 */
#include "ai/AINodeContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include <tinyxml.h>

#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"
#include "system/XmlFile.h"

namespace vyr
{
    namespace
    {
        // Ray offsets of FreePath, in units of 0.4 x width (first) and 0.4 x height (second):
        // centre, right, left, above, below.
        const cVector2f gvPosAdds[] = {cVector2f(0, 0), cVector2f(1, 0), cVector2f(-1, 0),
                                       cVector2f(0, 1), cVector2f(0, -1)};
        // Must not exceed the number of entries in gvPosAdds, because FreePath uses the ray number
        // as an index into it.
        const int kMaxFreePathRays = 5;

        // Truncated cell index clamped to 0 .. alMax. A zero (or undefined) cell size and
        // quotients that are not numbers give cell 0.
        int CellIndex(float afLocal, float afCellSize, int alMax)
        {
            // Written as a negated test so that a cell size that is not a number is caught as
            // well. A size of 0 occurs when all nodes share the same x or z.
            if (!(afCellSize > 0.0f))
                return 0;
            float fQuot = afLocal / afCellSize;
            if (!(fQuot >= 0.0f))
                return 0;
            // Compared as floats before the cast, since converting a float too large for an int is
            // undefined. With cell size 2 and alMax 4, a local position of 7.5 gives 3.75 and so
            // cell 3, while 8 or 800 gives cell 4.
            if (fQuot >= static_cast<float>(alMax))
                return alMax;
            return static_cast<int>(fQuot);
        }

        // "%.*f" at 20 decimals with the trailing zeros kept.
        tString FloatToFileString(float afX)
        {
            char sBuffer[128];
            int lLen = snprintf(sBuffer, sizeof(sBuffer), "%.*f", 20, static_cast<double>(afX));
            if (lLen < 0 || lLen >= static_cast<int>(sizeof(sBuffer)))
                return "0"; // cannot happen for a float, which needs at most 61 characters
            return tString(sBuffer);
        }
    } // namespace

    //------------------------------------------------------------------
    // Node

    void cAINode::AddEdge(cAINode* apNode)
    {
        // The edge runs one way only, from this node to apNode. Compile visits every node in turn,
        // so the way back is tested and added separately, and trimming can leave just one of the
        // two.
        cAINodeEdge edge;
        edge.mpNode = apNode;
        edge.mfDistance = (mvPosition - apNode->mvPosition).Length();
        edge.mfSqrDistance = (mvPosition - apNode->mvPosition).SqrLength();
        mvEdges.push_back(edge);
    }

    cAINodeEdge* cAINode::GetEdge(int alIdx)
    {
        if (alIdx < 0 || alIdx >= static_cast<int>(mvEdges.size()))
            return nullptr;
        // Points into the edge vector, so it goes stale once edges are added, trimmed or cleared.
        return &mvEdges[alIdx];
    }

    //------------------------------------------------------------------
    // Ray callback

    void cAINodeRayCallback::Reset()
    {
        // The flags stay as they were; FreePath sets them again before each ray.
        mbIntersected = false;
        mpCallback = nullptr;
    }

    // Filters bodies by the flags of the current path test. Mass 0 counts as static and a mass
    // above 0 as dynamic. Characters count as dynamic whatever their mass, so a character with
    // mass 0 is dropped by either flag.
    bool cAINodeRayCallback::BeforeIntersect(iPhysicsBody* apBody)
    {
        if (apBody->GetCollideCharacter() == false)
            return false;
        if ((mlFlags & eAIFreePathFlag_IgnoreStatic) && apBody->GetMass() == 0)
            return false;
        if ((mlFlags & eAIFreePathFlag_IgnoreDynamic) &&
            (apBody->GetMass() > 0 || apBody->IsCharacter()))
            return false;
        if ((mlFlags & eAIFreePathFlag_IgnoreVolatile) && apBody->IsVolatile())
            return false;
        return true;
    }

    bool cAINodeRayCallback::OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams)
    {
        // The caller's callback can turn a hit down, in which case the body does not count as an
        // obstacle. Without a callback each reported hit counts.
        if (mpCallback != nullptr && mpCallback->Intersects(apBody, apParams) == false)
            return true;
        mbIntersected = true;
        // One accepted hit already settles the answer for FreePath.
        return false;
    }

    //------------------------------------------------------------------
    // Iterator

    cAINodeIterator::cAINodeIterator(cAINodeContainer* apContainer, const cVector3f& avPos,
                                     float afRadius)
        : mpContainer(apContainer), mvPosition(avPos), mfRadius(afRadius), mpNodeList(nullptr)
    {
        // The grid is flat: the y of its 2D vectors holds the world z, and the height of avPos
        // plays no part.
        cVector2f vLocal(avPos.x - apContainer->mvGridMapMin.x,
                         avPos.z - apContainer->mvGridMapMin.y);
        // The walk covers the whole cells under a square around the position, not a circle, and
        // nodes are not tested against the radius. Callers that need an exact distance must
        // measure it themselves, as Compile does. Both corners are clamped to the grid, so a
        // position outside the map still visits border cells.
        mvGridMin = apContainer->GetGridPosFromLocal(vLocal - cVector2f(afRadius, afRadius));
        mvGridMax = apContainer->GetGridPosFromLocal(vLocal + cVector2f(afRadius, afRadius));
        mvGridPos = mvGridMin;

        mpNodeList = apContainer->GetGrid(mvGridPos);
        if (mpNodeList == nullptr)
            return; // no grid: nothing to walk
        // The iterator keeps pointers into the container's grid, so the grid must not be rebuilt
        // during a walk. If the first cell is empty, NextCell moves on to one with nodes or ends
        // the walk.
        mNodeIt = mpNodeList->begin();
        if (mNodeIt == mpNodeList->end())
            NextCell();
    }

    cAINode* cAINodeIterator::Next()
    {
        if (mpNodeList == nullptr)
            return nullptr;
        cAINode* pNode = *mNodeIt;
        ++mNodeIt;
        // Moves on before returning, so that mNodeIt points at a real node whenever mpNodeList is
        // not null. The read at the top of the next call depends on this.
        if (mNodeIt == mpNodeList->end())
            NextCell();
        return pNode;
    }

    // Goes through the cells row by row and skips empty ones. With corners (1,2) and (2,3) the
    // order is (1,2), (2,2), (1,3), (2,3). After the last cell mpNodeList becomes null, which
    // marks the end.
    void cAINodeIterator::NextCell()
    {
        for (;;)
        {
            ++mvGridPos.x;
            if (mvGridPos.x > mvGridMax.x)
            {
                mvGridPos.x = mvGridMin.x;
                ++mvGridPos.y;
                if (mvGridPos.y > mvGridMax.y)
                {
                    mpNodeList = nullptr;
                    return;
                }
            }
            mpNodeList = mpContainer->GetGrid(mvGridPos);
            if (mpNodeList != nullptr && mpNodeList->empty() == false)
            {
                mNodeIt = mpNodeList->begin();
                return;
            }
        }
    }

    //------------------------------------------------------------------
    // Container

    cAINodeContainer::cAINodeContainer(const tString& asName, const tString& asNodeType,
                                       iPhysicsWorld* apPhysicsWorld,
                                       const cVector3f& avCollideSize)
        : msName(asName), msNodeType(asNodeType), mpPhysicsWorld(apPhysicsWorld),
          mvSize(avCollideSize), mpRayCallback(new cAINodeRayCallback()), mbNodeIsAtCenter(true),
          mlMaxGridColumn(0), mlMaxGridRow(0), mvGridCellSize(0, 0), mvGridMapMin(0, 0),
          mvGridMapMax(0, 0), mlNodesPerGrid(6), mlMaxNodeEnds(5), mlMinNodeEnds(2),
          mfMaxEndDistance(3.0f), mfMaxHeight(0.1f)
    {
    }

    // Edges, maps and grid cells are not followed here, since the nodes they point to are all in
    // mvNodes. Neither the physics world nor the user data given to AddNode is deleted by this
    // destructor.
    cAINodeContainer::~cAINodeContainer()
    {
        delete mpRayCallback;
        STLDeleteAll(mvNodes);
    }

    // Takes the node into the list and both lookup maps, but not into the grid and without edges.
    // Compile, LoadFromFile or LoadOrCompile has to run after the last node is added.
    void cAINodeContainer::AddNode(const tString& asName, int alID, const cVector3f& avPosition,
                                   void* apUserData)
    {
        cAINode* pNode = new cAINode(asName, alID, avPosition, apUserData);
        mvNodes.push_back(pNode);
        m_mapNodes.insert(tAINodeMap::value_type(asName, pNode));
        m_mapNodesFromID.insert(tAINodeIDMap::value_type(alID, pNode));
    }

    cAINode* cAINodeContainer::GetNode(int alIdx)
    {
        if (alIdx < 0 || alIdx >= static_cast<int>(mvNodes.size()))
            return nullptr;
        return mvNodes[alIdx];
    }

    cAINode* cAINodeContainer::GetNodeFromID(int alID)
    {
        tAINodeIDMapIt it = m_mapNodesFromID.find(alID);
        return it == m_mapNodesFromID.end() ? nullptr : it->second;
    }

    cAINode* cAINodeContainer::GetNodeFromName(const tString& asName)
    {
        tAINodeMapIt it = m_mapNodes.find(asName);
        return it == m_mapNodes.end() ? nullptr : it->second;
    }

    cAINodeIterator cAINodeContainer::GetNodeIterator(const cVector3f& avPosition, float afRadius)
    {
        return cAINodeIterator(this, avPosition, afRadius);
    }

    //------------------------------------------------------------------

    bool cAINodeContainer::FreePath(const cVector3f& avStart, const cVector3f& avEnd, int alRayNum,
                                    unsigned alFlags, iAIFreePathCallback* apCallback)
    {
        // With no physics world nothing can block the way, so Compile links nodes by distance and
        // height alone.
        if (mpPhysicsWorld == nullptr)
            return true;

        // A negative count asks for all five rays, and so does one above five. Zero casts none and
        // reports a free path.
        if (alRayNum < 0 || alRayNum > kMaxFreePathRays)
            alRayNum = kMaxFreePathRays;
        if (alRayNum <= 0)
            return true;

        cVector3f vDir = avEnd - avStart;
        vDir.Normalize(); // left alone when (nearly) zero
        // Perpendicular to the path and level. Its length is 1 for a level path and shrinks with
        // the slope; for a vertical path it is 0, and the right and left rays then coincide with
        // the centre ray.
        cVector3f vRight = cMath::Vector3Cross(vDir, cVector3f(0, 1, 0));
        cVector3f vUp(0, 1, 0);

        cVector3f vStart = avStart;
        cVector3f vEnd = avEnd;
        // Here node positions mark the bottom of the body, so the rays are raised by half its
        // height to run around its middle.
        if (mbNodeIsAtCenter == false)
        {
            cVector3f vHalfHeight(0, mvSize.y * 0.5f, 0);
            vStart += vHalfHeight;
            vEnd += vHalfHeight;
        }

        for (int i = 0; i < alRayNum; ++i)
        {
            // For a body 1 wide and 2 high the side rays lie 0.4 from the centre and the upper and
            // lower ones 0.8. The lowest ray thus runs 0.2 above the bottom of the body instead of
            // grazing the floor.
            cVector3f vAdd = vRight * (mvSize.x * 0.4f * gvPosAdds[i].x) +
                             vUp * (mvSize.y * 0.4f * gvPosAdds[i].y);

            // Reset has to come first: it sets the callback to null and clears the hit left by the
            // previous ray.
            mpRayCallback->Reset();
            mpRayCallback->SetFlags(alFlags);
            mpRayCallback->SetCallback(apCallback);
            mpPhysicsWorld->CastRay(mpRayCallback, vStart + vAdd, vEnd + vAdd, false, false, false,
                                    true);
            if (mpRayCallback->Intersected())
                return false;
        }
        return true;
    }

    // Rebuilds all edges from the node positions and the physics world. Each node gathers
    // reachable neighbours, sorts them by distance, keeps at most mlMaxNodeEnds and then drops the
    // distant ones beyond the first mlMinNodeEnds.
    void cAINodeContainer::Compile()
    {
        // AddEdge only appends, so edges from an earlier compile or load would otherwise be
        // doubled.
        ClearEdges();
        if (mvNodes.empty())
            return;
        // GetNodeIterator reads the grid, so it has to match the current nodes before the loop
        // starts.
        BuildNodeGridMap();

        for (cAINode* pNode : mvNodes)
        {
            // With the initial maximum of 3.0 the square reaches 4.5 to each side and about 6.36
            // to its corners, and whole cells reach further still. The distance test below
            // therefore still has nodes to refuse.
            cAINodeIterator nodeIt = GetNodeIterator(pNode->mvPosition, mfMaxEndDistance * 1.5f);
            while (nodeIt.HasNext())
            {
                cAINode* pEndNode = nodeIt.Next();
                if (pEndNode == pNode)
                    continue;

                // Written so that a distance or height that is not a number also skips: the
                // edges are sorted by distance below.
                float fDist = (pNode->mvPosition - pEndNode->mvPosition).Length();
                // Up to twice the maximum is let through for now, so that a node with few close
                // neighbours can still reach its minimum number of edges. The loop after the sort
                // removes the surplus.
                if (!(fDist <= mfMaxEndDistance * 2.0f))
                    continue;
                float fHeight = std::fabs(pNode->mvPosition.y - pEndNode->mvPosition.y);
                if (!(fHeight <= mfMaxHeight))
                    continue;

                // The rays come last because they cost more than the tests above. Bodies that can
                // move or are volatile are ignored, so the edges depend only on lasting obstacles.
                if (FreePath(pNode->mvPosition, pEndNode->mvPosition, -1,
                             eAIFreePathFlag_IgnoreDynamic | eAIFreePathFlag_IgnoreVolatile,
                             nullptr))
                {
                    pNode->AddEdge(pEndNode);
                }
            }

            // Stable, so equal distances keep the grid order and the result is repeatable.
            std::stable_sort(pNode->mvEdges.begin(), pNode->mvEdges.end(),
                             [](const cAINodeEdge& aA, const cAINodeEdge& aB)
                             { return aA.mfDistance < aB.mfDistance; });

            // A limit of 0 or less means no limit. The list is sorted, so the nearest ends are the
            // ones kept.
            if (mlMaxNodeEnds > 0 && static_cast<int>(pNode->mvEdges.size()) > mlMaxNodeEnds)
                pNode->mvEdges.resize(mlMaxNodeEnds);

            // As the list is sorted, the first edge that is too long and past the minimum marks
            // the cut for all that follow. With a maximum of 3.0 and a minimum of 2, distances 1,
            // 3.5, 4 and 5 are cut at index 2, leaving 1 and 3.5.
            for (size_t i = 0; i < pNode->mvEdges.size(); ++i)
            {
                if (pNode->mvEdges[i].mfDistance > mfMaxEndDistance &&
                    static_cast<int>(i) >= mlMinNodeEnds)
                {
                    pNode->mvEdges.resize(i);
                    break;
                }
            }
        }
    }

    //------------------------------------------------------------------
    // Node file

    bool cAINodeContainer::SaveToFile(const tWString& asFile)
    {
        TiXmlDocument doc;
        TiXmlElement* pRoot = new TiXmlElement("AINodes");
        // Linking hands the element over to the document, which frees the whole tree when it goes
        // out of scope.
        doc.LinkEndChild(pRoot);

        for (cAINode* pNode : mvNodes)
        {
            TiXmlElement* pNodeElem = new TiXmlElement("Node");
            pRoot->LinkEndChild(pNodeElem);
            pNodeElem->SetAttribute("Name", pNode->msName.c_str());
            pNodeElem->SetAttribute("ID", pNode->mlID);

            for (const cAINodeEdge& edge : pNode->mvEdges)
            {
                TiXmlElement* pEdgeElem = new TiXmlElement("Edge");
                pNodeElem->LinkEndChild(pEdgeElem);
                // Edge targets are stored by name while the nodes themselves are stored by name
                // and ID; LoadFromFile looks up each by the matching key.
                pEdgeElem->SetAttribute("Node", edge.mpNode->msName.c_str());
                // Written with many decimals because the loader takes this figure as it is and
                // does not measure the distance again.
                pEdgeElem->SetAttribute("Distance", FloatToFileString(edge.mfDistance).c_str());
            }
        }

        FILE* pFile = cPlatform::OpenFile(asFile, L"w+");
        bool bSaved = pFile != nullptr && doc.SaveFile(pFile);
        // Buffered data may be written only on closing, so a full disk can show up here first; a
        // failed close therefore counts as a failed save.
        if (pFile != nullptr && fclose(pFile) != 0)
            bSaved = false;
        if (bSaved == false)
        {
            Error("Couldn't save XML file %s\n", cString::To8Char(asFile).c_str());
            return false;
        }
        return true;
    }

    // Reads edges for nodes that have already been added; it creates no nodes. The result is all
    // or nothing: whenever it returns false the container has no edges, not even those it had
    // before the call.
    bool cAINodeContainer::LoadFromFile(const tWString& asFile)
    {
        // The file holds no grid, so it is built from the nodes, and node iterators work whether
        // or not the load succeeds.
        BuildNodeGridMap();
        ClearEdges();

        TiXmlDocument doc;
        const eXmlFileResult result = cXmlFile::Load(asFile, doc);
        if (result == eXmlFileResult::NotOpened)
            return false;
        if (result == eXmlFileResult::TooDeep)
        {
            Warning("Couldn't open XML file %s: its elements nest too deeply\n",
                    cString::To8Char(asFile).c_str());
            return false;
        }
        // A text that did not parse is given a null root, so it shares the warning with a file
        // whose root has another name.
        TiXmlElement* pRoot = result == eXmlFileResult::Loaded ? doc.RootElement() : nullptr;
        if (pRoot == nullptr || pRoot->ValueStr() != "AINodes")
        {
            Warning("Couldn't open XML file %s\n", cString::To8Char(asFile).c_str());
            return false;
        }

        // A file that names a node this container lacks belongs to other nodes: its edges
        // would point nowhere, so none of it is kept.
        std::set<cAINode*> setRead;
        for (TiXmlElement* pNodeElem = pRoot->FirstChildElement("Node"); pNodeElem != nullptr;
             pNodeElem = pNodeElem->NextSiblingElement("Node"))
        {
            int lID = cString::ToInt(pNodeElem->Attribute("ID"), -1);
            cAINode* pNode = GetNodeFromID(lID);
            // The same node twice (IDs shared by several nodes) would merge two edge lists.
            if (pNode == nullptr || setRead.insert(pNode).second == false)
            {
                Warning("Node file %s names %s node ID %d; it is out of date\n",
                        cString::To8Char(asFile).c_str(), pNode ? "a repeated" : "an unknown", lID);
                // Edges already read for earlier nodes go too, so no half-loaded graph is left
                // behind.
                ClearEdges();
                return false;
            }

            for (TiXmlElement* pEdgeElem = pNodeElem->FirstChildElement("Edge");
                 pEdgeElem != nullptr; pEdgeElem = pEdgeElem->NextSiblingElement("Edge"))
            {
                tString sTarget = cString::ToString(pEdgeElem->Attribute("Node"), "");
                cAINode* pTarget = GetNodeFromName(sTarget);
                if (pTarget == nullptr)
                {
                    Warning("Node file %s names an unknown edge node '%s'; it is out of date\n",
                            cString::To8Char(asFile).c_str(), sTarget.c_str());
                    ClearEdges();
                    return false;
                }

                cAINodeEdge edge;
                edge.mpNode = pTarget;
                edge.mfDistance = cString::ToFloat(pEdgeElem->Attribute("Distance"), 0);
                // Compiling never measures a negative or endless way; a path search would
                // take such an edge for a shortcut or never cost it.
                if (!(edge.mfDistance >= 0) || std::isinf(edge.mfDistance))
                {
                    Warning("Node file %s gives node '%s' an edge distance of %g; it is out of "
                            "date\n",
                            cString::To8Char(asFile).c_str(), pNode->msName.c_str(),
                            static_cast<double>(edge.mfDistance));
                    ClearEdges();
                    return false;
                }
                // Derived from the stored distance and not from the positions, so the two values
                // agree: 1.5 gives 2.25.
                edge.mfSqrDistance = edge.mfDistance * edge.mfDistance;
                pNode->mvEdges.push_back(edge);
            }
        }
        return true;
    }

    // Uses the node file as a cache of Compile's result and falls back to compiling when the file
    // is absent, not newer than the map, or refused by LoadFromFile.
    void cAINodeContainer::LoadOrCompile(const tWString& asMapFile)
    {
        if (asMapFile.empty())
        {
            // No map to sit beside: a shared "_<name>.nodes" would mix up worlds.
            Compile();
            return;
        }

        tWString sNodeFile = GetNodeFilePath(asMapFile, msName);
        // The node file must be strictly newer; with equal times the edges are rebuilt.
        if (cPlatform::FileExists(sNodeFile) &&
            cPlatform::FileModifiedDate(sNodeFile) > cPlatform::FileModifiedDate(asMapFile))
        {
            if (LoadFromFile(sNodeFile))
                return;
        }

        Log("Rebuilding node connections and saving to '%s'\n",
            cString::To8Char(sNodeFile).c_str());
        Compile();
        // The edges in memory are complete at this point, so the container can be used even if the
        // save fails.
        SaveToFile(sNodeFile);
    }

    // The container's name is part of the file name, so containers with different names can keep
    // their edges beside the same map.
    tWString cAINodeContainer::GetNodeFilePath(const tWString& asMapFile, const tString& asName)
    {
        return cString::SetFileExtW(asMapFile, L"") + L"_" + cString::To16Char(asName) + L".nodes";
    }

    //------------------------------------------------------------------
    // Grid

    void cAINodeContainer::BuildNodeGridMap()
    {
        // Discards the old cells, which also ends the use of any iterator or GetGrid pointer taken
        // before.
        mvGrids.clear();
        if (mvNodes.empty())
        {
            // Nothing to file: one empty cell keeps the iterator and the lookups defined.
            mlMaxGridColumn = mlMaxGridRow = 0;
            mvGridMapMin = mvGridMapMax = mvGridCellSize = cVector2f(0, 0);
            mvGrids.resize(1);
            return;
        }

        // Starting from the first node instead of the origin keeps the bounds tight when all nodes
        // lie far from (0, 0).
        mvGridMapMin = cVector2f(mvNodes[0]->mvPosition.x, mvNodes[0]->mvPosition.z);
        mvGridMapMax = mvGridMapMin;
        for (cAINode* pNode : mvNodes)
        {
            const cVector3f& vPos = pNode->mvPosition;
            mvGridMapMin.x = std::min(mvGridMapMin.x, vPos.x);
            mvGridMapMin.y = std::min(mvGridMapMin.y, vPos.z);
            mvGridMapMax.x = std::max(mvGridMapMax.x, vPos.x);
            mvGridMapMax.y = std::max(mvGridMapMax.y, vPos.z);
        }

        // Aims at roughly mlNodesPerGrid nodes per cell on a square grid. For 100 nodes and 6 per
        // cell: 16.67 cells, root 4.08, rounded to 4, plus 1 gives 5 columns and 5 rows.
        float fPerCell = static_cast<float>(mvNodes.size()) / static_cast<float>(mlNodesPerGrid);
        int lSide = static_cast<int>(std::sqrt(static_cast<double>(fPerCell)) + 0.5) + 1;
        mlMaxGridColumn = lSide;
        mlMaxGridRow = lSide;

        mvGridCellSize.x = (mvGridMapMax.x - mvGridMapMin.x) / static_cast<float>(mlMaxGridColumn);
        mvGridCellSize.y = (mvGridMapMax.y - mvGridMapMin.y) / static_cast<float>(mlMaxGridRow);

        // One column and one row more than the division uses, since a node on the upper bound gets
        // the index mlMaxGridColumn itself. With x from 0 to 10 and 5 columns the cell size is 2,
        // and x = 10 falls in column 5.
        mvGrids.resize(static_cast<size_t>(mlMaxGridColumn + 1) *
                       static_cast<size_t>(mlMaxGridRow + 1));
        for (cAINode* pNode : mvNodes)
        {
            cVector2l vCell(
                CellIndex(pNode->mvPosition.x - mvGridMapMin.x, mvGridCellSize.x, mlMaxGridColumn),
                CellIndex(pNode->mvPosition.z - mvGridMapMin.y, mvGridCellSize.y, mlMaxGridRow));
            // Cells lie row by row, and GetGrid has to use the same formula. With 5 as the highest
            // column, cell (2,3) is at 3 * 6 + 2 = 20.
            mvGrids[vCell.y * (mlMaxGridColumn + 1) + vCell.x].push_back(pNode);
        }
    }

    // Uses the same CellIndex as the filing of nodes, so a node's own position leads to the cell
    // that holds it. Positions outside the map are clamped to the border cells.
    cVector2l cAINodeContainer::GetGridPosFromLocal(const cVector2f& avLocalPos)
    {
        return cVector2l(CellIndex(avLocalPos.x, mvGridCellSize.x, mlMaxGridColumn),
                         CellIndex(avLocalPos.y, mvGridCellSize.y, mlMaxGridRow));
    }

    tAINodeList* cAINodeContainer::GetGrid(const cVector2l& avPos)
    {
        // The highest column and row are valid indices, hence the test with > and not >=.
        if (avPos.x < 0 || avPos.x > mlMaxGridColumn || avPos.y < 0 || avPos.y > mlMaxGridRow)
            return nullptr;
        size_t lIdx = static_cast<size_t>(avPos.y) * (mlMaxGridColumn + 1) + avPos.x;
        // Before the grid is first built there are no cells at all, so even (0,0) gives null and
        // an iterator ends at once.
        if (lIdx >= mvGrids.size())
            return nullptr;
        return &mvGrids[lIdx];
    }

    // Nodes, lookup maps and grid stay as they are; only the links between nodes go.
    void cAINodeContainer::ClearEdges()
    {
        for (cAINode* pNode : mvNodes)
            pNode->mvEdges.clear();
    }
} // namespace vyr
