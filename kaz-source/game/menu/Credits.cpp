/*
 * Runs the credits as a chain of states held in mlState. Setup fills the rows and the music name,
 * entering the container starts the music, and Update moves the text up and drives the alpha of a
 * black overlay up, down and up again as the states pass. OnDraw only reads that shared state: it
 * draws the rows in the first two states and the end text with its code in the others. ExitPressed
 * steps the state on from the scroll or the end screen. The fonts have to be loaded before Setup,
 * which wraps the text with the normal one.
 */
#include "menu/Credits.h"

#include "control/InputHandler.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/FontData.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "hud/LoadScreenHandler.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"
#include "sound/MusicHandler.h"
#include "sound/Sound.h"

using namespace vyr;

namespace
{
    // The least time on the screen before a press counts.
    const float kMinPressTime = 3;

    cMusicHandler* Music()
    {
        return gpBase->mpEngine->GetSound()->GetMusicHandler();
    }
    bool IsHeader(const tWString& asRow)
    {
        return !asRow.empty() && asRow[0] == L'*';
    }
    bool IsSpacer(const tWString& asRow)
    {
        // A row of one character counts as a gap too, so a lone "*" is a spacer and not a header
        // without text.
        return asRow.size() <= 1;
    }
} // namespace

cKazCredits::cKazCredits()
    : iKazUpdateable("KazCredits"), mpGui(nullptr), mpGuiSet(nullptr), mpFontNormal(nullptr),
      mpFontHeader(nullptr), mpViewport(nullptr), mpBlackGfx(nullptr), mvGuiSetSize(800, 600),
      mvGuiSetBaseSize(800, 600), mvGuiSetOffset(0), mvBlackPos(0), mvFontSizeNormal(0),
      mvFontSizeHeader(0), mvFontSizeTheEnd(0), mfScrollSpeed(0), mfFadeSpeed(0),
      mbLoopMusic(false), mlEndNum(-1), mfYPos(600), mlState(0), mfTime(0), mfFadeAlpha(0)
{
    cEngine* pEngine = gpBase->mpEngine;
    mpGui = pEngine->GetGui();
    mpGuiSet = mpGui->CreateSet("Credits", nullptr);
    mpViewport = KazSetUpScreenGuiSet(mpGuiSet, mvGuiSetBaseSize, mvGuiSetSize, mvGuiSetOffset);
    // The rectangle starts at minus the set's offset, so it also covers the screen outside the
    // 800x600 area the text is laid out in.
    mvBlackPos = cVector3f(-mvGuiSetOffset.x, -mvGuiSetOffset.y, 0);
    mpGuiSet->SetDrawMouse(false);

    cConfigFile* pMenu = gpBase->mpSettings->mpMenuConfig;
    mvFontSizeNormal = pMenu->GetVector2f("Credits", "NormalFontSize", cVector2f(0));
    mvFontSizeHeader = pMenu->GetVector2f("Credits", "HeaderFontSize", cVector2f(0));
    mvFontSizeTheEnd = pMenu->GetVector2f("Credits", "TheEndFontSize", cVector2f(0));
    mfScrollSpeed = pMenu->GetFloat("Credits", "ScrollSpeed", 0);
    mfFadeSpeed = pMenu->GetFloat("Credits", "FadeSpeed", 0);
    mpBlackGfx = mpGui->CreateGfxFilledRect(cColor(0, 1), eGuiMaterial_Alpha, true);
    Reset();
}

// The set, the viewport and the element belong to the GUI and the scene.
cKazCredits::~cKazCredits() {}

void cKazCredits::LoadFonts()
{
    cConfigFile* pMenu = gpBase->mpSettings->mpMenuConfig;
    const tString sNormal = pMenu->GetString("Credits", "NormalFont", "");
    const tString sHeader = pMenu->GetString("Credits", "HeaderFont", "");
    mpFontNormal = sNormal.empty() ? nullptr : LoadFont(sNormal);
    mpFontHeader = sHeader.empty() ? nullptr : LoadFont(sHeader);
}

