#pragma once
// Plain records of what the engine takes from a COLLADA document. The readers fill them, the
// structure cache stores them and the mesh and animation builders consume them. Positions,
// normals, node translations, rotation axes and skin matrices are already converted to the
// engine's up axis; node transform values and animation values are stored as written and
// converted when tracks are built.
#include <list>
#include <vector>

#include "graphics/Color.h"
#include "graphics/GraphicsTypes.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    //------------------------------------------------------------------
    // Images, effects, materials, lights

    class cColladaImage
    {
    public:
        tString msId;
        tString msName;
        // The image file path as written.
        tString msSource;
    };
    typedef std::vector<cColladaImage> tColladaImageVec;

    // An effect reduced to its diffuse texture.
    class cColladaTexture
    {
    public:
        tString msId;
        tString msName;
        // Id of the image the diffuse texture resolves to; may begin with "#".
        tString msImage;
    };
    typedef std::vector<cColladaTexture> tColladaTextureVec;

    class cColladaMaterial
    {
    public:
        tString msId;
        tString msName;
        // The effect url (with its "#"), or the texture input of the older form.
        tString msTexture;
        cColor mDiffuseColor = cColor(0, 0, 0, 1);
    };
    typedef std::vector<cColladaMaterial> tColladaMaterialVec;

    class cColladaLight
    {
    public:
        tString msId;
        tString msName;
        tString msType;
        cColor mDiffuseColor = cColor(0, 0, 0, 1);
        float mfAngle = 0;
    };
    typedef std::vector<cColladaLight> tColladaLightVec;

    //------------------------------------------------------------------
    // Geometry

    // One "source" of a mesh; the values are dropped once the output vertices exist.
    class cColladaVtxArray
    {
    public:
        tString msId;
        tString msType;
        bool mbIsInVertex = false;
        std::vector<cVector3f> mvArray;
    };
    typedef std::vector<cColladaVtxArray> tColladaVtxArrayVec;

    class cColladaVtxIndex
    {
    public:
        int mlVtx = 0;
        int mlNorm = 0;
        int mlTex = 0;
    };
    typedef std::vector<cColladaVtxIndex> tColladaVtxIndexVec;

    // One distinct index combination met at a position and the output vertex it became.
    class cColladaExtraVtx
    {
    public:
        cColladaExtraVtx() {}
        cColladaExtraVtx(int alVtx, int alNorm, int alTex, int alNewVtx)
            : mlVtx(alVtx), mlNorm(alNorm), mlTex(alTex), mlNewVtx(alNewVtx)
        {
        }
        int mlVtx = 0;
        int mlNorm = 0;
        int mlTex = 0;
        int mlNewVtx = 0;
    };
    typedef std::list<cColladaExtraVtx> tColladaExtraVtxList;
    typedef std::vector<tColladaExtraVtxList> tColladaExtraVtxListVec;

    class cColladaGeometry
    {
    public:
        tString msId;
        tString msName;

        tVertexVec mvVertexVec;
        std::vector<unsigned int> mvIndexVec;
        // One list per position index.
        tColladaExtraVtxListVec mvExtraVtxVec;
        // Four floats per output vertex.
        tFloatVec mvTangents;

        // The material symbol the node's instance binds.
        tString msMaterial;

        tColladaVtxArrayVec mvArrayVec;
        tColladaVtxIndexVec mvIndices;

        int mlPosIdxNum = -1;
        int mlNormIdxNum = -1;
        int mlTexIdxNum = -1;

        int mlPosArrayIdx = -1;
        int mlNormArrayIdx = -1;
        int mlTexArrayIdx = -1;
    };
    typedef std::vector<cColladaGeometry> tColladaGeometryVec;

    //------------------------------------------------------------------
    // Skin controllers

    class cColladaJointPair
    {
    public:
        cColladaJointPair() {}
        cColladaJointPair(int alJoint, int alWeight) : mlJoint(alJoint), mlWeight(alWeight) {}
        int mlJoint = 0;
        int mlWeight = 0;
    };
    typedef std::list<cColladaJointPair> tColladaJointPairList;
    typedef std::vector<tColladaJointPairList> tColladaJointPairListVec;

    class cColladaController
    {
    public:
        tString msTarget;
        tString msId;
        cMatrixf m_mtxBindShapeMatrix = cMatrixf::Identity;
        int mlJointPairIdx = -1;
        int mlWeightPairIdx = -1;
        tStringVec mvJoints;
        tFloatVec mvWeights;
        std::vector<cMatrixf> mvMatrices;
        // One list per skinned vertex (its position index).
        tColladaJointPairListVec mvPairs;
    };
    typedef std::vector<cColladaController> tColladaControllerVec;

    //------------------------------------------------------------------
    // Animations

    class cColladaChannel
    {
    public:
        tString msId;
        tString msTarget;
        tString msSource;
    };
    typedef std::vector<cColladaChannel> tColladaChannelVec;

    class cColladaSampler
    {
    public:
        tString msId;
        tString msTimeArray;
        tString msValueArray;
        tString msTarget;
    };
    typedef std::vector<cColladaSampler> tColladaSamplerVec;

    class cColladaAnimSource
    {
    public:
        tString msId;
        tFloatVec mvValues;
    };
    typedef std::vector<cColladaAnimSource> tColladaAnimSourceVec;

    class cColladaAnimation
    {
    public:
        tString msId;
        tString msTargetNode;
        tColladaChannelVec mvChannels;
        tColladaSamplerVec mvSamplers;
        tColladaAnimSourceVec mvSources;
    };
    typedef std::vector<cColladaAnimation> tColladaAnimationVec;

    //------------------------------------------------------------------
    // Visual scene

    class cColladaTransform
    {
    public:
        tString msSid;
        tString msType;
        // The numbers as written, not axis-converted.
        tFloatVec mvValues;
    };
    typedef std::list<cColladaTransform> tColladaTransformList;
    typedef tColladaTransformList::iterator tColladaTransformListIt;

    class cColladaNode;
    typedef std::list<cColladaNode*> tColladaNodeList;
    typedef tColladaNodeList::iterator tColladaNodeListIt;

    // Nodes live on the heap; the scene's node list owns them, child lists only point.
    class cColladaNode
    {
    public:
        tString msId;
        tString msName;
        tString msSid;
        tString msType;
        tString msInstanceMaterial;
        tString msSource;
        bool mbSourceIsFile = false;

        cMatrixf m_mtxTransform = cMatrixf::Identity;
        cMatrixf m_mtxWorldTransform = cMatrixf::Identity;

        cColladaNode* mpParent = nullptr;

        cVector3f mvScale = cVector3f(1, 1, 1);
        int mlCount = 0;

        tColladaNodeList mlstChildren;
        tColladaTransformList mlstTransforms;
    };

    class cColladaScene
    {
    public:
        float mfStartTime = 0;
        float mfEndTime = 0;
        float mfDeltaTime = 0;

        // Holds no document data; its children are the top-level nodes.
        cColladaNode mRoot;
        // Every node below the root, parents before children; owns them.
        tColladaNodeList mlstNodes;

        // The first node, in list order, that instances asSource; null when none does.
        cColladaNode* GetNodeFromSource(const tString& asSource) const;
    };

    // The XML readers recurse once per level and take time that grows with the square of the
    // depth, so documents and caches nested deeper than this are refused before parsing.
    const int kColladaMaxXmlDepth = 1100;
} // namespace vyr
