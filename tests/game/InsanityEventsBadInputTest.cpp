// Damaged insanity events files: each is refused or read in part with a clear log line, and
// never brings the game down; events that do load run and end. Then a seeded sweep of damaged
// copies of the shipped file through the same path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "XmlMutation.h"
#include "hud/InsanityEvent.h"
#include "hud/InsanityHandler.h"
#include "player/Player.h"

using vyrtest::cGameHarness;

namespace
{
    // One damaged file, saved as "bad_" plus the name, with the number of events it must still
    // add. A null log line means that no message is checked for that row.
    struct cBadRow
    {
        const char* mpName;
        std::string msText;
        int mlLoaded;
        const char* mpLogLine;
    };

    const std::vector<cBadRow>& BadRows()
    {
        // Built on the first call and then kept, so the deeply nested text is generated once and
        // the reference stays valid. In rows that load in part, a good event stands beside the bad
        // one: the Steps next to the -5 bugs still counts, and so does soundSTREAM, whose odd case
        // shows that type names are matched without regard to case.
        static const std::vector<cBadRow> vRows = {
            {"empty", "", 0, "Could not load sanity events file: 'bad_empty.xml'\n"},
            {"cut", "<E><Bugs Name=\"B\" NumOf", 0,
             "Could not load sanity events file: 'bad_cut.xml'\n"},
            {"not_xml", "just some words\n", 0,
             "Could not load sanity events file: 'bad_not_xml.xml'\n"},
            {"deep", vyrtest::DeeplyNestedXml("E", 100000, true), 0,
             "Could not load sanity events file: 'bad_deep.xml'\n"},
            {"no_events", "<E/>", 0, nullptr},
            {"negative_bugs", "<E><Bugs Name=\"Neg\" NumOfBugs=\"-5\"/><Steps/></E>", 1,
             "Insanity event 'Neg' has -5 bugs (0 to 10000 can crawl); the event is left out.\n"},
            {"huge_bugs", "<E><Bugs Name=\"Huge\" NumOfBugs=\"2147483647\"/></E>", 0,
             "Insanity event 'Huge' has 2147483647 bugs (0 to 10000 can crawl); the event is "
             "left out.\n"},
            {"unknown_type", "<E><Flames Name=\"F\"/><soundSTREAM/></E>", 1,
             "Insanity event type 'Flames' does not exist!\n"},
            {"text_and_comments", "<E>words<!-- a note --><Steps StepNum=\"-3\"/>more</E>", 1,
             nullptr},
            {"garbage_numbers",
             "<E><Bugs NumOfBugs=\"many\" Duration=\"nan\" MaxSpeed=\"inf\"/>"
             "<SoundStream SoundDelayTime=\"-nan\" FadeInTime=\"1e-45\" FadeScreen=\"yes\"/>"
             "<Particles Duration=\"-inf\"/><Steps StepTime=\"1e39\" StepNum=\"2\"/></E>",
             4, nullptr},
        };
        return vRows;
    }

    // Starts every event of the handler from the first one on and runs each for up to ten
    // seconds of steps; none may hang or crash.
    void RunEvents(cKazInsanityHandler& aHandler, int alFirst)
    {
        // When a file added nothing, alFirst equals the event count and the loop does not run.
        for (int i = alFirst; i < aHandler.GetEventNum(); ++i)
        {
            ASSERT_TRUE(aHandler.StartEvent(i));
            // 100 steps of 0.1 seconds make the ten seconds; an event that ends sooner leaves the
            // loop early.
            for (int lStep = 0; lStep < 100 && aHandler.EventIsActive(); ++lStep)
            {
                aHandler.Update(0.1f);
                aHandler.OnDraw(0.1f);
            }
            // Also reached by an event cut off at the limit, before the next one is started.
            aHandler.Reset();
        }
    }
} // namespace

TEST(InsanityEventsBadInput, DamagedFilesAreRefusedOrReadInPartWithALogLine)
{
    cGameHarness game;
    // The files go into the config folder but are loaded below by their bare names.
    for (const cBadRow& row : BadRows())
        game.Write(std::string("config/bad_") + row.mpName + ".xml", row.msText);
    ASSERT_TRUE(game.Boot());
    cKazInsanityHandler& handler = *gpBase->mpInsanityHandler;
    gpBase->mpPlayer->mfSanity = 0;

    for (const cBadRow& row : BadRows())
    {
        SCOPED_TRACE(row.mpName);
        // Events add up in the handler from file to file, so a row is judged by the growth of the
        // count, and only the events it added are run.
        const int lBefore = handler.GetEventNum();
        handler.LoadEvents(std::string("bad_") + row.mpName + ".xml");
        EXPECT_EQ(handler.GetEventNum() - lBefore, row.mlLoaded);
        RunEvents(handler, lBefore);
    }

    // No name and a missing file.
    const int lBefore = handler.GetEventNum();
    handler.LoadEvents("");
    handler.LoadEvents("no_such_events.xml");
    EXPECT_EQ(handler.GetEventNum(), lBefore);

    game.Shutdown();
    // The log is read once, after the shutdown, and searched as a whole, so the order of the
    // messages is not checked.
    const std::string sLog = game.LogText();
    for (const cBadRow& row : BadRows())
    {
        // Searching for a null pointer would be undefined behaviour, so rows without a message are
        // passed over.
        if (row.mpLogLine)
        {
            EXPECT_NE(sLog.find(row.mpLogLine), std::string::npos) << row.mpName;
        }
    }
    EXPECT_NE(sLog.find("No sanity events file specified!"), std::string::npos);
    EXPECT_NE(sLog.find("Could not load sanity events file: 'no_such_events.xml'\n"),
              std::string::npos);
}

TEST(InsanityEventsBadInput, SeededSweepOfDamagedShippedFiles)
{
    cGameHarness game;
    const std::string sShipped = vyrtest::ReadFile(game.File("config/insanity_events.xml"));
    // An empty source would leave nothing to damage, and the sweep would mean nothing.
    ASSERT_FALSE(sShipped.empty());
    std::vector<vyrtest::cXmlMutant> vMutants;
    // Fixed seeds give files sweep_4600.xml to sweep_4719.xml, so a failing one can be found again
    // by its number.
    const uint32_t lFirstSeed = 4600;
    const int lNum = 120;
    ASSERT_TRUE(vyrtest::cXmlMutator(sShipped).WriteAll(game.File("config/sweep_"), ".xml",
                                                        lFirstSeed, lNum, vMutants));
    ASSERT_TRUE(game.Boot());
    cKazInsanityHandler& handler = *gpBase->mpInsanityHandler;
    gpBase->mpPlayer->mfSanity = 0;

    int lLoaded = 0;
    for (int i = 0; i < lNum; ++i)
    {
        // Puts the description of the damage into the failure message.
        SCOPED_TRACE(vMutants[i].msWhat);
        const int lBefore = handler.GetEventNum();
        // The name has to be built just as WriteAll was told to: prefix, seed, ending.
        handler.LoadEvents("sweep_" + std::to_string(lFirstSeed + i) + ".xml");
        lLoaded += handler.GetEventNum() - lBefore;
        RunEvents(handler, lBefore);
        // A random start among everything loaded so far still works.
        handler.StartEvent();
        handler.Update(0.1f);
        handler.Reset();
    }
    // Most damage leaves some events readable.
    EXPECT_GT(lLoaded, lNum);
}
