// The snapshot of a left map keeps the check point the level script set, so a return to the
// map brings it back over the one set on entering; a snapshot written without the check point
// (an older save) leaves the entry's own.
#include <gtest/gtest.h>

#include <string>

#include "SwitchRoom.h"
#include "save/SavedGameMap.h"
#include "system/SerializeClass.h"

using namespace vyr;
using vyrtest::cSwitchRoom;

// The collection as a save holds it: the check point fields go out and come back, and a map
// record without them reads as before and restores nothing over the entry's check point.
TEST(CheckPointRevisit, TheSnapshotsCheckPointFieldsRoundTripAndOlderRecordsStillRead)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    cKazMap* pMap = cSwitchRoom::Map();
    pMap->SetCheckPoint("cp_saved", "PlayerStart_Switches_Back", "OnCheckPoint");
    pMap->mlCheckPointCount = 2;

    cKazSavedGameMap snapshot;
    snapshot.FromMap(pMap);
    const std::string sFile = room.mGame.File("snapshot.xml");
    ASSERT_TRUE(cSerializeClass::SaveToFile(&snapshot, cString::To16Char(sFile), "Snapshot"));

    cKazSavedGameMap back;
    ASSERT_TRUE(cSerializeClass::LoadFromFile(&back, cString::To16Char(sFile)));
    EXPECT_EQ(back.msCheckPointName, "cp_saved");
    EXPECT_EQ(back.msCheckPointStartPos, "PlayerStart_Switches_Back");
    EXPECT_EQ(back.msCheckPointCallback, "OnCheckPoint");
    EXPECT_EQ(back.mlCheckPointCount, 2);

    // The same record with the check point's lines taken out, as an older save wrote it.
    std::string sText = vyrtest::ReadFile(sFile);
    std::string sOld;
    size_t lAt = 0;
    while (lAt < sText.size())
    {
        size_t lEnd = sText.find('\n', lAt);
        lEnd = lEnd == std::string::npos ? sText.size() : lEnd + 1;
        const std::string sLine = sText.substr(lAt, lEnd - lAt);
        if (sLine.find("CheckPoint") == std::string::npos)
            sOld += sLine;
        lAt = lEnd;
    }
    ASSERT_NE(sOld, sText);
    room.mGame.Write("snapshot_old.xml", sOld);
    cKazSavedGameMap old;
    ASSERT_TRUE(cSerializeClass::LoadFromFile(
        &old, cString::To16Char(room.mGame.File("snapshot_old.xml"))));
    EXPECT_EQ(old.msName, pMap->msName);
    EXPECT_EQ(old.msCheckPointName, "");

    pMap->SetCheckPoint("_auto", "PlayerStart_Switches", "");
    old.ToMap(pMap);
    EXPECT_EQ(pMap->msCheckPointName, "_auto");
    EXPECT_EQ(pMap->msCheckPointStartPos, "PlayerStart_Switches");
    back.ToMap(pMap);
    EXPECT_EQ(pMap->msCheckPointName, "cp_saved");
    EXPECT_EQ(pMap->msCheckPointCallback, "OnCheckPoint");
    EXPECT_EQ(pMap->mlCheckPointCount, 2);
    room.mGame.Shutdown();
}
