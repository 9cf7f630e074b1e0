// Reading the structure cache. The reader trusts nothing: a missing section or attribute, a
// count that disagrees with what follows, or a list shorter than its count makes the whole read
// fail, and the loader then reads the document instead.
#include <cstdio>

#include <tinyxml.h>

#include "MeshLoaderColladaText.h"
#include "impl/MeshLoaderCollada.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"
#include "system/XmlFile.h"

namespace vyr
{
    using namespace collada;

    namespace
    {
        // Node trees nested deeper than this are taken as damage, not recursed into.
        const int kMaxNodeDepth = 1024;

        //------------------------------------------------------------------
        // Reading helpers. Each returns false on damage.

        bool ReadString(TiXmlElement* apElem, const char* apName, tString& asOut)
        {
            // A missing attribute fails the read and leaves asOut as it was. An attribute that is
            // present but empty is a valid value: it gives an empty string and true.
            const char* pVal = apElem->Attribute(apName);
            if (pVal == nullptr)
                return false;
            asOut = pVal;
            return true;
        }

        // Unlike ReadString, this has no way to report failure, so it suits values whose absence
        // need not reject the cache.
        float ReadFloat(TiXmlElement* apElem, const char* apName, float afDefault)
        {
            return cString::ToFloat(apElem->Attribute(apName), afDefault);
        }

        // The element's "Size", which must be 0 or more.
        bool ReadSize(TiXmlElement* apElem, int& alSize)
        {
            // alSize is written even when the result is false, so a caller must test the result
            // before using the number as a length.
            alSize = IntAttribute(apElem, "Size", 0);
            return alSize >= 0;
        }

        // Accepts a null element and returns null for it, so lookups can be chained, as in
        // Child(Child(a, "PairVec"), "Pairs"), with a single null test at the end.
        TiXmlElement* Child(TiXmlElement* apElem, const char* apName)
        {
            return apElem ? apElem->FirstChildElement(apName) : nullptr;
        }

        // The record elements below a counted element: by name, or all when apName is null.
        // Their number must be the element's "Size".
        bool RecordElements(TiXmlElement* apElem, const char* apName,
                            std::vector<TiXmlElement*>& avOut)
        {
            // Elements are appended to avOut, which is not cleared here, and the final test
            // compares the whole vector with "Size". The vector must therefore be empty on entry.
            // With a name given, children with other tags are neither collected nor counted:
            // "Size" 3 above two matching children fails.
            int lSize = 0;
            if (apElem == nullptr || !ReadSize(apElem, lSize))
                return false;
            for (TiXmlElement* pChild = apName ? apElem->FirstChildElement(apName)
                                               : apElem->FirstChildElement();
                 pChild; pChild = apName ? pChild->NextSiblingElement(apName)
                                         : pChild->NextSiblingElement())
            {
                avOut.push_back(pChild);
            }
            return static_cast<int>(avOut.size()) == lSize;
        }

        // TinyXML's GetText returns null for an element that has no leading text, for example one
        // written for an empty list. Turning that into "" lets the list parsers run on it, and the
        // count test that follows decides whether an empty list is acceptable.
        const char* Text(TiXmlElement* apElem)
        {
            const char* pText = apElem ? apElem->GetText() : nullptr;
            return pText ? pText : "";
        }

        // At least alCount numbers from the element's text.
        bool ReadFloats(TiXmlElement* apElem, size_t alCount, tFloatVec& avOut)
        {
            if (apElem == nullptr)
                return false;
            // Cleared first so that numbers left from an earlier read can't count towards alCount.
            avOut.clear();
            cString::GetFloatVec(Text(apElem), avOut);
            // More numbers than asked for are accepted, so avOut may be longer than alCount.
            // Callers that keep the vector cut it to size afterwards; those that use it as scratch
            // index below the count.
            return avOut.size() >= alCount;
        }

        // The integer twin of ReadFloats, with the same contract: true means that indices 0 to
        // alCount - 1 can be read.
        bool ReadInts(TiXmlElement* apElem, size_t alCount, tIntVec& avOut)
        {
            if (apElem == nullptr)
                return false;
            avOut.clear();
            cString::GetIntVec(Text(apElem), avOut);
            return avOut.size() >= alCount;
        }

