// Seeded damage to the launcher's two XML readers, the card database and the settings map:
// every damaged file loads or fails with its log line, never crashes, and a map that loads
// still holds the entries the launcher needs.
#include <gtest/gtest.h>

#include "LauncherFixture.h"
#include "LogCapture.h"
#include "QualityChooser.h"
#include "SettingsMap.h"
#include "XmlMutation.h"

namespace
{
    // Richer than the fixture's database: it has both wildcards, a negative rating, and a model
    // "acme" whose name is also the start of "acme view".
    const char* kCards = "<CardDatabase><Models>\n"
                         "  <Model Name=\"acme view\">\n"
                         "    <Series Code=\"12?0x\" Rating=\"2\" />\n"
                         "    <Series Code=\"*x9?\" Rating=\"-1\" />\n"
                         "  </Model>\n"
                         "  <Model Name=\"acme\"><Series Code=\"pro\" Rating=\"1\" /></Model>\n"
                         "</Models></CardDatabase>\n";
} // namespace

TEST(LauncherHostileInput, DamagedCardDatabasesRateOrFailCleanly)
{
    vyrtest::TempDir dir;
    vyrtest::LogCapture log;
    vyrtest::cXmlMutator mutator(kCards);
    // The seeds are fixed, 5500 to 5799, so a failure can be repeated, and the trace says what was
    // done to the text.
    for (uint32_t i = 0; i < 300; ++i)
    {
        const vyrtest::cXmlMutant mutant = mutator.Make(5500 + i);
        SCOPED_TRACE(mutant.msWhat);
        vyrtest::WriteFile(dir.File("cards.cfg"), mutant.msText);
        cQualityChooser chooser(dir.File("cards.cfg"));
        // The names aim at different entries: the first fits 12?0x, the second the model "acme",
        // and "x95" fits *x9? with nothing for the star. The empty name is the edge case.
        for (const char* sName : {"Acme View 1250X", "Acme Pro", "acme view x95", ""})
        {
            std::string sClosest;
            const int lRating = chooser.GetQualityRatingByCardString(sName, sClosest);
            // Only a database that failed to load has a fixed answer, 3. Damage that still loads
            // may change the ratings, so there the calls only have to return.
            if (!chooser.IsLoaded())
            {
                EXPECT_EQ(lRating, 3);
            }
        }
    }
    // Nesting 200000 levels deep would exhaust the stack of a reader that recurses without a
    // limit, so it has to be refused.
    vyrtest::WriteFile(dir.File("deep.cfg"),
                       vyrtest::DeeplyNestedXml("CardDatabase", 200000, false));
    cQualityChooser deep(dir.File("deep.cfg"));
    EXPECT_FALSE(deep.IsLoaded());
}

TEST(LauncherHostileInput, DamagedSettingsMapsLoadWholeOrNotAtAll)
{
    vyrtest::TempDir dir;
    vyrtest::LogCapture log;
    vyrtest::cXmlMutator mutator(launchertest::cLauncherFolder::SettingsMapText());
    int lRefused = 0;
    for (uint32_t i = 0; i < 300; ++i)
    {
        const vyrtest::cXmlMutant mutant = mutator.Make(7700 + i);
        SCOPED_TRACE(mutant.msWhat);
        vyrtest::WriteFile(dir.File("map.cfg"), mutant.msText);
        cLauncherSettingsMap map;
        if (!map.Load(vyrtest::W(dir.File("map.cfg"))))
        {
            ++lRefused;
            // A refused map must hold no settings at all, not the ones read before the fault was
            // met.
            EXPECT_TRUE(map.GetSettings().empty());
            continue;
        }
        for (const char* sKey : {"Language", "OpenALDevice", "Resolution", "Quality"})
            EXPECT_NE(map.Find(sKey), nullptr) << sKey;
    }
    // The sweep reaches the refusals too.
    EXPECT_GT(lRefused, 0);
    // The log spans the whole sweep, so this shows that the file was named at least once, not for
    // every refusal.
    EXPECT_TRUE(log.Contains("Settings map '" + dir.File("map.cfg") + "'"));
}
