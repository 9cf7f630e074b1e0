// cKazJournal: its screen module set up, reset and updated, the states changed, opened and
// closed, and the frozen game view behind it.
#include "inventory/Journal.h"

#include <cmath>

#include "core/HelpFuncs.h"
#include "core/InputActions.h"
#include "core/InputControl.h"
#include "core/KazBase.h"
#include "core/ProgressLogHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/FrameBuffer.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Texture.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/Widget.h"
#include "gui/WidgetDummy.h"
#include "hud/EffectHandler.h"
#include "hud/Effect_PlayVoice.h"
#include "hud/HintHandler.h"
#include "hud/ScreenEffects.h"
#include "inventory/Inventory.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "physics/PhysicsWorld.h"
#include "player/Player.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"
#include "system/LowLevelSystem.h"
#include "system/PreprocessParser.h"

using namespace vyr;

namespace
{
    // The world-sound layer both game screens lower.
    const int kScreenVolumeLayer = 3;

    // gpBase is read without a test, so it must exist before the journal is used. Its engine may
    // be null; the journal then keeps its state data but gets no GUI and plays no sound.
    bool HasEngine()
    {
        return gpBase->mpEngine;
    }

    // Null without an engine or a sound system, so callers test the result before they use it.
    cSoundHandler* SoundHandler()
    {
        if (!HasEngine() || gpBase->mpEngine->GetSound() == nullptr)
            return nullptr;
        return gpBase->mpEngine->GetSound()->GetSoundHandler();
    }

    void PlayGuiSound(const char* asName)
    {
        if (HasEngine() && gpBase->mpHelpFuncs)
            gpBase->mpHelpFuncs->PlayGuiSoundData(asName, eSoundEntryType_Gui, 1,
                                                  eSoundEntityType_Main, false, nullptr);
    }

    void SetInputState(eKazInputState aState)
    {
        gpBase->mCoreHooks.mpInputControl->ChangeState(aState);
    }
} // namespace

//------------------------------------------------------------------
// Module

void cKazJournal::InitScreen()
{
    cKazJournalScreenData& s = mScreen;
    // Without a GUI this block is skipped, and the later methods test mpGui or mpGuiSet before
    // they build or draw anything.
    if (HasEngine() && gpBase->mpEngine->GetGui())
    {
        cEngine* pEngine = gpBase->mpEngine;
        s.mpGui = pEngine->GetGui();
        s.mpScene = pEngine->GetScene();
        s.mpGraphics = pEngine->GetGraphics();
        s.mpSkin = s.mpGui->CreateSkin("gui_main_menu.skin");
        s.mpGuiSet = s.mpGui->CreateSet("Journal", s.mpSkin);
        s.mpViewport =
            KazSetUpScreenGuiSet(s.mpGuiSet, s.mvVirtualSize, s.mvGuiSetSize, s.mvGuiSetOffset);
        // Full-screen pictures start at the negated offset: with an offset of (100, 0) they begin
        // at x -100, left of the set's own zero point, and stretch over mvGuiSetSize from there.
        s.mvGuiSetOrigin = cVector3f(-s.mvGuiSetOffset.x, -s.mvGuiSetOffset.y, 0);
        // The mouse pointer stays hidden until OnEnterContainer shows it, and Exit hides it again.
        s.mpGuiSet->SetDrawMouse(false);
        s.mvScreenSize = s.mpGraphics->GetLowLevel()->GetScreenSizeFloat();
    }
    if (gpBase->mpSettings->mpMenuConfig)
    {
        cConfigFile* pConfig = gpBase->mpSettings->mpMenuConfig;
        s.mfNoteTextWidth = pConfig->GetFloat("Journal", "NoteTextWidth", 0);
        s.mlNoteMaxPageRows = pConfig->GetInt("Journal", "NoteMaxPageRows", 0);
        s.mvNoteFontSize = pConfig->GetVector2f("Journal", "NoteFontSize", cVector2f(0, 0));
        s.mfNoteRowDist = pConfig->GetFloat("Journal", "NoteRowDist", 0);
        s.mvNoteHeaderFontSize =
            pConfig->GetVector2f("Journal", "NoteHeaderFontSize", cVector2f(0, 0));
        s.mfNoteHeaderStartY = pConfig->GetFloat("Journal", "NoteHeaderStartY", 0);
        s.mfNoteTextStartY = pConfig->GetFloat("Journal", "NoteTextStartY", 0);
    }
    // The objects are pushed in enum order, so a state's value is also its index in mvStateData.
    // ChangeState and the widget builders rely on that. They are made without a GUI too, then with
    // a null set.
    for (int i = 0; i < eKazJournalState_LastEnum; ++i)
        s.mvStateData.push_back(
            new cKazJournalStateData(this, static_cast<eKazJournalState>(i), s.mpGuiSet));
    // The graphics pointer is set in the same block as mpGui, so one test serves for both.
    if (s.mpGui)
    {
        // The rectangle is white so that the colour passed to DrawGfx decides what is seen; OnDraw
        // tints it black for the fade from and to the inventory.
        s.mpWhiteRectGfx = s.mpGui->CreateGfxFilledRect(cColor(1, 1), eGuiMaterial_Alpha, true);
        // Through the preprocessor, which turns the shader's sampler lines into GLSL.
        cParserVarContainer vars;
        s.mpEffectProgram = s.mpGraphics->CreateGpuProgramFromShaders(
            "InventoryEffect", "inventory_screen_effect_vtx.glsl",
            "inventory_screen_effect_frag.glsl", &vars);
    }
}