        //------------------------------------------------------------------
        // Animations
        bool LoadAnimationVec(TiXmlElement* apRoot, tColladaAnimationVec& avAnimations)
        {
            // The null name accepts records of whatever tag below AnimationRoot; the channel,
            // sampler and source lists further down do ask for a tag.
            std::vector<TiXmlElement*> vAnimElems;
            if (!RecordElements(Child(apRoot, "AnimationRoot"), nullptr, vAnimElems))
                return false;
            // The old contents go only once the section has passed its count test. A failure
            // before this point leaves the caller's vector untouched, while one inside the loop
            // leaves it partly filled, so the output is meaningful only when the result is true.
            avAnimations.clear();
            avAnimations.resize(vAnimElems.size());
            for (size_t i = 0; i < vAnimElems.size(); ++i)
            {
                TiXmlElement* pAnimElem = vAnimElems[i];
                // The reference stays valid for the whole pass because the vector got its full
                // length before the loop and doesn't grow inside it.
                cColladaAnimation& anim = avAnimations[i];
                if (!ReadString(pAnimElem, "Id", anim.msId) ||
                    !ReadString(pAnimElem, "TargetNode", anim.msTargetNode))
                    return false;

                std::vector<TiXmlElement*> vElems;
                if (!RecordElements(Child(pAnimElem, "ChannelVec"), "Channel", vElems))
                    return false;
                anim.mvChannels.resize(vElems.size());
                for (size_t c = 0; c < vElems.size(); ++c)
                {
                    cColladaChannel& channel = anim.mvChannels[c];
                    if (!ReadString(vElems[c], "Id", channel.msId) ||
                        !ReadString(vElems[c], "Target", channel.msTarget) ||
                        !ReadString(vElems[c], "Source", channel.msSource))
                        return false;
                }

                // RecordElements appends, so the channels must go before the samplers are
                // collected. Without this, 2 channels and 1 sampler would give 3 elements against
                // a "Size" of 1, and a good file would be refused.
                vElems.clear();
                if (!RecordElements(Child(pAnimElem, "SamplerVec"), "Sampler", vElems))
                    return false;
                anim.mvSamplers.resize(vElems.size());
                for (size_t s = 0; s < vElems.size(); ++s)
                {
                    cColladaSampler& sampler = anim.mvSamplers[s];
                    if (!ReadString(vElems[s], "Id", sampler.msId) ||
                        !ReadString(vElems[s], "TimeArray", sampler.msTimeArray) ||
                        !ReadString(vElems[s], "ValueArray", sampler.msValueArray) ||
                        !ReadString(vElems[s], "Target", sampler.msTarget))
                        return false;
                }

                // Emptied again for the same reason, this time before the sources.
                vElems.clear();
                if (!RecordElements(Child(pAnimElem, "SourceVec"), "Source", vElems))
                    return false;
                anim.mvSources.resize(vElems.size());
                for (size_t s = 0; s < vElems.size(); ++s)
                {
                    cColladaAnimSource& source = anim.mvSources[s];
                    tString sValues;
                    if (!ReadString(vElems[s], "Id", source.msId) ||
                        !ReadString(vElems[s], "Values", sValues))
                        return false;
                    // The values carry no count of their own, so a source of whatever length is
                    // accepted here.
                    cString::GetFloatVec(sValues, source.mvValues);
                }
            }
            return true;
        }