// Expects the rows to be empty, as Reset leaves them, because the newline loop below appends. It
// has to run before the container is entered, where msMusic is read.
void cKazCredits::Setup(const tString& asMusic, bool abLoopMusic, const tString& asTextCat,
                        const tString& asTextEntry, int alEndNum)
{
    msMusic = asMusic;
    mbLoopMusic = abLoopMusic;
    mlEndNum = alEndNum;
    const tWString& sText = gpBase->mpEngine->GetResources()->Translate(asTextCat, asTextEntry);
    if (mpFontNormal)
    {
        mpFontNormal->GetWordWrapRows(750, 19, cVector2f(17, 17), sText, &mvRows);
        return;
    }
    // Without the font the rows break at newlines only.
    tWString sRow;
    for (wchar_t c : sText)
    {
        if (c == L'\n')
        {
            mvRows.push_back(sRow);
            sRow.clear();
        }
        else
            sRow += c;
    }
    // The last row has no newline after it to push it: "a\nb" gives the rows "a" and "b", and an
    // empty text gives one empty row.
    mvRows.push_back(sRow);
}

// mlEndNum is left as it was; the next Setup replaces it.
void cKazCredits::Reset()
{
    msMusic.clear();
    mbLoopMusic = false;
    mvRows.clear();
    mfYPos = 600;
    mlState = eKazCreditsState_Scroll;
    mfTime = 0;
    mfFadeAlpha = 0;
}

void cKazCredits::OnEnterContainer(const tString&)
{
    gpBase->mpInputHandler->ChangeState(eKazInputState_Credits);
    mpViewport->SetActive(true);
    mpViewport->SetVisible(true);
    mpGuiSet->SetActive(true);
    mpGui->SetFocus(mpGuiSet);
    if (!msMusic.empty())
        Music()->Play(msMusic, 1, 1, mbLoopMusic, false);
}

void cKazCredits::OnLeaveContainer(const tString&)
{
    mpViewport->SetActive(false);
    mpViewport->SetVisible(false);
    mpGuiSet->SetActive(false);
}

void cKazCredits::AppGotInputFocus()
{
    Music()->Resume();
}

void cKazCredits::AppLostInputFocus()
{
    Music()->Pause();
}

const wchar_t* cKazCredits::EndCode(int alEndNum)
{
    switch (alEndNum)
    {
    case 0:
        return L"qaz517";
    case 1:
        return L"wex862";
    case 2:
        return L"bim430";
    default:
        // The -1 set by the constructor ends here too, and OnDraw then draws no code.
        return L"";
    }
}

// A spacer counts as two rows. The rows "*Team", "Ann" and "" starting at 600 give 600 + 19 + 17 +
// 34 = 670.
float cKazCredits::TextBottom(const std::vector<tWString>& avRows, float afYPos)
{
    float fY = afYPos;
    for (const tWString& sRow : avRows)
    {
        const float h = IsHeader(sRow) ? 19.0f : 17.0f;
        fY += IsSpacer(sRow) ? 2 * h : h;
    }
    return fY;
}

void cKazCredits::Update(float afTimeStep)
{
    mfTime += afTimeStep;
    if (mlState == eKazCreditsState_Scroll || mlState == eKazCreditsState_FadeOut)
    {
        // The text keeps rising during FadeOut, so it does not freeze while the screen goes dark.
        mfYPos -= afTimeStep * mfScrollSpeed;
        const float fBottom = TextBottom(mvRows, mfYPos);
        if (fBottom < -120)
            Music()->Stop(0.1f);
        // The state test keeps mfTime from being set back to zero on each update of the fade.
        if (fBottom < -280 && mlState == eKazCreditsState_Scroll)
        {
            mfTime = 0;
            mlState = eKazCreditsState_FadeOut;
        }
        if (mlState == eKazCreditsState_Scroll)
            return;
    }
    if (mlState == eKazCreditsState_FadeOut || mlState == eKazCreditsState_FadeToMenu)
    {
        // Both fades to black share this step. FadeOut hands over to the end screen while the
        // overlay is fully black, so the switch from rows to The End is not seen; FadeToMenu
        // leaves for the main menu. A fade speed of 0.5 takes about two seconds.
        mfFadeAlpha += afTimeStep * mfFadeSpeed;
        if (mfFadeAlpha > 1)
        {
            mfFadeAlpha = 1;
            if (mlState == eKazCreditsState_FadeOut)
            {
                mlState = eKazCreditsState_FadeInEnd;
            }
            else
            {
                cUpdater* pUpdater = gpBase->mpEngine->GetUpdater();
                pUpdater->BroadcastMessageToAll(eUpdateableMessage_Reset, 0);
                gpBase->mpLoadScreenHandler->DrawMenuScreen();
                pUpdater->SetContainer("MainMenu");
            }
        }
    }
    else if (mlState == eKazCreditsState_FadeInEnd)
    {
        mfFadeAlpha -= afTimeStep * mfFadeSpeed;
        if (mfFadeAlpha < 0)
        {
            mfFadeAlpha = 0;
            mlState = eKazCreditsState_ShowEnd;
        }
    }
}

