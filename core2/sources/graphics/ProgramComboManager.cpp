/*
 * Builds GPU programs from bit masks of features and shares them between users. Each setup row
 * holds a vertex file, a fragment file and a feature list, and has a program cache and two shader
 * caches that count their users. A request for a mask either finds its program or links one from
 * cached shaders, and giving the program back releases its shaders once the last user is gone.
 * Rows and variable ids must be set up before programs are generated from them. A separate path
 * makes plain programs, which can be tracked so that the final clean-up frees them.
 */
#include "graphics/ProgramComboManager.h"

#include <climits>
#include <cmath>

#include "graphics/GpuProgram.h"
#include "graphics/GpuShader.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "resources/GpuShaderManager.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"
#include "system/PreprocessParser.h"

namespace vyr
{
    namespace
    {
        // A mask is an unsigned int, so no row can select more features than it has bits.
        const int kMaxFeatures = 32;

        // Without resources there is no manager, and the callers then load or free nothing.
        cGpuShaderManager* ShaderManagerOf(cResources* apResources)
        {
            return apResources != nullptr ? apResources->GetGpuShaderManager() : nullptr;
        }

        // Shaders are created by the shader manager and so go back to it instead of being deleted.
        // A null shader is accepted because cache records of failed loads hold one.
        void ReleaseShader(cResources* apResources, iGpuShader* apShader)
        {
            cGpuShaderManager* pManager = ShaderManagerOf(apResources);
            if (apShader != nullptr && pManager != nullptr)
                pManager->Destroy(apShader);
        }
    } // namespace

    cProgramComboManager::cProgramComboManager(const tString& asName, cGraphics* apGraphics,
                                               cResources* apResources, int alRowCount)
        : mpGraphics(apGraphics), mpResources(apResources), msName(asName),
          mlRowNum(alRowCount > 0 ? alRowCount : 0)
    {
        // The per-row containers all get the same length, so one checked row index is good for
        // each of them. A negative count has become 0, which gives a manager without rows.
        mvVariableLists.resize(mlRowNum);
        mvSettings.resize(mlRowNum);
        mvCombinationNum.assign(mlRowNum, 0);
        mvPrograms.resize(mlRowNum);
        mvVtxShaders.resize(mlRowNum);
        mvFragShaders.resize(mlRowNum);
    }

    cProgramComboManager::~cProgramComboManager()
    {
        DestroyShadersAndPrograms();
    }

    //------------------------------------------------------------------
    // Setup rows

    void cProgramComboManager::SetupGenerateProgramData(
        int alRow, const tString& asName, const tString& asVtxShader, const tString& asFragShader,
        const cProgramComboFeature* apFeatures, int alFeatureNum, cParserVarContainer& aDefines)
    {
        if (!IsRowValid(alRow))
        {
            Error("Setup row %d out of range in combo manager '%s'\n", alRow, msName.c_str());
            return;
        }
        // A null array or a count below 1 gives a row without features. Such a row is still usable
        // and has exactly one combination, built from the fixed defines alone.
        int lFeatureNum = apFeatures != nullptr && alFeatureNum > 0 ? alFeatureNum : 0;
        if (lFeatureNum > kMaxFeatures)
        {
            Error("Setup row '%s' in combo manager '%s' has %d features, only %d are used\n",
                  asName.c_str(), msName.c_str(), lFeatureNum, kMaxFeatures);
            lFeatureNum = kMaxFeatures;
        }

        // 2^31 and 2^32 do not fit an int.
        double fCombinations = std::pow(2.0, lFeatureNum) + 0.49;
        // The 0.49 protects the truncation from a power that comes out slightly too small. Five
        // features give 32.49 and so 32, none give 1, and 31 or 32 features are capped at INT_MAX.
        mvCombinationNum[alRow] = fCombinations >= static_cast<double>(INT_MAX)
                                      ? INT_MAX
                                      : static_cast<int>(fCombinations);

        cProgramComboSettings& settings = mvSettings[alRow];
        settings.msName = asName;
        settings.msVtxShader = asVtxShader;
        settings.msFragShader = asFragShader;
        // The position in this list is the feature's bit in every mask, so reordering the array
        // changes what existing masks mean. Programs already in the cache are not rebuilt.
        settings.mvFeatures.assign(apFeatures, apFeatures + lFeatureNum);
        for (const auto& var : aDefines.GetMap())
            settings.mvVariables.emplace_back(var.first, var.second);
    }

