// The dump and check of the dynamic box tree on a generated level of 200 crates: the toolbar
// button writes the tree and finds nothing wrong; boxes the test shrinks under an object are
// reported at the right level with the overhang, and a slack of 0.001 is allowed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TextSearch.h"
#include "DebugRoom.h"
#include "LogCapture.h"
#include "MenuDriver.h"
#include "control/DebugContainerCheck.h"
#include "gui/WidgetButton.h"
#include "math/BoundingVolume.h"
#include "scene/Entity3D.h"
#include "scene/RenderableContainer.h"
#include "scene/World.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;
using vyrtest::CurrentMap;
using vyrtest::Debug;
using vyrtest::FindDebugWidget;

namespace
{
    using vyrtest::Count;

    iRenderableContainer* Dynamic()
    {
        return CurrentMap()->GetWorld()->GetRenderableContainer(eWorldContainerType_Dynamic);
    }

    // A leaf with objects two levels or more below the root, so it has a parent to test.
    iRenderableContainerNode* DeepLeaf(iRenderableContainerNode* apNode, int alDepth)
    {
        if (alDepth >= 2 && apNode->HasObjects() && !apNode->HasChildNodes())
            return apNode;
        for (iRenderableContainerNode* pChild : *apNode->GetChildNodeList())
            if (iRenderableContainerNode* pFound = DeepLeaf(pChild, alDepth + 1))
                return pFound;
        return nullptr;
    }

    // The object of the node reaching furthest along +x.
    iRenderable* FurthestX(iRenderableContainerNode* apNode)
    {
        iRenderable* pBest = nullptr;
        for (iRenderable* pObject : *apNode->GetObjectList())
            if (pBest == nullptr ||
                pObject->GetBoundingVolume()->GetMax().x > pBest->GetBoundingVolume()->GetMax().x)
                pBest = pObject;
        return pBest;
    }

    // The objects of the subtree that reach past afMaxX by more than the slack.
    int CountReaching(iRenderableContainerNode* apNode, float afMaxX)
    {
        int lCount = 0;
        for (iRenderable* pObject : *apNode->GetObjectList())
            lCount += pObject->GetBoundingVolume()->GetMax().x - 0.001f > afMaxX;
        for (iRenderableContainerNode* pChild : *apNode->GetChildNodeList())
            lCount += CountReaching(pChild, afMaxX);
        return lCount;
    }

    // The x of the overhang the check wrote for the object at the level, or -1.
    float ReportedAmountX(const std::string& asLog, const std::string& asName, int alLevel)
    {
        const std::string sLine = " Object: '" + asName + "' is outside node " +
                                  std::to_string(alLevel) + " AABB Amount: ";
        const size_t lAt = asLog.find(sLine);
        return lAt == std::string::npos ? -1
                                        : std::strtof(asLog.c_str() + lAt + sLine.size(), nullptr);
    }
} // namespace