void cKazCredits::ExitPressed()
{
    // Presses during a fade are ignored, since stepping the state there would cut the fade short.
    if (mlState != eKazCreditsState_Scroll && mlState != eKazCreditsState_ShowEnd)
        return;
    // The clock is not restarted when ShowEnd begins, so the wait there includes the fades since
    // FadeOut started.
    if (mfTime < kMinPressTime)
        return;
    const bool bWasScrolling = mlState == eKazCreditsState_Scroll;
    // Relies on the order of the enum: Scroll becomes FadeOut and ShowEnd becomes FadeToMenu. A
    // state inserted between them changes what a press does.
    ++mlState;
    mfTime = 0;
    if (bWasScrolling)
        Music()->Stop(0.1f);
}

void cKazCredits::OnDraw(float)
{
    mpGuiSet->DrawGfx(mpBlackGfx, mvBlackPos, mvGuiSetSize, cColor(1, 1));
    if (mfFadeAlpha > 0)
        mpGuiSet->DrawGfx(mpBlackGfx, mvBlackPos + cVector3f(0, 0, 20), mvGuiSetSize,
                          cColor(1, mfFadeAlpha));

    if (mlState == eKazCreditsState_Scroll || mlState == eKazCreditsState_FadeOut)
    {
        // The drawn heights follow the configured font sizes, while TextBottom, which times the
        // fade, uses fixed ones.
        const float hN = 2 + mvFontSizeNormal.y, hH = 2 + mvFontSizeHeader.y;
        float fY = mfYPos;
        for (const tWString& sRow : mvRows)
        {
            if (IsSpacer(sRow))
            {
                fY += 2 * hN;
                continue;
            }
            const bool bHeader = IsHeader(sRow);
            const float h = bHeader ? hH : hN;
            // A row wholly above the screen is not drawn but still moves fY on, or the rows after
            // it would jump up.
            if (fY < -h)
            {
                fY += h;
                continue;
            }
            if (fY > 600)
                break;
            // Rows fade in from the bottom and out towards the top: alpha is 0 at y 600, 0.5 at
            // 450, 1 at 300 and 0.5 again at 150.
            const float a = fY / 300 <= 1 ? fY / 300 : 2 - fY / 300;
            iFontData* pFont = bHeader ? mpFontHeader : mpFontNormal;
            if (pFont)
                mpGuiSet->DrawFont(bHeader ? sRow.substr(1) : sRow, pFont, cVector3f(400, fY, 10),
                                   bHeader ? mvFontSizeHeader : mvFontSizeNormal,
                                   bHeader ? cColor(0.8f, 0.8f, 0.8f, a) : cColor(1, 1, 1, a),
                                   eFontAlign_Center);
            fY += h;
        }
        return;
    }
    if (mpFontHeader)
        mpGuiSet->DrawFont(gpBase->mpEngine->GetResources()->Translate("General", "TheEnd"),
                           mpFontHeader, cVector3f(400, 290, 10), mvFontSizeTheEnd, cColor(1, 1),
                           eFontAlign_Center);
    const tWString sCode = EndCode(mlEndNum);
    if (mpFontNormal && !sCode.empty())
        mpGuiSet->DrawFont(sCode, mpFontNormal, cVector3f(400, 560, 10), cVector2f(15, 15),
                           cColor(0.65f, 0.65f, 0.65f, 1), eFontAlign_Center);
}
