// The demo played as a player plays it, room by room. Each room's part of the route queues the
// keys and mouse moves that take the player from that room's start (its own start area, or
// where the room before left them) to the start of the next room; the whole playthrough runs
// the parts in order, and each room's test runs its part alone from the room's start area.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "GameHarness.h"
#include "GrabRoom.h"
#include "MenuDriver.h"
#include "PrivateDisplay.h"
#include "input/InputTypes.h"
#include "map/Entity.h"
#include "math/MathTypes.h"

namespace vyrtest
{
    // One run of the demo: the game, the driver that queues the player's steps, the mouse.
    struct cDemoRoute
    {
        // The mouse turns the view by warps of the pointer: on a display of its own no other
        // test's window takes them.
        cPrivateDisplay display;
        cGameHarness game;
        cMenuDriver menu;
        cMouseHand mouse;

        // Points the new game at the demo map and its start area asStart, boots, and queues
        // the intro screens, a new profile "Tester", Start Game and the fade-in; the player
        // then stands at the start with the pointer grabbed, looking north and level. With
        // abTakeView false the view stays as the start left it and the pointer is not taken:
        // what a new player sees first. A failure says why the game did not start.
        ::testing::AssertionResult Begin(const std::string& asStart = "PlayerStartArea_1",
                                         bool abTakeView = true);
        // Before Begin: the waits of the route run in logic steps with no frames drawn where
        // nothing is looked at, and each says on stderr as it passes.
        void Cheaply();
        // Runs what is queued; true when all of it ran within the frames.
        bool Run(int alMaxFrames = 30000);
        // The lines of the game's log that report an error.
        std::string ErrorLines() const;
        // The lines of the game's log where a text it asked for is not in the language file.
        std::string MissingTexts() const;
        // Queues the check that ends a room's part: the player stands at the next room's
        // start (afX, afZ) in the normal state. Across x the way through a doorway is
        // narrow, so x is held closer than z.
        void ExpectAtStart(float afX, float afZ);
    };

    // One room's part played alone: begins at the room's start area asStart, queues aPlay,
    // runs all of it and checks that nothing was logged as an error.
    void PlayRoomAlone(const std::string& asStart, const std::function<void(cDemoRoute&)>& aPlay);

    // Keeps what the player sees, named by the step, beside the test binary
    // (demo_playthrough/<step>.ppm).
    void KeepFrame(const std::string& asStep);
    // Where the player's feet are.
    vyr::cVector3f PlayerFeet();
    // An entity of the current map by name, of the type asked for, or null.
    ::iKazEntity* DemoEntity(const char* asName);
    template <class T> T* DemoEntityAs(const char* asName)
    {
        return dynamic_cast<T*>(DemoEntity(asName));
    }

    // Holds a key until aThere holds (at most alFrames), lets go and waits for the body to
    // come to rest.
    void HoldKeyUntil(cMenuDriver& aMenu, vyr::eKey aKey, std::function<bool()> aThere,
                      const std::string& asWhere, int alFrames = 600);
    // Walks north (W) until the feet are at afZ or further north.
    void WalkNorthTo(cMenuDriver& aMenu, float afZ, const std::string& asWhere);
    // Strafes (A or D) until the feet are at afX.
    void StrafeToX(cMenuDriver& aMenu, float afX, const std::string& asWhere);
    // Interact on what the crosshair is on: the left button pressed and let go at the
    // middle of the screen.
    void ClickAhead(cMenuDriver& aMenu);

