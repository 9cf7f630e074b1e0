// Readers of the image, effect, material and light libraries of a COLLADA document, and the
// chain material -> effect -> image -> file that gives a sub mesh its texture.
#include <tinyxml.h>

#include "MeshLoaderColladaText.h"
#include "impl/MeshLoaderCollada.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    using namespace collada;

    namespace
    {
        // One parameter of an effect: its sid, the tag of its first child and the name it points
        // at. msData is filled only for surface and sampler2D; for other types it stays empty.
        class cEffectNewParam
        {
        public:
            tString msSid;
            tString msType;
            tString msData;
        };
        typedef std::vector<cEffectNewParam> tEffectNewParamVec;

        // Red, green and blue from the first three numbers; missing numbers count as 0.
        void SetColorFromText(cColor& aColor, const tString& asText)
        {
            // Alpha is not touched, so the 1 that LoadLights sets beforehand stays. The text "0.5
            // 0.25" gives red 0.5, green 0.25 and blue 0; a fourth number is ignored.
            tFloatVec vValues;
            cString::GetFloatVec(asText, vValues);
            aColor.r = vValues.size() > 0 ? vValues[0] : 0;
            aColor.g = vValues.size() > 1 ? vValues[1] : 0;
            aColor.b = vValues.size() > 2 ? vValues[2] : 0;
        }

        // Follows sampler -> surface -> image. A chain that loops is cut after as many steps as
        // there are parameters, giving the last name reached.
        tString GetFinalSource(const tEffectNewParamVec& avParams, const tString& asName)
        {
            tString sName = asName;
            // Each step looks the current name up among the sids and replaces it with that
            // parameter's data. If sampler "smp" points at "srf" and surface "srf" at "img", the
            // name goes from smp to srf to img; img matches no sid and is returned as the image
            // id. A texture that names an image directly matches nothing in the first step and
            // comes back unchanged.
            for (size_t lStep = 0; lStep <= avParams.size(); ++lStep)
            {
                const cEffectNewParam* pFound = nullptr;
                for (const cEffectNewParam& param : avParams)
                {
                    if (param.msSid == sName)
                    {
                        pFound = &param;
                        break;
                    }
                }
                if (pFound == nullptr)
                    return sName;
                sName = pFound->msData;
            }
            return sName;
        }
    } // namespace

    //------------------------------------------------------------------

    void cMeshLoaderCollada::LoadImages(TiXmlElement* apRootElem,
                                        tColladaImageVec& avColladaImageVec)
    {
        for (TiXmlElement* pImageElem = apRootElem->FirstChildElement("image"); pImageElem;
             pImageElem = pImageElem->NextSiblingElement("image"))
        {
            cColladaImage image;
            image.msId = AttributeString(pImageElem, "id");
            image.msName = AttributeString(pImageElem, "name");

            // The path is either the text of an init_from child or the source attribute. It is
            // stored as the document has it; GetMaterialTextureFile later cuts it down to the file
            // name.
            TiXmlElement* pInitElem = pImageElem->FirstChildElement("init_from");
            if (pInitElem)
                image.msSource = ElementString(pInitElem);
            else
                image.msSource = AttributeString(pImageElem, "source");

            avColladaImageVec.push_back(image);
        }
    }

    //------------------------------------------------------------------

    void cMeshLoaderCollada::LoadTextures(TiXmlElement* apRootElem,
                                          tColladaTextureVec& avColladaTextureVec)
    {
        // Every child of the library is taken for an effect, whatever its tag. All that is kept of
        // it is its id and the image behind its diffuse texture.
        for (TiXmlElement* pEffectElem = apRootElem->FirstChildElement(); pEffectElem;
             pEffectElem = pEffectElem->NextSiblingElement())
        {
            cColladaTexture texture;
            texture.msId = AttributeString(pEffectElem, "id");

            TiXmlElement* pProfileElem = pEffectElem->FirstChildElement("profile_COMMON");
            if (pProfileElem)
            {
                // The parameters are gathered before the technique is read, because the diffuse
                // texture may name a sampler that can be resolved only through them.
                tEffectNewParamVec vParams;
                for (TiXmlElement* pParamElem = pProfileElem->FirstChildElement("newparam");
                     pParamElem; pParamElem = pParamElem->NextSiblingElement("newparam"))
                {
                    cEffectNewParam param;
                    param.msSid = AttributeString(pParamElem, "sid");
                    TiXmlElement* pTypeElem = pParamElem->FirstChildElement();
                    if (pTypeElem)
                        param.msType = pTypeElem->Value();

                    const char* pDataName = nullptr;
                    if (param.msType == "surface")
                        pDataName = "init_from";
                    else if (param.msType == "sampler2D")
                        pDataName = "source";

                    // pTypeElem may be null here, but then msType stayed empty and pDataName is
                    // null too, so the pointer is used only when the child exists. A parameter
                    // without its data element is still kept, with empty msData.
                    if (pDataName)
                    {
                        TiXmlElement* pDataElem = pTypeElem->FirstChildElement(pDataName);
                        if (pDataElem)
                            param.msData = ElementString(pDataElem);
                        else
                            Warning("Data element '%s' missing from newparam '%s'\n", pDataName,
                                    param.msSid.c_str());
                    }
                    vParams.push_back(param);
                }

                TiXmlElement* pTechElem = pProfileElem->FirstChildElement("technique");
                // The continue drops the effect altogether: no record is pushed, and a material
                // that refers to it gets no texture file. A missing diffuse element further down
                // is milder: the record is kept with an empty msImage.
                if (pTechElem == nullptr)
                {
                    Warning("No effect technique element found!\n");
                    continue;
                }

                // The shading element, such as phong or lambert, is taken by its place as the
                // first child and not by its tag. One leading extra element is stepped over so
                // that it is not mistaken for it.
                TiXmlElement* pTypeElem = pTechElem->FirstChildElement();
                if (pTypeElem && tString(pTypeElem->Value()) == "extra")
                    pTypeElem = pTypeElem->NextSiblingElement();
                if (pTypeElem == nullptr)
                {
                    Warning("No effect type element found!\n");
                    continue;
                }

                TiXmlElement* pDiffuseElem = pTypeElem->FirstChildElement("diffuse");
                if (pDiffuseElem)
                {
                    // A diffuse element may hold a plain colour instead of a texture; msImage then
                    // stays empty, without a warning.
                    TiXmlElement* pTexElem = pDiffuseElem->FirstChildElement("texture");
                    if (pTexElem)
                        texture.msImage =
                            GetFinalSource(vParams, AttributeString(pTexElem, "texture"));
                }
                else
                {
                    Warning("No diffuse effect element!\n");
                }
            }
            else
            {
                // Without profile_COMMON the image comes from the inputs with the semantic IMAGE.
                // Each match overwrites the one before, so the last input of the last technique
                // counts.
                for (TiXmlElement* pTechElem = pEffectElem->FirstChildElement("technique");
                     pTechElem; pTechElem = pTechElem->NextSiblingElement("technique"))
                {
                    for (TiXmlElement* pInputElem = pTechElem->FirstChildElement("input");
                         pInputElem; pInputElem = pInputElem->NextSiblingElement("input"))
                    {
                        if (AttributeString(pInputElem, "semantic") == "IMAGE")
                            texture.msImage = AttributeString(pInputElem, "source");
                    }
                }
            }

            avColladaTextureVec.push_back(texture);
        }
    }

    //------------------------------------------------------------------

    void cMeshLoaderCollada::LoadMaterials(TiXmlElement* apRootElem,
                                           tColladaMaterialVec& avColladaMaterialVec)
    {
        for (TiXmlElement* pMatElem = apRootElem->FirstChildElement("material"); pMatElem;
             pMatElem = pMatElem->NextSiblingElement("material"))
        {
            cColladaMaterial material;
            material.msId = AttributeString(pMatElem, "id");
            material.msName = AttributeString(pMatElem, "name");
            material.mDiffuseColor = cColor(0, 0, 0, 1);

            TiXmlElement* pInstanceElem = pMatElem->FirstChildElement("instance_effect");
            if (pInstanceElem)
            {
                // In spite of its name, msTexture holds a reference to an effect, with any leading
                // hash still on it, not an image or a file. GetMaterialTextureFile takes the hash
                // off before it compares ids.
                material.msTexture = AttributeString(pInstanceElem, "url");
            }
            else
            {
                // Without instance_effect the reference sits at the end of the chain shader,
                // technique, pass, input. If one of the first three links is missing, the material
                // is left out of the vector; a pass without a TEXTURE input still gives a record,
                // with an empty msTexture.
                TiXmlElement* pShaderElem = pMatElem->FirstChildElement("shader");
                if (pShaderElem == nullptr)
                {
                    Warning("No shader found!\n");
                    continue;
                }
                TiXmlElement* pTechElem = pShaderElem->FirstChildElement("technique");
                if (pTechElem == nullptr)
                {
                    Warning("No technique found!\n");
                    continue;
                }
                TiXmlElement* pPassElem = pTechElem->FirstChildElement("pass");
                if (pPassElem == nullptr)
                {
                    Warning("No pass found!\n");
                    continue;
                }
                for (TiXmlElement* pInputElem = pPassElem->FirstChildElement("input"); pInputElem;
                     pInputElem = pInputElem->NextSiblingElement("input"))
                {
                    if (AttributeString(pInputElem, "semantic") == "TEXTURE")
                        material.msTexture = AttributeString(pInputElem, "source");
                }
            }

            avColladaMaterialVec.push_back(material);
        }
    }

    //------------------------------------------------------------------

    void cMeshLoaderCollada::LoadLights(TiXmlElement* apRootElem,
                                        tColladaLightVec& avColladaLightVec)
    {
        for (TiXmlElement* pLightElem = apRootElem->FirstChildElement("light"); pLightElem;
             pLightElem = pLightElem->NextSiblingElement("light"))
        {
            cColladaLight light;
            light.msId = AttributeString(pLightElem, "id");
            light.msName = AttributeString(pLightElem, "name");
            // These values hold where the document gives none, and the alpha of 1 survives
            // SetColorFromText. A missing colour element turns into white under technique_common,
            // while a light described by param elements stays black.
            light.mDiffuseColor = cColor(0, 0, 0, 1);
            light.mfAngle = 0;

            TiXmlElement* pCommonElem = pLightElem->FirstChildElement("technique_common");
            if (pCommonElem)
            {
                // The tag of the first child is the light's type, for example point or spot, and
                // the colour and the angle are read from inside it. A light without that child is
                // not added.
                TiXmlElement* pTypeElem = pCommonElem->FirstChildElement();
                if (pTypeElem == nullptr)
                {
                    Log("No Type element found!\n");
                    continue;
                }
                light.msType = pTypeElem->Value();

                TiXmlElement* pColorElem = pTypeElem->FirstChildElement("color");
                if (pColorElem)
                    SetColorFromText(light.mDiffuseColor, ElementString(pColorElem));
                else
                    light.mDiffuseColor = cColor(1, 1, 1, 1);

                TiXmlElement* pAngleElem = pTypeElem->FirstChildElement("falloff_angle");
                if (pAngleElem)
                    light.mfAngle = cString::ToFloat(ElementString(pAngleElem).c_str(), 0);
            }
            else
            {
                // Here the type is an attribute. Lower case turns POINT into point, the spelling
                // that the tag gives in the branch above, so users of msType need to know only one
                // form.
                light.msType = cString::ToLowerCase(AttributeString(pLightElem, "type"));
                for (TiXmlElement* pParamElem = pLightElem->FirstChildElement("param"); pParamElem;
                     pParamElem = pParamElem->NextSiblingElement("param"))
                {
                    tString sName = AttributeString(pParamElem, "name");
                    if (sName == "COLOR")
                        SetColorFromText(light.mDiffuseColor, ElementString(pParamElem));
                    else if (sName == "ANGLE")
                        light.mfAngle = cString::ToFloat(ElementString(pParamElem).c_str(), 0);
                }
            }

            avColladaLightVec.push_back(light);
        }
    }

    //------------------------------------------------------------------

    tString cMeshLoaderCollada::GetMaterialTextureFile(const tString& asMaterial,
                                                       tColladaMaterialVec& avMaterialVec,
                                                       tColladaTextureVec& avTextureVec,
                                                       tColladaImageVec& avImageVec)
    {
        // An empty name is answered without a warning, unlike the failed lookups below. All of
        // them return an empty string.
        if (asMaterial.empty())
            return "";

        tString sTextureId;
        // The name is compared as it stands, so it has to come without a hash, and the first match
        // wins. With material "wall" referring to "#wall-fx", effect "wall-fx" holding image
        // "img1" and image "img1" holding "../tex/wall.png", the ids go wall, wall-fx, img1 and
        // the result is wall.png.
        for (const cColladaMaterial& material : avMaterialVec)
        {
            if (material.msId == asMaterial)
            {
                sTextureId = RemoveHash(material.msTexture);
                break;
            }
        }
        // An empty id covers two cases: no material has this name, or the material was found but
        // carries no effect reference. The image id below works the same way.
        if (sTextureId.empty())
        {
            Warning("Material '%s' was not found!\n", asMaterial.c_str());
            return "";
        }

        tString sImageId;
        for (const cColladaTexture& texture : avTextureVec)
        {
            if (texture.msId == sTextureId)
            {
                sImageId = RemoveHash(texture.msImage);
                break;
            }
        }
        if (sImageId.empty())
        {
            Warning("Texture '%s' was not found!\n", sTextureId.c_str());
            return "";
        }

        for (const cColladaImage& image : avImageVec)
        {
            // Directories in the document's path are dropped, so the caller has to locate the
            // texture by its file name alone.
            if (image.msId == sImageId)
                return cString::GetFileName(image.msSource);
        }
        Warning("Couldn't file image file id '%s'\n", sImageId.c_str());
        return "";
    }
} // namespace vyr
