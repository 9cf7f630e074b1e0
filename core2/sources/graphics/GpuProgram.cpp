/*
 * Keeps one shader slot per shader type and gives the shaders back to the shader manager when the
 * program is deleted.
 */
#include "graphics/GpuProgram.h"

#include "graphics/GpuShader.h"
#include "resources/GpuShaderManager.h"

#include "resources/Resources.h"

namespace vyr
{
    iGpuProgram::iGpuProgram(const tString& asName, eGpuProgramFormat aFormat)
        : msName(asName), mpResources(nullptr), mlUserValue(0), mProgramFormat(aFormat),
          mbDestroyShaders(true)
    {
        for (int i = 0; i < eGpuShaderType_LastEnum; ++i)
            mpShader[i] = nullptr;
    }

    iGpuProgram::~iGpuProgram()
    {
        // Without resources there is no manager to give the shaders to, so they are left alone, as
        // they are when mbDestroyShaders is off. Resources that were set must outlive the program.
        if (!mbDestroyShaders || mpResources == nullptr)
            return;
        cGpuShaderManager* pManager = mpResources->GetGpuShaderManager();
        if (pManager == nullptr)
            return;
        for (int i = 0; i < eGpuShaderType_LastEnum; ++i)
        {
            if (mpShader[i])
                pManager->Destroy(mpShader[i]);
        }
    }

    void iGpuProgram::SetShader(eGpuShaderType aType, iGpuShader* apShader)
    {
        // The type is used directly as an array index, so it is checked first.
        if (aType < 0 || aType >= eGpuShaderType_LastEnum)
            return;
        mpShader[aType] = apShader;
    }

    iGpuShader* iGpuProgram::GetShader(eGpuShaderType aType) const
    {
        if (aType < 0 || aType >= eGpuShaderType_LastEnum)
            return nullptr;
        return mpShader[aType];
    }
} // namespace vyr