// The set, widgets and gfx elements go with the GUI; the viewport with the scene.
void cKazJournal::DestroyScreen()
{
    // The journal owns these objects, made with new in InitScreen, SetupLabel and SetupImage. Both
    // containers are cleared after the deletes, so a second call finds nothing left to delete.
    for (cKazJournalStateData* pData : mScreen.mvStateData)
        delete pData;
    mScreen.mvStateData.clear();
    for (iKazJournalWidgetData* pData : mScreen.mlstWidgetData)
        delete pData;
    mScreen.mlstWidgetData.clear();
}

// Puts the fields back to their start values by plain assignment and destroys nothing, so it
// expects the picture and the widgets to be gone already. ResetSessionVars goes through
// SetStateBackgroundGfx instead, which does free the picture.
void cKazJournal::ResetScreen()
{
    mfAlpha = 0;
    mbOpen = false;
    mfTime = 0;
    mScreen.mpBackgroundGfx = nullptr;
    mbOpenedFromInventory = false;
    mScreen.mpVoiceEntry = nullptr;
    // Pointer and id form a pair that Update hands to IsValid together, so they are cleared
    // together.
    mScreen.mlVoiceEntryId = -1;
    // One bound serves both arrays, which must therefore keep the same length.
    for (size_t i = 0; i < mScreen.mvForwardArrows.size(); ++i)
    {
        mScreen.mvForwardArrows[i] = nullptr;
        mScreen.mvBackwardArrows[i] = nullptr;
    }
    for (int& lPage : mScreen.mvCurrentListPage)
        lPage = 0;
    mState = eKazJournalState_Main;
    mlCurrentNotePage = 0;
    for (cKazJournalStateData* pData : mScreen.mvStateData)
        pData->mfAlpha = 0;
}

// Runs at each opening, after CreateGui. With its alpha at zero a state is skipped by OnDraw until
// its own Update has raised it.
void cKazJournal::ResetSessionVars()
{
    SetStateBackgroundGfx("");
    mState = eKazJournalState_Main;
    mlCurrentNotePage = 0;
    for (cKazJournalStateData* pData : mScreen.mvStateData)
        pData->mfAlpha = 0;
}

