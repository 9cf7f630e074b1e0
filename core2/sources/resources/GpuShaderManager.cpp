/*
 * Builds shaders by two paths. Without a define set, a shader is compiled from its file, kept in
 * the resource table and shared by user count; with one, the file's text goes through the
 * preprocessor and becomes a new shader that stays out of the table. The parser's global variables
 * feed only the second path. The constructor and CheckFeatureSupport fill them, so the feature
 * check has to run before the shaders that test for its names are made.
 */
#include "resources/GpuShaderManager.h"

#include <map>

#include "graphics/GpuShader.h"
#include "graphics/LowLevelGraphics.h"
#include "resources/FileSearcher.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/PreprocessParser.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        const char* kArrayTestShader = "_test_array_support_frag.glsl";

        // The whole file; false when it cannot be read.
        bool ReadWholeFile(const tWString& asPath, tString& asText)
        {
            // A negative size is the failure signal, so it is tested before the cast to an
            // unsigned type, where -1 would become a huge length.
            int32_t lSize = cPlatform::GetFileSize(asPath);
            if (lSize < 0)
                return false;
            // The string is grown to its full length first because the copy writes straight into
            // its storage.
            asText.assign(static_cast<size_t>(lSize), '\0');
            // An empty file counts as read, with empty text and no copy.
            if (lSize == 0)
                return true;
            return cPlatform::CopyFileToBuffer(asPath, &asText[0],
                                               static_cast<unsigned long>(lSize));
        }

        // Later sets do not replace names of earlier ones: the preprocessor looks names up in
        // this order too.
        void MergeVars(std::map<tString, tString>& a_mapOut, const cParserVarContainer* apVars)
        {
            if (apVars == nullptr)
                return;
            // A map's insert leaves an existing key alone. If the first set has sampler_a as 0 and
            // a later one has it as 3, the result stays 0.
            for (const auto& var : apVars->GetMap())
                a_mapOut.insert(var);
        }
    } // namespace

    cGpuShaderManager::cGpuShaderManager(cFileSearcher* apFileSearcher,
                                         iLowLevelGraphics* apLowLevelGraphics,
                                         iLowLevelResources* apLowLevelResources,
                                         iLowLevelSystem* apLowLevelSystem)
        : iResourceManager(apFileSearcher, apLowLevelResources, apLowLevelSystem),
          mpLowLevelGraphics(apLowLevelGraphics)
    {
        mpPreprocessParser = new cPreprocessParser();

        // The size is read once, here, and stays 0 by 0 when there is no graphics layer.
        cVector2l vScreenSize(0, 0);
        if (mpLowLevelGraphics)
            vScreenSize = mpLowLevelGraphics->GetScreenSizeInt();

        cParserVarContainer* pGlobals = mpPreprocessParser->GetGlobalVarContainer();
        pGlobals->Add("ScreenWidth", vScreenSize.x);
        // Shader texts use this spelling.
        pGlobals->Add("ScreenHeigth", vScreenSize.y);
        pGlobals->Add("OS_LINUX", tString());
    }

    cGpuShaderManager::~cGpuShaderManager()
    {
        delete mpPreprocessParser;
        mpPreprocessParser = nullptr;
        DestroyAll();
        Log(" Done with Gpu programs\n");
    }

    //-----------------------------------------------------------------------

    iGpuShader* cGpuShaderManager::CreateShader(const tString& asFile, eGpuShaderType aType,
                                                cParserVarContainer* apDefines)
    {
        // The test is on the pointer, not the contents: a set with no variables in it still takes
        // the preprocessed path and gives an unshared shader.
        if (apDefines)
            return CreatePreprocessedShader(asFile, aType, apDefines);
        return CreateSharedShader(asFile, aType);
    }

    // Each call reads, parses and compiles again, even for the same file and defines, because the
    // result depends on the variables and is not looked up or registered. The user count is not
    // raised here either, unlike in CreateSharedShader.
    iGpuShader* cGpuShaderManager::CreatePreprocessedShader(const tString& asFile,
                                                            eGpuShaderType aType,
                                                            cParserVarContainer* apDefines)
    {
        BeginLoad(asFile);

        tWString sPath = mpFileSearcher ? mpFileSearcher->GetFilePath(asFile) : tWString();
        if (sPath.empty())
        {
            Error("Couldn't find file '%s' in resources\n", asFile.c_str());
            EndLoad();
            return nullptr;
        }

        tString sText;
        if (!ReadWholeFile(sPath, sText))
        {
            Error("Couldn't read file '%s'\n", asFile.c_str());
            EndLoad();
            return nullptr;
        }

        // A text that fails to preprocess (a missing include, say) would compile into a
        // different shader than the one written, so it counts as a failed shader.
        tString sOutput;
        // The file's own directory is passed along with the text, as the text alone does not say
        // where it came from.
        if (!mpPreprocessParser->Parse(&sText, &sOutput, apDefines, cString::GetFilePathW(sPath)))
        {
            Error("Couldn't create program '%s'\n", asFile.c_str());
            EndLoad();
            return nullptr;
        }

        iGpuShader* pShader = mpLowLevelGraphics->CreateGpuShader(asFile, aType);
        if (pShader == nullptr)
        {
            Error("Couldn't create program '%s'\n", asFile.c_str());
            EndLoad();
            return nullptr;
        }
        // CreateFromString gets only text, so the path has to be set separately.
        pShader->SetFullPath(sPath);

        if (!pShader->CreateFromString(sOutput.c_str(), "main", true))
        {
            Error("Couldn't create program '%s'\n", asFile.c_str());
            delete pShader;
            EndLoad();
            return nullptr;
        }

        // Units are added only after a successful compile, and only for fragment shaders that
        // report needing them. Others are returned as compiled.
        if (aType == eGpuShaderType_Fragment && pShader->SamplerNeedsTextureUnitSetup())
            AddSamplerUnits(pShader, apDefines);

        EndLoad();
        return pShader;
    }

    // Variables named "sampler_<name>" bind the sampler <name> to the unit in their value.
    void cGpuShaderManager::AddSamplerUnits(iGpuShader* apShader, cParserVarContainer* apDefines)
    {
        std::map<tString, tString> mapVars;
        // The order of these three calls decides which value wins for a repeated name: globals
        // first, then the caller's defines, then the names defined in the parser.
        MergeVars(mapVars, mpPreprocessParser->GetGlobalVarContainer());
        MergeVars(mapVars, apDefines);
        MergeVars(mapVars, mpPreprocessParser->GetDefineVarContainer());

        const tString sSeparator = "_";
        for (const auto& var : mapVars)
        {
            if (var.first.empty())
                continue;
            tStringVec vParts;
            // "sampler_diffuse" with the value "2" splits into "sampler" and "diffuse", and binds
            // diffuse to unit 2. Names with fewer than two parts, or another first part, are
            // ordinary variables and are skipped.
            cString::GetStringVec(var.first, vParts, &sSeparator);
            if (vParts.size() < 2 || vParts[0] != "sampler")
                continue;
            // A value that is not a number falls back to unit 0.
            apShader->AddSamplerUnit(vParts[1], cString::ToInt(var.second.c_str(), 0));
        }
    }

    iGpuShader* cGpuShaderManager::CreateSharedShader(const tString& asFile, eGpuShaderType aType)
    {
        BeginLoad(asFile);

        tWString sPath;
        // The look-up also fills sPath, so a miss with a path means a file still to be loaded, and
        // a miss without one means no such file.
        iGpuShader* pShader = static_cast<iGpuShader*>(FindLoadedResource(asFile, sPath));
        if (pShader)
        {
            pShader->IncUserCount();
            EndLoad();
            return pShader;
        }

        if (sPath.empty())
        {
            Error("Couldn't load program '%s'\n", asFile.c_str());
            EndLoad();
            return nullptr;
        }

        pShader = mpLowLevelGraphics->CreateGpuShader(asFile, aType);
        if (pShader == nullptr || !pShader->CreateFromFile(sPath, "main", true))
        {
            Error("Couldn't create program '%s'\n", asFile.c_str());
            // The pointer is null when the graphics layer made no shader, and deleting null does
            // nothing.
            delete pShader;
            EndLoad();
            return nullptr;
        }

        // Registered only after it compiled, so a failed shader is never found by a later request
        // and the next call tries the file again.
        AddResource(pShader, true, true);
        pShader->IncUserCount();
        EndLoad();
        return pShader;
    }

    //-----------------------------------------------------------------------

    bool cGpuShaderManager::IsShaderSupported(const tString& asFile, eGpuShaderType aType)
    {
        // The path is looked up directly, not through FindLoadedResource, so a test shader neither
        // uses nor changes the resource table.
        tWString sPath = mpFileSearcher ? mpFileSearcher->GetFilePath(asFile) : tWString();
        if (sPath.empty())
        {
            Error("Couldn't find test file '%s' in resources\n", asFile.c_str());
            return false;
        }

        iGpuShader* pShader = mpLowLevelGraphics->CreateGpuShader(asFile, aType);
        if (pShader == nullptr)
            return false;
        // Only the outcome of the compile matters; the shader is deleted whichever way it goes.
        bool bResult = pShader->CreateFromFile(sPath, "main", false);
        delete pShader;
        return bResult;
    }

    // Records what the hardware can do as global variables, which shader texts can then test for.
    // Shaders preprocessed earlier keep the text they were built from.
    void cGpuShaderManager::CheckFeatureSupport()
    {
        cParserVarContainer* pGlobals = mpPreprocessParser->GetGlobalVarContainer();

        // The three tests are independent, so a card that reports models 2, 3 and 4 gets all three
        // names.
        if (mpLowLevelGraphics->GetCaps(eGraphicCaps_ShaderModel_2))
            pGlobals->Add("ShaderModel_2", tString());
        if (mpLowLevelGraphics->GetCaps(eGraphicCaps_ShaderModel_3))
            pGlobals->Add("ShaderModel_3", tString());
        if (mpLowLevelGraphics->GetCaps(eGraphicCaps_ShaderModel_4))
            pGlobals->Add("ShaderModel_4", tString());

        // The name marks a missing feature, so it is added on failure. A test file that cannot be
        // found also gives false and is treated as no support.
        if (!IsShaderSupported(kArrayTestShader, eGpuShaderType_Fragment))
        {
            Log("ATTENTION: System does not support const arrays in glsl!\n");
            pGlobals->Add("FeatureNotSupported_ConstArray", tString());
        }
    }

    //-----------------------------------------------------------------------

    void cGpuShaderManager::Destroy(iResourceBase* apResource)
    {
        ReleaseResource(apResource);
    }
} // namespace vyr
