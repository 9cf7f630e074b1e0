// The video-card database: exact and close matches, and the mends of its near-match rule, each
// a row of one table.
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "QualityChooser.h"
#include "TestSupport.h"

namespace
{
    // The strings go in unescaped, so a name holding a quote, an ampersand or an angle bracket
    // would break the XML of the row.
    std::string Model(const std::string& asName, const std::string& asSeries)
    {
        return "<Model Name=\"" + asName + "\">" + asSeries + "</Model>\n";
    }
    std::string Series(const std::string& asCode, const std::string& asRating)
    {
        // The rating is text rather than a number so that a row can hold a value that is no
        // integer, such as "high".
        return "<Series Code=\"" + asCode + "\" Rating=\"" + asRating + "\" />";
    }
    std::string Database(const std::string& asModels)
    {
        return "<CardDatabase>\n<Models>\n" + asModels + "</Models>\n</CardDatabase>\n";
    }

    // Forty models of one name and length: a sort that is not stable reorders them.
    std::string ManyEqualModels()
    {
        // The one model rated 2 comes first and the forty after it rate 0, so the row gets its 2
        // only if the first model in file order is tried first.
        std::string sModels = Model("acme view", Series("12?0x", "2"));
        for (int i = 0; i < 40; ++i)
            sModels += Model("acme view", Series("12?0x", "0"));
        return sModels;
    }

    struct cCardCase
    {
        // This becomes part of the test name, so it must be unique among the rows and made of
        // letters and digits.
        const char* msName;
        std::string msDatabase;
        const char* msRenderer;
        // 3 is what a card without a usable match gets; -1 marks a card listed as unsupported.
        int mlRating;
        const char* msClosest; // "" when the match must be exact or missing
    };
    // Rows print as their names, so the test names stay short.
    void PrintTo(const cCardCase& aRow, std::ostream* apOut)
    {
        *apOut << aRow.msName;
    }

    const std::string kAcme = Model("acme view", Series("12?0x", "2"));

    // A question mark counts as 0 in the distance. 1350 against 12?0 is 1350 - 1200 = 150, which
    // is close, and X3150 against x32?0 is 50, also close; 1250 against 92?0 is 7950, which is
    // not. The two long numbers share their first nine digits, 123456789, so their distance is 0.
    // 125X is passed over because it has four characters and the code has five.
    const cCardCase kCases[] = {
        {"ExactMatch", Database(kAcme), "Acme View 1250X Engine", 2, ""},
        {"CloseMatchNamesTheSeries", Database(kAcme), "Acme View 1350X", 2, "acme view 12?0x"},
        {"NumberOfAnotherLengthIsPassedOver", Database(kAcme), "Acme View 125X", 3, ""},
        {"NoModelIsNotListed", Database(kAcme), "Other Card 1250X", 3, ""},
        {"EmptyDatabaseIsNotListed", Database(""), "Acme View 1250X", 3, ""},
        {"LongerNameIsTriedFirst",
         Database(Model("acme", Series("12?0x", "0")) + Model("acme view", Series("12?0x", "2"))),
         "Acme View 1250X", 2, ""},
        {"MissingRatingIsNotListed", Database(Model("acme view", "<Series Code=\"12?0x\" />")),
         "Acme View 1250X", 3, ""},
        {"NonIntegerRatingIsNotListed", Database(Model("acme view", Series("12?0x", "high"))),
         "Acme View 1250X", 3, ""},
        {"UnsupportedCard", Database(Model("acme view", Series("12?0x", "-1"))), "Acme View 1250X",
         -1, ""},
        {"CommaSeparatedTokens", Database(kAcme), "Acme,View,1250X", 2, ""},
        // Numbers are compared over their first nine digits; longer ones stay in range.
        {"LongNumbersAreClose", Database(Model("acme view", Series("1234567890123", "1"))),
         "Acme View 1234567899999", 1, "acme view 1234567890123"},
        // Mends.
        {"NewerCardFarAwayIsNotClose", Database(Model("acme view", Series("92?0x", "2"))),
         "Acme View 1250X", 3, ""},
        {"DistanceIsOverTheNumberPart", Database(Model("acme view", Series("x32?0", "1"))),
         "Acme View X3150", 1, "acme view x32?0"},
        {"LettersOnlyTokenMatchesNoNumberedCode", Database(Model("acme", Series("pro12?0", "2"))),
         "Acme Pro", 3, ""},
        {"EmptyModelNameMatchesNothing",
         Database(Model("", Series("5", "-1")) + Model("acme view", Series("12?0x", "2"))),
         "Other Card 5", 3, ""},
        {"EqualLengthModelsKeepFileOrder", Database(ManyEqualModels()), "Acme View 1250X", 2, ""},
    };

