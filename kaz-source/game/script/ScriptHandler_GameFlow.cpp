// cKazScriptHandler: game flow: credits, the end of the demo, check points, map changes, the data
// cache, the map's display name, the sky box and fog of the current map's world, the next load
// screen, and the world's lights.
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/Texture.h"
#include "hud/LoadScreenHandler.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "menu/Credits.h"
#include "menu/DemoEnd.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "scene/Light.h"
#include "scene/World.h"
#include "script/ScriptFuncTable.h"
#include "script/ScriptHandler.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

// Controls from script what surrounds play: end screens, check points, map changes, and the look
// of the current world. The table function binds declarations to handler methods, which pass their
// arguments on to game modules reached through gpBase. Calls on the world first go through
// CurrentWorld, and those on lights through FindLight on top of it, so before the first map they
// give a warning and change nothing. Map changes, the data cache and the load screen go straight
// to their modules without asking for a current map.
void KazAddScriptFuncs_GameFlow(cKazScriptFuncTable& aTable)
{
    using H = cKazScriptHandler;
    aTable.Add(30,
               "void StartCredits(string& asMusic, bool abLoopMusic, string& asTextCat, string& "
               "asTextEntry, int alEndNum)",
               &H::StartCredits);
    aTable.Add(31, "void StartDemoEnd()", &H::StartDemoEnd);
    aTable.Add(33,
               "void CheckPoint(string &in asName,string &in asStartPos ,string &in asCallback, "
               "string &in asDeathHintCat, string &in asDeathHintEntry)",
               &H::CheckPoint);
    aTable.Add(34,
               "void ChangeMap(string &in asMapName, string &in asStartPos, string &in "
               "asStartSound, string &in asEndSound)",
               &H::ChangeMap);
    aTable.Add(36, "void CreateDataCache()", &H::CreateDataCache);
    aTable.Add(37, "void DestroyDataCache()", &H::DestroyDataCache);
    aTable.Add(38, "void SetMapDisplayNameEntry(string &in asNameEntry)",
               &H::SetMapDisplayNameEntry);
    aTable.Add(39, "void SetSkyBoxActive(bool abActive)", &H::SetSkyBoxActive);
    aTable.Add(40, "void SetSkyBoxTexture(string &in asTexture)", &H::SetSkyBoxTexture);
    aTable.Add(41, "void SetSkyBoxColor(float afR, float afG, float afB, float afA)",
               &H::SetSkyBoxColor);
    aTable.Add(42, "void SetFogActive(bool abActive)", &H::SetFogActive);
    aTable.Add(43, "void SetFogColor(float afR, float afG, float afB, float afA)", &H::SetFogColor);
    aTable.Add(44,
               "void SetFogProperties(float afStart, float afEnd, float afFalloffExp, bool "
               "abCulling)",
               &H::SetFogProperties);
    aTable.Add(45,
               "void SetupLoadScreen(string &in asTextCat, string &in asTextEntry, int "
               "alRandomNum, string &in asImageFile)",
               &H::SetupLoadScreen);
    aTable.Add(141, "void SetLightVisible(string &in asLightName, bool abVisible)",
               &H::SetLightVisible);
    aTable.Add(142,
               "void FadeLightTo(string &in asLightName, float afR, float afG, float afB, float "
               "afA, float afRadius, float afTime)",
               &H::FadeLightTo);
    aTable.Add(143, "void SetLightFlickerActive(string& asLightName, bool abActive)",
               &H::SetLightFlickerActive);
}

namespace
{
    // The current map's world; null (nothing to do, with a warning naming the function)
    // before the first map.
    cWorld* CurrentWorld(const char* asFunction)
    {
        cKazMap* pMap = cKazScriptHandler::GetCurrentMapFor(asFunction);
        return pMap ? pMap->GetWorld() : nullptr;
    }

    // Null means either no current world or no light of that name. Callers need only test the
    // pointer, since an unknown name is reported here and a missing map by the look-up beneath.
    iLight* FindLight(const tString& asName, const char* asFunction)
    {
        cWorld* pWorld = CurrentWorld(asFunction);
        if (pWorld == nullptr)
            return nullptr;
        iLight* pLight = pWorld->GetLight(asName);
        if (pLight == nullptr)
            Error("Could not find light '%s'\n", asName.c_str());
        return pLight;
    }
} // namespace

//------------------------------------------------------------------
// Screens and maps

void cKazScriptHandler::StartCredits(const tString& asMusic, bool abLoopMusic,
                                     const tString& asTextCat, const tString& asTextEntry,
                                     int alEndNum)
{
    // The demo has no credits module; the full game's takes its setup with the screen.
    if (gpBase->mpCredits == nullptr)
        return;
    // Setup comes before the switch, so the credits have their music and text by the time their
    // container is made the active one.
    gpBase->mpCredits->Setup(asMusic, abLoopMusic, asTextCat, asTextEntry, alEndNum);
    gpBase->mpEngine->GetUpdater()->SetContainer("Credits");
}

void cKazScriptHandler::StartDemoEnd()
{
    // Nothing has to be prepared first, unlike the credits. The text must match the name under
    // which the updater knows the container.
    gpBase->mpEngine->GetUpdater()->SetContainer("DemoEnd");
}

void cKazScriptHandler::CheckPoint(const tString& asName, const tString& asStartPos,
                                   const tString& asCallback, const tString& asDeathHintCat,
                                   const tString& asDeathHintEntry)
{
    // A rejected callback name stops the whole call, so neither the check point nor the death hint
    // is changed.
    if (!CheckCallbackName(asCallback, "CheckPoint"))
        return;
    if (cKazMap* pMap = GetCurrentMapFor("CheckPoint"))
        pMap->SetCheckPoint(asName, asStartPos, asCallback);
    // Runs whether or not there is a current map, because the hint is not set through the map
    // pointer.
    SetDeathHint(asDeathHintCat, asDeathHintEntry);
}