void cKazJournal::LoadFonts()
{
    cConfigFile* pConfig = gpBase->mpSettings->mpMenuConfig;
    const tString sText = pConfig->GetString("Journal", "DefaultFont", "");
    const tString sMenu = pConfig->GetString("Journal", "MenuFont", "");
    mScreen.mpTextFont = LoadFont(sText);
    mScreen.mpMenuFont = LoadFont(sMenu);
}

// Replaces the picture behind the current state. The old one is destroyed first, so at most one
// exists at a time, and an empty name removes it without putting another in its place.
void cKazJournal::SetStateBackgroundGfx(const tString& asFile)
{
    if (mScreen.mpGui == nullptr)
        return;
    if (mScreen.mpBackgroundGfx)
        mScreen.mpGui->DestroyGfx(mScreen.mpBackgroundGfx);
    mScreen.mpBackgroundGfx = nullptr;
    if (!asFile.empty())
        mScreen.mpBackgroundGfx = mScreen.mpGui->CreateGfxTexture(
            asFile, eGuiMaterial_Alpha, eTextureType_Rect, cColor(1, 1), false, true);
}

// Takes a plain int, so the range is checked before the cast. A bad value is logged and leaves
// state, picture and widgets as they were.
void cKazJournal::ChangeState(int alState)
{
    if (alState < 0 || alState >= eKazJournalState_LastEnum)
    {
        Error("Journal state %d does not exist!\n", alState);
        return;
    }
    mState = static_cast<eKazJournalState>(alState);
    const tString sImage = KazJournalBackgroundImage(alState);
    // A state without an image of its own keeps the picture of the state before it.
    if (!sImage.empty())
        SetStateBackgroundGfx(sImage);
    // Shows the root widget of the new state and hides the others, which takes their child widgets
    // along. Roots can be null when there is no GUI set to build them in.
    for (cKazJournalStateData* pData : mScreen.mvStateData)
        if (pData->mpRootWidget)
            pData->mpRootWidget->SetVisible(pData->mState == mState);
    // OnEnter comes last, when mState, the picture and the visible root already belong to the new
    // state.
    if (!mScreen.mvStateData.empty())
        mScreen.mvStateData[static_cast<size_t>(mState)]->OnEnter();
}

// Handles one step back, whether it comes from a back button, a click on the narration frame or
// the end of a voice. It turns a narrated page, goes to an earlier screen or closes the journal,
// in that order of preference.
void cKazJournal::ExitPressed(bool abClose)
{
    if (!mbOpen)
        return;
    // While narrated pages remain, even a request to close just turns the page. With three pages,
    // the calls at index 0 and 1 move on, and the call at index 2 falls through to the code below.
    if (mState == eKazJournalState_Narration &&
        mlCurrentNotePage < static_cast<int>(mvNotePages.size()) - 1)
    {
        SetNotePage(mlCurrentNotePage + 1);
        return;
    }
    if (!abClose && !mbForceInstantExit)
    {
        const eKazJournalState next = KazJournalPressExitState(mState);
        // eKazJournalState_LastEnum means there is no screen to go back to, so the journal closes.
        if (next != eKazJournalState_LastEnum)
        {
            ChangeState(next);
            return;
        }
        Exit();
        PlayGuiSound("journal_close");
        return;
    }
    // Reached when abClose or mbForceInstantExit is set: no earlier screen is visited, and the
    // reader gets the hint about recently read texts.
    Exit();
    PlayGuiSound("journal_close");
    if (HasEngine() && gpBase->mpHintHandler)
        gpBase->mpHintHandler->Add(
            "RecentlyReadText",
            gpBase->mpEngine->GetResources()->Translate("Hints", "RecentlyReadText"), -1);
}

