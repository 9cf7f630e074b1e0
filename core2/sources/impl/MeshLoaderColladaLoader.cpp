// The entry from a document to its records: the structure cache when it is fresh, else the
// document itself, library by library.
#include <tinyxml.h>

#include "impl/MeshLoaderCollada.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"
#include "system/XmlFile.h"

namespace vyr
{
    namespace
    {
        tString AttributeString(TiXmlElement* apElem, const char* apName)
        {
            // TinyXML returns null for an attribute that is not there, and a string must not be
            // built from null, so absence becomes an empty string. Callers therefore cannot tell a
            // missing attribute from an empty one.
            const char* pVal = apElem->Attribute(apName);
            return pVal ? tString(pVal) : tString();
        }

        // Empties each output the caller asked for; a null pointer means the output was not
        // requested. FillStructures calls this between a failed cache read and the parse, because
        // readers such as LoadImages append to their vectors and would otherwise add to whatever
        // the failed read left there.
        void ClearOutputs(tColladaImageVec* apImages, tColladaTextureVec* apTextures,
                          tColladaMaterialVec* apMaterials, tColladaLightVec* apLights,
                          tColladaGeometryVec* apGeometries, tColladaControllerVec* apControllers,
                          tColladaAnimationVec* apAnimations, cColladaScene* apScene)
        {
            if (apImages)
                apImages->clear();
            if (apTextures)
                apTextures->clear();
            if (apMaterials)
                apMaterials->clear();
            if (apLights)
                apLights->clear();
            if (apGeometries)
                apGeometries->clear();
            if (apControllers)
                apControllers->clear();
            if (apAnimations)
                apAnimations->clear();
            if (apScene)
                cMeshLoaderCollada::ClearScene(*apScene);
        }

        // Start and end times from the exporter's extra techniques.
        void ReadSceneTimes(TiXmlElement* apExtraElem, cColladaScene* apScene)
        {
            for (TiXmlElement* pTechElem = apExtraElem->FirstChildElement("technique"); pTechElem;
                 pTechElem = pTechElem->NextSiblingElement("technique"))
            {
                const tString sProfile = AttributeString(pTechElem, "profile");
                if (sProfile == "MAYA" || sProfile == "FCOLLADA")
                {
                    for (TiXmlElement* pElem = pTechElem->FirstChildElement(); pElem;
                         pElem = pElem->NextSiblingElement())
                    {
                        // The key is the name attribute or, without one, the tag, compared in
                        // lower case. So a start_time tag and an element whose name attribute is
                        // START_TIME both set mfStartTime. If a key comes twice, the later value
                        // wins.
                        tString sKey = AttributeString(pElem, "name");
                        if (sKey.empty())
                            sKey = pElem->Value();
                        sKey = cString::ToLowerCase(sKey);
                        // A value without text says nothing.
                        const char* pText = pElem->GetText();
                        if (pText == nullptr)
                            continue;
                        if (sKey == "start_time")
                            apScene->mfStartTime = cString::ToFloat(pText, 0);
                        else if (sKey == "end_time")
                            apScene->mfEndTime = cString::ToFloat(pText, 0);
                    }
                }
                // Recomputed after each technique from the times known so far: start 0.5 and end
                // 3.0 give 2.5. If only an end time was read, the start keeps the value the scene
                // came in with.
                apScene->mfDeltaTime = apScene->mfEndTime - apScene->mfStartTime;
            }
        }
    } // namespace

    //------------------------------------------------------------------

    void cMeshLoaderCollada::ClearScene(cColladaScene& aScene)
    {
        // The nodes are deleted through mlstNodes alone. The root's child list is only emptied, so
        // that it keeps no entries for nodes that are gone.
        STLDeleteAll(aScene.mlstNodes);
        aScene.mlstNodes.clear();
        aScene.mRoot.mlstChildren.clear();
        aScene.mfStartTime = 0;
        aScene.mfEndTime = 0;
        aScene.mfDeltaTime = 0;
    }

    //------------------------------------------------------------------