void cKazScriptHandler::ChangeMap(const tString& asMapName, const tString& asStartPos,
                                  const tString& asStartSound, const tString& asEndSound)
{
    gpBase->mpMapHandler->ChangeMap(asMapName, asStartPos, asStartSound, asEndSound);
}

void cKazScriptHandler::CreateDataCache()
{
    gpBase->mpMapHandler->CreateDataCache();
}

void cKazScriptHandler::DestroyDataCache()
{
    gpBase->mpMapHandler->DestroyDataCache();
}

void cKazScriptHandler::SetMapDisplayNameEntry(const tString& asNameEntry)
{
    // The entry is a field of the current map object, so this call affects that map and no other.
    if (cKazMap* pMap = GetCurrentMapFor("SetMapDisplayNameEntry"))
        pMap->msDisplayNameEntry = asNameEntry;
}

//------------------------------------------------------------------
// Sky box and fog

void cKazScriptHandler::SetSkyBoxActive(bool abActive)
{
    // __func__ is evaluated in this method, so the warning carries the script function's name;
    // taken inside CurrentWorld it would name the helper instead.
    if (cWorld* pWorld = CurrentWorld(__func__))
        pWorld->SetSkyBoxActive(abActive);
}

void cKazScriptHandler::SetSkyBoxTexture(const tString& asTexture)
{
    cWorld* pWorld = CurrentWorld(__func__);
    if (pWorld == nullptr)
        return;
    // Stays null for an empty name, and SetSkyBox is still called with it, so a script can pass an
    // empty name to set no texture. A missing world returns earlier, before a cube map is created
    // for nothing.
    iTexture* pTexture = nullptr;
    if (!asTexture.empty())
        pTexture =
            gpBase->mpEngine->GetResources()->GetTextureManager()->CreateCubeMap(asTexture, true);
    pWorld->SetSkyBox(pTexture, true);
}

void cKazScriptHandler::SetSkyBoxColor(float afR, float afG, float afB, float afA)
{
    if (cWorld* pWorld = CurrentWorld(__func__))
        pWorld->SetSkyBoxColor(cColor(afR, afG, afB, afA));
}

void cKazScriptHandler::SetFogActive(bool abActive)
{
    if (cWorld* pWorld = CurrentWorld(__func__))
        pWorld->SetFogActive(abActive);
}

void cKazScriptHandler::SetFogColor(float afR, float afG, float afB, float afA)
{
    if (cWorld* pWorld = CurrentWorld(__func__))
        pWorld->SetFogColor(cColor(afR, afG, afB, afA));
}

void cKazScriptHandler::SetFogProperties(float afStart, float afEnd, float afFalloffExp,
                                         bool abCulling)
{
    cWorld* pWorld = CurrentWorld(__func__);
    if (pWorld == nullptr)
        return;
    // All four values go to the one world looked up above, so a missing map gives one warning and
    // not four, and the fog is not left half changed.
    pWorld->SetFogStart(afStart);
    pWorld->SetFogEnd(afEnd);
    pWorld->SetFogFalloffExp(afFalloffExp);
    pWorld->SetFogCulling(abCulling);
}

//------------------------------------------------------------------
// Load screen

void cKazScriptHandler::SetupLoadScreen(const tString& asTextCat, const tString& asTextEntry,
                                        int alRandomNum, const tString& asImageFile)
{
    gpBase->mpLoadScreenHandler->SetupLoadText(asTextCat, asTextEntry, alRandomNum, asImageFile);
}

//------------------------------------------------------------------
// Lights

void cKazScriptHandler::SetLightVisible(const tString& asLightName, bool abVisible)
{
    // Changes visibility alone; flicker, colour and radius are not touched by this call.
    if (iLight* pLight = FindLight(asLightName, __func__))
        pLight->SetVisible(abVisible);
}

void cKazScriptHandler::FadeLightTo(const tString& asLightName, float afR, float afG, float afB,
                                    float afA, float afRadius, float afTime)
{
    iLight* pLight = FindLight(asLightName, __func__);
    if (pLight == nullptr)
        return;
    // Flicker is turned off before the colour is read and the fade starts, so the two effects do
    // not both drive the light. It is not turned back on here; a script that wants it afterwards
    // calls SetLightFlickerActive.
    pLight->SetFlickerActive(false);
    // A negative component or radius keeps the light's own.
    const cColor current = pLight->GetDiffuseColor();
    // Each component is chosen on its own. With a current colour of (1, 0.5, 0.2, 1), the script
    // values (0, -1, 0.8, -1) give the goal (0, 0.5, 0.8, 1). Zero is a real value, so only
    // numbers below it mean "keep".
    const cColor goal(afR < 0 ? current.r : afR, afG < 0 ? current.g : afG,
                      afB < 0 ? current.b : afB, afA < 0 ? current.a : afA);
    // A hidden light is shown first, as the fade would otherwise not be seen. Fading to black does
    // not hide the light again; that takes SetLightVisible.
    pLight->SetVisible(true);
    // The radius is chosen like the colour: 0 fades it down to 0, while -1 keeps the light's
    // present radius as the goal.
    pLight->FadeTo(goal, afRadius < 0 ? pLight->GetRadius() : afRadius, afTime);
}

void cKazScriptHandler::SetLightFlickerActive(const tString& asLightName, bool abActive)
{
    if (iLight* pLight = FindLight(asLightName, __func__))
        pLight->SetFlickerActive(abActive);
}
