// Writing the structure cache: the records of a document as an XML file, so that a later load
// can skip parsing the document.
#include <cstdio>

#include <tinyxml.h>

#include "impl/MeshLoaderCollada.h"
#include "system/LowLevelSystem.h"
#include "system/SafeFileWriter.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        //------------------------------------------------------------------
        // Text forms

        tString ShortFloat(float afX)
        {
            // The "%g" form keeps at most six significant digits and drops trailing zeros: 0.5
            // stays "0.5", while 1234567 turns into "1.23457e+06" and loses its last digits.
            // Values that must survive more exactly go through LongFloat instead.
            char vBuf[48];
            snprintf(vBuf, sizeof(vBuf), "%g", static_cast<double>(afX));
            return vBuf;
        }

        // The form for numbers where six digits are too few: animation values, skin weights,
        // transform values, scene times and light angles. Loops that join many of them reserve 24
        // characters for each.
        tString LongFloat(float afX)
        {
            return cString::ToString(afX, 20, false);
        }

        tString IntText(int alX)
        {
            // The longest 32-bit value, "-2147483648", takes 11 characters and a terminator, so
            // the buffer can't cut a number short.
            char vBuf[24];
            snprintf(vBuf, sizeof(vBuf), "%d", alX);
            return vBuf;
        }

        // Writes the sixteen numbers with the first index of m running slowest, so i = 6 is
        // m[1][2]. A reader has to fill the matrix in the same order. The text has no trailing
        // space; callers that join several matrices add the separator themselves.
        tString MatrixText(const cMatrixf& a_mtxX)
        {
            tString sText;
            // Twelve characters for each number is an estimate that saves reallocations. Longer
            // text merely makes the string grow.
            sText.reserve(16 * 12);
            for (int i = 0; i < 16; ++i)
            {
                if (i > 0)
                    sText += ' ';
                sText += ShortFloat(a_mtxX.m[i / 4][i % 4]);
            }
            return sText;
        }

        // Three numbers with single spaces between and none at the end, so (1, 0.5, -2) gives "1
        // 0.5 -2".
        tString VectorText(const cVector3f& avX)
        {
            return ShortFloat(avX.x) + " " + ShortFloat(avX.y) + " " + ShortFloat(avX.z);
        }

        // The new text node belongs to the element once it is linked, so nobody may delete it. An
        // empty string is linked as well, which keeps the call the same for empty lists.
        void AddText(TiXmlElement* apElem, const tString& asText)
        {
            apElem->LinkEndChild(new TiXmlText(asText.c_str()));
        }

        // Links the element before returning it, so elements stand in the file in the order of
        // these calls. The parent owns the result; the returned pointer is only for filling it in
        // and is gone when the document is destroyed.
        TiXmlElement* AddElement(TiXmlElement* apParent, const char* apName)
        {
            TiXmlElement* pElem = new TiXmlElement(apName);
            apParent->LinkEndChild(pElem);
            return pElem;
        }

        // Stores a count of records, not of characters or single numbers: three matrices give 3,
        // though their text holds 48 numbers. The attribute is an int, so the count has to fit in
        // one.
        void SetSize(TiXmlElement* apElem, size_t alSize)
        {
            apElem->SetAttribute("Size", static_cast<int>(alSize));
        }

        //------------------------------------------------------------------
        // Animations
        void SaveAnimationVec(TiXmlElement* apRoot, tColladaAnimationVec& avAnimations)
        {
            // The section is written for an empty vector too, with Size 0 and no children.
            TiXmlElement* pSection = AddElement(apRoot, "AnimationRoot");
            SetSize(pSection, avAnimations.size());
            for (const cColladaAnimation& anim : avAnimations)
            {
                TiXmlElement* pAnim = AddElement(pSection, "Animation");
                pAnim->SetAttribute("Id", anim.msId.c_str());
                pAnim->SetAttribute("TargetNode", anim.msTargetNode.c_str());

                // Channels, samplers and sources each get their own counted list. The strings that
                // tie them to each other are written as stored, without a lookup, so the order of
                // the three lists doesn't matter to the writing.
                TiXmlElement* pChannels = AddElement(pAnim, "ChannelVec");
                SetSize(pChannels, anim.mvChannels.size());
                for (const cColladaChannel& channel : anim.mvChannels)
                {
                    TiXmlElement* pElem = AddElement(pChannels, "Channel");
                    pElem->SetAttribute("Id", channel.msId.c_str());
                    pElem->SetAttribute("Target", channel.msTarget.c_str());
                    pElem->SetAttribute("Source", channel.msSource.c_str());
                }

                TiXmlElement* pSamplers = AddElement(pAnim, "SamplerVec");
                SetSize(pSamplers, anim.mvSamplers.size());
                for (const cColladaSampler& sampler : anim.mvSamplers)
                {
                    TiXmlElement* pElem = AddElement(pSamplers, "Sampler");
                    pElem->SetAttribute("Id", sampler.msId.c_str());
                    pElem->SetAttribute("TimeArray", sampler.msTimeArray.c_str());
                    pElem->SetAttribute("ValueArray", sampler.msValueArray.c_str());
                    pElem->SetAttribute("Target", sampler.msTarget.c_str());
                }

                TiXmlElement* pSources = AddElement(pAnim, "SourceVec");
                SetSize(pSources, anim.mvSources.size());
                for (const cColladaAnimSource& source : anim.mvSources)
                {
                    TiXmlElement* pElem = AddElement(pSources, "Source");
                    pElem->SetAttribute("Id", source.msId.c_str());
                    // The values go into an attribute and the source has no Size, so the number of
                    // values can only be found by counting them in the text. Each number is
                    // followed by a space, the last one too.
                    tString sValues;
                    sValues.reserve(source.mvValues.size() * 24);
                    for (float fX : source.mvValues)
                        sValues += LongFloat(fX) + " ";
                    pElem->SetAttribute("Values", sValues.c_str());
                }
            }
        }

        //------------------------------------------------------------------
        // Controllers
        void SaveControllerVec(TiXmlElement* apRoot, tColladaControllerVec& avControllers)
        {
            TiXmlElement* pSection = AddElement(apRoot, "ControllerRoot");
            SetSize(pSection, avControllers.size());
            for (const cColladaController& ctrl : avControllers)
            {
                TiXmlElement* pCtrl = AddElement(pSection, "Controller");
                pCtrl->SetAttribute("Id", ctrl.msId.c_str());
                pCtrl->SetAttribute("Target", ctrl.msTarget.c_str());
                // The matrix is written with ShortFloat's six digits, unlike the weights below,
                // which use the long form.
                pCtrl->SetAttribute("BindShapeMatrix",
                                    MatrixText(ctrl.m_mtxBindShapeMatrix).c_str());
                pCtrl->SetAttribute("JointPairIdx", ctrl.mlJointPairIdx);
                pCtrl->SetAttribute("WeightPairIdx", ctrl.mlWeightPairIdx);

                TiXmlElement* pJoints = AddElement(pCtrl, "Joints");
                SetSize(pJoints, ctrl.mvJoints.size());
                // One string serves the joints, weights and matrices in turn. It has to be cleared
                // before each reuse, or the earlier list would be written again at the head of the
                // next one.
                tString sText;
                for (const tString& sJoint : ctrl.mvJoints)
                    sText += sJoint + " ";
                AddText(pJoints, sText);

                TiXmlElement* pWeights = AddElement(pCtrl, "Weights");
                SetSize(pWeights, ctrl.mvWeights.size());
                sText.clear();
                sText.reserve(ctrl.mvWeights.size() * 24);
                for (float fW : ctrl.mvWeights)
                    sText += LongFloat(fW) + " ";
                AddText(pWeights, sText);

                TiXmlElement* pMatrices = AddElement(pCtrl, "Matrices");
                SetSize(pMatrices, ctrl.mvMatrices.size());
                sText.clear();
                sText.reserve(ctrl.mvMatrices.size() * 16 * 12);
                // The matrices follow each other with no mark between them; matrix k starts at
                // number 16 * k of the text.
                for (const cMatrixf& mtx : ctrl.mvMatrices)
                    sText += MatrixText(mtx) + " ";
                AddText(pMatrices, sText);

                // The list of lists is flattened into two texts: all pairs in a row, and the
                // length of each list. Lists {(0,5), (1,6)} and {(2,7)} give Pairs "0 5 1 6 2 7 "
                // with Size 3, PairNum "2 1 ", and Size 2 on PairVec.
                TiXmlElement* pPairVec = AddElement(pCtrl, "PairVec");
                SetSize(pPairVec, ctrl.mvPairs.size());
                TiXmlElement* pPairs = AddElement(pPairVec, "Pairs");
                sText.clear();
                tString sNum;
                sNum.reserve(ctrl.mvPairs.size() * 3);
                size_t lTotal = 0;
                for (const tColladaJointPairList& list : ctrl.mvPairs)
                {
                    for (const cColladaJointPair& pair : list)
                        sText += IntText(pair.mlJoint) + " " + IntText(pair.mlWeight) + " ";
                    lTotal += list.size();
                    // An empty list still adds "0 ", so PairNum has one entry for each list.
                    // Without it, the later lists would move to the wrong index on reading.
                    sNum += IntText(static_cast<int>(list.size())) + " ";
                }
                AddText(pPairs, sText);
                // The total is known only after the loop. Setting an attribute after the text was
                // linked is fine, as attributes and children are kept apart.
                SetSize(pPairs, lTotal);
                AddText(AddElement(pPairVec, "PairNum"), sNum);
            }
        }

        //------------------------------------------------------------------
        // Geometries
        void SaveGeometryVec(TiXmlElement* apRoot, tColladaGeometryVec& avGeometries)
        {
            TiXmlElement* pSection = AddElement(apRoot, "GeometryRoot");
            SetSize(pSection, avGeometries.size());
            for (const cColladaGeometry& geom : avGeometries)
            {
                TiXmlElement* pGeom = AddElement(pSection, "Geometry");
                pGeom->SetAttribute("Id", geom.msId.c_str());
                pGeom->SetAttribute("Name", geom.msName.c_str());
                pGeom->SetAttribute("Material", geom.msMaterial.c_str());

                // The count sits on the outer element and the numbers in a child, the same layout
                // as the vertex data below.
                TiXmlElement* pIndexVec = AddElement(pGeom, "IndexVec");
                SetSize(pIndexVec, geom.mvIndexVec.size());
                tString sText;
                sText.reserve(geom.mvIndexVec.size() * 6);
                // Indices are printed as signed numbers, which leaves values up to 2147483647
                // unchanged.
                for (unsigned int lIdx : geom.mvIndexVec)
                    sText += IntText(static_cast<int>(lIdx)) + " ";
                AddText(AddElement(pIndexVec, "Indices"), sText);

                TiXmlElement* pVertexVec = AddElement(pGeom, "VertexVec");
                SetSize(pVertexVec, geom.mvVertexVec.size());
                const size_t lVtxTextSize = geom.mvVertexVec.size() * 3 * 12;
                tString sPos, sNorm, sTex;
                sPos.reserve(lVtxTextSize);
                sNorm.reserve(lVtxTextSize);
                sTex.reserve(lVtxTextSize);
                // Three parallel texts are built in one pass. Vertex k has its numbers at 3 * k in
                // each of them, so all three must get exactly one entry for each vertex. The
                // texture coordinate is written with three components like the others.
                for (const cVertex& vtx : geom.mvVertexVec)
                {
                    sPos += VectorText(vtx.pos) + " ";
                    sNorm += VectorText(vtx.norm) + " ";
                    sTex += VectorText(vtx.tex) + " ";
                }
                AddText(AddElement(pVertexVec, "Positions"), sPos);
                AddText(AddElement(pVertexVec, "Normals"), sNorm);
                AddText(AddElement(pVertexVec, "UV"), sTex);
                // Tangents are a plain float list with its own length, which needn't follow from
                // the vertex count, and no Size is written for it. With no tangents the element is
                // there with empty text.
                sText.clear();
                sText.reserve(geom.mvTangents.size() * 12);
                for (float fX : geom.mvTangents)
                    sText += ShortFloat(fX) + " ";
                AddText(AddElement(pVertexVec, "Tangents"), sText);

                // Flattened in the same way as the joint pairs, with four numbers to a record. An
                // empty first list and a second one holding (4, 2, 7, 12) give "4 2 7 12 " with
                // Size 1, ExtraNum "0 1 ", and Size 2 on the outer element.
                TiXmlElement* pExtraVec = AddElement(pGeom, "ExtraVertexVec");
                SetSize(pExtraVec, geom.mvExtraVtxVec.size());
                TiXmlElement* pExtra = AddElement(pExtraVec, "ExtraVertex");
                sText.clear();
                tString sNum;
                sNum.reserve(geom.mvExtraVtxVec.size() * 3);
                size_t lTotal = 0;
                for (const tColladaExtraVtxList& list : geom.mvExtraVtxVec)
                {
                    for (const cColladaExtraVtx& extra : list)
                        sText += IntText(extra.mlVtx) + " " + IntText(extra.mlNorm) + " " +
                                 IntText(extra.mlTex) + " " + IntText(extra.mlNewVtx) + " ";
                    // Counts records, not numbers, so a reader takes four times as many numbers
                    // from the text.
                    lTotal += list.size();
                    sNum += IntText(static_cast<int>(list.size())) + " ";
                }
                AddText(pExtra, sText);
                SetSize(pExtra, lTotal);
                AddText(AddElement(pExtraVec, "ExtraNum"), sNum);
            }
        }

        //------------------------------------------------------------------
        // Scene
        void SaveIterativeNode(TiXmlElement* apParentElem, cColladaNode* apNode)
        {
            // Works depth first: the node, its transforms, then its children nested inside its
            // element. The nesting alone carries the parent links, as no parent id is written. The
            // recursion goes as deep as the node tree.
            TiXmlElement* pElem = AddElement(apParentElem, "Node");
            pElem->SetAttribute("Id", apNode->msId.c_str());
            pElem->SetAttribute("Sid", apNode->msSid.c_str());
            pElem->SetAttribute("Name", apNode->msName.c_str());
            pElem->SetAttribute("Type", apNode->msType.c_str());
            pElem->SetAttribute("InstanceMaterial", apNode->msInstanceMaterial.c_str());
            pElem->SetAttribute("Source", apNode->msSource.c_str());
            pElem->SetAttribute("SourceIsFile", apNode->mbSourceIsFile ? "true" : "false");
            // Local and world matrix are both stored, in the six-digit form. The separate
            // transforms below keep their values in the long form.
            pElem->SetAttribute("Transform", MatrixText(apNode->m_mtxTransform).c_str());
            pElem->SetAttribute("WorldTransform", MatrixText(apNode->m_mtxWorldTransform).c_str());
            pElem->SetAttribute("Scale", VectorText(apNode->mvScale).c_str());
            pElem->SetAttribute("Count", apNode->mlCount);

            // The transforms get an element of their own, which keeps them apart from the child
            // nodes that are linked straight to this node. They are written in list order, which
            // matters because transforms don't commute.
            TiXmlElement* pTransRoot = AddElement(pElem, "TransformRoot");
            for (const cColladaTransform& transform : apNode->mlstTransforms)
            {
                TiXmlElement* pTrans = AddElement(pTransRoot, "Transform");
                pTrans->SetAttribute("Sid", transform.msSid.c_str());
                pTrans->SetAttribute("Type", transform.msType.c_str());
                tString sValues;
                sValues.reserve(transform.mvValues.size() * 24);
                for (float fX : transform.mvValues)
                    sValues += LongFloat(fX) + " ";
                pTrans->SetAttribute("Values", sValues.c_str());
            }

            for (cColladaNode* pChild : apNode->mlstChildren)
                SaveIterativeNode(pElem, pChild);
        }

        // The scene's root is not written as a node: only its children go under "Root", so
        // anything set on mRoot itself does not reach the file.
        void SaveScene(TiXmlElement* apRoot, cColladaScene* apScene)
        {
            TiXmlElement* pScene = AddElement(apRoot, "Scene");
            pScene->SetAttribute("StartTime", LongFloat(apScene->mfStartTime).c_str());
            pScene->SetAttribute("EndTime", LongFloat(apScene->mfEndTime).c_str());
            // A negative value is written as it is. It has a meaning for CreateAnimationTracks,
            // which then takes the length from the keys.
            pScene->SetAttribute("DeltaTime", LongFloat(apScene->mfDeltaTime).c_str());
            TiXmlElement* pRoot = AddElement(pScene, "Root");
            for (cColladaNode* pNode : apScene->mRoot.mlstChildren)
                SaveIterativeNode(pRoot, pNode);
        }
    } // namespace

    //------------------------------------------------------------------

    bool cMeshLoaderCollada::SaveStructures(
        const tWString& asFile, tColladaImageVec* apColladaImageVec,
        tColladaTextureVec* apColladaTextureVec, tColladaMaterialVec* apColladaMaterialVec,
        tColladaLightVec* apColladaLightVec, tColladaGeometryVec* apColladaGeometryVec,
        tColladaControllerVec* apColladaControllerVec, tColladaAnimationVec* apColladaAnimVec,
        cColladaScene* apColladaScene)
    {
        // The document owns the root and, through it, each element linked later, so both returns
        // below free the whole tree.
        TiXmlDocument xmlDoc;
        TiXmlElement* pRoot = new TiXmlElement("ColladaCache");
        xmlDoc.LinkEndChild(pRoot);
        // Rotation axes and animated translations of the records are converted when tracks are
        // built, so the cache has to say which way up the document was.
        pRoot->SetAttribute("UpAxis", mbZUp ? "Z_UP" : "Y_UP");

        // A null pointer leaves the whole section out, while an empty vector gives a section with
        // Size 0. A reader can therefore tell "not saved" from "none in the document". The same
        // holds for the other vectors.
        if (apColladaImageVec)
        {
            TiXmlElement* pSection = AddElement(pRoot, "ImageRoot");
            SetSize(pSection, apColladaImageVec->size());
            for (const cColladaImage& image : *apColladaImageVec)
            {
                TiXmlElement* pElem = AddElement(pSection, "Image");
                pElem->SetAttribute("Id", image.msId.c_str());
                pElem->SetAttribute("Name", image.msName.c_str());
                // Only the file name of the source is stored, not the folder it came from.
                pElem->SetAttribute("Source", cString::GetFileName(image.msSource).c_str());
            }
        }
        if (apColladaTextureVec)
        {
            TiXmlElement* pSection = AddElement(pRoot, "TextureRoot");
            SetSize(pSection, apColladaTextureVec->size());
            for (const cColladaTexture& texture : *apColladaTextureVec)
            {
                TiXmlElement* pElem = AddElement(pSection, "Texture");
                pElem->SetAttribute("Id", texture.msId.c_str());
                pElem->SetAttribute("Name", texture.msName.c_str());
                pElem->SetAttribute("Image", texture.msImage.c_str());
            }
        }
        if (apColladaMaterialVec)
        {
            TiXmlElement* pSection = AddElement(pRoot, "MaterialRoot");
            SetSize(pSection, apColladaMaterialVec->size());
            for (const cColladaMaterial& mat : *apColladaMaterialVec)
            {
                TiXmlElement* pElem = AddElement(pSection, "Material");
                pElem->SetAttribute("Id", mat.msId.c_str());
                pElem->SetAttribute("Name", mat.msName.c_str());
                pElem->SetAttribute("Texture", mat.msTexture.c_str());
                pElem->SetAttribute("Color", mat.mDiffuseColor.ToFileString().c_str());
            }
        }
        if (apColladaLightVec)
        {
            TiXmlElement* pSection = AddElement(pRoot, "LightRoot");
            SetSize(pSection, apColladaLightVec->size());
            for (const cColladaLight& light : *apColladaLightVec)
            {
                TiXmlElement* pElem = AddElement(pSection, "Light");
                pElem->SetAttribute("Id", light.msId.c_str());
                pElem->SetAttribute("Name", light.msName.c_str());
                pElem->SetAttribute("Type", light.msType.c_str());
                pElem->SetAttribute("Angle", LongFloat(light.mfAngle).c_str());
                pElem->SetAttribute("Color", light.mDiffuseColor.ToFileString().c_str());
            }
        }
        if (apColladaAnimVec)
            SaveAnimationVec(pRoot, *apColladaAnimVec);
        if (apColladaControllerVec)
            SaveControllerVec(pRoot, *apColladaControllerVec);
        if (apColladaGeometryVec)
            SaveGeometryVec(pRoot, *apColladaGeometryVec);
        // Comes last and, like the vectors, is skipped when null.
        if (apColladaScene)
            SaveScene(pRoot, apColladaScene);

        // Written aside and renamed over the old cache, so a failed write leaves no half file.
        cSafeFileWriter writer(asFile);
        // The order of the tests matters. SaveFile may only run on an opened file, and Commit is
        // reached only when the whole document was written, so a failure in either earlier step
        // leaves the old cache in place.
        FILE* pFile = writer.Open();
        if (pFile == nullptr || !xmlDoc.SaveFile(pFile) || !writer.Commit())
        {
            Error("Couldn't save XML file %s\n", cString::To8Char(asFile).c_str());
            return false;
        }
        return true;
    }
} // namespace vyr