    void cProgramComboManager::AddGenerateProgramVariableId(const tString& asName, int alId,
                                                            int alRow)
    {
        if (!IsRowValid(alRow))
        {
            Error("Setup row %d out of range in combo manager '%s'\n", alRow, msName.c_str());
            return;
        }
        // The ids are applied when a program is built, so one added later does not reach programs
        // that are already cached.
        mvVariableLists[alRow].emplace_back(asName, alId);
    }

    int cProgramComboManager::GetCombinationNum(int alRow) const
    {
        return IsRowValid(alRow) ? mvCombinationNum[alRow] : 0;
    }

    const cProgramComboSettings* cProgramComboManager::GetSettings(int alRow) const
    {
        // The pointer goes into a vector that is sized once in the constructor, so it stays valid
        // as long as the manager, though a new setup changes what it points to.
        return IsRowValid(alRow) ? &mvSettings[alRow] : nullptr;
    }

    //------------------------------------------------------------------
    // Generated programs

    iGpuProgram* cProgramComboManager::GenerateProgram(int alRow, int alMask)
    {
        if (!IsRowValid(alRow))
        {
            Error("Setup row %d out of range in combo manager '%s'\n", alRow, msName.c_str());
            return nullptr;
        }
        // Unsigned, so that the highest bit acts as an ordinary feature bit and not as a sign.
        const unsigned int lMask = static_cast<unsigned int>(alMask);
        tProgramComboProgramMap& mapPrograms = mvPrograms[alRow];

        cProgramComboProgram* pRecord = nullptr;
        // The key is the whole mask, even bits no feature stands for. In a row with two features,
        // masks 1 and 5 get separate program records, but their stage keys are equal and they
        // share shaders.
        auto it = mapPrograms.find(lMask);
        if (it != mapPrograms.end())
        {
            pRecord = it->second;
        }
        else
        {
            // Inserted before building, so a failed combination is remembered as null.
            pRecord = new cProgramComboProgram();
            mapPrograms.insert(tProgramComboProgramMap::value_type(lMask, pRecord));

            const cProgramComboSettings& settings = mvSettings[alRow];
            tString sName = GenerateProgramName(alRow, alMask);
            iGpuShader* pVtx =
                GetShaderForCombo(alRow, lMask, settings.msVtxShader, eProgramComboStage_Vertex);
            iGpuShader* pFrag =
                GetShaderForCombo(alRow, lMask, settings.msFragShader, eProgramComboStage_Fragment);
            if (pVtx != nullptr && pFrag != nullptr)
            {
                // Not tracked, because the cache record owns the program. If it were tracked as
                // well, the final clean-up would delete it twice.
                iGpuProgram* pProgram = CreateProgramFromShaders(sName, pVtx, pFrag, false);
                if (pProgram != nullptr)
                {
                    // The mask is stored in the program so that DestroyGeneratedProgram can find
                    // the cache record from the program pointer alone.
                    pProgram->SetUserValue(alMask);
                    for (const cProgramComboVariable& var : mvVariableLists[alRow])
                        pProgram->GetVariableAsId(var.msName, var.mlId);
                }
                pRecord->mpProgram = pProgram;
            }
        }

        // Hits and misses both count, so the first request leaves the count at 1. Each program
        // handed out needs its own call to DestroyGeneratedProgram.
        ++pRecord->mlUserCount;
        return pRecord->mpProgram;
    }

    void cProgramComboManager::DestroyGeneratedProgram(int alRow, iGpuProgram* apProgram)
    {
        // A failed combination hands back null; its record stays until the caches are freed.
        if (apProgram == nullptr)
            return;
        tProgramComboProgramMap* pMap = IsRowValid(alRow) ? &mvPrograms[alRow] : nullptr;
        // Stays unset for an invalid row, which is why the check below tests pMap before it
        // touches the iterator.
        tProgramComboProgramMap::iterator it;
        if (pMap != nullptr)
            it = pMap->find(static_cast<unsigned int>(apProgram->GetUserValue()));
        // The tag alone could match a foreign program; only the cached one itself counts.
        if (pMap == nullptr || it == pMap->end() || it->second->mpProgram != apProgram)
        {
            Error("Could not find and destroy generated program: %s\n",
                  apProgram->GetName().c_str());
            return;
        }

        cProgramComboProgram* pRecord = it->second;
        --pRecord->mlUserCount;
        // Other users still hold this program, so it and its shaders stay cached.
        if (pRecord->mlUserCount > 0)
            return;

        pMap->erase(it);
        // Fetched while the program still exists; they are needed after it has been deleted.
        iGpuShader* pVtx = apProgram->GetShader(eGpuShaderType_Vertex);
        iGpuShader* pFrag = apProgram->GetShader(eGpuShaderType_Fragment);
        // This does not free the shaders, as CreateProgram turned that off. They go back to the
        // stage caches below, where other programs may still be using them.
        delete apProgram;
        delete pRecord;
        if (pVtx != nullptr)
            DestroyGeneratedShader(alRow, pVtx, eGpuShaderType_Vertex);
        if (pFrag != nullptr)
            DestroyGeneratedShader(alRow, pFrag, eGpuShaderType_Fragment);
    }

