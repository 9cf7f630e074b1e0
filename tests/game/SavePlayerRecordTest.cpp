// Player records that come from someone else or no longer fit the game: states a save never
// keeps, records of another state, names and files that are not plain are refused before the
// running game is touched; terror enemies that are gone and a head-offset list of another
// length are skipped while the rest loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SaveRoom.h"
#include "player/Player.h"
#include "save/SaveHandler.h"

using namespace vyr;
using vyrtest::Count;
using vyrtest::cSaveRoom;
using vyrtest::Replace;
using vyrtest::SetVal;

namespace
{
    // Where the player's record starts in a save's text.
    const char* const kPlayer = "name=\"mPlayer\"";
} // namespace

// One boot serves the whole table: the game saves at frame 3, the text is read back at frame 6,
// and a copy is edited and loaded for each case within that single frame. This works only because
// a refused load leaves the running game as it was, which is also what the cases check.
TEST(SavePlayerRecord, HostilePlayerRecordsAreRefusedWithNothingTouched)
{
    cSaveRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    // The quotes are XML-escaped so the edited save still parses; read back, the value is
    // Print("pwned");// and the trailing slashes turn whatever script text follows it into a
    // comment.
    const std::string sCode = "Print(&quot;pwned&quot;);//";
    // Followed by " />" this matches the queue only when it was saved empty. The cases below swap
    // that self-closing end for ">", one entry and an explicit closing tag.
    const std::string sQueue = "class_type=\"cKazFlashbackData_SaveData\"";
    const struct
    {
        const char* msName;
        // Edits the text in place and returns false when the part to change is not found. Most
        // cases search from kPlayer, whose closing quote keeps it from matching mPlayerHands. The
        // hands case starts from the hands' own name instead, because the first mlState after
        // kPlayer is the player's.
        std::function<bool(std::string&)> mMake;
        // A part of the message the load must log, so that a refusal for some other reason does
        // not pass.
        const char* msLogLine;
    } vCases[] = {
        {"a state a save never keeps",
         [](std::string& s) { return SetVal(s, "mlState", "4", kPlayer); },
         "player state 4 is not one a save keeps"},
        {"a state that does not exist",
         [](std::string& s) { return SetVal(s, "mlState", "-7", kPlayer); },
         "player state -7 is not one a save keeps"},
        {"the ladder state with the normal state's record",
         [](std::string& s) { return SetVal(s, "mlState", "9", kPlayer); },
         "comes with a record of class 'cKazPlayerState_Normal_SaveData'"},
        {"a look-at callback with script code",
         [&](std::string& s)
         { return SetVal(s, "msLookAt_AtTargetCallback", "f();" + sCode, kPlayer); },
         "is not a script function name"},
        {"a queued flashback's callback with script code",
         [&](std::string& s)
         {
             return Replace(s, sQueue + " />",
                            sQueue +
                                "><class type=\"cKazFlashbackData_SaveData\" name=\"\">"
                                "<var type=\"4\" name=\"msFile\" val=\"x\" />"
                                "<var type=\"4\" name=\"msCallback\" val=\"f();" +
                                sCode + "\" /></class></container>");
         },
         "field msCallback"},
        {"a queued flashback outside the game's folders",
         [&](std::string& s)
         {
             // The entry carries a file but no callback, which leaves the path as the only thing
             // to object to.
             return Replace(s, sQueue + " />",
                            sQueue + "><class type=\"cKazFlashbackData_SaveData\" name=\"\">"
                                     "<var type=\"4\" name=\"msFile\" val=\"../../x\" />"
                                     "</class></container>");
         },
         "field mlstFlashbackQueue '../../x' is not a file inside the game's folders"},
        {"a flashback file at an absolute path",
         [](std::string& s) { return SetVal(s, "msFlashbackFile", "/etc/passwd", kPlayer); },
         "field msFlashbackFile '/etc/passwd'"},
        {"a spawn-particle file climbing out",
         [](std::string& s) { return SetVal(s, "mbSpawnPSFile", "../../../x.sps", kPlayer); },
         "field mbSpawnPSFile '../../../x.sps'"},
        {"a hand object climbing out",
         [](std::string& s) { return SetVal(s, "msCurrentHandObject", "../../evil", kPlayer); },
         "msCurrentHandObject '../../evil' is not a hand object or animation name"},
        {"a hand animation with script code",
         [&](std::string& s)
         { return SetVal(s, "msCurrentAnim", "idle&quot;);" + sCode, kPlayer); },
         "field msCurrentAnim"},
        {"a hands state they do not have",
         [](std::string& s) { return SetVal(s, "mlState", "9", "name=\"mPlayerHands\""); },
         "hands state 9 does not exist"},
        {"a collide callback with script code",
         [&](std::string& s)
         {
             const std::string sList =
                 "name=\"mlstCollideCallbacks\" class_type=\"cKazCollideCallback_SaveData\"";
             // Like the flashback queue, the list has to be empty in the good save for this text
             // to be found.
             return Replace(s, sList + " />",
                            sList +
                                "><class type=\"cKazCollideCallback_SaveData\" name=\"\">"
                                "<var type=\"4\" name=\"msCallbackFunc\" val=\"f();" +
                                sCode + "\" /></class></container>");
         },
         "field msCallbackFunc"},
    };

    std::string sGood;
    // Failures are gathered as text and reported after the run, so one bad case does not stop the
    // others.
    std::vector<std::string> vFailures;
    game.mGame.Run(
        20,
        [&](int alFrame)
        {
            if (alFrame == 3)
                cSaveRoom::Script("SaveNow();");
            if (alFrame != 6)
                return true;
            // Three frames after the request the save has to be on disk; at(0) throws if the
            // folder holds none.
            sGood = vyrtest::ReadFile(game.SaveFolder() + game.Saves().at(0));
            for (const auto& c : vCases)
            {
                // A fresh copy for each case, so one edit does not leak into the next.
                std::string sText = sGood;
                if (!c.mMake(sText))
                {
                    // Without this, a case whose text was not found would load an unedited save
                    // and be reported for the wrong reason.
                    vFailures.push_back(std::string(c.msName) + ": the good save lacks the part");
                    continue;
                }
                const std::string sPath = game.SaveFolder() + "hostile.sav";
                vyrtest::WriteFile(sPath, sText);
                // Marker values set after the good save was written. A load that had begun to
                // restore the player before refusing would probably overwrite them.
                gpBase->mpPlayer->SetHealth(77);
                gpBase->mpPlayer->mfScriptMoveSpeedMul = 0.3f;
                cKazMap* pMapBefore = cSaveRoom::Map();
                // Called for its side effect: it moves the read mark to the end of the log, so the
                // next call returns just what this load wrote.
                game.NewLog();
                const bool bLoaded =
                    gpBase->mpSaveHandler->LoadGameFromFile(cString::To16Char(sPath));
                const std::string sLog = game.NewLog();
                if (bLoaded)
                    vFailures.push_back(std::string(c.msName) + ": loaded\n" + sLog);
                if (sLog.find(c.msLogLine) == std::string::npos)
                    vFailures.push_back(std::string(c.msName) + ": no '" + c.msLogLine + "' in\n" +
                                        sLog);
                // The refusal may quote the text; anything else that says it ran.
                if (Count(sLog, "pwned") != Count(sLog, "Print(\"pwned"))
                    vFailures.push_back(std::string(c.msName) + ": ran script code");
                // Comparing the floats exactly is fine here, since the same literal was assigned
                // and nothing should have written to it since.
                if (gpBase->mpPlayer->GetHealth() != 77 ||
                    gpBase->mpPlayer->mfScriptMoveSpeedMul != 0.3f ||
                    cSaveRoom::Map() != pMapBefore)
                    vFailures.push_back(std::string(c.msName) + ": the game was touched");
                // The next case writes to the same path, and after the last one nothing stays in
                // the profile's folder.
                cPlatform::RemoveFile(cString::To16Char(sPath));
            }
            return true;
        });
    // Had frame 6 not been reached, the failure list would be empty and the test would pass
    // without trying a case.
    ASSERT_FALSE(sGood.empty()) << game.mGame.LogText();
    for (const std::string& sFailure : vFailures)
        ADD_FAILURE() << sFailure;
}

