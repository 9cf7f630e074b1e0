#include "impl/MeshLoaderColladaHelpers.h"

#include "impl/MeshLoaderCollada.h"

namespace vyr
{
    // The records carry no behaviour; what lives here are the loader's small lookups and the
    // up-axis conversions every reader shares.

    cVector3f cMeshLoaderCollada::GetVectorPos(const cVector3f& avVec)
    {
        if (mbZUp)
            return cVector3f(-avVec.x, avVec.z, avVec.y);
        return avVec;
    }

    cVector3f cMeshLoaderCollada::GetVectorPosFromPtr(const float* apVec)
    {
        if (mbZUp)
            return cVector3f(-apVec[0], apVec[2], apVec[1]);
        return cVector3f(apVec[0], apVec[1], apVec[2]);
    }

    cVector3f cMeshLoaderCollada::GetVectorScaleFromPtr(const float* apVec)
    {
        if (mbZUp)
            return cVector3f(apVec[0], apVec[2], apVec[1]);
        return cVector3f(apVec[0], apVec[1], apVec[2]);
    }

    cColladaLight* cMeshLoaderCollada::GetLight(const tString& asId, tColladaLightVec& avLightVec)
    {
        for (cColladaLight& light : avLightVec)
            if (light.msId == asId)
                return &light;
        return nullptr;
    }

    tString cMeshLoaderCollada::GetTopString(const tString& asText)
    {
        size_t lPos = asText.find_last_of('-');
        if (lPos == tString::npos)
            return "";
        return asText.substr(lPos + 1);
    }
} // namespace vyr
