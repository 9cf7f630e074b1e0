#pragma once
// What the debug tools call in the map, the player, the scripts and the HUD. Each one does nothing,
// or answers empty, while there is no current map or the module it needs is missing.
#include <vector>

#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGuiSet;
    class cRendererCallbackFunctions;
    class cViewport;
    class cWorld;
    class iFontData;
    class iPhysicsWorld;
} // namespace vyr

// The game view, which the debug set joins.
vyr::cViewport* KazDebugGameViewport();
// The current map's world.
vyr::cWorld* KazDebugCurrentWorld();
// The current map's file name, as the map handler loaded it.
vyr::tString KazDebugCurrentMapFile();
// The player start names of the current map, in the order the map added them.
std::vector<vyr::tString> KazDebugPlayerStartNames();
void KazDebugPlacePlayerAtStart(const vyr::tString& asName);

// The player's camera place and look, and its body's position.
bool KazDebugPlayerCameraRay(vyr::cVector3f& avStart, vyr::cVector3f& avForward);
struct cKazDebugPlayerPose
{
    vyr::cVector3f mvPosition;
    float mfPitch = 0;
    float mfYaw = 0;
};
bool KazDebugGetPlayerPose(cKazDebugPlayerPose& aPose);
// Camera pitch and yaw, roll 0; the body placed with its smoothing cleared and turned to
// the camera's yaw.
void KazDebugSetPlayerPose(const cKazDebugPlayerPose& aPose);

// The overlay lines of the player and the entities; each gives the next free y.
float KazDebugDrawPlayerInfo(vyr::cGuiSet* apSet, vyr::iFontData* apFont, float afY);
float KazDebugDrawEntityInfo(vyr::cGuiSet* apSet, vyr::iFontData* apFont, float afY);
// The insanity handler's time until a new event may start.
float KazDebugInsanityNewEventCount();

// The map script's, the inventory's and the global script's recompile: 0, 1, 2.
bool KazDebugRecompileScript(int alWhich, vyr::tString* apOutput);

// The menu loading screen, drawn at once.
void KazDebugDrawLoadScreen();
// The map state saved through the collection and a file and loaded back (the change-map
// test); false when the file could not be written or read (logged).
bool KazDebugTestChangeMapSave(const vyr::tWString& asFile);

// The occlusion culling switch of the game viewport's render settings.
void KazDebugSetOcclusionCulling(bool abX);
bool KazDebugGetOcclusionCulling();

// The insanity handler's event names in its order; start one; reload them from the file.
std::vector<vyr::tString> KazDebugInsanityEventNames();
void KazDebugStartInsanityEvent(int alIndex);
void KazDebugReloadInsanityEvents();
