// The animation reader and the track builder: one record per animated node, turned into key
// frames that the bone or node state composes with its rest pose.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>

#include <tinyxml.h>

#include "graphics/Animation.h"
#include "graphics/AnimationTrack.h"
#include "graphics/Bone.h"
#include "graphics/Skeleton.h"
#include "MeshLoaderColladaText.h"
#include "impl/MeshLoaderCollada.h"
#include "math/Math.h"
#include "math/Quaternion.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    using namespace collada;

    namespace
    {
        // The pose of the node at one key time. The angles are those of the node's transforms
        // by their place in its transform list; entries that are not rotations are unused.
        class cTempAnimData
        {
        public:
            // The translation is kept in converted axes, not those of the document, so a key for a
            // single member has to be mapped to its converted component before it is written here.
            cVector3f mvTrans = cVector3f(0, 0, 0);
            tFloatVec mvAngles;
            float mfTime = 0;
        };
        typedef std::vector<cTempAnimData> tTempAnimDataVec;

        // The records are sorted by time (they come from a set), so a key is found by halving.
        cTempAnimData* GetTempAnimData(float afTime, tTempAnimDataVec& avData)
        {
            // lower_bound gives the first record not earlier than afTime, which may be a later
            // one, hence the test for equality. Exact comparison of floats works because the
            // records hold the very values read from the time arrays, not computed ones. The
            // pointer returned is valid until avData is resized, which does not happen once
            // CreateKeyRecords is done.
            auto it = std::lower_bound(avData.begin(), avData.end(), afTime,
                                       [](const cTempAnimData& aData, float afT)
                                       { return aData.mfTime < afT; });
            return it != avData.end() && it->mfTime == afTime ? &*it : nullptr;
        }

        // The times of a channel sorted, without NaN (which no comparison would place).
        tFloatVec SortedTimes(const tFloatVec& avTimes)
        {
            tFloatVec vSorted;
            vSorted.reserve(avTimes.size());
            for (float fT : avTimes)
                if (!std::isnan(fT))
                    vSorted.push_back(fT);
            std::sort(vSorted.begin(), vSorted.end());
            return vSorted;
        }

        // Gives the records that hold no key of this channel a value from the channel's keys
        // around them: mixed between both, or the nearest one at either end. prev is the
        // greatest channel time <= the record's time, next the smallest one above it.
        void FillMissingKeys(tTempAnimDataVec& avData, const tFloatVec& avTimes,
                             const std::function<float&(cTempAnimData&)>& aValue)
        {
            // The channel must have written its own keys before this runs. Values are read only
            // from records at the channel's own times, so a filled record never becomes the source
            // of another and the order of the loop does not matter.
            const tFloatVec vSorted = SortedTimes(avTimes);
            for (cTempAnimData& data : avData)
            {
                // With channel times 0, 1 and 3, a record at 1 gets 1 as the previous time and 3
                // as the next; the previous time equals its own, so it already holds a key and is
                // left alone. A record at 2 gets the same neighbours and is mixed from them.
                auto itNext = std::upper_bound(vSorted.begin(), vSorted.end(), data.mfTime);
                const bool bPrev = itNext != vSorted.begin();
                const float fPrev = bPrev ? *(itNext - 1) : -1;
                const float fNext = itNext != vSorted.end() ? *itNext : -1;
                if (data.mfTime == fPrev)
                    continue;

                cTempAnimData* pPrev = fPrev >= 0 ? GetTempAnimData(fPrev, avData) : nullptr;
                cTempAnimData* pNext = fNext >= 0 ? GetTempAnimData(fNext, avData) : nullptr;
                if (pPrev && pNext)
                {
                    // upper_bound is strict, so the next time is greater than the previous one and
                    // the divisor is not zero. With value 10 at time 0 and 30 at time 2, a record
                    // at 0.5 gets fT 0.25 and the value 0.75 * 10 + 0.25 * 30 = 15. Angles are
                    // mixed as plain numbers too: halfway from 350 to 10 lies 180, not 0.
                    float fT = (data.mfTime - pPrev->mfTime) / (pNext->mfTime - pPrev->mfTime);
                    aValue(data) = (1 - fT) * aValue(*pPrev) + fT * aValue(*pNext);
                }
                else if (pNext)
                {
                    aValue(data) = aValue(*pNext);
                }
                else if (pPrev)
                {
                    aValue(data) = aValue(*pPrev);
                }
            }
        }

        float& Component(cVector3f& avVec, int alIdx)
        {
            return alIdx == 0 ? avVec.x : (alIdx == 1 ? avVec.y : avVec.z);
        }

        const cColladaAnimSource* GetSource(const cColladaAnimation& aAnim, const tString& asId)
        {
            // Ids are compared without a hash; LoadAnimations has already taken it off the
            // samplers' references. The pointer returned leads into mvSources and lasts only while
            // that vector is unchanged.
            for (const cColladaAnimSource& source : aAnim.mvSources)
                if (source.msId == asId)
                    return &source;
            return nullptr;
        }

        cColladaNode* FindAnimatedNode(cColladaScene* apScene, const tString& asTarget)
        {
            if (apScene == nullptr)
                return nullptr;
            for (cColladaNode* pTest : apScene->mlstNodes)
                if (pTest->msId == asTarget || pTest->msName == asTarget)
                    return pTest;
            return nullptr;
        }

        // What a node's track is built from: its transforms by index, and its pose at every key
        // time with what the channels moved.
        struct cTrackPoses
        {
            // These point into the node's own transform list, which must not change while the
            // poses are in use. The index of a transform here is also its index in the mvAngles of
            // every record.
            std::vector<const cColladaTransform*> mvTransforms;
            cVector3f mvBaseTrans = cVector3f(0, 0, 0);
            tTempAnimDataVec mvData;
            bool mbHasTrans = false;
            bool mbHasRot = false;
        };

        // One record per distinct time of any channel, at the node's rest pose. False (logged)
        // when a sampler names no time array.
        bool CreateKeyRecords(const cColladaAnimation& aAnim, cTrackPoses& aPoses)
        {
            // The set merges equal times and sorts them: channels with times 0, 1, 2 and 0, 0.5, 2
            // give four records at 0, 0.5, 1 and 2. Every sampler adds its times, even one that
            // ApplyChannels skips later because its target matches no transform.
            std::set<float> setTimes;
            for (const cColladaSampler& sampler : aAnim.mvSamplers)
            {
                const cColladaAnimSource* pTimes = GetSource(aAnim, sampler.msTimeArray);
                if (pTimes == nullptr)
                {
                    Error("Time array not found in sampler '%s'!\n", sampler.msId.c_str());
                    return false;
                }
                // NaN has no place in an ordered set; its keys find no record below.
                for (float fTime : pTimes->mvValues)
                    if (!std::isnan(fTime))
                        setTimes.insert(fTime);
            }

            // A rotation stores its axis in the first three values and its angle in degrees in the
            // fourth. Translations get an unused entry as well, since leaving them out would shift
            // the index that ApplyRotation and PoseRotation use.
            tFloatVec vRestAngles;
            for (const cColladaTransform* pTransform : aPoses.mvTransforms)
                vRestAngles.push_back(pTransform->mvValues.size() > 3 ? pTransform->mvValues[3]
                                                                      : 0.0f);
            aPoses.mvData.reserve(setTimes.size());
            for (float fTime : setTimes)
            {
                cTempAnimData data;
                data.mfTime = fTime;
                data.mvTrans = aPoses.mvBaseTrans;
                data.mvAngles = vRestAngles;
                aPoses.mvData.push_back(data);
            }
            return true;
        }

        // What one channel did to the records.
        enum class eChannelResult
        {
            Skipped,
            Applied,
            Failed,
        };

        // A translation channel: all three components, or the one its member names. Each member
        // channel moves only its own component; the rest keep their value. Keys go through the
        // same up-axis conversion as the node's own translation: in a Z_UP document x becomes
        // -x, y becomes z and z becomes y.
        eChannelResult ApplyTranslation(cMeshLoaderCollada& aLoader,
                                        const cColladaSampler& aSampler, const tString& asMember,
                                        const tFloatVec& avTimes, const tFloatVec& avValues,
                                        tTempAnimDataVec& avData)
        {
            int lDocComp = -1;
            if (asMember == "x")
                lDocComp = 0;
            else if (asMember == "y")
                lDocComp = 1;
            else if (asMember == "z")
                lDocComp = 2;
            else if (!asMember.empty())
                return eChannelResult::Skipped;
            // A whole translation needs three values for each time, a single member one: 4 keys
            // take 12 values or 4. Without this check a short array would be read past its end in
            // the loop below.
            const size_t lPerKey = asMember.empty() ? 3 : 1;
            if (avValues.size() < avTimes.size() * lPerKey)
            {
                Warning("Value array of sampler '%s' is shorter than its times, skipped\n",
                        aSampler.msId.c_str());
                return eChannelResult::Skipped;
            }
            bool vMask[3] = {lDocComp < 0, lDocComp < 0, lDocComp < 0};
            int lComp = lDocComp;
            float fSign = 1.0f;
            if (lDocComp >= 0)
            {
                // The table maps a document component to the converted one: a y key of 5 is
                // written to z as 5, a z key to y, and an x key of 5 stays in x as -5. Whole
                // vectors do not pass through here; GetVectorPosFromPtr converts them in the loop
                // below.
                if (aLoader.GetZUp())
                {
                    static const int vZUpComp[3] = {0, 2, 1};
                    lComp = vZUpComp[lDocComp];
                    fSign = lDocComp == 0 ? -1.0f : 1.0f;
                }
                vMask[lComp] = true;
            }

            for (size_t n = 0; n < avTimes.size(); ++n)
            {
                // CreateKeyRecords made a record for every time except NaN, so a NaN key is what
                // ends up without one. The whole track is then given up, not just this key.
                cTempAnimData* pData = GetTempAnimData(avTimes[n], avData);
                if (pData == nullptr)
                {
                    Error("Code error at %d\n", 236);
                    return eChannelResult::Failed;
                }
                if (lDocComp < 0)
                    pData->mvTrans = aLoader.GetVectorPosFromPtr(&avValues[3 * n]);
                else
                    Component(pData->mvTrans, lComp) = fSign * avValues[n];
            }
            // Only the components this channel moves are filled. Filling the others as well would
            // spread their values between the wrong keys, since another channel with other times
            // may drive them.
            for (int c = 0; c < 3; ++c)
                if (vMask[c])
                    FillMissingKeys(avData, avTimes,
                                    [c](cTempAnimData& aData) -> float&
                                    { return Component(aData.mvTrans, c); });
            return eChannelResult::Applied;
        }

        // A rotation channel: the angle of the node's transform alTransform.
        eChannelResult ApplyRotation(const cColladaSampler& aSampler, int alTransform,
                                     const tFloatVec& avTimes, const tFloatVec& avValues,
                                     tTempAnimDataVec& avData)
        {
            if (avValues.size() < avTimes.size())
            {
                Warning("Value array of sampler '%s' is shorter than its times, skipped\n",
                        aSampler.msId.c_str());
                return eChannelResult::Skipped;
            }
            for (size_t i = 0; i < avTimes.size(); ++i)
            {
                cTempAnimData* pData = GetTempAnimData(avTimes[i], avData);
                if (pData == nullptr)
                {
                    Error("Code error at %d\n", 327);
                    return eChannelResult::Failed;
                }
                // The index is in range because each record has one angle for every transform. The
                // value stays in degrees as in the document; PoseRotation converts it to radians.
                pData->mvAngles[alTransform] = avValues[i];
            }
            FillMissingKeys(avData, avTimes,
                            [alTransform](cTempAnimData& aData) -> float&
                            { return aData.mvAngles[alTransform]; });
            return eChannelResult::Applied;
        }

        // Every sampler onto the transform its target names ("<node>/<sid>.<member>"). False
        // (logged) when a sampler's arrays are missing or its keys find no record.
        bool ApplyChannels(cMeshLoaderCollada& aLoader, const cColladaAnimation& aAnim,
                           cTrackPoses& aPoses)
        {
            for (const cColladaSampler& sampler : aAnim.mvSamplers)
            {
                const cColladaAnimSource* pTimes = GetSource(aAnim, sampler.msTimeArray);
                if (pTimes == nullptr)
                {
                    Error("Time array not found!\n");
                    return false;
                }

                // The target is split with the file name helpers, as if it were a path: for
                // "Bone1/translate.X" the file part is "translate.X", its base name "translate" is
                // the sid and its extension, in lower case, the member "x". A target without a dot
                // has no member, which ApplyTranslation takes as all three components.
                const tString sFile = cString::GetFileName(sampler.msTarget);
                const tString sSid = cString::SetFileExt(sFile, "");
                const tString sMember = cString::ToLowerCase(cString::GetFileExt(sFile));

                int lTransform = -1;
                for (size_t i = 0; i < aPoses.mvTransforms.size(); ++i)
                {
                    if (aPoses.mvTransforms[i]->msSid == sSid)
                    {
                        lTransform = static_cast<int>(i);
                        break;
                    }
                }
                // A channel aimed at something that is not among the node's transforms is passed
                // over quietly, and the others still apply. This comes before the value lookup, so
                // a missing value array fails the track only when the transform exists.
                if (lTransform < 0)
                    continue;
                const cColladaTransform& transform = *aPoses.mvTransforms[lTransform];

                const cColladaAnimSource* pValues = GetSource(aAnim, sampler.msValueArray);
                if (pValues == nullptr)
                {
                    Error("Value array not found!\n");
                    return false;
                }

                eChannelResult result = eChannelResult::Skipped;
                if (transform.msType == "translate")
                {
                    result = ApplyTranslation(aLoader, sampler, sMember, pTimes->mvValues,
                                              pValues->mvValues, aPoses.mvData);
                    aPoses.mbHasTrans = aPoses.mbHasTrans || result == eChannelResult::Applied;
                }
                else if (transform.msType == "rotate")
                {
                    result = ApplyRotation(sampler, lTransform, pTimes->mvValues, pValues->mvValues,
                                           aPoses.mvData);
                    aPoses.mbHasRot = aPoses.mbHasRot || result == eChannelResult::Applied;
                }
                if (result == eChannelResult::Failed)
                    return false;
            }
            return true;
        }

        // The node's rotations at one key, in document order, as the scene reader composes them.
        cMatrixf PoseRotation(cMeshLoaderCollada& aLoader,
                              const std::vector<const cColladaTransform*>& avTransforms,
                              const cTempAnimData& aData)
        {
            // Each rotation is multiplied on the right, so three of them give R1 * R2 * R3 in list
            // order. Matrix products depend on order; turning it round would give another pose as
            // soon as two axes are involved.
            cMatrixf mtxRot = cMatrixf::Identity;
            for (size_t i = 0; i < avTransforms.size(); ++i)
            {
                if (avTransforms[i]->msType != "rotate")
                    continue;
                float vAxis[3];
                // The axis goes through the same conversion as positions, so the turn matches the
                // converted translations. A component missing from the document counts as 0, which
                // keeps the read inside mvValues.
                for (int c = 0; c < 3; ++c)
                    vAxis[c] = static_cast<size_t>(c) < avTransforms[i]->mvValues.size()
                                   ? avTransforms[i]->mvValues[c]
                                   : 0.0f;
                cQuaternion qRot;
                qRot.FromAngleAxis(cMath::ToRad(aData.mvAngles[i]),
                                   aLoader.GetVectorPosFromPtr(vAxis));
                mtxRot = cMath::MatrixMul(mtxRot, cMath::MatrixQuaternion(qRot));
            }
            return mtxRot;
        }
    } // namespace

    //------------------------------------------------------------------

    void cMeshLoaderCollada::LoadAnimations(TiXmlElement* apRootElem,
                                            tColladaAnimationVec& avAnimations)
    {
        for (TiXmlElement* pAnimElem = apRootElem->FirstChildElement("animation"); pAnimElem;
             pAnimElem = pAnimElem->NextSiblingElement("animation"))
        {
            TiXmlElement* pFirstChannel = pAnimElem->FirstChildElement("channel");
            if (pFirstChannel == nullptr)
            {
                Warning("Animation missing channel!\n");
                continue;
            }

            // The part before the first slash names the node: "Bone1/translate.X" gives "Bone1".
            // Only the first channel is asked, and all channels of this element are filed under
            // its node.
            tStringVec vWords;
            const tString sSlash = "/";
            cString::GetStringVec(AttributeString(pFirstChannel, "target"), vWords, &sSlash);
            const tString sNode = vWords.empty() ? tString() : vWords[0];

            // Several animation elements may drive one node, for example one for each axis. They
            // are gathered in a single record so that the node gets one track with all its
            // channels. The pointer is looked up afresh for each element because a later push_back
            // may move the records; msId ends up as that of the last element.
            cColladaAnimation* pAnim = nullptr;
            for (cColladaAnimation& anim : avAnimations)
            {
                if (anim.msTargetNode == sNode)
                {
                    pAnim = &anim;
                    break;
                }
            }
            if (pAnim == nullptr)
            {
                // Filled in place: copying a record copies all its vectors.
                avAnimations.push_back(cColladaAnimation());
                pAnim = &avAnimations.back();
                pAnim->msTargetNode = sNode;
            }
            pAnim->msId = AttributeString(pAnimElem, "id");

            for (TiXmlElement* pChanElem = pFirstChannel; pChanElem;
                 pChanElem = pChanElem->NextSiblingElement("channel"))
            {
                cColladaChannel channel;
                channel.msId = AttributeString(pChanElem, "id");
                channel.msTarget = AttributeString(pChanElem, "target");
                channel.msSource = RemoveHash(AttributeString(pChanElem, "source"));
                pAnim->mvChannels.push_back(channel);
            }

            for (TiXmlElement* pSampElem = pAnimElem->FirstChildElement("sampler"); pSampElem;
                 pSampElem = pSampElem->NextSiblingElement("sampler"))
            {
                cColladaSampler sampler;
                sampler.msId = AttributeString(pSampElem, "id");
                for (TiXmlElement* pInputElem = pSampElem->FirstChildElement("input"); pInputElem;
                     pInputElem = pInputElem->NextSiblingElement("input"))
                {
                    tString sSemantic = AttributeString(pInputElem, "semantic");
                    tString sSource = RemoveHash(AttributeString(pInputElem, "source"));
                    if (sSemantic == "INPUT")
                        sampler.msTimeArray = sSource;
                    else if (sSemantic == "OUTPUT")
                        sampler.msValueArray = sSource;
                }
                pAnim->mvSamplers.push_back(sampler);
            }

            // The link runs from channel to sampler by id, so both lists must be filled first. It
            // covers the whole merged record, including what earlier elements added, and if
            // several channels name one sampler, the last target stays.
            for (const cColladaChannel& channel : pAnim->mvChannels)
                for (cColladaSampler& sampler : pAnim->mvSamplers)
                    if (channel.msSource == sampler.msId)
                        sampler.msTarget = channel.msTarget;

            for (TiXmlElement* pSourceElem = pAnimElem->FirstChildElement("source"); pSourceElem;
                 pSourceElem = pSourceElem->NextSiblingElement("source"))
            {
                // The source is added before its text is known to exist, so an empty one stays in
                // the record with its id. A sampler that names it still finds it: as a time array
                // it adds no records, and as a value array it is too short for any keys, so the
                // channel is skipped.
                pAnim->mvSources.push_back(cColladaAnimSource());
                cColladaAnimSource& source = pAnim->mvSources.back();
                source.msId = AttributeString(pSourceElem, "id");

                TiXmlElement* pArrayElem = pSourceElem->FirstChildElement("float_array");
                const char* pText = pArrayElem ? pArrayElem->GetText() : nullptr;
                if (pText == nullptr)
                    continue;
                // A count larger than the text could hold is not trusted for the reservation.
                int lCount = 0;
                pArrayElem->QueryIntAttribute("count", &lCount);
                // Each number takes at least one character and a separator from the next, so a
                // text of n characters holds at most n / 2 + 1 of them: "1 2 3" has 5 characters
                // and 3 numbers. The reservation is only a hint; a missing or negative count
                // reserves nothing and the vector grows as needed.
                size_t lMax = strlen(pText) / 2 + 1;
                source.mvValues.reserve(std::min(static_cast<size_t>(std::max(lCount, 0)), lMax));
                cString::GetFloatVec(pText, source.mvValues);
            }
        }
    }

    //------------------------------------------------------------------

    cAnimationTrack* cMeshLoaderCollada::CreateAnimTrack(cAnimation* apAnimation,
                                                         cSkeleton* apSkeleton,
                                                         cColladaAnimation& aAnim,
                                                         cColladaScene* apColladaScene)
    {
        // A null scene yields no node, so the function returns here, before apColladaScene is read
        // for the start time further down.
        cColladaNode* pNode = FindAnimatedNode(apColladaScene, aAnim.msTargetNode);
        if (pNode == nullptr)
        {
            Error("Couldn't find node '%s' for animation id '%s'\n", aAnim.msTargetNode.c_str(),
                  aAnim.msId.c_str());
            return nullptr;
        }

        cBone* pBone = nullptr;
        if (apSkeleton)
        {
            pBone = apSkeleton->GetBoneByName(aAnim.msTargetNode);
            if (pBone == nullptr)
            {
                Error("Couldn't find bone '%s'\n", aAnim.msTargetNode.c_str());
                return nullptr;
            }
        }

        cTrackPoses poses;
        for (const cColladaTransform& transform : pNode->mlstTransforms)
            poses.mvTransforms.push_back(&transform);
        poses.mvBaseTrans = pNode->m_mtxTransform.GetTranslation();
        // The order matters: ApplyChannels writes into the records that CreateKeyRecords lays out,
        // and these start from the transforms and the rest translation set above. Both run before
        // CreateTrack, so a failure does not leave an empty track in the animation.
        if (!CreateKeyRecords(aAnim, poses) || !ApplyChannels(*this, aAnim, poses))
            return nullptr;

        // Output. A bone state starts from the bone's local transform and the key acts after
        // its rotation, so keys are the node's pose with the bind pose taken out once:
        // rotation inverse(bind) x pose, translation pose - bind.
        cAnimationTrack* pTrack = apAnimation->CreateTrack(aAnim.msTargetNode, 3);

        // Without a bone the identity and the zero vector stay, and the keys hold the node's full
        // pose. With a bone they hold only the difference from its bind pose.
        cMatrixf mtxInvBindRot = cMatrixf::Identity;
        cVector3f vBindTrans(0, 0, 0);
        if (pBone)
        {
            mtxInvBindRot = cMath::MatrixInverse(pBone->GetLocalTransform().GetRotation());
            vBindTrans = pBone->GetLocalTransform().GetTranslation();
        }
        // Used for every key when no rotation channel was applied. It comes from the node's
        // complete matrix, whereas PoseRotation builds its result from the rotate entries alone.
        const cMatrixf mtxRestRot = pNode->m_mtxTransform.GetRotation();
        const float fStartTime = apColladaScene->mfStartTime;

        for (const cTempAnimData& data : poses.mvData)
        {
            // Track time counts from the start of the scene: with a start time of 1.5, a key at
            // 2.0 lands at 0.5.
            cKeyFrame* pKey = pTrack->CreateKeyFrame(data.mfTime - fStartTime);
            // With a pose of (1, 2, 3) and a bind translation of (1, 0, 0) the key is (0, 2, 3). A
            // node that stays at its bind position gets zero, so the offset is not applied twice.
            pKey->trans = (poses.mbHasTrans ? data.mvTrans : poses.mvBaseTrans) - vBindTrans;
            const cMatrixf mtxRot =
                poses.mbHasRot ? PoseRotation(*this, poses.mvTransforms, data) : mtxRestRot;
            // The inverse has to stand on the left: if the pose is bind * K, then inverse(bind) *
            // bind * K leaves K, the turn that acts after the bind rotation. A pose equal to the
            // bind gives the identity.
            pKey->rotation.FromRotationMatrix(cMath::MatrixMul(mtxInvBindRot, mtxRot));
        }

        return pTrack;
    }
} // namespace vyr