// Starts the closing but does not finish it. Clearing mbOpen makes Update fade the screen out, and
// Update then changes the updater container once the alpha has run out. A second call during the
// fade returns at once.
void cKazJournal::Exit()
{
    if (!mbOpen)
        return;
    if (mbForceInstantExit && gpBase->mpProgressLogHandler)
        gpBase->mpProgressLogHandler->AddLog(
            eKazProgressLogLevel_Low, "Forced Instant Exit in Journal (player finished reading).");
    FadeOutVoice();
    // No input state is active during the fade; Update sets the game's state when it ends, unless
    // the journal goes back to the inventory.
    SetInputState(eKazInputState_None);
    if (mScreen.mpGuiSet)
    {
        mScreen.mpGuiSet->SetDrawMouse(false);
        mScreen.mpGui->SetFocus(nullptr);
    }
    mbOpen = false;
}

// Drives the fade, the states, the widget highlights and the narration. Opening adds 2 to the
// alpha per second and takes half a second; closing takes away 3 per second and needs about a
// third.
void cKazJournal::Update(float afTimeStep)
{
    if (mbOpen)
        mfAlpha = std::min(1.0f, mfAlpha + 2 * afTimeStep);
    else
    {
        mfAlpha -= 3 * afTimeStep;
        // The test is strictly below zero, so a step that lands on exactly 0 waits one more step
        // before the container changes.
        if (mfAlpha < 0)
        {
            mfAlpha = 0;
            cUpdater* pUpdater = HasEngine() ? gpBase->mpEngine->GetUpdater() : nullptr;
            if (mbOpenedFromInventory)
            {
                // The flag is set before the container changes, so it is already there if
                // SetContainer enters the inventory at once.
                if (gpBase->mpInventory)
                    gpBase->mpInventory->mbReturnFromJournal = true;
                if (pUpdater)
                    pUpdater->SetContainer("Inventory");
            }
            else
            {
                if (pUpdater)
                    pUpdater->SetContainer("Default");
                SetInputState(eKazInputState_Game);
            }
        }
    }
    // Time runs on while the screen closes too, which keeps the pulsing highlights moving through
    // the fade.
    mfTime += afTimeStep;

    for (cKazJournalStateData* pData : mScreen.mvStateData)
        pData->Update(afTimeStep, pData->mState == mState, mfAlpha);
    for (iKazJournalWidgetData* pData : mScreen.mlstWidgetData)
        pData->Update(afTimeStep);

    if (mState == eKazJournalState_Narration && mbOpen)
    {
        cSoundHandler* pSound = SoundHandler();
        // A missing voice counts as one that has ended. The narration then moves on as if the
        // reader had clicked: to the next page, or out of the state after the last one.
        if (mScreen.mpVoiceEntry == nullptr || pSound == nullptr ||
            !pSound->IsValid(mScreen.mpVoiceEntry, mScreen.mlVoiceEntryId))
        {
            // Cleared before ExitPressed, since turning the page may set a new voice that must not
            // be wiped afterwards.
            mScreen.mpVoiceEntry = nullptr;
            mScreen.mlVoiceEntryId = -1;
            ExitPressed(false);
        }
    }

    if (gpBase->mpEffectHandler && gpBase->mpEffectHandler->GetSanityGainFlash())
        gpBase->mpEffectHandler->GetSanityGainFlash()->Update(afTimeStep);
}

// Layers are set by depth: the sharp game view at the origin, the blurred one 0.2 above it, the
// states' widgets higher up and the black cover at 20.
void cKazJournal::OnDraw(float afFrameTime)
{
    cKazJournalScreenData& s = mScreen;
    if (s.mpGuiSet == nullptr)
        return;
    // At full alpha the blurred picture hides the sharp one, so the sharp one is drawn only during
    // a fade.
    if (s.mpScreenGfx && mfAlpha < 1)
        s.mpGuiSet->DrawGfx(s.mpScreenGfx, s.mvGuiSetOrigin, s.mvGuiSetSize, cColor(1, 1));
    if (s.mpScreenBlurGfx)
        s.mpGuiSet->DrawGfx(s.mpScreenBlurGfx, s.mvGuiSetOrigin + cVector3f(0, 0, 0.2f),
                            s.mvGuiSetSize, cColor(1, mfAlpha));
    for (cKazJournalStateData* pData : s.mvStateData)
        if (pData->mfAlpha > 0)
            pData->OnDraw(afFrameTime);
    // From the inventory the whole screen fades through black. The square keeps it dark for
    // longer: at alpha 0.5 the cover is still 0.75 opaque.
    if (mbOpenedFromInventory && s.mpWhiteRectGfx)
        s.mpGuiSet->DrawGfx(s.mpWhiteRectGfx, s.mvGuiSetOrigin + cVector3f(0, 0, 20),
                            s.mvGuiSetSize, cColor(0, 0, 0, 1 - mfAlpha * mfAlpha));
    if (gpBase->mpEffectHandler && gpBase->mpEffectHandler->GetSanityGainFlash())
        gpBase->mpEffectHandler->GetSanityGainFlash()->DrawFlash(s.mpGuiSet, afFrameTime);
}