    // The yaw and pitch of a point seen from the camera: yaw 0 looks north (-z) and grows
    // to the left, pitch grows upward.
    void AnglesTo(const vyr::cVector3f& avPoint, float& afYaw, float& afPitch);
    float WrapAngle(float afAngle);
    // How closely TurnViewWithMouse follows its goal: within these radians, a move let settle
    // this many frames, failing (with msWhat) when not there within mlGuardFrames.
    struct cAim
    {
        float mfYawTolerance = 0.006f;
        float mfPitchTolerance = 0.006f;
        int mlSettleFrames = 6;
        const char* msWhat = "the view to turn";
        int mlGuardFrames = 300;
    };
    // Turns the view with the mouse until it looks along aGoal's yaw and pitch. The pointer
    // is grabbed and each warp reaches the game as the move from its last place; it is kept
    // inside the window, so one turn reaches about a radian either way from the middle.
    void TurnViewWithMouse(cMenuDriver& aMenu, cMouseHand& aMouse,
                           std::function<void(float&, float&)> aGoal, const cAim& aAim);
    // The same as closely as the default aim, and then three frames for the view to rest.
    void AimWithMouse(cMenuDriver& aMenu, cMouseHand& aMouse,
                      std::function<void(float&, float&)> aGoal);
    void LookNorth(cMenuDriver& aMenu, cMouseHand& aMouse);
    void LookAt(cMenuDriver& aMenu, cMouseHand& aMouse, const vyr::cVector3f& avPoint);
    // Holds Interact on what is ahead and moves the mouse up the screen, as a player pushes
    // a lever or a door away (held, the mouse moves the thing and not the view).
    void PushAwayWithMouse(cMenuDriver& aMenu, cMouseHand& aMouse);

    // What of one thing a player sees: the pixels of a region that differ (the three channels'
    // differences summed above alLevel) between a frame with the thing and one without it.
    struct cSilhouette
    {
        int mlCount = 0;
        // The box round them (x1, y1 past the last), empty when none differ.
        int mlX0 = 0, mlY0 = 0, mlX1 = 0, mlY1 = 0;
        // Their mean colour in the frame with the thing, and the share of them that is grey
        // (no channel more than 8 from the others) and bright (above 110).
        float mvMean[3] = {0, 0, 0};
        float mfBrightGreyShare = 0;
        int Width() const { return mlX1 - mlX0; }
        int Height() const { return mlY1 - mlY0; }
    };
    cSilhouette Silhouette(const cFrame& aShown, const cFrame& aHidden, int alX0, int alY0,
                           int alX1, int alY1, int alLevel = 30);
    // The mean brightness of a frame below the hint's band, where the room is.
    float SceneBrightness(const cFrame& aFrame);
    // Looks at the point, lets the view rest ten frames, then reads the room's brightness
    // (SceneBrightness) into *apInto and keeps the frame as asStep.
    void ReadBrightnessAt(cMenuDriver& aMenu, cMouseHand& aMouse, const vyr::cVector3f& avPoint,
                          std::shared_ptr<float> apInto, const std::string& asStep);
    // The message on the screen, its rows joined by spaces.
    vyr::tWString ShownText();
    // Whether a sound entity of that name plays in the current map.
    bool SoundPlaying(const std::string& asName);
    // Queues a frame read with the thing shown, aShow(false), a frame read without it,
    // aShow(true), then aCheck on the two; both frames are kept as <asStep>(_hidden).ppm.
    void CompareWithout(cMenuDriver& aMenu, const std::string& asStep,
                        std::function<void(bool)> aShow,
                        std::function<void(const cFrame&, const cFrame&)> aCheck);
    // aShow for CompareWithout: the mesh of the map's entity asName.
    std::function<void(bool)> ShowEntity(const std::string& asName);

    // The parts of the route, in the order the playthrough runs them. Each starts where its
    // room's start area is (or the part before left the player: standing there looking
    // north) and ends with the player standing at the next room's start looking north.
    void PlayCellar(cDemoRoute& aRoute); // PlayerStartArea_1 -> DemoStart_Hall
    void PlayHall(cDemoRoute& aRoute);   // DemoStart_Hall -> DemoStart_Crypt
    void PlayCrypt(cDemoRoute& aRoute);  // DemoStart_Crypt -> DemoStart_Study
    void PlayStudy(cDemoRoute& aRoute);  // DemoStart_Study -> the end-of-demo screen, Exit
} // namespace vyrtest