    bool cMeshLoaderCollada::FillStructures(
        const tWString& asFile, tColladaImageVec* apColladaImageVec,
        tColladaTextureVec* apColladaTextureVec, tColladaMaterialVec* apColladaMaterialVec,
        tColladaLightVec* apColladaLightVec, tColladaGeometryVec* apColladaGeometryVec,
        tColladaControllerVec* apColladaControllerVec, tColladaAnimationVec* apColladaAnimVec,
        cColladaScene* apColladaScene, bool abCache)
    {
        // The cache lies beside the document under the same base name: level.dae goes with
        // level.dae_cache.
        const tWString sCacheFile = cString::SetFileExtW(asFile, L"dae_cache");

        // The cache is read only if the caller allows it, both files exist and the cache is
        // strictly newer. Equal dates count as stale, so a document saved in the same time step as
        // its cache is parsed again. A cache whose document is gone is not used either.
        if (abCache && cPlatform::FileExists(sCacheFile) && cPlatform::FileExists(asFile) &&
            cPlatform::FileModifiedDate(sCacheFile) > cPlatform::FileModifiedDate(asFile))
        {
            if (LoadStructures(sCacheFile, apColladaImageVec, apColladaTextureVec,
                               apColladaMaterialVec, apColladaLightVec, apColladaGeometryVec,
                               apColladaControllerVec, apColladaAnimVec, apColladaScene))
                return true;

            // A damaged cache must not hide a good document.
            Warning("Structure cache '%s' could not be read, reading the document instead\n",
                    cString::To8Char(sCacheFile).c_str());
            ClearOutputs(apColladaImageVec, apColladaTextureVec, apColladaMaterialVec,
                         apColladaLightVec, apColladaGeometryVec, apColladaControllerVec,
                         apColladaAnimVec, apColladaScene);
        }

        Log("Cache out of date! Reloading collada file '%s'\n", cString::To8Char(asFile).c_str());
        return ParseDocument(asFile, apColladaImageVec, apColladaTextureVec, apColladaMaterialVec,
                             apColladaLightVec, apColladaGeometryVec, apColladaControllerVec,
                             apColladaAnimVec, apColladaScene);
    }

    //------------------------------------------------------------------