        //------------------------------------------------------------------
        // Controllers
        bool LoadControllerVec(TiXmlElement* apRoot, tColladaControllerVec& avControllers)
        {
            std::vector<TiXmlElement*> vElems;
            if (!RecordElements(Child(apRoot, "ControllerRoot"), nullptr, vElems))
                return false;
            avControllers.clear();
            avControllers.resize(vElems.size());
            for (size_t i = 0; i < vElems.size(); ++i)
            {
                TiXmlElement* pCtrlElem = vElems[i];
                cColladaController& ctrl = avControllers[i];
                if (!ReadString(pCtrlElem, "Id", ctrl.msId) ||
                    !ReadString(pCtrlElem, "Target", ctrl.msTarget))
                    return false;
                // The matrix and the two pair indices are read with fallback values and aren't
                // tested, unlike the two strings above, which end the read when they are missing.
                ctrl.m_mtxBindShapeMatrix =
                    cString::ToMatrixf(pCtrlElem->Attribute("BindShapeMatrix"), cMatrixf::Identity);
                ctrl.mlJointPairIdx = IntAttribute(pCtrlElem, "JointPairIdx", 0);
                ctrl.mlWeightPairIdx = IntAttribute(pCtrlElem, "WeightPairIdx", 0);

                int lSize = 0;
                TiXmlElement* pJoints = Child(pCtrlElem, "Joints");
                if (pJoints == nullptr || !ReadSize(pJoints, lSize))
                    return false;
                // mvJoints is empty at this point, since the controllers were cleared and created
                // anew above, so the size tested next comes from this text alone.
                cString::GetStringVec(Text(pJoints), ctrl.mvJoints);
                if (static_cast<int>(ctrl.mvJoints.size()) < lSize)
                    return false;
                // Names beyond the stated count are dropped, so the vector's length equals "Size".
                // The test above ensures that this can only shorten it, never pad it with empty
                // names.
                ctrl.mvJoints.resize(lSize);

                TiXmlElement* pWeights = Child(pCtrlElem, "Weights");
                if (pWeights == nullptr || !ReadSize(pWeights, lSize) ||
                    !ReadFloats(pWeights, lSize, ctrl.mvWeights))
                    return false;
                // ReadFloats may return extra numbers; cutting them off keeps the length equal to
                // the stated count.
                ctrl.mvWeights.resize(lSize);

                tFloatVec vValues;
                TiXmlElement* pMatrices = Child(pCtrlElem, "Matrices");
                // lSize now takes the number of matrices, each 16 floats. The cast comes before
                // the multiplication so that the product is formed in size_t: 200,000,000 matrices
                // would need 3,200,000,000 floats, which overflows a 32-bit int but fits a 64-bit
                // size_t.
                if (pMatrices == nullptr || !ReadSize(pMatrices, lSize) ||
                    !ReadFloats(pMatrices, static_cast<size_t>(lSize) * 16, vValues))
                    return false;
                // Reserving after the length test means that a damaged "Size" can't ask for a huge
                // block: by now that many matrices are known to be backed by numbers in the text.
                // Matrix m starts at value m * 16, so matrix 2 starts at value 32.
                ctrl.mvMatrices.reserve(lSize);
                for (int m = 0; m < lSize; ++m)
                    ctrl.mvMatrices.push_back(
                        MatrixFromValues(vValues, static_cast<size_t>(m) * 16));

                // Pair lists: the counts, then that many pairs for each list in turn.
                TiXmlElement* pPairVec = Child(pCtrlElem, "PairVec");
                // Child passes a null pPairVec through, so both pointers can be fetched first and
                // tested together below.
                TiXmlElement* pPairs = Child(pPairVec, "Pairs");
                int lListNum = 0, lPairNum = 0;
                tIntVec vNums, vPairs;
                // The order of these tests matters. The pointers are checked before ReadSize uses
                // them, and both sizes are filled in before the later operands use them as
                // required lengths.
                if (pPairVec == nullptr || pPairs == nullptr || !ReadSize(pPairVec, lListNum) ||
                    !ReadSize(pPairs, lPairNum) ||
                    !ReadInts(Child(pPairVec, "PairNum"), lListNum, vNums) ||
                    !ReadInts(pPairs, static_cast<size_t>(lPairNum) * 2, vPairs))
                    return false;
                ctrl.mvPairs.resize(lListNum);
                // Runs on across the lists and counts pairs, not integers. With counts 2 and 3 and
                // 5 pairs in all, list 0 takes pairs 0 and 1 and list 1 takes pairs 2 to 4.
                size_t lNext = 0;
                for (int l = 0; l < lListNum; ++l)
                {
                    // The sign is tested first because a negative count cast to size_t would
                    // become a huge number. The second test keeps each list inside the flat array:
                    // counts 2 and 4 with 5 pairs fail at the second list, as 2 + 4 is more than
                    // 5.
                    if (vNums[l] < 0 ||
                        lNext + static_cast<size_t>(vNums[l]) > static_cast<size_t>(lPairNum))
                        return false;
                    // Pair lNext occupies two neighbouring integers, so pair 3 is read from
                    // positions 6 and 7. The range test above covers both, as vPairs holds at
                    // least lPairNum * 2 values.
                    for (int p = 0; p < vNums[l]; ++p, ++lNext)
                        ctrl.mvPairs[l].push_back(
                            cColladaJointPair(vPairs[lNext * 2], vPairs[lNext * 2 + 1]));
                }
            }
            return true;
        }

