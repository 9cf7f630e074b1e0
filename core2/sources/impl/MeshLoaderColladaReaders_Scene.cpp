// The visual scene reader: "node" elements into a tree of records with local and world matrices.
#include <tinyxml.h>

#include "MeshLoaderColladaText.h"
#include "impl/MeshLoaderCollada.h"
#include "math/Math.h"
#include "math/Quaternion.h"
#include "system/String.h"

namespace vyr
{
    using namespace collada;

    namespace
    {
        // The first alNum values, missing ones as 0, so a short element never reads past them.
        void CopyValues(const tFloatVec& avValues, float* apDest, size_t alNum)
        {
            for (size_t i = 0; i < alNum; ++i)
                apDest[i] = i < avValues.size() ? avValues[i] : 0.0f;
        }

        // Colliders and areas keep their scale for their builders, out of the matrix.
        bool IsScaleKeptOutOfMatrix(const tString& asName)
        {
            // Index 1 skips one leading character, so "_Collider_box" is compared as
            // "collider_box". Matching the prefix is enough, and a name shorter than the prefix
            // simply compares unequal.
            tString sLow = cString::ToLowerCase(cString::Sub(asName, 1, -1));
            return sLow.compare(0, 8, "collider") == 0 ||
                   sLow.compare(0, 12, "charcollider") == 0 || sLow.compare(0, 4, "area") == 0;
        }
    } // namespace

    // Recursive, parent before child: apParentNode must already hold its final world matrix,
    // because this node's world matrix is built from it. Each node is linked twice, under its
    // parent and in the scene's flat list, so the flat list follows document order with parents
    // ahead of their children.
    void cMeshLoaderCollada::LoadColladaScene(TiXmlElement* apRootElem, cColladaNode* apParentNode,
                                              cColladaScene* apColladaScene,
                                              tColladaLightVec* apColladaLightVec)
    {
        cColladaNode* pNode = new cColladaNode();
        pNode->mpParent = apParentNode;
        apParentNode->mlstChildren.push_back(pNode);
        apColladaScene->mlstNodes.push_back(pNode);

        pNode->msId = AttributeString(apRootElem, "id");
        pNode->msName = AttributeString(apRootElem, "name");
        pNode->msSid = AttributeString(apRootElem, "sid");
        pNode->msType = AttributeString(apRootElem, "type");

        // Instance
        TiXmlElement* pInstElem = apRootElem->FirstChildElement("instance_geometry");
        // A node keeps a single instance: the first kind found wins, in the order geometry, light,
        // controller, plain instance.
        if (pInstElem == nullptr)
            pInstElem = apRootElem->FirstChildElement("instance_light");
        if (pInstElem == nullptr)
            pInstElem = apRootElem->FirstChildElement("instance_controller");
        if (pInstElem == nullptr)
            pInstElem = apRootElem->FirstChildElement("instance");
        if (pInstElem)
        {
            tString sUrl = AttributeString(pInstElem, "url");
            // "#box" refers into this document, while "props.dae" or an empty url counts as a
            // file. The empty test has to come first because sUrl[0] is read after it.
            pNode->mbSourceIsFile = sUrl.empty() || sUrl[0] != '#';
            pNode->msSource = RemoveHash(sUrl);

            TiXmlElement* pBindElem = pInstElem->FirstChildElement("bind_material");
            TiXmlElement* pTechElem =
                pBindElem ? pBindElem->FirstChildElement("technique_common") : nullptr;
            TiXmlElement* pInstMatElem =
                pTechElem ? pTechElem->FirstChildElement("instance_material") : nullptr;
            if (pInstMatElem)
                pNode->msInstanceMaterial = RemoveHash(AttributeString(pInstMatElem, "target"));
        }

        // Transforms, in document order: earlier elements are outer.
        cMatrixf mtxLocal = cMatrixf::Identity;
        for (TiXmlElement* pChildElem = apRootElem->FirstChildElement(); pChildElem;
             pChildElem = pChildElem->NextSiblingElement())
        {
            TiXmlNode* pFirst = pChildElem->FirstChild();
            TiXmlText* pText = pFirst ? pFirst->ToText() : nullptr;
            // Elements whose first child is not text, such as nested nodes, carry no transform
            // values and are passed over here.
            if (pText == nullptr)
                continue;

            cColladaTransform transform;
            transform.msSid = AttributeString(pChildElem, "sid");
            transform.msType = pChildElem->Value();
            cString::GetFloatVec(pText->Value(), transform.mvValues);

            if (transform.msType == "translate")
            {
                float vVal[3];
                CopyValues(transform.mvValues, vVal, 3);
                // Multiplying on the right makes the new step act before those already collected:
                // translate 10 followed by scale 2 takes x = 1 to 2 and then to 12.
                mtxLocal =
                    cMath::MatrixMul(mtxLocal, cMath::MatrixTranslate(GetVectorPosFromPtr(vVal)));
            }
            else if (transform.msType == "rotate")
            {
                float vVal[4];
                CopyValues(transform.mvValues, vVal, 4);
                cQuaternion qRot;
                // The first three values are the axis and the fourth is the angle in degrees, so
                // "0 0 1 90" is a quarter turn about the document's z axis. A missing angle was
                // filled with 0 and gives no rotation.
                qRot.FromAngleAxis(cMath::ToRad(vVal[3]), GetVectorPosFromPtr(vVal));
                mtxLocal = cMath::MatrixMul(mtxLocal, cMath::MatrixQuaternion(qRot));
            }
            else if (transform.msType == "scale")
            {
                float vVal[3];
                CopyValues(transform.mvValues, vVal, 3);
                // Stored even when the matrix does not receive it, so the scale can still be read
                // from the node. A second scale element replaces this value, while the matrix
                // collects both.
                pNode->mvScale = GetVectorScaleFromPtr(vVal);

                bool bApply = !IsScaleKeptOutOfMatrix(pNode->msName);
                // Relies on msSource, set from the instance above. A node that refers to a light
                // keeps its scale out of the matrix as well; a null light list skips the test.
                if (apColladaLightVec && GetLight(pNode->msSource, *apColladaLightVec))
                    bApply = false;
                if (bApply)
                    mtxLocal = cMath::MatrixMul(mtxLocal, cMath::MatrixScale(pNode->mvScale));
            }

            pNode->mlstTransforms.push_back(transform);
        }

        pNode->m_mtxTransform = mtxLocal;
        pNode->m_mtxWorldTransform = cMath::MatrixMul(apParentNode->m_mtxWorldTransform, mtxLocal);

        for (TiXmlElement* pChildElem = apRootElem->FirstChildElement("node"); pChildElem;
             pChildElem = pChildElem->NextSiblingElement("node"))
        {
            // Children come last because they multiply onto the world matrix stored just above.
            LoadColladaScene(pChildElem, pNode, apColladaScene, apColladaLightVec);
        }
    }
} // namespace vyr
