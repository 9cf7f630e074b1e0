#pragma once
// The journal's screens: the seven states with their roots, fades and session widgets, the
// highlight data of the widgets under the mouse, and what the journal module holds while it
// shows them (GUI set, frozen background, fonts, layout values).
#include <list>
#include <vector>

#include "core/ScreenPicture.h"
#include "gui/GuiTypes.h"
#include "inventory/Journal_ListPage.h"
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
    class cSoundEntry;
    class cViewport;
    class cWidgetLabel;
    class iFontData;
    class iGpuProgram;
    class iTexture;
    class iWidget;
} // namespace vyr

class cKazJournal;

// The engine's trampoline for GUI callbacks, for classes outside its namespace.
#define KAZ_JOURNAL_GUI_TRAMPOLINE(ClassName, Name)                                                \
    static bool Name##_static_gui(void* apObject, vyr::iWidget* apWidget,                          \
                                  const vyr::cGuiMessageData& aData)                               \
    {                                                                                              \
        return static_cast<ClassName*>(apObject)->Name(apWidget, aData);                           \
    }

enum eKazJournalState
{
    eKazJournalState_Main,
    eKazJournalState_Notes,
    eKazJournalState_Diaries,
    eKazJournalState_QuestLog,
    eKazJournalState_Note,
    eKazJournalState_Diary,
    eKazJournalState_Narration,
    eKazJournalState_LastEnum,
};

// The background image of a state (empty: the open text's own image) and the state the back
// action leads to (LastEnum: the journal closes).
const char* KazJournalBackgroundImage(int alState);
eKazJournalState KazJournalPressExitState(int alState);

class cKazJournalStateData
{
public:
    cKazJournalStateData(cKazJournal* apJournal, eKazJournalState aState, vyr::cGuiSet* apSet);

    // The state's fade, then the colour alpha of its widgets.
    void Update(float afTimeStep, bool abCurrent, float afJournalAlpha);
    void OnDraw(float afFrameTime);
    void OnEnter();
    void AddSessionWidget(vyr::iWidget* apWidget) { mlstSessionWidgets.push_back(apWidget); }
    void DestroySessionWidgets(vyr::cGuiSet* apSet);

    std::list<vyr::iWidget*> mlstSessionWidgets;
    // Invisible, at the origin; every widget of the screen hangs below it.
    vyr::iWidget* mpRootWidget = nullptr;
    float mfAlpha = 0;
    cKazJournal* mpJournal;
    eKazJournalState mState;
};

class iKazJournalWidgetData
{
public:
    virtual ~iKazJournalWidgetData() {}
    virtual void Update(float afTimeStep) = 0;
};

// The highlight of a label or image: rises while the mouse is over it.
class cKazJournalTextData : public iKazJournalWidgetData
{
public:
    explicit cKazJournalTextData(vyr::iWidget* apWidget) : mpWidget(apWidget) {}
    void Update(float afTimeStep) override;

    vyr::iWidget* mpWidget;
    void* mpUserData = nullptr;
    float mfAlpha = 0;
};

// What the journal holds for its screens; the GUI and scene own what they create.
// The frozen game picture behind the journal comes with the screen picture fields.
struct cKazJournalScreenData : cKazScreenPicture
{
    vyr::cGui* mpGui = nullptr;
    vyr::cScene* mpScene = nullptr;
    vyr::cGraphics* mpGraphics = nullptr;
    vyr::cViewport* mpViewport = nullptr;
    vyr::cGuiSkin* mpSkin = nullptr;
    vyr::cGuiSet* mpGuiSet = nullptr;

    std::vector<cKazJournalStateData*> mvStateData;
    std::list<iKazJournalWidgetData*> mlstWidgetData;
    vyr::cGuiGfxElement* mpBackgroundGfx = nullptr;
    std::vector<vyr::iWidget*> mvForwardArrows = std::vector<vyr::iWidget*>(7, nullptr);
    std::vector<vyr::iWidget*> mvBackwardArrows = std::vector<vyr::iWidget*>(7, nullptr);
    // Notes, diaries, quests.
    std::vector<cKazJournal_ListPage> mvListPages[3];
    int mvCurrentListPage[3] = {0, 0, 0};

    vyr::cSoundEntry* mpVoiceEntry = nullptr;
    int mlVoiceEntryId = -1;

    vyr::cGuiGfxElement* mpWhiteRectGfx = nullptr;
    vyr::iFontData* mpTextFont = nullptr;
    vyr::iFontData* mpMenuFont = nullptr;
    vyr::iGpuProgram* mpEffectProgram = nullptr;

    vyr::cVector2f mvScreenSize = vyr::cVector2f(800, 600);
    vyr::cVector2f mvVirtualSize = vyr::cVector2f(800, 600);
    vyr::cVector2f mvGuiSetSize = vyr::cVector2f(800, 600);
    vyr::cVector2f mvGuiSetOffset = vyr::cVector2f(0, 0);
    vyr::cVector3f mvGuiSetOrigin = vyr::cVector3f(0, 0, 0);

    // Menu configuration, section Journal.
    float mfNoteTextWidth = 0;
    int mlNoteMaxPageRows = 0;
    vyr::cVector2f mvNoteFontSize = vyr::cVector2f(0, 0);
    float mfNoteRowDist = 0;
    vyr::cVector2f mvNoteHeaderFontSize = vyr::cVector2f(0, 0);
    float mfNoteHeaderStartY = 0;
    float mfNoteTextStartY = 0;

    float mfListHeaderY = 40;
    float mfListMaxY = 450;
    float mfBackButtonY = 530;
    vyr::cVector2f mvBackButtonFontSize = vyr::cVector2f(28, 28);
};