        //------------------------------------------------------------------
        // Geometries
        bool LoadGeometryVec(TiXmlElement* apRoot, tColladaGeometryVec& avGeometries)
        {
            std::vector<TiXmlElement*> vElems;
            if (!RecordElements(Child(apRoot, "GeometryRoot"), nullptr, vElems))
                return false;
            avGeometries.clear();
            avGeometries.resize(vElems.size());
            for (size_t i = 0; i < vElems.size(); ++i)
            {
                TiXmlElement* pGeomElem = vElems[i];
                cColladaGeometry& geom = avGeometries[i];
                if (!ReadString(pGeomElem, "Id", geom.msId) ||
                    !ReadString(pGeomElem, "Name", geom.msName) ||
                    !ReadString(pGeomElem, "Material", geom.msMaterial))
                    return false;

                int lSize = 0;
                TiXmlElement* pIndexVec = Child(pGeomElem, "IndexVec");
                if (pIndexVec == nullptr || !ReadSize(pIndexVec, lSize))
                    return false;
                // The "Indices" element is required only when the count is above 0; an empty index
                // list may leave it out. The vertex and extra vertex blocks below follow the same
                // rule.
                if (lSize > 0)
                {
                    tIntVec vIdx;
                    if (!ReadInts(Child(pIndexVec, "Indices"), lSize, vIdx))
                        return false;
                    // Only the first lSize numbers are kept. A negative index isn't caught here
                    // but in the range test at the end of the loop, where as an unsigned int it is
                    // far too large: -1 becomes 4294967295.
                    geom.mvIndexVec.assign(vIdx.begin(), vIdx.begin() + lSize);
                }

                TiXmlElement* pVertexVec = Child(pGeomElem, "VertexVec");
                // lSize is reused and from here on is the number of vertices, no longer of
                // indices.
                if (pVertexVec == nullptr || !ReadSize(pVertexVec, lSize))
                    return false;
                if (lSize > 0)
                {
                    const size_t lNum = static_cast<size_t>(lSize);
                    tFloatVec vPos, vNorm, vTex;
                    // Positions, normals and UV take three floats per vertex and tangents four, so
                    // 10 vertices need 30, 30, 30 and 40. The tangents go straight into the
                    // geometry, while the other three are scratch arrays to be woven into vertices
                    // below.
                    if (!ReadFloats(Child(pVertexVec, "Positions"), lNum * 3, vPos) ||
                        !ReadFloats(Child(pVertexVec, "Normals"), lNum * 3, vNorm) ||
                        !ReadFloats(Child(pVertexVec, "UV"), lNum * 3, vTex) ||
                        !ReadFloats(Child(pVertexVec, "Tangents"), lNum * 4, geom.mvTangents))
                        return false;
                    // Removes surplus numbers so that the tangents stay parallel to the vertices,
                    // with those of vertex v starting at v * 4.
                    geom.mvTangents.resize(lNum * 4);
                    geom.mvVertexVec.resize(lNum);
                    for (size_t v = 0; v < lNum; ++v)
                    {
                        cVertex& vtx = geom.mvVertexVec[v];
                        vtx.pos = cVector3f(vPos[v * 3], vPos[v * 3 + 1], vPos[v * 3 + 2]);
                        vtx.norm = cVector3f(vNorm[v * 3], vNorm[v * 3 + 1], vNorm[v * 3 + 2]);
                        vtx.tex = cVector3f(vTex[v * 3], vTex[v * 3 + 1], vTex[v * 3 + 2]);
                    }
                }

                TiXmlElement* pExtraVec = Child(pGeomElem, "ExtraVertexVec");
                if (pExtraVec == nullptr || !ReadSize(pExtraVec, lSize))
                    return false;
                if (lSize > 0)
                {
                    // lSize is the number of lists and lTotal the number of records in all lists
                    // together, each record being four integers. The layout matches the
                    // controllers' pair lists: counts 1, 0 and 2 with a total of 3 give list 0
                    // record 0, leave list 1 empty and give list 2 records 1 and 2.
                    TiXmlElement* pExtra = Child(pExtraVec, "ExtraVertex");
                    int lTotal = 0;
                    tIntVec vNums, vValues;
                    if (pExtra == nullptr || !ReadSize(pExtra, lTotal) ||
                        !ReadInts(Child(pExtraVec, "ExtraNum"), lSize, vNums) ||
                        !ReadInts(pExtra, static_cast<size_t>(lTotal) * 4, vValues))
                        return false;
                    geom.mvExtraVtxVec.resize(lSize);
                    size_t lNext = 0;
                    for (int l = 0; l < lSize; ++l)
                    {
                        // Same guard as for the pair lists: no negative count, and no list that
                        // runs past the total.
                        if (vNums[l] < 0 ||
                            lNext + static_cast<size_t>(vNums[l]) > static_cast<size_t>(lTotal))
                            return false;
                        for (int e = 0; e < vNums[l]; ++e, ++lNext)
                        {
                            // The four integers from lNext * 4 on exist because lNext is below
                            // lTotal here and vValues was checked to hold lTotal * 4 values.
                            const int* pQuad = &vValues[lNext * 4];
                            geom.mvExtraVtxVec[l].push_back(
                                cColladaExtraVtx(pQuad[0], pQuad[1], pQuad[2], pQuad[3]));
                        }
                    }
                }

                // Indices and skinned vertices must name vertices that exist.
                const size_t lVtxNum = geom.mvVertexVec.size();
                // This has to wait until the vertices are loaded, since the indices come earlier
                // in the read. With 8 vertices, indices 0 to 7 pass and 8 fails; a geometry with
                // no vertices can have no indices either.
                for (unsigned int lIdx : geom.mvIndexVec)
                    if (lIdx >= lVtxNum)
                        return false;
                // mlNewVtx is signed, so the test for a negative value must come before the cast
                // to size_t.
                for (const tColladaExtraVtxList& list : geom.mvExtraVtxVec)
                    for (const cColladaExtraVtx& extra : list)
                        if (extra.mlNewVtx < 0 || static_cast<size_t>(extra.mlNewVtx) >= lVtxNum)
                            return false;
            }
            return true;
        }