//------------------------------------------------------------------
// Opening and closing

void cKazJournal::OnEnterContainer(const tString&)
{
    cKazJournalScreenData& s = mScreen;
    // The game view is captured before the journal's own viewport is switched on below, so the
    // journal is not part of its own background.
    CreateBackground();
    CreateGui();
    mbOpen = true;
    SetInputState(eKazInputState_Journal);
    if (s.mpGuiSet)
    {
        s.mpViewport->SetActive(true);
        s.mpViewport->SetVisible(true);
        s.mpGuiSet->SetActive(true);
        s.mpGuiSet->SetDrawMouse(true);
        s.mpGuiSet->ResetMouseOver();
        s.mpGui->SetFocus(s.mpGuiSet);
    }
    PlayGuiSound("journal_open");
    cKazMap* pMap = gpBase->mpMapHandler ? gpBase->mpMapHandler->GetCurrentMap() : nullptr;
    if (pMap && pMap->GetPhysicsWorld())
        pMap->GetPhysicsWorld()->FadeoutAllLoopSounds(1);
    if (gpBase->mpPlayer)
        gpBase->mpPlayer->StopTerrorSound();
    // OnLeaveContainer undoes these two steps under the same flag, so mbOpenedFromInventory must
    // not change while the journal is open.
    if (!mbOpenedFromInventory)
    {
        if (gpBase->mpEffectHandler && gpBase->mpEffectHandler->GetPlayVoice())
            gpBase->mpEffectHandler->GetPlayVoice()->PauseCurrentVoices();
        if (cSoundHandler* pSound = SoundHandler())
            pSound->FadeGlobalVolume(0.5f, 0.5f, eSoundEntryType_World, kScreenVolumeLayer, false);
    }
    // CreateGui has already entered the main state and set its picture. The reset removes that
    // picture, so it is loaded again on the next line.
    ResetSessionVars();
    SetStateBackgroundGfx(KazJournalBackgroundImage(eKazJournalState_Main));
}

void cKazJournal::OnLeaveContainer(const tString&)
{
    cKazJournalScreenData& s = mScreen;
    if (!mbOpenedFromInventory)
    {
        if (gpBase->mpEffectHandler && gpBase->mpEffectHandler->GetPlayVoice())
            gpBase->mpEffectHandler->GetPlayVoice()->UnpauseCurrentVoices();
        if (cSoundHandler* pSound = SoundHandler())
            pSound->FadeGlobalVolume(1, 0.5f, eSoundEntryType_World, kScreenVolumeLayer, false);
    }
    if (s.mpGuiSet)
    {
        s.mpViewport->SetActive(false);
        s.mpViewport->SetVisible(false);
        s.mpGuiSet->SetActive(false);
    }
    DestroyGui();
    DestroyBackground();
    // Both flags hold for one visit. They are cleared at the end because the test at the top of
    // this method still needs mbOpenedFromInventory.
    mbForceInstantExit = false;
    mbOpenedFromInventory = false;
}

//------------------------------------------------------------------
// Frozen background

