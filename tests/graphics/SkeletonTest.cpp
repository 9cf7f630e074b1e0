/*
 * Builds small bone trees and checks that a skeleton's index of bones stays in step with them as
 * bones are created, removed and detached. The skeleton numbers bones from 0 in creation order and
 * finds them by name or sid, while the bones themselves hold the parent and child links. Other
 * tests change local transforms and read world transforms back, which must include the changes
 * made higher up in the tree. The last test treats a bone state as a scene node and checks its
 * stored body matrix and inverse, its ownership and its position under a parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NearMatchers.h"
#include "graphics/Bone.h"
#include "graphics/BoneState.h"
#include "graphics/Skeleton.h"
#include "math/Math.h"

using namespace vyr;
using vyrtest::IsNear;

namespace
{
    // Lists the direct children alone, in the order the bone holds them, so grandchildren do not
    // appear. NextPtr gives a pointer to the stored bone pointer, hence the extra dereference.
    std::vector<std::string> ChildNames(cBone* apBone)
    {
        std::vector<std::string> vNames;
        cBoneIterator it = apBone->GetChildIterator();
        while (it.HasNext())
            vNames.push_back((*it.NextPtr())->GetName());
        return vNames;
    }

    // Five bones b0..b4 hung directly under the root, with sids s0..s4.
    class FlatSkeleton : public ::testing::Test
    {
    protected:
        // Since the bones are made in order on an empty skeleton, mvBones[i] starts out as the
        // bone with index i. The tests rely on that to turn an expected index into an expected
        // pointer.
        void SetUp() override
        {
            for (int i = 0; i < 5; ++i)
            {
                const std::string sI = std::to_string(i);
                mvBones.push_back(mSkeleton.GetRootBone()->CreateChildBone("b" + sI, "s" + sI));
            }
        }

        cSkeleton mSkeleton;
        // Plain pointers that own nothing. They keep their positions when the skeleton reindexes,
        // so after a removal mvBones[3] is still b3 although its index has become 2.
        std::vector<cBone*> mvBones;
    };
} // namespace

TEST(Skeleton, NewSkeletonHasOnlyTheRootBone)
{
    cSkeleton skeleton;
    // The root exists from the start but is left out of the count, so a new skeleton reports 0
    // bones.
    EXPECT_EQ(0, skeleton.GetBoneNum());
    ASSERT_NE(nullptr, skeleton.GetRootBone());
    EXPECT_EQ("__root_bone", skeleton.GetRootBone()->GetName());
    EXPECT_EQ("", skeleton.GetRootBone()->GetSid());
    EXPECT_EQ(nullptr, skeleton.GetRootBone()->GetParent());
    EXPECT_EQ(cMatrixf::Identity, skeleton.GetRootBone()->GetWorldTransform());
    // The root is not indexed.
    EXPECT_EQ(-1, skeleton.GetBoneIndexByName("__root_bone"));
    EXPECT_EQ(nullptr, skeleton.GetBoneByIndex(0));
}

TEST(Skeleton, CreateChildBoneLinksAndIndexesInCreationOrder)
{
    cSkeleton skeleton;
    cBone* pRoot = skeleton.GetRootBone();
    cBone* pHip = pRoot->CreateChildBone("hip", "hip_sid");
    // The leg is made before the spine on purpose: creation order gives hip, leg, spine, while
    // numbering level by level would give hip, spine, leg.
    cBone* pLeg = pHip->CreateChildBone("leg", "leg_sid");
    cBone* pSpine = pRoot->CreateChildBone("spine", "spine_sid");

    EXPECT_EQ(pRoot, pHip->GetParent());
    EXPECT_EQ(pHip, pLeg->GetParent());
    EXPECT_EQ(&skeleton, pLeg->GetSkeleton());
    EXPECT_EQ(0, pLeg->GetValue());

    ASSERT_EQ(3, skeleton.GetBoneNum());
    EXPECT_EQ(pHip, skeleton.GetBoneByIndex(0));
    EXPECT_EQ(pLeg, skeleton.GetBoneByIndex(1));
    EXPECT_EQ(pSpine, skeleton.GetBoneByIndex(2));
    // With three bones the valid indices are 0 to 2; one past the end and a negative index both
    // give null.
    EXPECT_EQ(nullptr, skeleton.GetBoneByIndex(3));
    EXPECT_EQ(nullptr, skeleton.GetBoneByIndex(-1));

    EXPECT_EQ((std::vector<std::string>{"hip", "spine"}), ChildNames(pRoot));
    EXPECT_EQ((std::vector<std::string>{"leg"}), ChildNames(pHip));
}

TEST_F(FlatSkeleton, LookupsByNameAndSid)
{
    // One key is tried as a name and as a sid; -1 stands for not found. As "b3" is a name and "s3"
    // a sid, a lookup that searched the wrong field would find a bone where -1 is expected.
    struct Case
    {
        const char* msKey;
        int mlByName;
        int mlBySid;
    };
    const Case aCases[] = {
        {"b3", 3, -1}, {"s3", -1, 3},       {"b0", 0, -1},
        {"s4", -1, 4}, {"missing", -1, -1}, {"", -1, -1},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.msKey);
        EXPECT_EQ(c.mlByName, mSkeleton.GetBoneIndexByName(c.msKey));
        EXPECT_EQ(c.mlBySid, mSkeleton.GetBoneIndexBySid(c.msKey));
        // The index and pointer lookups must agree. The test for a negative value keeps -1 from
        // being used as a position in mvBones.
        EXPECT_EQ(c.mlByName < 0 ? nullptr : mvBones[c.mlByName], mSkeleton.GetBoneByName(c.msKey));
        EXPECT_EQ(c.mlBySid < 0 ? nullptr : mvBones[c.mlBySid], mSkeleton.GetBoneBySid(c.msKey));
    }
}

TEST_F(FlatSkeleton, RepeatedNameAndSidResolveToTheFirstBone)
{
    // Takes index 5 behind b0 to b4. Repeats are accepted and counted, but lookups by name or sid
    // keep returning index 1.
    cBone* pSecond = mSkeleton.GetRootBone()->CreateChildBone("b1", "s1");
    EXPECT_EQ(6, mSkeleton.GetBoneNum());
    EXPECT_EQ(1, mSkeleton.GetBoneIndexByName("b1"));
    EXPECT_EQ(mvBones[1], mSkeleton.GetBoneByName("b1"));
    EXPECT_EQ(1, mSkeleton.GetBoneIndexBySid("s1"));
    EXPECT_EQ(pSecond, mSkeleton.GetBoneByIndex(5));

    // With the first gone, the name and sid move on to the second.
    mSkeleton.RemoveBone(mvBones[1]);
    // The second bone moved from index 5 to 4 when the entry at index 1 went away.
    EXPECT_EQ(4, mSkeleton.GetBoneIndexByName("b1"));
    EXPECT_EQ(pSecond, mSkeleton.GetBoneByName("b1"));
    EXPECT_EQ(pSecond, mSkeleton.GetBoneBySid("s1"));
}

TEST_F(FlatSkeleton, RemoveBoneReindexesLaterBones)
{
    // Taking out index 2 closes the gap: b3 goes from 3 to 2 and b4 from 4 to 3, while b0 and b1
    // stay.
    mSkeleton.RemoveBone(mvBones[2]);

    ASSERT_EQ(4, mSkeleton.GetBoneNum());
    const char* asExpected[] = {"b0", "b1", "b3", "b4"};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(asExpected[i]);
        EXPECT_EQ(asExpected[i], mSkeleton.GetBoneByIndex(i)->GetName());
        // Looking the names and sids up again catches an index that shortened its list but still
        // maps keys to the old positions.
        EXPECT_EQ(i, mSkeleton.GetBoneIndexByName(asExpected[i]));
        EXPECT_EQ(i, mSkeleton.GetBoneIndexBySid(mSkeleton.GetBoneByIndex(i)->GetSid()));
    }
    EXPECT_EQ(-1, mSkeleton.GetBoneIndexByName("b2"));
    EXPECT_EQ(nullptr, mSkeleton.GetBoneBySid("s2"));

    // A bone that is not indexed (any more) changes nothing.
    mSkeleton.RemoveBone(mvBones[2]);
    mSkeleton.RemoveBone(mSkeleton.GetRootBone());
    EXPECT_EQ(4, mSkeleton.GetBoneNum());
    // Had either of the two calls removed an entry, b4 would have moved down or the count would
    // have dropped.
    EXPECT_EQ(3, mSkeleton.GetBoneIndexByName("b4"));
}

TEST_F(FlatSkeleton, DetachUnhooksWithoutDeletingOrUnparenting)
{
    cBone* pDetached = mvBones[1];
    // Detach takes the bone out of two places, the skeleton's index and the parent's list of
    // children; the checks below cover both.
    pDetached->Detach();

    EXPECT_EQ(4, mSkeleton.GetBoneNum());
    EXPECT_EQ(-1, mSkeleton.GetBoneIndexByName("b1"));
    EXPECT_EQ(1, mSkeleton.GetBoneIndexByName("b2"));
    EXPECT_EQ((std::vector<std::string>{"b0", "b2", "b3", "b4"}),
              ChildNames(mSkeleton.GetRootBone()));
    // The parent pointer outlives the detach, so a non-null parent does not prove that a bone is
    // still in the tree.
    EXPECT_EQ(mSkeleton.GetRootBone(), pDetached->GetParent());

    // The root has no parent, so detaching it does nothing.
    mSkeleton.GetRootBone()->Detach();
    EXPECT_EQ(4, mSkeleton.GetBoneNum());

    // The tree no longer owns the detached bone.
    delete pDetached;
}

TEST(Bone, WorldTransformsFollowLocalChangesDownTheTree)
{
    cSkeleton skeleton;
    // A chain of three, a over b over c, shows whether a change passes through more than one
    // level; the sibling beside it must stay unaffected.
    cBone* pA = skeleton.GetRootBone()->CreateChildBone("a", "");
    cBone* pB = pA->CreateChildBone("b", "");
    cBone* pC = pB->CreateChildBone("c", "");
    cBone* pSibling = skeleton.GetRootBone()->CreateChildBone("sibling", "");

    // Translation and rotation are mixed so that the order of multiplication matters: a world
    // transform computed as child times parent would not match.
    const cMatrixf mtxA =
        cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(1, 2, 3)), cMath::MatrixRotateY(0.5f));
    const cMatrixf mtxB =
        cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(0, 4, 0)), cMath::MatrixRotateX(-1.1f));
    const cMatrixf mtxC = cMath::MatrixTranslate(cVector3f(0, 0, -2));
    const cMatrixf mtxSibling = cMath::MatrixTranslate(cVector3f(7, 0, 0));
    pA->SetTransform(mtxA);
    pB->SetTransform(mtxB);
    pC->SetTransform(mtxC);
    pSibling->SetTransform(mtxSibling);

    // Reading the deepest bone first must bring its ancestors up to date on the way.
    EXPECT_THAT(pC->GetWorldTransform(),
                IsNear(cMath::MatrixMul(cMath::MatrixMul(mtxA, mtxB), mtxC), 1e-4f));
    EXPECT_THAT(pB->GetWorldTransform(), IsNear(cMath::MatrixMul(mtxA, mtxB), 1e-4f));
    // The local matrix must come back exactly as set; the multiplied ones are compared within a
    // tolerance for rounding.
    EXPECT_EQ(mtxB, pB->GetLocalTransform());

    // A new local transform on a bone whose subtree was already read.
    const cMatrixf mtxA2 =
        cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(-5, 0, 1)), cMath::MatrixRotateZ(2.0f));
    // Only a is set again. Results already computed for b and c are now out of date, although
    // their own local transforms did not change.
    pA->SetTransform(mtxA2);

    const cMatrixf mtxWorldB = cMath::MatrixMul(mtxA2, mtxB);
    const cMatrixf mtxWorldC = cMath::MatrixMul(mtxWorldB, mtxC);
    EXPECT_THAT(pC->GetWorldTransform(), IsNear(mtxWorldC, 1e-4f));
    EXPECT_THAT(pB->GetWorldTransform(), IsNear(mtxWorldB, 1e-4f));
    EXPECT_THAT(pA->GetWorldTransform(), IsNear(mtxA2, 1e-4f));
    // The inverse must follow the change as well, not just the world transform it belongs to.
    EXPECT_THAT(pC->GetInvWorldTransform(), IsNear(cMath::MatrixInverse(mtxWorldC), 1e-4f));
    EXPECT_THAT(cMath::MatrixMul(pB->GetWorldTransform(), pB->GetInvWorldTransform()),
                IsNear(cMatrixf::Identity, 1e-4f));
    // The sibling hangs under the root and not under a, so its world transform is still its own
    // local one.
    EXPECT_THAT(pSibling->GetWorldTransform(), IsNear(mtxSibling, 1e-4f));
}

TEST(BoneState, IsAnOwnableNodeWithAnInvertedBodyMatrix)
{
    cNode3D root("root", true);
    // Made with new because the root takes it over below and deletes it when the test ends; a
    // local object would then be destroyed twice.
    cBoneState* pState = new cBoneState("spine", false);
    EXPECT_EQ("spine", pState->GetName());
    EXPECT_FALSE(pState->GetAutoDeleteChildren());
    EXPECT_TRUE(cBoneState("leg", true).GetAutoDeleteChildren());
    EXPECT_EQ(nullptr, pState->GetBody());
    EXPECT_EQ(nullptr, pState->GetColliderBody());

    const cMatrixf mtxBody = cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(0.5f, -1, 2)),
                                              cMath::MatrixRotateX(0.7f));
    // Setting the body matrix must also bring its inverse up to date, which the product with the
    // inverse shows below.
    pState->SetBodyMatrix(mtxBody);
    EXPECT_EQ(mtxBody, pState->GetBodyMatrix());
    EXPECT_THAT(cMath::MatrixMul(mtxBody, pState->GetInvBodyMatrix()),
                IsNear(cMatrixf::Identity, 1e-4f));

    // It follows its parent like any node; the root deletes it through the node base.
    pState->SetParent(&root);
    root.SetMatrix(cMath::MatrixTranslate(cVector3f(0, 3, 0)), true);
    // This matrix is relative to the parent: the root's (0, 3, 0) plus the local (1, 0, 0) gives
    // the world position (1, 3, 0).
    pState->SetMatrix(cMath::MatrixTranslate(cVector3f(1, 0, 0)), true);
    EXPECT_EQ(cVector3f(1, 3, 0), pState->GetWorldPosition());
}