    class QualityChooserCases : public ::testing::TestWithParam<cCardCase>
    {
    };
} // namespace

TEST_P(QualityChooserCases, RatesTheRenderer)
{
    const cCardCase& row = GetParam();
    vyrtest::TempDir dir;
    vyrtest::LogCapture log;
    vyrtest::WriteFile(dir.File("cards.cfg"), row.msDatabase);
    cQualityChooser chooser(dir.File("cards.cfg"));
    // A database with an empty model list still counts as loaded, unlike the bad inputs further
    // down.
    EXPECT_TRUE(chooser.IsLoaded());
    // The marker shows whether the lookup writes to the string at all: only a close match may
    // replace it.
    std::string sClosest = "untouched";
    EXPECT_EQ(chooser.GetQualityRatingByCardString(row.msRenderer, sClosest), row.mlRating);
    // The test looks at the first character, which is the terminator for "", so those rows expect
    // the marker to be still there.
    EXPECT_EQ(sClosest, *row.msClosest ? row.msClosest : "untouched");
}

INSTANTIATE_TEST_SUITE_P(Cards, QualityChooserCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<cCardCase>& aInfo)
                         { return std::string(aInfo.param.msName); });

TEST(QualityChooser, LogsInsteadOfPrinting)
{
    vyrtest::TempDir dir;
    vyrtest::LogCapture log;
    // Three models go in: a whole one, one without a name and one without any series.
    vyrtest::WriteFile(dir.File("cards.cfg"),
                       Database(kAcme + Model("", Series("1", "0")) + Model("beta", "")));
    ::testing::internal::CaptureStdout();
    // The load happens in the constructor, so it has to run between the start of the capture and
    // the read of the captured text.
    cQualityChooser chooser(dir.File("cards.cfg"));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // Only the nameless model is dropped; "beta" counts although it has no series.
    EXPECT_EQ(chooser.GetModelCount(), 2u);
    EXPECT_TRUE(log.Contains("a model without a name is left out"));
}

TEST(QualityChooser, NumericDifferenceIsAbsolute)
{
    cVideoCardModel model("Acme View");
    cVideoCardSeries series(&model, "12?0X", 2);
    // Both the model name and the code come out in lower case.
    EXPECT_EQ(series.ToString(), "acme view 12?0x");
    // The code reads as 1200, so 1350 lies 150 above it and 1050 lies 150 below; both must give a
    // positive 150.
    EXPECT_EQ(series.GetNumericDifference("1350"), 150);
    EXPECT_EQ(series.GetNumericDifference("1050"), 150);
}

namespace
{
    struct cBadDatabase
    {
        const char* msName;
        const char* msText; // null: no file at all
    };
    // Rows print as their names, so the test names stay short.
    void PrintTo(const cBadDatabase& aRow, std::ostream* apOut)
    {
        *apOut << aRow.msName;
    }
    // "NoModels" is well-formed XML, so it shows that a missing model list is a failed load too
    // and not an empty database.
    const cBadDatabase kBadDatabases[] = {
        {"Missing", nullptr},
        {"NotXml", "this is no card database"},
        {"Unclosed", "<CardDatabase><Models><Model Name=\"acme\">"},
        {"NoModels", "<CardDatabase><Cards /></CardDatabase>"},
        {"Empty", ""},
    };
    class QualityChooserBadInput : public ::testing::TestWithParam<cBadDatabase>
    {
    };
} // namespace

TEST_P(QualityChooserBadInput, SaysSoAndRatesNothing)
{
    vyrtest::TempDir dir;
    // The capture must exist before the chooser, because the message is logged while the chooser
    // is being built.
    vyrtest::LogCapture log;
    if (GetParam().msText)
        vyrtest::WriteFile(dir.File("cards.cfg"), GetParam().msText);
    cQualityChooser chooser(dir.File("cards.cfg"));
    EXPECT_FALSE(chooser.IsLoaded());
    EXPECT_TRUE(log.Contains("Could not parse the card database '" + dir.File("cards.cfg") + "'"))
        << log.Text();
    std::string sClosest;
    // A chooser that failed to load can still be asked, and answers as it does for an unlisted
    // card.
    EXPECT_EQ(chooser.GetQualityRatingByCardString("Acme View 1250X", sClosest), 3);
}

// The prefix "Cards" may be used twice because the fixture name keeps the two sets of tests apart.
INSTANTIATE_TEST_SUITE_P(Cards, QualityChooserBadInput, ::testing::ValuesIn(kBadDatabases),
                         [](const ::testing::TestParamInfo<cBadDatabase>& aInfo)
                         { return std::string(aInfo.param.msName); });