        //------------------------------------------------------------------
        // Scene
        bool LoadIterativeNode(TiXmlElement* apElem, cColladaNode* apParent, cColladaScene* apScene,
                               int alDepth)
        {
            // Top-level nodes are at depth 0, so depth 1024 is still read and depth 1025 ends the
            // load. The test comes before the allocation, so a refused node is never created.
            if (alDepth > kMaxNodeDepth)
                return false;

            // Owned by the scene's list at once, so a failure below leaks nothing.
            cColladaNode* pNode = new cColladaNode();
            // The same pointer goes into two lists: the parent's, which forms the tree, and the
            // scene's, which holds the nodes of all levels flat. Removing a node from one must
            // take the other into account.
            apParent->mlstChildren.push_back(pNode);
            pNode->mpParent = apParent;
            apScene->mlstNodes.push_back(pNode);

            // A failure here leaves the half-filled node linked in the scene. The false result
            // travels up through the recursion to LoadStructures, so the scene must not be used
            // then.
            if (!ReadString(apElem, "Id", pNode->msId) ||
                !ReadString(apElem, "Name", pNode->msName) ||
                !ReadString(apElem, "Type", pNode->msType) ||
                !ReadString(apElem, "Source", pNode->msSource))
                return false;
            // From here to Count nothing is tested, so these attributes can't make the read fail
            // by being absent.
            pNode->msSid = AttributeString(apElem, "Sid");
            pNode->msInstanceMaterial = AttributeString(apElem, "InstanceMaterial");
            pNode->mbSourceIsFile = cString::ToBool(apElem->Attribute("SourceIsFile"), false);
            pNode->m_mtxTransform =
                cString::ToMatrixf(apElem->Attribute("Transform"), cMatrixf::Identity);
            pNode->m_mtxWorldTransform =
                cString::ToMatrixf(apElem->Attribute("WorldTransform"), cMatrixf::Identity);
            pNode->mvScale = cString::ToVector3f(apElem->Attribute("Scale"), cVector3f(1, 1, 1));
            pNode->mlCount = IntAttribute(apElem, "Count", 1);

            // Transforms and child nodes carry no "Size", so their number isn't checked. Without a
            // TransformRoot, Child returns null twice and the loop runs zero times.
            TiXmlElement* pTransRoot = Child(apElem, "TransformRoot");
            for (TiXmlElement* pTrans = Child(pTransRoot, "Transform"); pTrans;
                 pTrans = pTrans->NextSiblingElement("Transform"))
            {
                // Built anew on each pass, so that the values parsed below don't pile up on those
                // of the previous transform.
                cColladaTransform transform;
                tString sValues;
                if (!ReadString(pTrans, "Sid", transform.msSid) ||
                    !ReadString(pTrans, "Type", transform.msType) ||
                    !ReadString(pTrans, "Values", sValues))
                    return false;
                cString::GetFloatVec(sValues, transform.mvValues);
                // Appending keeps the order in which the transforms stand in the file.
                pNode->mlstTransforms.push_back(transform);
            }

            // Children are read depth first, after their parent has been added to the scene's flat
            // list, so a parent comes before its descendants there. For node A with child B,
            // followed by A's sibling C, the list is A, B, C.
            for (TiXmlElement* pChild = Child(apElem, "Node"); pChild;
                 pChild = pChild->NextSiblingElement("Node"))
            {
                if (!LoadIterativeNode(pChild, pNode, apScene, alDepth + 1))
                    return false;
            }
            return true;
        }

