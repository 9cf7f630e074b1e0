/*
 * Holds a shader's name, format and type, plus a list of sampler names with their units that grows
 * by one entry per AddSamplerUnit call.
 */
#include "graphics/GpuShader.h"

namespace vyr
{
    bool iGpuShader::mbDebugInfo = false;

    iGpuShader::iGpuShader(const tString& asName, eGpuProgramFormat aFormat, eGpuShaderType aType)
        : iResourceBase(asName, tWString(), 0), mProgramFormat(aFormat), mShaderType(aType)
    {
    }

    iGpuShader::~iGpuShader() {}

    void iGpuShader::AddSamplerUnit(const tString& asName, int alUnit)
    {
        mvSamplerUnits.push_back(cGpuShader_SamplerUnit(asName, alUnit));
    }
} // namespace vyr
