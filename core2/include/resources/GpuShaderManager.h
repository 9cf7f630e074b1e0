#pragma once
// The resource manager of GPU shaders. Shader texts run through the preprocessor with the
// global defines (screen size, platform, card features) and the caller's defines. Shaders
// asked for without defines are shared by file; preprocessed ones are made anew every time
// and belong to whoever asked (normally a GPU program).
#include "graphics/GraphicsTypes.h"
#include "resources/ResourceManager.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iGpuShader;
    class iLowLevelGraphics;
    class cParserVarContainer;
    class cPreprocessParser;

    class cGpuShaderManager : public iResourceManager
    {
    public:
        cGpuShaderManager(cFileSearcher* apFileSearcher, iLowLevelGraphics* apLowLevelGraphics,
                          iLowLevelResources* apLowLevelResources,
                          iLowLevelSystem* apLowLevelSystem);
        ~cGpuShaderManager() override;

        // apDefines may be null. Null on any failure, logged.
        iGpuShader* CreateShader(const tString& asFile, eGpuShaderType aType,
                                 cParserVarContainer* apDefines);

        // Probes the card once the device is up and adds the feature defines.
        void CheckFeatureSupport();
        // Whether the raw text of the file compiles on this card; compile errors are not
        // logged.
        bool IsShaderSupported(const tString& asFile, eGpuShaderType aType);

        // Releases one user; at none the shader is deleted.
        void Destroy(iResourceBase* apResource) override;
        void Unload(iResourceBase* apResource) override { (void)apResource; }

        // The preprocessor whose own variables are the global defines.
        cPreprocessParser* GetPreprocessParser() { return mpPreprocessParser; }

    private:
        iGpuShader* CreatePreprocessedShader(const tString& asFile, eGpuShaderType aType,
                                             cParserVarContainer* apDefines);
        iGpuShader* CreateSharedShader(const tString& asFile, eGpuShaderType aType);
        void AddSamplerUnits(iGpuShader* apShader, cParserVarContainer* apDefines);

        iLowLevelGraphics* mpLowLevelGraphics;
        cPreprocessParser* mpPreprocessParser;
    };
} // namespace vyr