// Parts of a record that no longer fit are skipped, the rest loads: terror enemies the map does
// not hold give a warning each, and a head-offset list of another length changes no offset.
TEST(SavePlayerRecord, TerrorEnemiesThatAreGoneAndAShortHeadOffsetListAreSkipped)
{
    cSaveRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    float fHeadAtSave = 0;
    bool bLoaded = false, bMade = false;
    std::string sLog;
    game.mGame.Run(
        40,
        [&](int alFrame)
        {
            if (alFrame == 3)
                cSaveRoom::Script("MovePlayerHeadPos(0, 0.3f, 0, 3, 0.05f);");
            else if (alFrame == 20)
            {
                // Read just before the save is requested, so it is the offset the record should
                // contain.
                fHeadAtSave = pPlayer->GetHeadPosAdd(eKazHeadPosAdd_Script).y;
                cSaveRoom::Script("SaveNow();");
            }
            else if (alFrame == 23)
            {
                std::string sText = vyrtest::ReadFile(game.SaveFolder() + game.Saves().at(0));
                const std::string sHead = "<class type=\"cKazHeadPosAdd\"";
                // Searching backwards finds the last head-offset entry; cutting it out leaves the
                // list one shorter than the player's own.
                const size_t lLast = sText.rfind(sHead);
                // A failed search passes npos on, which makes bMade false below.
                const size_t lEnd =
                    lLast == std::string::npos ? lLast : sText.find("</class>", lLast);
                // The order of the two conditions matters: the terror list is edited only once the
                // entry's end is known.
                bMade = lEnd != std::string::npos &&
                        Replace(sText, "name=\"mvTerrorEnemyIDs\" />",
                                "name=\"mvTerrorEnemyIDs\"><var val=\"999\" /><var val=\"12\" />"
                                "</container>");
                if (!bMade)
                    return true;
                // The 8 is the length of "</class>". Both positions are still right after the
                // replacement because the terror list stands behind the head offsets in the
                // record, so the inserted text shifts nothing before it.
                sText.erase(lLast, lEnd + 8 - lLast);
                const std::string sPath = game.SaveFolder() + "odd.sav";
                vyrtest::WriteFile(sPath, sText);
                game.NewLog();
                bLoaded = gpBase->mpSaveHandler->LoadGameFromFile(cString::To16Char(sPath));
                sLog = game.NewLog();
            }
            return true;
        });
    ASSERT_TRUE(bMade) << game.mGame.LogText();
    // Shows the save was made with a real offset; otherwise the zero expected at the end would
    // prove nothing.
    EXPECT_NEAR(fHeadAtSave, 0.3f, 0.02f);
    EXPECT_TRUE(bLoaded) << sLog;
    // 12 is the lamp: an entity, but no enemy.
    EXPECT_EQ(Count(sLog, "Could not find entity with id 999"), 1u) << sLog;
    EXPECT_EQ(Count(sLog, "Could not find entity with id 12"), 1u) << sLog;
    // Zero rather than the 0.3 of the save: the list is dropped as a whole, not applied as far as
    // it goes. The pointer taken before the load is used here, so the player object has to outlive
    // loading.
    EXPECT_EQ(pPlayer->GetHeadPosAdd(eKazHeadPosAdd_Script).y, 0);
}