    // Joins the manager name, the row name and the define of each selected feature. For manager
    // "M", row "Solid" and features A, B and C, mask 5 gives "M_Solid_A_C" and mask 0 gives
    // "M_Solid".
    tString cProgramComboManager::GenerateProgramName(int alRow, int alMask)
    {
        if (!IsRowValid(alRow))
            return msName + "_";
        const cProgramComboSettings& settings = mvSettings[alRow];
        tString sName = msName + "_" + settings.msName;
        const unsigned int lMask = static_cast<unsigned int>(alMask);
        for (size_t i = 0; i < settings.mvFeatures.size(); ++i)
        {
            // Mask bits beyond the feature list are never looked at and leave no mark in the name.
            if (lMask & (1u << i))
                sName += "_" + settings.mvFeatures[i].msDefineName;
        }
        return sName;
    }

    //------------------------------------------------------------------
    // Generated shaders

    unsigned int cProgramComboManager::GetStageKey(int alRow, unsigned int alMask,
                                                   int alStage) const
    {
        const std::vector<cProgramComboFeature>& vFeatures = mvSettings[alRow].mvFeatures;
        // Keeps only the bits whose feature affects this stage, so masks that differ elsewhere can
        // share a shader. Say feature 0 is for the vertex stage, 1 for the fragment stage and 2
        // for both: mask 7 gives vertex key 5 and fragment key 6, and mask 5 gives vertex key 5
        // again, so the vertex shader is reused.
        unsigned int lKey = 0;
        for (size_t i = 0; i < vFeatures.size(); ++i)
        {
            // The setup limits a row to 32 features, which keeps this shift within the width of
            // the type.
            unsigned int lBit = 1u << i;
            if ((alMask & lBit) && (vFeatures[i].mlShaderMask & alStage))
                lKey |= lBit;
        }
        return lKey;
    }

    // Does not check the row, so callers must have done that. Any type other than vertex selects
    // the fragment cache.
    tProgramComboShaderMap& cProgramComboManager::StageCache(int alRow, eGpuShaderType aType)
    {
        return aType == eGpuShaderType_Vertex ? mvVtxShaders[alRow] : mvFragShaders[alRow];
    }

    iGpuShader* cProgramComboManager::GetShaderForCombo(int alRow, unsigned int alMask,
                                                        const tString& asFile, int alStage)
    {
        eGpuShaderType type =
            alStage == eProgramComboStage_Vertex ? eGpuShaderType_Vertex : eGpuShaderType_Fragment;
        tProgramComboShaderMap& mapShaders = StageCache(alRow, type);
        unsigned int lKey = GetStageKey(alRow, alMask, alStage);

        auto it = mapShaders.find(lKey);
        if (it != mapShaders.end())
        {
            // A hit may also be a load that failed before. It then returns null again without
            // another attempt.
            ++it->second->mlUserCount;
            return it->second->mpShader;
        }

        const cProgramComboSettings& settings = mvSettings[alRow];
        cProgramComboShader* pRecord = new cProgramComboShader();
        pRecord->mlUserCount = 1;
        // The full mask is passed and filtered again by stage inside. That filter has to match the
        // one in GetStageKey, or one key could stand for shaders with different defines.
        pRecord->mpShader = CreateShaderFromFeatures(asFile, alStage, alMask, settings.mvFeatures,
                                                     settings.mvVariables);
        // Stored even when the load failed, so that other combinations with the same key do not
        // try the file again.
        mapShaders.insert(tProgramComboShaderMap::value_type(lKey, pRecord));
        return pRecord->mpShader;
    }

    iGpuShader* cProgramComboManager::CreateShaderFromFeatures(
        const tString& asFile, int alStage, unsigned int alMask,
        const std::vector<cProgramComboFeature>& avFeatures,
        const std::vector<cProgramComboSettingsVar>& avVars)
    {
        cParserVarContainer defines;
        // The second limit protects the shift below when a list does not come from a row that was
        // already cut to size.
        for (size_t i = 0; i < avFeatures.size() && i < static_cast<size_t>(kMaxFeatures); ++i)
        {
            if ((alMask & (1u << i)) && (avFeatures[i].mlShaderMask & alStage))
                defines.Add(avFeatures[i].msDefineName, tString());
        }
        // Fixed defines come last so they can give a feature's define a value.
        for (const cProgramComboSettingsVar& var : avVars)
            defines.Add(var.msName, var.msValue);

        eGpuShaderType type =
            alStage == eProgramComboStage_Vertex ? eGpuShaderType_Vertex : eGpuShaderType_Fragment;
        // Not tracked, because the stage cache counts the users and releases the shader itself.
        return CreateShader(asFile, type, &defines, false);
    }

