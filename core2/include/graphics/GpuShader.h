#pragma once
// One compiled shader stage. Shaders are resources: the GPU shader manager shares the ones
// loaded without defines by file and counts their users.
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "resources/ResourceBase.h"
#include "system/SystemTypes.h"

namespace vyr
{
    // A sampler variable of a shader and the texture unit it reads.
    class cGpuShader_SamplerUnit
    {
    public:
        cGpuShader_SamplerUnit() : mlUnit(0) {}
        cGpuShader_SamplerUnit(const tString& asName, int alUnit) : msName(asName), mlUnit(alUnit)
        {
        }

        tString msName;
        int mlUnit;
    };

    typedef std::vector<cGpuShader_SamplerUnit> tGpuShaderSamplerUnitVec;

    class iGpuShader : public iResourceBase
    {
    public:
        iGpuShader(const tString& asName, eGpuProgramFormat aFormat, eGpuShaderType aType);
        virtual ~iGpuShader();

        // Whether a program must tell each sampler which texture unit it reads.
        virtual bool SamplerNeedsTextureUnitSetup() = 0;

        // asEntry names the entry point for languages that have one.
        virtual bool CreateFromFile(const tWString& asPath, const tString& asEntry,
                                    bool abLogErrors) = 0;
        virtual bool CreateFromString(const char* apCode, const tString& asEntry,
                                      bool abLogErrors) = 0;

        eGpuProgramFormat GetFormat() const { return mProgramFormat; }
        eGpuShaderType GetType() const { return mShaderType; }

        // No check for repeats.
        void AddSamplerUnit(const tString& asName, int alUnit);
        const tGpuShaderSamplerUnitVec& GetSamplerUnits() const { return mvSamplerUnits; }
        int GetSamplerUnitNum() const { return static_cast<int>(mvSamplerUnits.size()); }

        // When on, every successful compile logs its compile log.
        static bool mbDebugInfo;

    protected:
        eGpuProgramFormat mProgramFormat;
        eGpuShaderType mShaderType;
        tGpuShaderSamplerUnitVec mvSamplerUnits;
    };
} // namespace vyr
