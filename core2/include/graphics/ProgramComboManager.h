#pragma once
// Builds GPU program variants on demand. A setup row names a vertex and a fragment shader file,
// up to 32 optional features and some fixed defines; a feature mask then selects which
// features' defines the shaders are preprocessed with. Programs are cached per row and mask,
// shaders per row and per stage key (the selected features of that stage), all counted by
// users, so materials asking for the same combination share one program and programs that
// differ only in fragment features share one vertex shader.
#include <list>
#include <map>
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cParserVarContainer;
    class cResources;
    class iGpuProgram;
    class iGpuShader;

    // Stage bits of a feature: which shaders get its define.
    enum eProgramComboStage
    {
        eProgramComboStage_Vertex = 1,
        eProgramComboStage_Fragment = 2
    };

    // One optional feature of a row; feature i of a row is bit i of a mask.
    class cProgramComboFeature
    {
    public:
        cProgramComboFeature() : mlShaderMask(0), mlRequiredFeatures(0) {}
        cProgramComboFeature(const tString& asDefineName, int alShaderMask,
                             int alRequiredFeatures = 0)
            : msDefineName(asDefineName), mlShaderMask(alShaderMask),
              mlRequiredFeatures(alRequiredFeatures)
        {
        }

        tString msDefineName;
        int mlShaderMask;       // eProgramComboStage bits
        int mlRequiredFeatures; // kept for the owners, not read here
    };

    class cProgramComboSettingsVar
    {
    public:
        cProgramComboSettingsVar() {}
        cProgramComboSettingsVar(const tString& asName, const tString& asValue)
            : msName(asName), msValue(asValue)
        {
        }

        tString msName;
        tString msValue;
    };

    class cProgramComboSettings
    {
    public:
        tString msName;
        tString msVtxShader;
        tString msFragShader;
        std::vector<cProgramComboFeature> mvFeatures;
        std::vector<cProgramComboSettingsVar> mvVariables;
    };

    class cProgramComboVariable
    {
    public:
        cProgramComboVariable(const tString& asName, int alId) : msName(asName), mlId(alId) {}

        tString msName;
        int mlId;
    };

    // Cache records. A null program or shader is a combination that failed; it stays cached so
    // it is not rebuilt (and logged) on every request.
    class cProgramComboProgram
    {
    public:
        iGpuProgram* mpProgram = nullptr;
        int mlUserCount = 0;
    };

    class cProgramComboShader
    {
    public:
        iGpuShader* mpShader = nullptr;
        int mlUserCount = 0;
    };

    typedef std::list<cProgramComboVariable> tProgramComboVariableList;
    typedef std::map<unsigned int, cProgramComboProgram*> tProgramComboProgramMap;
    typedef std::map<unsigned int, cProgramComboShader*> tProgramComboShaderMap;

    class cProgramComboManager
    {
    public:
        // The modules are not owned. alRowCount is fixed for the manager's life.
        cProgramComboManager(const tString& asName, cGraphics* apGraphics, cResources* apResources,
                             int alRowCount);
        ~cProgramComboManager();

        cProgramComboManager(const cProgramComboManager&) = delete;
        cProgramComboManager& operator=(const cProgramComboManager&) = delete;

        // Replaces the row's name, files and features (at most 32; more are dropped, logged)
        // and appends the defines to the row's fixed defines.
        void SetupGenerateProgramData(int alRow, const tString& asName, const tString& asVtxShader,
                                      const tString& asFragShader,
                                      const cProgramComboFeature* apFeatures, int alFeatureNum,
                                      cParserVarContainer& aDefines);
        // Programs generated for the row from now on get the uniform under this id.
        void AddGenerateProgramVariableId(const tString& asName, int alId, int alRow);

        // The program of the combination, generated on first request; counts one user. Null
        // when a shader or the link failed (then also on every later request, without a new log
        // line) or the row is out of range.
        iGpuProgram* GenerateProgram(int alRow, int alMask);
        // Drops one user of a program GenerateProgram gave; the last user frees it and releases
        // its shaders. An unknown program is logged and left alone.
        void DestroyGeneratedProgram(int alRow, iGpuProgram* apProgram);

        // Frees every generated and tracked program and shader and empties the variable lists.
        // The row settings stay.
        void DestroyShadersAndPrograms();

        // A linked program of two shader files, or null. Untracked, the program is the
        // caller's and deleting it releases its shaders; tracked, the manager frees it.
        iGpuProgram* CreateProgramFromShaders(const tString& asProgramName,
                                              const tString& asVtxShader,
                                              const tString& asFragShader,
                                              cParserVarContainer* apDefines, bool abTrack);
        // Links two given shaders, which stay their owner's; null on failure.
        iGpuProgram* CreateProgramFromShaders(const tString& asProgramName, iGpuShader* apVtxShader,
                                              iGpuShader* apFragShader, bool abTrack);

        iGpuShader* CreateShader(const tString& asFile, eGpuShaderType aType,
                                 cParserVarContainer* apDefines, bool abTrack);
        // An empty program that never releases its shaders itself.
        iGpuProgram* CreateProgram(const tString& asName, bool abTrack);
        // Untracks the shader (if tracked) and releases one user of it.
        void DestroyShader(iGpuShader* apShader);
        // Untracks the program (if tracked) and deletes it.
        void DestroyProgram(iGpuProgram* apProgram);

        // Manager name, "_", row name, then "_" and the name of each selected feature.
        tString GenerateProgramName(int alRow, int alMask);

        void SetName(const tString& asName) { msName = asName; }
        const tString& GetName() const { return msName; }

        int GetRowNum() const { return mlRowNum; }
        // 2 to the power of the row's feature count; 0 for a row out of range.
        int GetCombinationNum(int alRow) const;
        // Null for a row out of range.
        const cProgramComboSettings* GetSettings(int alRow) const;

    protected:
        iGpuShader* GetShaderForCombo(int alRow, unsigned int alMask, const tString& asFile,
                                      int alStage);
        iGpuShader* CreateShaderFromFeatures(const tString& asFile, int alStage,
                                             unsigned int alMask,
                                             const std::vector<cProgramComboFeature>& avFeatures,
                                             const std::vector<cProgramComboSettingsVar>& avVars);
        void DestroyGeneratedShader(int alRow, iGpuShader* apShader, eGpuShaderType aType);
        // The mask bits, below the row's feature count, of features of that stage.
        unsigned int GetStageKey(int alRow, unsigned int alMask, int alStage) const;
        bool IsRowValid(int alRow) const { return alRow >= 0 && alRow < mlRowNum; }
        tProgramComboShaderMap& StageCache(int alRow, eGpuShaderType aType);

        cGraphics* mpGraphics;
        cResources* mpResources;
        tString msName;

        std::vector<tProgramComboVariableList> mvVariableLists;
        std::vector<cProgramComboSettings> mvSettings;
        int mlRowNum;
        std::vector<int> mvCombinationNum;
        std::vector<tProgramComboProgramMap> mvPrograms;
        std::vector<tProgramComboShaderMap> mvVtxShaders;
        std::vector<tProgramComboShaderMap> mvFragShaders;

        std::list<iGpuShader*> mlstTrackedShaders;
        std::list<iGpuProgram*> mlstTrackedPrograms;
    };
} // namespace vyr
