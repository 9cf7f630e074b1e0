/*
 * Checks how cNode3D gathers and applies movement, chains transforms through its parents, and
 * handles the nodes and entities hung on it. Added changes wait in the node until UpdateMatrix
 * folds them into the local matrix; world values are built from that matrix, the parent nodes and
 * the entity above them. The later tests cover the links in both directions: adding, removing,
 * reparenting and destroying have to leave parent and child agreeing. The auto-delete flag given
 * at construction decides whether children die with their parent, and so which nodes a test must
 * delete itself.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "NearMatchers.h"
#include "SceneTestHelpers.h"
#include "math/Math.h"
#include "math/Quaternion.h"
#include "scene/Node3D.h"

using namespace vyr;
using vyrtest::IsNear;
using namespace vyrtest;

namespace
{
    // A quarter turn rounded to float, so turned vectors carry tiny leftovers where zeros belong;
    // the checks on them use IsNear.
    const float kHalfPi = 1.5707964f;

    cMatrixf Translate(float afX, float afY, float afZ)
    {
        return cMath::MatrixTranslate(cVector3f(afX, afY, afZ));
    }

    // Counts its own destruction, to see which nodes a parent deletes.
    class cCountedNode : public cNode3D
    {
    public:
        // The counter is borrowed and written during destruction, so it must outlive the node.
        cCountedNode(const tString& asName, bool abAutoDelete, int* apDeaths)
            : cNode3D(asName, abAutoDelete), mpDeaths(apDeaths)
        {
        }
        ~cCountedNode() override { ++*mpDeaths; }

    private:
        int* mpDeaths;
    };

    //------------------------------------------------------------------
    // Accumulators

    TEST(Node3D, UpdateMatrixFoldsGatheredTranslationOnce)
    {
        cNode3D node("n", false);
        // The start rotation makes the frame of the added translation visible: two unit steps
        // along the node's own x axis would end near (2.91, 2.59, 3) instead of (3, 2, 3).
        const cMatrixf mtxStart = cMath::MatrixMul(Translate(1, 2, 3), cMath::MatrixRotateZ(0.3f));
        node.SetMatrix(mtxStart, true);

        node.UpdateMatrix(true);
        // With nothing gathered the fold must give back an equal matrix, so this compares with
        // equality and no tolerance.
        EXPECT_EQ(node.GetLocalMatrix(), mtxStart);

        node.AddTranslation(cVector3f(1, 0, 0));
        node.AddTranslation(cVector3f(1, 0, 0));
        node.AddScale(cVector3f(5, 5, 5));
        node.UpdateMatrix(true);
        EXPECT_THAT(node.GetLocalPosition(), IsNear(cVector3f(3, 2, 3), 1e-5f));
        // Translation is added in the parent's frame, the rotation is untouched, and the
        // scale is gathered but never applied.
        EXPECT_THAT(node.GetLocalMatrix().GetRotation(), IsNear(mtxStart.GetRotation(), 1e-5f));
        // The fold puts the gathered scale back to one, so the (5, 5, 5) does not wait for a later
        // update.
        EXPECT_THAT(node.GetAddedScale(), IsNear(cVector3f(1, 1, 1), 1e-5f));

        // A second fold shows that the translation was used up; if it were still held, x would go
        // from 3 to 5.
        node.UpdateMatrix(true);
        EXPECT_THAT(node.GetLocalPosition(), IsNear(cVector3f(3, 2, 3), 1e-5f));
    }

    TEST(Node3D, GatheredRotationsComposeInCallOrderInTheNodesOwnFrame)
    {
        const cMatrixf mtxStart =
            cMath::MatrixMul(Translate(4, 5, 6), cMath::MatrixRotateY(kHalfPi));
        // Quarter turns about different axes give different results when swapped. Right-handed, x
        // then z takes (0, 1, 0) to (0, 0, 1), while z then x takes it to (-1, 0, 0).
        const cQuaternion qFirst(kHalfPi, cVector3f(1, 0, 0));
        const cQuaternion qSecond(kHalfPi, cVector3f(0, 0, 1));

        cNode3D node("n", false);
        node.SetMatrix(mtxStart, true);
        node.AddRotation(qFirst);
        node.AddRotation(qSecond);
        node.UpdateMatrix(true);

        // The later rotation is applied after the earlier one, both after the current
        // rotation; the position stays.
        const cMatrixf mtxExpected =
            cMath::MatrixMul(mtxStart, cMath::MatrixMul(cMath::MatrixQuaternion(qSecond),
                                                        cMath::MatrixQuaternion(qFirst)));
        // Read from right to left, the product turns a point by qFirst, then qSecond, then the
        // start matrix. The gathered turns sit to the right of the translation, which is why they
        // cannot move the node.
        EXPECT_THAT(node.GetLocalMatrix(), IsNear(mtxExpected, 1e-5f));
        EXPECT_THAT(node.GetLocalPosition(), IsNear(cVector3f(4, 5, 6), 1e-5f));

        // The Euler form adds the same rotation as the quaternion of its matrix.
        const cVector3f vAngles(0.2f, -0.4f, 0.7f);
        cNode3D euler("euler", false);
        euler.AddRotation(vAngles, eEulerRotationOrder_XYZ);
        euler.UpdateMatrix(true);
        EXPECT_THAT(euler.GetLocalMatrix(),
                    IsNear(cMath::MatrixRotate(vAngles, eEulerRotationOrder_XYZ), 1e-5f));
    }

    //------------------------------------------------------------------
    // World matrices and the change broadcast

    TEST(Node3D, WorldMatrixChainsParentNodesThenTheParentEntity)
    {
        cTestEntity owner("owner");
        owner.SetMatrix(cMath::MatrixMul(Translate(10, 0, 0), cMath::MatrixRotateZ(kHalfPi)));

        // Declared after the owner, so it is destroyed first, and its auto-delete flag takes the
        // created child with it.
        cNode3D root("root", true);
        owner.AddNodeChild(&root);
        root.SetPosition(cVector3f(1, 0, 0));
        cNode3D* pChild = root.CreateChild("child", true);
        pChild->SetPosition(cVector3f(0, 2, 0));
        EXPECT_EQ(pChild->GetParent(), &root);

        // RotZ(90) turns (1, 2, 0) into (-2, 1, 0).
        EXPECT_THAT(pChild->GetWorldPosition(), IsNear(cVector3f(8, 1, 0), 1e-5f));

        // World setters undo the parent node only.
        pChild->SetWorldPosition(cVector3f(0, 0, 0));
        // Root stands at (10, 1, 0) in the world, and the result is the target minus that
        // position, with no turn undone.
        EXPECT_THAT(pChild->GetLocalPosition(), IsNear(cVector3f(-10, -1, 0), 1e-5f));
        // Root has no parent node, so the value becomes its local position unchanged, although it
        // still hangs under the owner.
        root.SetWorldPosition(cVector3f(3, 3, 3));
        EXPECT_THAT(root.GetLocalPosition(), IsNear(cVector3f(3, 3, 3), 1e-5f));

        const cMatrixf mtxWorld = cMath::MatrixMul(Translate(1, 2, 3), cMath::MatrixRotateX(0.4f));
        pChild->SetWorldMatrix(mtxWorld);
        // The matrix setter accounts for the parent's rotation as well, so multiplying back by
        // root's world matrix must restore the requested one.
        EXPECT_THAT(cMath::MatrixMul(root.GetWorldMatrix(), pChild->GetLocalMatrix()),
                    IsNear(mtxWorld, 1e-5f));
    }

    TEST(Node3D, SetMatrixTellsEntitiesBelowOnlyWhenAskedTo)
    {
        cNode3D root("root", true);
        cNode3D* pChild = root.CreateChild("child", true);
        cNode3D* pGrandchild = pChild->CreateChild("grandchild", true);
        cTestEntity onRoot("onRoot"), onGrandchild("onGrandchild");
        root.AddEntity(&onRoot);
        pGrandchild->AddEntity(&onGrandchild);
        // Reads the position once before any move, so a value kept from here would show up as
        // stale in the later checks.
        EXPECT_THAT(onGrandchild.GetWorldPosition(), IsNear(cVector3f(0, 0, 0), 1e-5f));

        root.SetMatrix(Translate(1, 0, 0), false);
        EXPECT_EQ(onRoot.GetTransformUpdateCount(), 0);
        EXPECT_EQ(onGrandchild.GetTransformUpdateCount(), 0);
        // Without the broadcast root itself reports the change, but the grandchild does not.
        EXPECT_TRUE(root.GetWorldTransformUpdated());
        EXPECT_FALSE(pGrandchild->GetWorldTransformUpdated());

        root.SetMatrix(Translate(2, 0, 0), true);
        // One call gives one notice per entity, also two levels down.
        EXPECT_EQ(onRoot.GetTransformUpdateCount(), 1);
        EXPECT_EQ(onGrandchild.GetTransformUpdateCount(), 1);
        EXPECT_THAT(onGrandchild.GetWorldPosition(), IsNear(cVector3f(2, 0, 0), 1e-5f));

        // Folding the accumulators with the world update tells them too.
        pChild->AddTranslation(cVector3f(0, 1, 0));
        pChild->UpdateMatrix(true);
        // The update starts at the child, so the entity on root above it gets no new notice.
        EXPECT_EQ(onRoot.GetTransformUpdateCount(), 1);
        EXPECT_EQ(onGrandchild.GetTransformUpdateCount(), 2);
        EXPECT_THAT(onGrandchild.GetWorldPosition(), IsNear(cVector3f(2, 1, 0), 1e-5f));
    }

    //------------------------------------------------------------------
    // Attached entities

    TEST(Node3D, AnEntityHangsOnOneNodeAtATime)
    {
        cNode3D first("first", false), second("second", false);
        cTestEntity entity("e"), other("other");

        EXPECT_TRUE(first.AddEntity(&entity));
        // An entity that already has a node is refused, even by that same node, and the existing
        // link stays as it was.
        EXPECT_FALSE(second.AddEntity(&entity));
        EXPECT_FALSE(first.AddEntity(&entity));
        EXPECT_FALSE(first.AddEntity(nullptr));
        EXPECT_EQ(entity.GetParentNode(), &first);
        EXPECT_EQ(Collect<iEntity3D*>(first.GetEntityIterator()), std::vector<iEntity3D*>{&entity});
        EXPECT_TRUE(Collect<iEntity3D*>(second.GetEntityIterator()).empty());

        // A node can release just the entities it holds itself; a refused removal leaves the link
        // alone.
        EXPECT_FALSE(second.RemoveEntity(&entity));
        EXPECT_EQ(entity.GetParentNode(), &first);
        EXPECT_TRUE(first.RemoveEntity(&entity));
        EXPECT_EQ(entity.GetParentNode(), nullptr);
        EXPECT_TRUE(second.AddEntity(&entity));

        second.AddEntity(&other);
        second.ClearEntities();
        // Clearing must reset the entities' own back pointers too, or they would still name a node
        // that no longer lists them.
        EXPECT_EQ(entity.GetParentNode(), nullptr);
        EXPECT_EQ(other.GetParentNode(), nullptr);
        EXPECT_TRUE(Collect<iEntity3D*>(second.GetEntityIterator()).empty());
    }

    //------------------------------------------------------------------
    // Hierarchy and destruction

    TEST(Node3D, AutoDeleteDecidesWhetherChildrenDieWithTheNode)
    {
        struct Case
        {
            bool autoDelete;
            int expectedDeaths;
        };
        // Three deaths are the two direct children plus the grandchild, which its own
        // auto-deleting parent takes along.
        for (const Case& c : {Case{true, 3}, Case{false, 0}})
        {
            SCOPED_TRACE(c.autoDelete ? "auto delete" : "keep children");
            int lDeaths = 0;
            cCountedNode* pChild = new cCountedNode("child", true, &lDeaths);
            cCountedNode* pGrandchild = new cCountedNode("grandchild", true, &lDeaths);
            cCountedNode* pSecond = new cCountedNode("second", true, &lDeaths);
            cTestEntity entity("e");
            {
                // The inner scope destroys the parent while the counter, the entity and the
                // pointers are still there to be checked.
                cNode3D parent("parent", c.autoDelete);
                pChild->SetParent(&parent);
                pSecond->SetParent(&parent);
                pGrandchild->SetParent(pChild);
                parent.AddEntity(&entity);
            }
            EXPECT_EQ(lDeaths, c.expectedDeaths);
            // Entities are let go in both cases; the flag concerns child nodes.
            EXPECT_EQ(entity.GetParentNode(), nullptr);
            if (!c.autoDelete)
            {
                EXPECT_EQ(pChild->GetParent(), nullptr);
                EXPECT_EQ(pSecond->GetParent(), nullptr);
                // Surviving children lose their link to the dead parent, but the subtree below
                // them stays whole.
                EXPECT_EQ(pGrandchild->GetParent(), pChild);
                delete pSecond;
                // This also deletes the grandchild, which must therefore not be deleted
                // separately.
                delete pChild;
                EXPECT_EQ(lDeaths, 3);
            }
        }
    }

    TEST(Node3D, DestroyedNodeLeavesItsParentsLists)
    {
        cNode3D parent("parent", false);
        cTestEntity owner("owner");

        cNode3D* pChild = parent.CreateChild("child", false);
        delete pChild;
        EXPECT_TRUE(Collect<cNode3D*>(parent.GetChildIterator()).empty());

        // A node hung under an entity and under a parent node at once leaves both.
        cNode3D* pBoth = new cNode3D("both", false);
        pBoth->SetParent(&parent);
        owner.AddNodeChild(pBoth);
        delete pBoth;
        EXPECT_TRUE(Collect<cNode3D*>(parent.GetChildIterator()).empty());
        EXPECT_FALSE(owner.IsNodeChild(pBoth));
        // Nothing is compared after these moves; they just have to get through without reaching
        // the deleted node.
        owner.SetPosition(cVector3f(1, 0, 0));
        parent.SetPosition(cVector3f(1, 0, 0));
    }

    TEST(Node3D, ReparentingMovesTheNodeAndRefusesLoops)
    {
        vyrtest::LogCapture logCapture;
        // Declared before newParent, because the node deleted in newParent's destructor still
        // writes to it.
        int lDeaths = 0;
        cNode3D newParent("new", true);
        cCountedNode* pNode = new cCountedNode("node", false, &lDeaths);
        {
            cNode3D oldParent("old", true);
            pNode->SetParent(&oldParent);
            // Setting the same parent again must not list the node twice.
            pNode->SetParent(&oldParent);
            EXPECT_EQ(Collect<cNode3D*>(oldParent.GetChildIterator()),
                      std::vector<cNode3D*>{pNode});

            pNode->SetParent(&newParent);
            EXPECT_TRUE(Collect<cNode3D*>(oldParent.GetChildIterator()).empty());
        }
        // The old parent deleted its children but no longer held this one.
        EXPECT_EQ(lDeaths, 0);
        EXPECT_EQ(pNode->GetParent(), &newParent);

        cNode3D* pGrandchild = pNode->CreateChild("grandchild", false);
        // The chain is newParent, pNode, pGrandchild. The next four calls would each close a loop,
        // through an ancestor or the node itself, and from both SetParent and AddChild.
        newParent.SetParent(pGrandchild);
        newParent.SetParent(&newParent);
        pNode->AddChild(&newParent);
        pNode->AddChild(pNode);
        EXPECT_EQ(newParent.GetParent(), nullptr);
        EXPECT_EQ(Collect<cNode3D*>(pGrandchild->GetChildIterator()).size(), 0u);
        EXPECT_EQ(Collect<cNode3D*>(pNode->GetChildIterator()), std::vector<cNode3D*>{pGrandchild});
        EXPECT_TRUE(logCapture.Contains("ERROR: "));
        // A loop in the links could keep this move or the position lookup from ending.
        newParent.SetPosition(cVector3f(1, 0, 0));
        EXPECT_THAT(pGrandchild->GetWorldPosition(), IsNear(cVector3f(1, 0, 0), 1e-5f));

        // pNode was made without auto-delete and would leave this child behind, so it is deleted
        // here, while its parent still exists.
        delete pGrandchild;
        // pNode is deleted by newParent, which deletes its children.
    }
} // namespace
