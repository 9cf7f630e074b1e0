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
            cVector3f mvTrans = cVector3f(0, 0, 0);
            tFloatVec mvAngles;
            float mfTime = 0;
        };
        typedef std::vector<cTempAnimData> tTempAnimDataVec;

        // The records are sorted by time (they come from a set), so a key is found by halving.
        cTempAnimData* GetTempAnimData(float afTime, tTempAnimDataVec& avData)
        {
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
            const tFloatVec vSorted = SortedTimes(avTimes);
            for (cTempAnimData& data : avData)
            {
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
            for (const cColladaAnimSource& source : aAnim.mvSources)
                if (source.msId == asId)
                    return &source;
            return nullptr;
        }
    } // namespace

    //------------------------------------------------------------------

    void cMeshLoaderCollada::LoadAnimations(TiXmlElement* apRootElem,
                                            tColladaAnimationVec& avAnimations,
                                            cColladaScene* apColladaScene)
    {
        (void)apColladaScene;

        for (TiXmlElement* pAnimElem = apRootElem->FirstChildElement("animation"); pAnimElem;
             pAnimElem = pAnimElem->NextSiblingElement("animation"))
        {
            TiXmlElement* pFirstChannel = pAnimElem->FirstChildElement("channel");
            if (pFirstChannel == nullptr)
            {
                Warning("Animation missing channel!\n");
                continue;
            }

            tStringVec vWords;
            const tString sSlash = "/";
            cString::GetStringVec(AttributeString(pFirstChannel, "target"), vWords, &sSlash);
            const tString sNode = vWords.empty() ? tString() : vWords[0];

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

            for (const cColladaChannel& channel : pAnim->mvChannels)
                for (cColladaSampler& sampler : pAnim->mvSamplers)
                    if (channel.msSource == sampler.msId)
                        sampler.msTarget = channel.msTarget;

            for (TiXmlElement* pSourceElem = pAnimElem->FirstChildElement("source"); pSourceElem;
                 pSourceElem = pSourceElem->NextSiblingElement("source"))
            {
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
        // Node
        cColladaNode* pNode = nullptr;
        if (apColladaScene)
        {
            for (cColladaNode* pTest : apColladaScene->mlstNodes)
            {
                if (pTest->msId == aAnim.msTargetNode || pTest->msName == aAnim.msTargetNode)
                {
                    pNode = pTest;
                    break;
                }
            }
        }
        if (pNode == nullptr)
        {
            Error("Couldn't find node '%s' for animation id '%s'\n", aAnim.msTargetNode.c_str(),
                  aAnim.msId.c_str());
            return nullptr;
        }

        // Bone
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

        // The node's transforms by index, and their rest angles.
        std::vector<const cColladaTransform*> vTransforms;
        tFloatVec vRestAngles;
        for (const cColladaTransform& transform : pNode->mlstTransforms)
        {
            vTransforms.push_back(&transform);
            vRestAngles.push_back(transform.mvValues.size() > 3 ? transform.mvValues[3] : 0.0f);
        }
        const cVector3f vBaseTrans = pNode->m_mtxTransform.GetTranslation();

        // Key times: one working record per distinct time of any channel.
        std::set<float> setTimes;
        for (const cColladaSampler& sampler : aAnim.mvSamplers)
        {
            const cColladaAnimSource* pTimes = GetSource(aAnim, sampler.msTimeArray);
            if (pTimes == nullptr)
            {
                Error("Time array not found in sampler '%s'!\n", sampler.msId.c_str());
                return nullptr;
            }
            // NaN has no place in an ordered set; its keys find no record below.
            for (float fTime : pTimes->mvValues)
                if (!std::isnan(fTime))
                    setTimes.insert(fTime);
        }
        tTempAnimDataVec vData;
        vData.reserve(setTimes.size());
        for (float fTime : setTimes)
        {
            cTempAnimData data;
            data.mfTime = fTime;
            data.mvTrans = vBaseTrans;
            data.mvAngles = vRestAngles;
            vData.push_back(data);
        }

        // Channels
        bool bHasTrans = false;
        bool bHasRot = false;
        for (const cColladaSampler& sampler : aAnim.mvSamplers)
        {
            const cColladaAnimSource* pTimes = GetSource(aAnim, sampler.msTimeArray);
            if (pTimes == nullptr)
            {
                Error("Time array not found!\n");
                return nullptr;
            }
            const tFloatVec& vTimes = pTimes->mvValues;

            const tString sFile = cString::GetFileName(sampler.msTarget);
            const tString sSid = cString::SetFileExt(sFile, "");
            const tString sMember = cString::ToLowerCase(cString::GetFileExt(sFile));

            int lTransform = -1;
            for (size_t i = 0; i < vTransforms.size(); ++i)
            {
                if (vTransforms[i]->msSid == sSid)
                {
                    lTransform = static_cast<int>(i);
                    break;
                }
            }
            if (lTransform < 0)
                continue;
            const cColladaTransform& transform = *vTransforms[lTransform];

            const cColladaAnimSource* pValues = GetSource(aAnim, sampler.msValueArray);
            if (pValues == nullptr)
            {
                Error("Value array not found!\n");
                return nullptr;
            }
            const tFloatVec& vValues = pValues->mvValues;

            if (transform.msType == "translate")
            {
                // Each member channel moves only its own component; the rest keep their value.
                // Keys go through the same up-axis conversion as the node's own translation:
                // in a Z_UP document x becomes -x, y becomes z and z becomes y.
                int lDocComp = -1;
                if (sMember == "x")
                    lDocComp = 0;
                else if (sMember == "y")
                    lDocComp = 1;
                else if (sMember == "z")
                    lDocComp = 2;
                else if (!sMember.empty())
                    continue;
                const size_t lPerKey = sMember.empty() ? 3 : 1;
                if (vValues.size() < vTimes.size() * lPerKey)
                {
                    Warning("Value array of sampler '%s' is shorter than its times, skipped\n",
                            sampler.msId.c_str());
                    continue;
                }
                bool vMask[3] = {lDocComp < 0, lDocComp < 0, lDocComp < 0};
                int lComp = lDocComp;
                float fSign = 1.0f;
                if (lDocComp >= 0)
                {
                    if (mbZUp)
                    {
                        static const int vZUpComp[3] = {0, 2, 1};
                        lComp = vZUpComp[lDocComp];
                        fSign = lDocComp == 0 ? -1.0f : 1.0f;
                    }
                    vMask[lComp] = true;
                }

                for (size_t n = 0; n < vTimes.size(); ++n)
                {
                    cTempAnimData* pData = GetTempAnimData(vTimes[n], vData);
                    if (pData == nullptr)
                    {
                        Error("Code error at %d\n", 236);
                        return nullptr;
                    }
                    if (lDocComp < 0)
                        pData->mvTrans = GetVectorPosFromPtr(&vValues[3 * n]);
                    else
                        Component(pData->mvTrans, lComp) = fSign * vValues[n];
                }
                for (int c = 0; c < 3; ++c)
                    if (vMask[c])
                        FillMissingKeys(vData, vTimes,
                                        [c](cTempAnimData& aData) -> float&
                                        { return Component(aData.mvTrans, c); });
                bHasTrans = true;
            }
            else if (transform.msType == "rotate")
            {
                if (vValues.size() < vTimes.size())
                {
                    Warning("Value array of sampler '%s' is shorter than its times, skipped\n",
                            sampler.msId.c_str());
                    continue;
                }
                for (size_t i = 0; i < vTimes.size(); ++i)
                {
                    cTempAnimData* pData = GetTempAnimData(vTimes[i], vData);
                    if (pData == nullptr)
                    {
                        Error("Code error at %d\n", 327);
                        return nullptr;
                    }
                    pData->mvAngles[lTransform] = vValues[i];
                }
                FillMissingKeys(vData, vTimes,
                                [lTransform](cTempAnimData& aData) -> float&
                                { return aData.mvAngles[lTransform]; });
                bHasRot = true;
            }
        }

        // Output. A bone state starts from the bone's local transform and the key acts after
        // its rotation, so keys are the node's pose with the bind pose taken out once:
        // rotation inverse(bind) x pose, translation pose - bind.
        cAnimationTrack* pTrack = apAnimation->CreateTrack(aAnim.msTargetNode, 3);

        cMatrixf mtxInvBindRot = cMatrixf::Identity;
        cVector3f vBindTrans(0, 0, 0);
        if (pBone)
        {
            mtxInvBindRot = cMath::MatrixInverse(pBone->GetLocalTransform().GetRotation());
            vBindTrans = pBone->GetLocalTransform().GetTranslation();
        }
        const cMatrixf mtxRestRot = pNode->m_mtxTransform.GetRotation();
        const float fStartTime = apColladaScene->mfStartTime;

        for (const cTempAnimData& data : vData)
        {
            cKeyFrame* pKey = pTrack->CreateKeyFrame(data.mfTime - fStartTime);
            pKey->trans = (bHasTrans ? data.mvTrans : vBaseTrans) - vBindTrans;

            cMatrixf mtxRot = mtxRestRot;
            if (bHasRot)
            {
                // The node's rotations in document order, as the scene reader composes them.
                mtxRot = cMatrixf::Identity;
                for (size_t i = 0; i < vTransforms.size(); ++i)
                {
                    if (vTransforms[i]->msType != "rotate")
                        continue;
                    float vAxis[3];
                    for (int c = 0; c < 3; ++c)
                        vAxis[c] = static_cast<size_t>(c) < vTransforms[i]->mvValues.size()
                                       ? vTransforms[i]->mvValues[c]
                                       : 0.0f;
                    cQuaternion qRot;
                    qRot.FromAngleAxis(cMath::ToRad(data.mvAngles[i]), GetVectorPosFromPtr(vAxis));
                    mtxRot = cMath::MatrixMul(mtxRot, cMath::MatrixQuaternion(qRot));
                }
            }
            pKey->rotation.FromRotationMatrix(cMath::MatrixMul(mtxInvBindRot, mtxRot));
        }

        return pTrack;
    }
} // namespace vyr