    bool cMeshLoaderCollada::ParseDocument(
        const tWString& asFile, tColladaImageVec* apColladaImageVec,
        tColladaTextureVec* apColladaTextureVec, tColladaMaterialVec* apColladaMaterialVec,
        tColladaLightVec* apColladaLightVec, tColladaGeometryVec* apColladaGeometryVec,
        tColladaControllerVec* apColladaControllerVec, tColladaAnimationVec* apColladaAnimVec,
        cColladaScene* apColladaScene)
    {
        TiXmlDocument xmlDoc;
        int lDepth = 0;
        // Load also fills lDepth, which goes into the message below. A document nested deeper than
        // kColladaMaxXmlDepth is refused as a whole, before any reader walks it.
        const eXmlFileResult result = cXmlFile::Load(asFile, xmlDoc, &lDepth, kColladaMaxXmlDepth);
        // A file that could not be opened returns false without a message from here; the failures
        // below log one. All these early returns leave the outputs as they were.
        if (result == eXmlFileResult::NotOpened)
            return false;
        if (result == eXmlFileResult::TooDeep)
        {
            Error("Collada XML file '%s' is nested %d elements deep, more than %d!\n",
                  cString::To8Char(asFile).c_str(), lDepth, kColladaMaxXmlDepth);
            return false;
        }
        if (result != eXmlFileResult::Loaded)
        {
            Error("Couldn't load Collada XML file '%s'!\n", cString::To8Char(asFile).c_str());
            return false;
        }

        TiXmlElement* pRootElem = xmlDoc.RootElement();
        if (pRootElem == nullptr)
        {
            Error("Couldn't load Collada XML file '%s'!\n", cString::To8Char(asFile).c_str());
            return false;
        }

        // Up axis
        mbZUp = false;
        // The axis has to be known before the scene and the libraries are read, since it decides
        // how positions are converted. Any text other than Z_UP, or no up_axis element at all,
        // leaves mbZUp false.
        TiXmlElement* pAssetElem = pRootElem->FirstChildElement("asset");
        if (pAssetElem)
        {
            TiXmlElement* pUpElem = pAssetElem->FirstChildElement("up_axis");
            const char* pUpText = pUpElem ? pUpElem->GetText() : nullptr;
            if (pUpText && tString(pUpText) == "Z_UP")
                mbZUp = true;
        }
        else
        {
            // The up axis is unknown, so what is built may lie on its side: not cached.
            Error("Couldn't find asset element!\n");
            // Parsing goes on and can still return true, so the return value alone does not show
            // that the axis was missing; this flag does.
            mbReadError = true;
        }

        // Lights first: the scene reader keeps a light node's scale out of its matrix.
        if (apColladaLightVec)
        {
            // A light library is recognised by the type LIGHT or by the tag library_lights. This
            // separate pass over all root children finds it wherever it stands, even after the
            // scenes in the document.
            for (TiXmlElement* pElem = pRootElem->FirstChildElement(); pElem;
                 pElem = pElem->NextSiblingElement())
            {
                if (AttributeString(pElem, "type") == "LIGHT" ||
                    tString(pElem->Value()) == "library_lights")
                    LoadLights(pElem, *apColladaLightVec);
            }
        }

        // Scene
        if (apColladaScene)
        {
            // The first visual_scene of library_visual_scenes is read; without one, the scene
            // element directly under the root is the fallback. If neither exists, that is only a
            // warning: the scene gets no nodes and the libraries below are still read.
            TiXmlElement* pSceneElem = nullptr;
            TiXmlElement* pLibScenes = pRootElem->FirstChildElement("library_visual_scenes");
            if (pLibScenes)
            {
                pSceneElem = pLibScenes->FirstChildElement("visual_scene");
                if (pSceneElem == nullptr)
                {
                    Warning("No visual scene element found!\n");
                    pSceneElem = pRootElem->FirstChildElement("scene");
                }
            }
            else
            {
                pSceneElem = pRootElem->FirstChildElement("scene");
            }

            if (pSceneElem == nullptr)
            {
                Warning("No scene element found!\n");
            }
            else
            {
                TiXmlElement* pExtraElem = pSceneElem->FirstChildElement("extra");
                if (pExtraElem)
                {
                    ReadSceneTimes(pExtraElem, apColladaScene);
                }
                else
                {
                    // Without an extra element the length is set to -1, not to the 0 that
                    // ClearScene gives, so the two states stay distinguishable.
                    apColladaScene->mfStartTime = 0;
                    apColladaScene->mfEndTime = 0;
                    apColladaScene->mfDeltaTime = -1.0f;
                    Warning("No 'extra scene' element found!\n");
                }

                for (TiXmlElement* pNodeElem = pSceneElem->FirstChildElement("node"); pNodeElem;
                     pNodeElem = pNodeElem->NextSiblingElement("node"))
                {
                    LoadColladaScene(pNodeElem, &apColladaScene->mRoot, apColladaScene,
                                     apColladaLightVec);
                }
            }
        }

        // Libraries, in document order. A library whose outputs were not asked for is skipped.
        for (TiXmlElement* pElem = pRootElem->FirstChildElement(); pElem;
             pElem = pElem->NextSiblingElement())
        {
            const tString sName = pElem->Value();
            const tString sType = AttributeString(pElem, "type");

            // Each test joins the kind of library, by type attribute or by tag, with its output
            // pointer, so an unrequested library falls through every branch. Two kinds need more
            // than their own output: animations are read only if the scene was requested too, and
            // controllers only together with the geometries, whose vector LoadControllers
            // receives.
            if ((sType == "IMAGE" || sName == "library_images") && apColladaImageVec)
                LoadImages(pElem, *apColladaImageVec);
            else if ((sType == "TEXTURE" || sName == "library_effects") && apColladaTextureVec)
                LoadTextures(pElem, *apColladaTextureVec);
            else if ((sType == "MATERIAL" || sName == "library_materials") && apColladaMaterialVec)
                LoadMaterials(pElem, *apColladaMaterialVec);
            else if ((sType == "GEOMETRY" || sName == "library_geometries") && apColladaGeometryVec)
                LoadGeometry(pElem, *apColladaGeometryVec);
            else if ((sType == "ANIMATION" || sName == "library_animations") && apColladaAnimVec &&
                     apColladaScene)
                LoadAnimations(pElem, *apColladaAnimVec);
            else if ((sType == "CONTROLLER" || sName == "library_controllers") &&
                     apColladaControllerVec && apColladaGeometryVec)
                LoadControllers(pElem, *apColladaControllerVec, apColladaGeometryVec);
        }

        // True means the document was parsed, not that something was found: a root without a scene
        // or any known library also ends here, with nothing added to the outputs.
        return true;
    }
} // namespace vyr