void cKazJournal::CreateBackground()
{
    // Renders the game view twice into textures for OnDraw: a first rendering is passed through
    // the effect program into the blur texture, a second one is kept as the sharp picture.
    cKazJournalScreenData& s = mScreen;
    if (s.mpGraphics == nullptr || s.mpGui == nullptr)
        return;
    iLowLevelGraphics* pLow = s.mpGraphics->GetLowLevel();
    // Read again at each opening, since the screen size may have changed since InitScreen.
    s.mvScreenSize = pLow->GetScreenSizeFloat();
    const cVector2l vSize = pLow->GetScreenSizeInt();
    if (!s.CreateScreenPicture(s.mpGraphics, s.mpGui))
        return;
    if (gpBase->mpHelpFuncs == nullptr || gpBase->mpMapHandler == nullptr)
        return;

    iFrameBuffer* pBuffer = s.mpGraphics->CreateFrameBuffer("InventoryEffectbuffer");
    if (pBuffer)
    {
        pBuffer->SetTexture2D(0, s.mpScreenBlurTexture, 0);
        if (!pBuffer->CompileAndValidate())
        {
            // Without a usable buffer the effect pass is left out and the sharp picture is still
            // captured.
            s.mpGraphics->DestroyFrameBuffer(pBuffer);
            pBuffer = nullptr;
        }
    }

    gpBase->mpHelpFuncs->RenderBackgroundScreen(false);
    // RenderBackgroundScreen may leave its own render states and matrices behind, so they are set
    // again for flat drawing after both of its calls.
    pLow->SetBlendActive(false);
    pLow->SetDepthTestActive(false);
    pLow->SetDepthWriteActive(false);
    pLow->SetOrthoProjection(s.mvScreenSize, -1000, 1000);
    pLow->SetIdentityMatrix(eMatrix_ModelView);
    // This copy is just the source for the effect pass; the second copy further down overwrites
    // it.
    pLow->CopyFrameBufferToTexure(s.mpScreenTexture, cVector2l(0, 0), vSize, cVector2l(0, 0));

    if (pBuffer)
    {
        if (s.mpEffectProgram)
            s.mpEffectProgram->Bind();
        pLow->SetCurrentFrameBuffer(pBuffer, cVector2l(0, 0), vSize);
        pLow->SetTexture(0, s.mpScreenTexture);
        // Texture coordinates are in pixels and run from (0, height) to (width, 0), so the picture
        // is turned upside down on its way into the blur texture.
        pLow->DrawQuad(cVector3f(0, 0, 0), s.mvScreenSize, cVector2f(0, s.mvScreenSize.y),
                       cVector2f(s.mvScreenSize.x, 0), cColor(1, 1));
        if (s.mpEffectProgram)
            s.mpEffectProgram->UnBind();
        // The frame buffer is unbound before the second rendering, which would otherwise land in
        // the blur texture.
        pLow->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), vSize);
        pLow->SetTexture(0, nullptr);
    }

    gpBase->mpHelpFuncs->RenderBackgroundScreen(true);
    pLow->SetBlendActive(false);
    pLow->SetDepthTestActive(false);
    pLow->SetDepthWriteActive(false);
    pLow->SetOrthoProjection(s.mvScreenSize, -1000, 1000);
    pLow->SetIdentityMatrix(eMatrix_ModelView);
    pLow->CopyFrameBufferToTexure(s.mpScreenTexture, cVector2l(0, 0), vSize, cVector2l(0, 0));

    pLow->SetTexture(0, nullptr);
    pLow->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), vSize);
    pLow->SetDepthTestActive(true);
    pLow->FlushRendering();
    // Waits until the drawing is done before the frame buffer is destroyed. The blur texture
    // outlives the buffer and goes in DestroyBackground.
    pLow->WaitAndFinishRendering();
    if (pBuffer)
        s.mpGraphics->DestroyFrameBuffer(pBuffer);
}

void cKazJournal::DestroyBackground()
{
    mScreen.DestroyScreenPicture(mScreen.mpGraphics, mScreen.mpGui);
}
