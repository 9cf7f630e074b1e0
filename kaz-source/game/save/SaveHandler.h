#pragma once
// Saved games: naming, writing and pruning auto-saves, finding the newest one and rebuilding
// the running game from a save file. Every save is an automatic save named by
// KazMakeSaveName; a save is written whole to a temporary file and renamed into place, and
// old saves are pruned only once the new one is on disk. A save file is read and checked whole
// before anything of the running game is reset, so a bad file leaves the game as it was.
//
// Saving is synchronous: the record points into the running game's saved-map collection, which
// the next map change rewrites, and the caller (the quick-save key, a script, the menu) is told
// at once whether the save is on disk; only then may old saves be pruned. A save is small, so
// writing it inside the call costs a frame at most.
#include <memory>
#include <vector>

#include "core/KazUpdateable.h"
#include "system/Platform.h"

class cKazSaveGame_SaveData;

// A save record read from a file, owning the saved-map collection it read (which the record
// itself never deletes); a load hands the collection on to the map handler.
struct cKazSaveRecordDeleter
{
    void operator()(cKazSaveGame_SaveData* apData) const;
};
typedef std::unique_ptr<cKazSaveGame_SaveData, cKazSaveRecordDeleter> tKazSaveRecord;

class cKazSaveHandler : public iKazUpdateable
{
public:
    cKazSaveHandler();
    ~cKazSaveHandler() override;

    void OnStart() override {}
    void Update(float) override {}
    // Nothing of a save is kept between games: each save is written whole inside its call.
    void Reset() override {}
    // A profile was made current (at start or in the menus): its save folder is cleared of
    // what interrupted saves left.
    void LoadUserConfig() override;

    // Writes the running game to asPath (replaced only once the new file is complete); false
    // when it could not be written, logged and told to the player.
    bool SaveGameToFile(const vyr::tWString& asPath, bool abSaveSnapshot);
    // Reads, checks and applies a save. False (logged and told to the player) when the file
    // cannot be read or does not pass the checks; the running game is then untouched.
    bool LoadGameFromFile(const vyr::tWString& asFile);
    // Reads a save file and checks it against the game's files, touching nothing of the running
    // game; null, with the reason logged, when it cannot be loaded. The menus read a save this
    // way before they leave, so that a refused one leaves them as they were.
    virtual tKazSaveRecord ReadSaveFile(const vyr::tWString& asFile);
    // Rebuilds the running game from a record ReadSaveFile gave for asFile.
    virtual void LoadGameFromRecord(tKazSaveRecord aRecord, const vyr::tWString& asFile);
    // The newest of the game's own saves in the folder that can be loaded, read, with its file
    // name in asFile (without the folder). Newer saves that cannot be loaded are passed over,
    // each logged. When none loads: null, and in asFile the newest of them, the one the player
    // is told of ("" when the folder holds none).
    tKazSaveRecord ReadNewestLoadableSave(const vyr::tWString& asFolder, vyr::tWString& asFile);
    // What the player is told when a save cannot be loaded: the save named as the load list
    // shows it (GetProperSaveName), put after the translated text; without a name the plain
    // text.
    static vyr::tWString LoadFailedText(const vyr::tWString& asShownName);

    // What the quick-save key, the menus and scripts call: WriteAutoSave.
    virtual void AutoSave() { WriteAutoSave(); }
    // A new save in the current save folder, then the oldest of the game's own saves beyond
    // MaxAutoSaves are deleted. False, with nothing deleted, when there is no save folder (no
    // profile), no map is running or the save cannot be written.
    bool WriteAutoSave();
    // Loads the newest of the game's own saves that can be loaded; false when there is none.
    virtual bool AutoLoad(bool abResetProgLog);

    // The next name for a save made now; advances the counter.
    vyr::tWString GetSaveName(const vyr::tWString& asPrefix);
    // The same for a save made at aDate.
    vyr::tWString GetSaveNameAt(const vyr::tWString& asPrefix, const vyr::cDate& aDate);
    // "AutoSave - <level name> - day/month-year hh:mm:ss", or "INVALID SAVE FILE SYNTAX".
    virtual vyr::tWString GetProperSaveName(const vyr::tWString& asFile);

    // Deletes the oldest of the game's own saves in the folder (by the time in their names)
    // until at most alMaxFiles remain; asKeep is never deleted. Other files are left alone.
    void DeleteOldestSaveFiles(const vyr::tWString& asFolder, int alMaxFiles,
                               const vyr::tWString& asKeep = vyr::tWString());
    // Removes the temporary files that saves of the game's own names left in the folder when
    // the game was stopped while writing them; a temporary file another running game is
    // writing, whole saves and every other file stay.
    void RemoveStaleTempSaves(const vyr::tWString& asFolder);
    // The newest of the game's own saves in the folder, by the time in its name; "" for none.
    vyr::tWString GetNewestSaveFile(const vyr::tWString& asFolder);
    virtual bool SaveFileExists();

    cKazSaveGame_SaveData* CreateSaveGameData();
    void LoadSaveGameData(cKazSaveGame_SaveData* apData);

    // The map folders a save may name: the start folder, the profile's, the custom story's and
    // the one in use.
    std::vector<vyr::tString> GetKnownMapFolders();

    int GetMaxAutoSaves() const { return mlMaxAutoSaves; }
    void SetMaxAutoSaves(int alX) { mlMaxAutoSaves = alX; }

private:
    static vyr::tWString Text(const char* asEntry, const wchar_t* asFallback);
    void TellPlayer(const char* asEntry, const wchar_t* asFallback);

    vyr::cDate mLastSaveDate;
    int mlMaxAutoSaves = 20;
    int mlSaveNameCount = 0;
};