    void cProgramComboManager::DestroyGeneratedShader(int alRow, iGpuShader* apShader,
                                                      eGpuShaderType aType)
    {
        // Shaders carry no tag of their own, so the record is found by the shader itself.
        tProgramComboShaderMap* pMap = IsRowValid(alRow) ? &StageCache(alRow, aType) : nullptr;
        tProgramComboShaderMap::iterator it;
        if (pMap != nullptr)
        {
            // Goes through the whole cache, since the map is ordered by stage key and not by
            // shader.
            for (it = pMap->begin(); it != pMap->end(); ++it)
            {
                if (it->second->mpShader == apShader)
                    break;
            }
        }
        if (pMap == nullptr || it == pMap->end())
        {
            Error("Could not find and destroy generated shader: '%s' with id %d in combo manager "
                  "'%s'\n",
                  apShader->GetName().c_str(), -1, msName.c_str());
            return;
        }

        cProgramComboShader* pRecord = it->second;
        --pRecord->mlUserCount;
        // Another cached program is still built on this shader.
        if (pRecord->mlUserCount > 0)
            return;
        // The record leaves the map before it is deleted, so the cache never holds a dangling
        // pointer.
        pMap->erase(it);
        delete pRecord;
        ReleaseShader(mpResources, apShader);
    }

    //------------------------------------------------------------------
    // Freeing everything

    void cProgramComboManager::DestroyShadersAndPrograms()
    {
        // User counts are ignored here: every generated program handed out earlier is deleted, and
        // callers must drop their pointers.
        for (int lRow = 0; lRow < mlRowNum; ++lRow)
        {
            // Generated programs never release their shaders themselves; the caches do.
            for (auto& entry : mvPrograms[lRow])
            {
                // Null for a combination that failed, which delete accepts.
                delete entry.second->mpProgram;
                delete entry.second;
            }
            mvPrograms[lRow].clear();

            // Runs after the row's programs are gone, so no generated program is left that refers
            // to these shaders.
            for (tProgramComboShaderMap* pMap : {&mvVtxShaders[lRow], &mvFragShaders[lRow]})
            {
                for (auto& entry : *pMap)
                {
                    ReleaseShader(mpResources, entry.second->mpShader);
                    delete entry.second;
                }
                pMap->clear();
            }

            // Variable ids must be added again before the next programs are built. The row's
            // names, files and features stay until a new setup replaces them.
            mvVariableLists[lRow].clear();
            // The owner sets its rows up again when it loads anew and SetupGenerateProgramData
            // appends: kept defines would sit beside the new ones (old renderer settings winning).
            mvSettings[lRow].mvVariables.clear();
        }

        // Outside the row loop, so a manager without rows frees its tracked objects too.
        STLDeleteAll(mlstTrackedPrograms);
        // The tracked programs were dealt with first, so the shaders are released after the
        // programs that use them.
        for (iGpuShader* pShader : mlstTrackedShaders)
            ReleaseShader(mpResources, pShader);
        mlstTrackedShaders.clear();
    }

    //------------------------------------------------------------------
    // Plain programs and shaders

    iGpuProgram* cProgramComboManager::CreateProgramFromShaders(const tString& asProgramName,
                                                                iGpuShader* apVtxShader,
                                                                iGpuShader* apFragShader,
                                                                bool abTrack)
    {
        // A missing shader and a program that could not be created both end in the same message
        // and a null result. The shaders still belong to the caller in every case.
        iGpuProgram* pProgram = nullptr;
        if (apVtxShader != nullptr && apFragShader != nullptr)
            pProgram = CreateProgram(asProgramName, abTrack);
        if (pProgram == nullptr)
        {
            Error("Could not link program '%s' in ProgramComboManager!\n", asProgramName.c_str());
            return nullptr;
        }

        pProgram->SetShader(eGpuShaderType_Vertex, apVtxShader);
        pProgram->SetShader(eGpuShaderType_Fragment, apFragShader);
        if (pProgram->Link())
            return pProgram;

        Error("Could not link program '%s' in ProgramComboManager!\n", asProgramName.c_str());
        // A tracked program must also leave the tracking list, otherwise the final clean-up would
        // delete it a second time.
        if (abTrack)
            DestroyProgram(pProgram);
        else
            delete pProgram;
        return nullptr;
    }