        // The nodes hang below the scene's own mRoot, which this code uses as their parent but
        // doesn't add to mlstNodes.
        bool LoadScene(TiXmlElement* apRoot, cColladaScene* apScene)
        {
            // Runs before the section is looked up, so, unlike with the record vectors, the
            // earlier contents are given up even when "Scene" is missing.
            cMeshLoaderCollada::ClearScene(*apScene);
            TiXmlElement* pScene = Child(apRoot, "Scene");
            if (pScene == nullptr)
                return false;
            apScene->mfStartTime = ReadFloat(pScene, "StartTime", 0);
            apScene->mfEndTime = ReadFloat(pScene, "EndTime", 0);
            apScene->mfDeltaTime = ReadFloat(pScene, "DeltaTime", 0);
            // "Root" isn't required: without it, or with no "Node" below it, the loop doesn't run
            // and the load succeeds without adding a node.
            TiXmlElement* pRoot = Child(pScene, "Root");
            for (TiXmlElement* pNode = Child(pRoot, "Node"); pNode;
                 pNode = pNode->NextSiblingElement("Node"))
            {
                // Passing mRoot gives top-level nodes a parent pointer that is never null.
                if (!LoadIterativeNode(pNode, &apScene->mRoot, apScene, 0))
                    return false;
            }
            return true;
        }

        //------------------------------------------------------------------
        // Materials and lights
        bool LoadMaterialVec(TiXmlElement* apRoot, tColladaMaterialVec& avMaterials)
        {
            std::vector<TiXmlElement*> vElems;
            if (!RecordElements(Child(apRoot, "MaterialRoot"), nullptr, vElems))
                return false;
            // As with the animations, the vector is replaced only after the section's count was
            // found right, and a bad record later leaves it incomplete.
            avMaterials.clear();
            avMaterials.resize(vElems.size());
            for (size_t i = 0; i < vElems.size(); ++i)
            {
                cColladaMaterial& mat = avMaterials[i];
                if (!ReadString(vElems[i], "Id", mat.msId) ||
                    !ReadString(vElems[i], "Name", mat.msName) ||
                    !ReadString(vElems[i], "Texture", mat.msTexture))
                    return false;
                // The colour is not a required attribute, unlike the three strings above; its
                // fallback is zero in all four components.
                mat.mDiffuseColor =
                    cString::ToColor(vElems[i]->Attribute("Color"), cColor(0, 0, 0, 0));
            }
            return true;
        }

        // Works like LoadMaterialVec: the id, name and type are required, while the angle and
        // colour have fallbacks.
        bool LoadLightVec(TiXmlElement* apRoot, tColladaLightVec& avLights)
        {
            std::vector<TiXmlElement*> vElems;
            if (!RecordElements(Child(apRoot, "LightRoot"), nullptr, vElems))
                return false;
            avLights.clear();
            avLights.resize(vElems.size());
            for (size_t i = 0; i < vElems.size(); ++i)
            {
                cColladaLight& light = avLights[i];
                if (!ReadString(vElems[i], "Id", light.msId) ||
                    !ReadString(vElems[i], "Name", light.msName) ||
                    !ReadString(vElems[i], "Type", light.msType))
                    return false;
                light.mfAngle = ReadFloat(vElems[i], "Angle", 0);
                light.mDiffuseColor =
                    cString::ToColor(vElems[i]->Attribute("Color"), cColor(0, 0, 0, 0));
            }
            return true;
        }
    } // namespace

    //------------------------------------------------------------------

