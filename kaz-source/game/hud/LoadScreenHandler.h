#pragma once
// The loading screens. The menu loading picture is drawn straight to the screen while a menu
// or the game is made. A map change draws the game load screen, a picture and a text picked
// from numbered language entries, straight to the screen while the map loads; afterwards the
// screen stays up in its own container until the text has been readable for its reading
// time, then fades to black and hands back to the game.
#include "core/KazUpdateable.h"
#include "core/WorldLoadScreen.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGui;
    class cGuiGfxElement;
    class cGuiSet;
    class cGuiSkin;
    class cGraphics;
    class cScene;
    class cViewport;
    class iFontData;
} // namespace vyr

class cKazLoadScreenHandler : public iKazUpdateable, public iKazWorldLoadScreen
{
public:
    cKazLoadScreenHandler();
    ~cKazLoadScreenHandler() override;

    void OnStart() override {}
    void OnDraw(float afFrameTime) override;
    void Update(float afTimeStep) override;
    void Reset() override;
    void OnEnterContainer(const vyr::tString& asOldContainer) override;
    void OnLeaveContainer(const vyr::tString& asNewContainer) override;
    void LoadFonts() override;

    // The texts and picture of the next game load screens; any change forgets which entries
    // were shown.
    void SetupLoadText(const vyr::tString& asTextCat, const vyr::tString& asTextEntry,
                       int alRandomNum, const vyr::tString& asImageFile);

    // The loading picture straight to the screen, while a menu or map is being made.
    void DrawMenuScreen();
    void DrawGameScreen() override;
    void GameScreenLoadDone(const vyr::tString& asExitSound, float afLoadTime) override;
    // Exit and the like drop the rest of the minimum display time.
    virtual void ExitPressed();
    void Exit();

    // The entry of the next game load screen: the base name, or the base name and a number
    // not shown yet in this pass ("01" to "09", "010", then "11" on).
    vyr::tString GetGameScreenTextEntry();

    int GetMode() const { return mlMode; }
    float GetFade() const { return mfFade; }
    float GetImageAlpha() const { return mfImageAlpha; }
    float GetMinTimeLeft() const { return mfMinTimeLeft; }
    const vyr::tString& GetCurrentTextEntry() const { return msCurrentTextEntry; }
    vyr::cGuiSet* GetGuiSet() const { return mpGuiSet; }

    vyr::tString msLoadTextCat;
    vyr::tString msLoadTextEntry;
    vyr::tString msLoadTextImage;
    int mlTextRandomNum;
    int mlPrevTextNumBitFlags;

private:
    void LoadCurrentImage(const vyr::tString& asFile);
    void DestroyImage();
    void DrawGameScreen(vyr::cGuiSet* apSet);
    void DrawGameState(float afFrameTime);
    void UpdateGameState(float afTimeStep);

    vyr::cGui* mpGui;
    vyr::cScene* mpScene;
    vyr::cGraphics* mpGraphics;
    vyr::cViewport* mpViewport;
    vyr::cGuiSkin* mpSkin;
    vyr::cGuiSet* mpGuiSet;
    vyr::cGuiGfxElement* mpFilledRect;

    vyr::cVector2f mvHudSize;
    vyr::cVector2f mvVirtualSize;
    vyr::cVector2f mvScreenOffset;
    vyr::cVector3f mvOffsetPos;

    vyr::iFontData* mpFont;

    vyr::cVector2f mvLoadingFontSize;
    vyr::cVector2f mvTextFontSize;
    float mfLoadingY;
    float mfTextWithImageY;
    float mfTextAloneY;
    float mfImageY;
    float mfTextMaxWidth;
    float mfFadeOutTime;
    float mfTextDurationMul;

    vyr::cGuiGfxElement* mpImage;
    vyr::tString msImageName;

    vyr::tString msExitSound;
    float mfImageAlpha;
    float mfFade;
    float mfMinTimeLeft;
    int mlMode;
    vyr::tString msCurrentTextEntry;
    vyr::tString msImageToShow;
};