    iGpuProgram* cProgramComboManager::CreateProgramFromShaders(const tString& asProgramName,
                                                                const tString& asVtxShader,
                                                                const tString& asFragShader,
                                                                cParserVarContainer* apDefines,
                                                                bool abTrack)
    {
        // CreateShader has already reported a failure, so this returns without a message of its
        // own.
        iGpuShader* pVtx = CreateShader(asVtxShader, eGpuShaderType_Vertex, apDefines, abTrack);
        if (pVtx == nullptr)
            return nullptr;
        iGpuShader* pFrag = CreateShader(asFragShader, eGpuShaderType_Fragment, apDefines, abTrack);
        if (pFrag == nullptr)
        {
            // The vertex shader was loaded for this program alone and has to be given back, since
            // the caller only sees null.
            DestroyShader(pVtx);
            return nullptr;
        }

        iGpuProgram* pProgram = CreateProgram(asProgramName, abTrack);
        if (pProgram != nullptr)
        {
            pProgram->SetShader(eGpuShaderType_Vertex, pVtx);
            pProgram->SetShader(eGpuShaderType_Fragment, pFrag);
            if (pProgram->Link())
            {
                if (!abTrack)
                {
                    // The caller only holds the program, so it must take the shaders along.
                    pProgram->SetDestroyShaders(true);
                    pProgram->SetResources(mpResources);
                }
                return pProgram;
            }
        }

        Error("Could not link material '%s' program %s!\n", msName.c_str(), asProgramName.c_str());
        // DestroyShader also untracks, and releases untracked shaders just the same.
        DestroyShader(pVtx);
        DestroyShader(pFrag);
        // Works for untracked programs too, where the list search just finds nothing. The program
        // does not destroy shaders at this point, so those released above are not freed twice.
        if (pProgram != nullptr)
            DestroyProgram(pProgram);
        return nullptr;
    }

    iGpuShader* cProgramComboManager::CreateShader(const tString& asFile, eGpuShaderType aType,
                                                   cParserVarContainer* apDefines, bool abTrack)
    {
        cGpuShaderManager* pManager = ShaderManagerOf(mpResources);
        // A missing manager is handled like a file that failed to load, with the same message and
        // null.
        iGpuShader* pShader =
            pManager != nullptr ? pManager->CreateShader(asFile, aType, apDefines) : nullptr;
        if (pShader == nullptr)
        {
            Error("Could not load material '%s' shader '%s'\n", msName.c_str(), asFile.c_str());
            return nullptr;
        }
        // Tracked shaders are released by DestroyShadersAndPrograms unless DestroyShader takes
        // them out earlier.
        if (abTrack)
            mlstTrackedShaders.push_back(pShader);
        return pShader;
    }

    iGpuProgram* cProgramComboManager::CreateProgram(const tString& asName, bool abTrack)
    {
        iLowLevelGraphics* pDevice = mpGraphics != nullptr ? mpGraphics->GetLowLevel() : nullptr;
        iGpuProgram* pProgram = pDevice != nullptr ? pDevice->CreateGpuProgram(asName) : nullptr;
        // Returns null without a message; the callers report the failure under the program's name.
        if (pProgram == nullptr)
            return nullptr;
        // Shaders may be shared between programs, so by default a program leaves them alone. Only
        // the untracked path that loads its own shaders from files turns this on, after a
        // successful link.
        pProgram->SetDestroyShaders(false);
        if (abTrack)
            mlstTrackedPrograms.push_back(pProgram);
        return pProgram;
    }

    void cProgramComboManager::DestroyShader(iGpuShader* apShader)
    {
        if (apShader == nullptr)
            return;
        // Taken off the list before the release, so that the final clean-up does not release it
        // again. For an untracked shader this changes nothing.
        mlstTrackedShaders.remove(apShader);
        ReleaseShader(mpResources, apShader);
    }

    void cProgramComboManager::DestroyProgram(iGpuProgram* apProgram)
    {
        if (apProgram == nullptr)
            return;
        for (auto it = mlstTrackedPrograms.begin(); it != mlstTrackedPrograms.end(); ++it)
        {
            if (*it == apProgram)
            {
                mlstTrackedPrograms.erase(it);
                // The erased iterator is no longer valid, so the loop has to end here.
                break;
            }
        }
        // Reached for tracked and untracked programs alike.
        delete apProgram;
    }
} // namespace vyr