TEST(DebugContainerCheck, AHealthyTreeIsDumpedCleanAndPlantedOverhangsAreFound)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootDebugGame(game, true, "grab_crowd.map", "test/game/grab/",
                                       "PlayerStart_Crowd"))
        << cString::To8Char(gpBase->msErrorMessage);

    cMenuDriver menu;
    size_t lLogStart = 0;
    menu.WaitUntil([] { return CurrentMap() != nullptr; }, "the crowd map");
    // The tree splits as traversals reach it.
    menu.Wait(120);
    menu.Do([&] { lLogStart = game.LogText().size(); });
    menu.Key(eKey_F1);
    menu.Click([] { return FindDebugWidget<cWidgetButton>(L"Print Container Debug Info"); },
               "Print Container Debug Info");
    menu.WaitUntil(
        [&]
        {
            return game.LogText().find("---------- STOP CHECK DYNAMIC BUGS", lLogStart) !=
                   std::string::npos;
        },
        "the dump", 30);
    menu.Do(
        [&]
        {
            const std::string sLog = game.LogText().substr(lLogStart);
            const size_t lBegin = sLog.find("---------- BEGIN DYNAMIC CONTAINER OUTPUT");
            const size_t lEnd = sLog.find("---------- END DYNAMIC CONTAINER OUTPUT");
            const size_t lCheck = sLog.find("---------- BEGIN CHECK DYNAMIC BUGS");
            const size_t lStop = sLog.find("---------- STOP CHECK DYNAMIC BUGS");
            ASSERT_LT(lBegin, lEnd);
            ASSERT_LT(lEnd, lCheck);
            ASSERT_LT(lCheck, lStop);
            const std::string sDump = sLog.substr(lBegin, lEnd - lBegin);
            EXPECT_GT(Count(sDump, "-- Node "), 2u) << "the tree never split";
            // Every crate is listed once, each in a node at some depth.
            EXPECT_EQ(Count(sDump, " crate_"), 200u) << sDump.substr(0, 4000);
            EXPECT_NE(sDump.find("\n\t-- Node "), std::string::npos);
            EXPECT_EQ(sLog.substr(lCheck, lStop - lCheck).find("Object:"), std::string::npos)
                << "a healthy tree reported an object outside its node";
        });

    // Shrunk boxes, checked in the same step so nothing refits them in between.
    menu.Do(
        [&]
        {
            iRenderableContainerNode* pLeaf = DeepLeaf(Dynamic()->GetRoot(), 0);
            ASSERT_NE(pLeaf, nullptr) << "no node two levels down";
            iRenderableContainerNode* pParent = pLeaf->GetParent();
            iRenderable* pObject = FurthestX(pLeaf);
            const float fObjectMaxX = pObject->GetBoundingVolume()->GetMax().x;
            const cVector3f vLeafMax = pLeaf->mvMax;
            const cVector3f vParentMax = pParent->mvMax;
            const std::string sName = pObject->GetName();

            struct cCase
            {
                const char* msWhat;
                bool mbCutParent;
                float mfCut;
                int mlLevel;
            };
            const cCase vCases[] = {
                {"within the slack", false, 0.0005f, -1},
                {"out of its own node", false, 0.002f, 0},
                {"out of its parent only", true, 0.002f, 1},
            };
            for (const cCase& c : vCases)
            {
                pLeaf->mvMax = vLeafMax;
                pParent->mvMax = vParentMax;
                iRenderableContainerNode* pCut = c.mbCutParent ? pParent : pLeaf;
                pCut->mvMax.x = fObjectMaxX - c.mfCut;
                const int lExpected = CountReaching(pCut, pCut->mvMax.x);
                const size_t lBefore = game.LogText().size();
                EXPECT_EQ(Debug()->DrawDynamicContainerDebugInfo(), lExpected) << c.msWhat;
                const std::string sLog = game.LogText().substr(lBefore);
                if (c.mlLevel < 0)
                {
                    EXPECT_EQ(lExpected, 0);
                    EXPECT_EQ(sLog.find(" Object: '"), std::string::npos) << c.msWhat;
                    continue;
                }
                EXPECT_GE(lExpected, 1);
                EXPECT_NEAR(ReportedAmountX(sLog, sName, c.mlLevel), c.mfCut, 1e-4f)
                    << c.msWhat << "\n"
                    << sLog.substr(sLog.find("BEGIN CHECK"));
            }
            pLeaf->mvMax = vLeafMax;
            pParent->mvMax = vParentMax;
        });
    ASSERT_TRUE(menu.Run(game, 800));
}

TEST(DebugContainerCheck, AnEmptyTreeWritesOnlyItsRoot)
{
    vyrtest::LogCapture capture;
    class cEmptyNode : public iRenderableContainerNode
    {
    };
    cEmptyNode root;
    KazOutputContainerContentsRec(&root, 0);
    EXPECT_EQ(KazCheckContainerBugsRec(&root, 0), 0);
    const std::string sLog = capture.Text();
    EXPECT_EQ(Count(sLog, "-- Node "), 1u);
    EXPECT_EQ(sLog.find("Objects:"), std::string::npos);
    EXPECT_NE(sLog.find("\n--------\n"), std::string::npos);
    EXPECT_EQ(KazDebugTab(3), "\t\t\t");
}
