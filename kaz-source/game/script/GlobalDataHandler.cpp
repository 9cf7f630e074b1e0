/*
 * Keeps the script state that outlasts a map: named variables created on demand, and one compiled
 * script. Loading and recompiling both drop the old script before building the new one, and
 * RunScript passes call texts to whatever script is held. Reset and the destructor clear both. A
 * countdown, lowered by Update, spaces out enemy activation sounds.
 */
#include "script/GlobalDataHandler.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "map/MapHandler.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "resources/ScriptManager.h"
#include "system/LowLevelSystem.h"
#include "system/Script.h"

using namespace vyr;

namespace
{
    cScriptManager* ScriptManager()
    {
        // Null on a bare base without an engine, as a benchmark holds.
        if (gpBase->mpEngine == nullptr)
            return nullptr;
        return gpBase->mpEngine->GetResources()->GetScriptManager();
    }
} // namespace

cKazGlobalDataHandler::cKazGlobalDataHandler()
    : iKazUpdateable("KazGlobalDataHandler"), mpScript(nullptr), mfEnemyActivateSoundCount(0),
      mfLightLampMinSanityIncrease(0), mfLightLampMaxSanityIncrease(0)
{
    // Without a game configuration both sanity values stay 0.
    if (cConfigFile* pGameCfg = gpBase->mpSettings->mpGameConfig)
    {
        mfLightLampMinSanityIncrease =
            pGameCfg->GetFloat("Player_Sanity", "LightLampMinSanityIncrease", 0);
        mfLightLampMaxSanityIncrease =
            pGameCfg->GetFloat("Player_Sanity", "LightLampMaxSanityIncrease", 0);
    }
}

cKazGlobalDataHandler::~cKazGlobalDataHandler()
{
    m_mapVars.clear();
    DestroyScript();
}

void cKazGlobalDataHandler::Update(float afTimeStep)
{
    // The last step may overshoot: 0.01 left and a step of 0.02 gives -0.01, which still counts as
    // allowed because the test is <= 0.
    if (mfEnemyActivateSoundCount > 0)
        mfEnemyActivateSoundCount -= afTimeStep;
}

void cKazGlobalDataHandler::Reset()
{
    m_mapVars.clear();
    DestroyScript();
    mfEnemyActivateSoundCount = 0;
}

cKazScriptVar* cKazGlobalDataHandler::GetVar(const tString& asName)
{
    auto it = m_mapVars.find(asName);
    if (it == m_mapVars.end())
    {
        cKazScriptVar var;
        var.msName = asName;
        // Callers hold on to the returned address; std::map does not move its elements when others
        // are added, as a vector would.
        it = m_mapVars.emplace(asName, var).first;
    }
    return &it->second;
}

tString cKazGlobalDataHandler::ScriptPath() const
{
    const tString sFolder = gpBase->mpMapHandler->msMapFolder;
    return sFolder + "global.hps";
}

void cKazGlobalDataHandler::DestroyScript()
{
    if (mpScript == nullptr)
        return;
    if (cScriptManager* pManager = ScriptManager())
        pManager->Destroy(mpScript);
    // Cleared even when no script manager was there to destroy it, so a stale pointer cannot be
    // run later.
    mpScript = nullptr;
}

void cKazGlobalDataHandler::LoadScript()
{
    DestroyScript();
    const tString sPath = ScriptPath();
    if (cScriptManager* pManager = ScriptManager())
        mpScript = pManager->CreateScript(sPath, nullptr);
    if (mpScript == nullptr)
        Error("Global script '%s' could not be created!\n", sPath.c_str());
}

void cKazGlobalDataHandler::LoadAndInitGlobalScript()
{
    LoadScript();
    // Needs no check after a failed load, since RunScript does nothing without a script.
    RunScript("OnGameStart()");
}

bool cKazGlobalDataHandler::RecompileScript(tString* apOutput)
{
    DestroyScript();
    if (cScriptManager* pManager = ScriptManager())
        mpScript = pManager->CreateScript(ScriptPath(), apOutput);
    return mpScript != nullptr;
}

void cKazGlobalDataHandler::RunScript(const tString& asCommand)
{
    if (mpScript)
        mpScript->Run(asCommand);
}
