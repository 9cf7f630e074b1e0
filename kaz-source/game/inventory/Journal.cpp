/*
 * Owns the notes, diary series and quest notes as raw pointers and remembers which text was read
 * last. Records are appended through the Add methods, and opening one first stores its position in
 * the vectors, then passes its entry names to ShowText, which translates and shows them.
 * OpenLastReadText turns the stored position back into a record. Those positions are plain
 * indices, so they hold only while the vectors keep their order. Clearing the content deletes the
 * records, so pointers handed out earlier must not be used after it.
 */
#include "inventory/Journal.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

cKazJournal::cKazJournal() : iKazUpdateable("KazJournal")
{
    InitScreen();
}

cKazJournal::~cKazJournal()
{
    ClearContent();
    DestroyScreen();
}

// Deleting a container also deletes its diaries through its destructor, so they are not walked
// here. Clearing each vector makes a second call harmless, as when the destructor runs after
// Reset.
void cKazJournal::ClearContent()
{
    for (cKazNote* pNote : mvNotes)
        delete pNote;
    mvNotes.clear();
    for (cKazDiaryContainer* pCont : mvDiaryConts)
        delete pCont;
    mvDiaryConts.clear();
    for (cKazQuestNote* pQuest : mvQuestNotes)
        delete pQuest;
    mvQuestNotes.clear();
}

void cKazJournal::Reset()
{
    ClearContent();
    // The category is read only with a valid type and entry.
    mlLastReadTextEntry = -1;
    mlLastReadTextType = -1;
    mbForceInstantExit = false;
    ResetScreen();
}

// The name only builds language keys: "Cellar" with "cellar.tga" gives "Note_Cellar_Name",
// "Note_Cellar_Text", "cellar_icon.tga" and "cellar_large.tga". The journal keeps ownership of the
// returned note.
cKazNote* cKazJournal::AddNote(const tString& asName, const tString& asImageFile)
{
    cKazNote* pNote = new cKazNote();
    pNote->msNameEntry = "Note_" + asName + "_Name";
    pNote->msTextEntry = "Note_" + asName + "_Text";
    pNote->msIconFile = KazJournalImageName(asImageFile, "_icon");
    pNote->msImageFile = KazJournalImageName(asImageFile, "_large");
    mvNotes.push_back(pNote);
    return pNote;
}

// Finds or creates: a series has one container, matched by its exact name. New ones go to the end
// because mlLastReadTextCat is an index into this vector.
cKazDiaryContainer* cKazJournal::CreateDiaryContainer(const tString& asSeries)
{
    for (cKazDiaryContainer* pCont : mvDiaryConts)
        if (pCont->msType == asSeries)
            return pCont;
    cKazDiaryContainer* pCont = new cKazDiaryContainer(asSeries);
    mvDiaryConts.push_back(pCont);
    return pCont;
}

cKazDiary* cKazJournal::AddDiary(const tString& asSeries, const tString& asImageFile, int& alNum)
{
    cKazDiaryContainer* pCont = CreateDiaryContainer(asSeries);
    // Taken before the push, so the count plus one is the new diary's place. With two diaries in
    // the series the next gets 3 and the keys end in "_Name3" and "_Text3".
    alNum = static_cast<int>(pCont->mvDiaries.size()) + 1;
    const tString sNum = cString::ToString(alNum, 0);
    cKazDiary* pDiary = new cKazDiary();
    pDiary->msNameEntry = "Diary_" + asSeries + "_Name" + sNum;
    pDiary->msTextEntry = "Diary_" + asSeries + "_Text" + sNum;
    pDiary->msIconFile = KazJournalImageName(asImageFile, "_icon");
    pDiary->msImageFile = KazJournalImageName(asImageFile, "_large");
    pCont->mvDiaries.push_back(pDiary);
    return pDiary;
}

// asName identifies the quest for later lookups, while asEntry only builds the language keys, so
// the two may differ.
bool cKazJournal::AddQuestNote(const tString& asName, const tString& asEntry)
{
    if (GetQuestNote(asName))
        return false;
    cKazQuestNote* pQuest = new cKazQuestNote();
    pQuest->mbActive = true;
    pQuest->msName = asName;
    pQuest->msNameEntry = "Quest_" + asEntry + "_Name";
    pQuest->msTextEntry = "Quest_" + asEntry + "_Text";
    mvQuestNotes.push_back(pQuest);
    return true;
}