    bool cMeshLoaderCollada::LoadStructures(
        const tWString& asFile, tColladaImageVec* apColladaImageVec,
        tColladaTextureVec* apColladaTextureVec, tColladaMaterialVec* apColladaMaterialVec,
        tColladaLightVec* apColladaLightVec, tColladaGeometryVec* apColladaGeometryVec,
        tColladaControllerVec* apColladaControllerVec, tColladaAnimationVec* apColladaAnimVec,
        cColladaScene* apColladaScene)
    {
        // The document owns every TiXmlElement used below, so those pointers are good only until
        // this method returns. The records therefore take copies of the strings and numbers and
        // hold no elements.
        TiXmlDocument xmlDoc;
        int lDepth = 0;
        const eXmlFileResult result = cXmlFile::Load(asFile, xmlDoc, &lDepth, kColladaMaxXmlDepth);
        // This is the one load failure that returns without a warning; the others below are
        // logged.
        if (result == eXmlFileResult::NotOpened)
            return false;
        if (result == eXmlFileResult::TooDeep)
        {
            Warning("Structure cache %s is nested %d elements deep, more than %d\n",
                    cString::To8Char(asFile).c_str(), lDepth, kColladaMaxXmlDepth);
            return false;
        }
        // A result other than Loaded becomes a null root here, so a file that didn't load and a
        // document without a root element share one warning and one exit.
        TiXmlElement* pRoot = result == eXmlFileResult::Loaded ? xmlDoc.RootElement() : nullptr;
        if (pRoot == nullptr)
        {
            Warning("Couldn't open XML file %s\n", cString::To8Char(asFile).c_str());
            return false;
        }
        // Set before the sections are read, so it keeps the cache's value even if a section fails
        // later. The match is exact; other text gives false.
        mbZUp = AttributeString(pRoot, "UpAxis") == "Z_UP";

        // A null output pointer means that the caller doesn't want that section. It is then
        // neither read nor checked, so damage in it can't fail the call. This holds for each of
        // the outputs below.
        if (apColladaImageVec)
        {
            std::vector<TiXmlElement*> vElems;
            if (!RecordElements(Child(pRoot, "ImageRoot"), nullptr, vElems))
                return false;
            apColladaImageVec->clear();
            apColladaImageVec->resize(vElems.size());
            for (size_t i = 0; i < vElems.size(); ++i)
            {
                cColladaImage& image = (*apColladaImageVec)[i];
                if (!ReadString(vElems[i], "Id", image.msId) ||
                    !ReadString(vElems[i], "Name", image.msName) ||
                    !ReadString(vElems[i], "Source", image.msSource))
                    return false;
            }
        }
        if (apColladaTextureVec)
        {
            std::vector<TiXmlElement*> vElems;
            if (!RecordElements(Child(pRoot, "TextureRoot"), nullptr, vElems))
                return false;
            // Replaced after the count test, as for the images above.
            apColladaTextureVec->clear();
            apColladaTextureVec->resize(vElems.size());
            for (size_t i = 0; i < vElems.size(); ++i)
            {
                cColladaTexture& texture = (*apColladaTextureVec)[i];
                if (!ReadString(vElems[i], "Id", texture.msId) ||
                    !ReadString(vElems[i], "Name", texture.msName) ||
                    !ReadString(vElems[i], "Image", texture.msImage))
                    return false;
            }
        }
        // The null test must come first, because the second operand dereferences the pointer. The
        // sections are read in a fixed order and the first failure ends the call, leaving the
        // outputs of later sections untouched.
        if (apColladaMaterialVec && !LoadMaterialVec(pRoot, *apColladaMaterialVec))
            return false;
        if (apColladaLightVec && !LoadLightVec(pRoot, *apColladaLightVec))
            return false;
        if (apColladaAnimVec && !LoadAnimationVec(pRoot, *apColladaAnimVec))
            return false;
        if (apColladaControllerVec && !LoadControllerVec(pRoot, *apColladaControllerVec))
            return false;
        if (apColladaGeometryVec && !LoadGeometryVec(pRoot, *apColladaGeometryVec))
            return false;
        // Read last, so a failure in one of the vectors returns before the caller's scene is
        // cleared.
        if (apColladaScene && !LoadScene(pRoot, apColladaScene))
            return false;
        // Reached only when each requested section was read to its end; on false, the outputs may
        // be a mix of old, new and partly filled data.
        return true;
    }
} // namespace vyr
