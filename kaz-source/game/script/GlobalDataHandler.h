#pragma once
// What a game keeps across its maps: the global script variables, the global script
// "global.hps" of the map folder with its OnGameStart(), the spacing of enemy activation sounds
// and the sanity a lit lamp gives.
#include <map>

#include "core/KazTypes.h"
#include "core/KazUpdateable.h"
#include "core/WorldGlobalData.h"

namespace vyr
{
    class iScript;
}

class cKazGlobalDataHandler : public iKazUpdateable, public iKazWorldGlobalData
{
public:
    cKazGlobalDataHandler();
    ~cKazGlobalDataHandler() override;

    cKazGlobalDataHandler(const cKazGlobalDataHandler&) = delete;
    cKazGlobalDataHandler& operator=(const cKazGlobalDataHandler&) = delete;

    void OnStart() override {}
    void Update(float afTimeStep) override;
    // Drops the variables and the script; the activation-sound timer starts again.
    void Reset() override;
    void OnGameStart() override {}
    void OnMapEnter(cKazMap*) override {}
    void OnMapLeave(cKazMap*) override {}

    // The variable of that exact name, made empty when new; never null, and it stays valid
    // until the variables are reset.
    cKazScriptVar* GetVar(const vyr::tString& asName);
    const std::map<vyr::tString, cKazScriptVar>& GetVarMap() const { return m_mapVars; }

    // (Re)compiles the map folder's global.hps; without one (missing or broken) an error is
    // logged and no script is kept.
    void LoadScript();
    // LoadScript, then its OnGameStart(); run when a new game starts.
    void LoadAndInitGlobalScript();
    // For the debug tools: compiler messages into apOutput, nothing logged; true when it built.
    bool RecompileScript(vyr::tString* apOutput);
    // A call text such as "OnGameStart()"; nothing without a script.
    void RunScript(const vyr::tString& asCommand);
    vyr::iScript* GetScript() const { return mpScript; }

    // At most one enemy activation sound starts in any 5 seconds.
    bool GetEnemyActivateSoundAllowed() const override { return mfEnemyActivateSoundCount <= 0; }
    void SetEnemyActivateSoundMade() override { mfEnemyActivateSoundCount = 5.0f; }

    // Game configuration, Player_Sanity: the sanity gained for lighting a lamp lies between.
    float GetLightLampMinSanityIncrease() const { return mfLightLampMinSanityIncrease; }
    float GetLightLampMaxSanityIncrease() const { return mfLightLampMaxSanityIncrease; }

private:
    vyr::tString ScriptPath() const;
    void DestroyScript();

    std::map<vyr::tString, cKazScriptVar> m_mapVars;
    vyr::iScript* mpScript;
    float mfEnemyActivateSoundCount;
    float mfLightLampMinSanityIncrease;
    float mfLightLampMaxSanityIncrease;
};