// A disabled quest stays in the list, so its name remains taken for AddQuestNote. Disabling it
// again returns false without logging.
bool cKazJournal::DisableQuestNote(const tString& asName)
{
    cKazQuestNote* pQuest = GetQuestNote(asName);
    if (pQuest == nullptr)
    {
        Error("Quest '%s' does not exist!\n", asName.c_str());
        return false;
    }
    if (!pQuest->mbActive)
        return false;
    pQuest->mbActive = false;
    return true;
}

// Finds inactive quests too; a caller that needs an active one must test mbActive.
cKazQuestNote* cKazJournal::GetQuestNote(const tString& asName)
{
    for (cKazQuestNote* pQuest : mvQuestNotes)
        if (pQuest->msName == asName)
            return pQuest;
    return nullptr;
}

void cKazJournal::SetDiaryAsLastRead(cKazDiary* apDiary)
{
    // The indices are cleared before the search, so a null or unlisted diary leaves entry -1 and
    // OpenLastReadText then does nothing. The second diary of the first series is stored as
    // category 0, entry 1.
    mlLastReadTextType = 1;
    mlLastReadTextCat = -1;
    mlLastReadTextEntry = -1;
    for (size_t c = 0; c < mvDiaryConts.size(); ++c)
    {
        const std::vector<cKazDiary*>& vDiaries = mvDiaryConts[c]->mvDiaries;
        for (size_t d = 0; d < vDiaries.size(); ++d)
            if (vDiaries[d] == apDiary)
            {
                mlLastReadTextCat = static_cast<int>(c);
                mlLastReadTextEntry = static_cast<int>(d);
                return;
            }
    }
}

// The note is found by address, not by name, since names may repeat. A note outside mvNotes is
// still shown but leaves entry -1; null shows nothing and also forgets the previous last read
// text.
void cKazJournal::OpenNote(cKazNote* apNote, bool abNarration)
{
    mlLastReadTextType = 0;
    mlLastReadTextCat = -1;
    mlLastReadTextEntry = -1;
    for (size_t i = 0; i < mvNotes.size(); ++i)
        if (mvNotes[i] == apNote)
        {
            mlLastReadTextEntry = static_cast<int>(i);
            break;
        }
    if (apNote)
        ShowText(apNote->msNameEntry, apNote->msTextEntry, apNote->msImageFile,
                 eKazJournalState_Note, abNarration);
}

void cKazJournal::OpenDiary(cKazDiary* apDiary, bool abNarration)
{
    SetDiaryAsLastRead(apDiary);
    if (apDiary)
        ShowText(apDiary->msNameEntry, apDiary->msTextEntry, apDiary->msImageFile,
                 eKazJournalState_Diary, abNarration);
}

void cKazJournal::OpenLastReadText()
{
    // The indices are public and rebuilt by the save handler, so they are checked against the
    // present vectors before use.
    if (mlLastReadTextEntry < 0 || mlLastReadTextType < 0)
        return;
    cUpdater* pUpdater = gpBase->mpEngine ? gpBase->mpEngine->GetUpdater() : nullptr;
    if (mlLastReadTextType != 0)
    {
        if (mlLastReadTextCat < 0 || mlLastReadTextCat >= static_cast<int>(mvDiaryConts.size()))
            return;
        cKazDiaryContainer* pCont = mvDiaryConts[static_cast<size_t>(mlLastReadTextCat)];
        if (mlLastReadTextEntry >= static_cast<int>(pCont->mvDiaries.size()))
            return;
        // Set only after the checks, so a call that finds no text changes neither this flag nor
        // the container.
        mbForceInstantExit = true;
        if (pUpdater)
            pUpdater->SetContainer("Journal");
        // Passing false selects the plain layout, even if the diary was narrated before. The call
        // also records the same position again.
        OpenDiary(pCont->mvDiaries[static_cast<size_t>(mlLastReadTextEntry)], false);
        return;
    }
    if (mlLastReadTextEntry >= static_cast<int>(mvNotes.size()))
        return;
    mbForceInstantExit = true;
    if (pUpdater)
        pUpdater->SetContainer("Journal");
    OpenNote(mvNotes[static_cast<size_t>(mlLastReadTextEntry)], false);
}
