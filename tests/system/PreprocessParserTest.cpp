/*
 * Runs cPreprocessParser over short texts and compares its return value, the text it writes and
 * the messages it logs with what is expected. A table drives one parameterised test for rules that
 * a single parse can show; separate tests handle what needs several parses, generated input or
 * files on disk. The include tests share a fixture that makes a folder of shader files and parses
 * against it. Parse appends to the output string it is given, so a test that reuses one string
 * clears it between parses or counts on the earlier text. The last test uses the variable
 * container alone, without a parser.
 */
#include "system/PreprocessParser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <utility>
#include <vector>

#include "LogCapture.h"
#include "TestSupport.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Pairs keep their order and may repeat a name, and nested braces in the table can fill them
    // directly.
    typedef std::vector<std::pair<tString, tString>> tVarList;

    // The rows of kCases fill this by position, so a field moved or inserted here shifts the
    // values of every row.
    struct ParseCase
    {
        // Becomes the last part of the test's name, so it must be unique in the table and hold
        // only letters, digits and underscores.
        const char* mpName;
        tString msInput;
        tVarList mvVars; // handed to Parse
        // False only where a failure ends the parse. A logged error can still go with true, as in
        // empty_input.
        bool mbResult;
        // The whole text expected, also after a failure: define_without_value returns false but
        // must still leave "a\n".
        tString msOutput;
        // A line the log must hold; empty for none.
        tString msLog;
    };

    // Adds in list order, so the last of two equal names would win, as the container replaces a
    // value on a second Add.
    void Fill(cParserVarContainer& aContainer, const tVarList& avVars)
    {
        for (const auto& var : avVars)
            aContainer.Add(var.first, var.second);
    }

    // These strings must stay above kCases: objects in one source file are initialised in order of
    // definition, and the table copies them. With X set this one gives "a", then "b\n", then "d",
    // so "ab\nd"; the directive may start in the middle of a line.
    const tString kIfElse = "a@ifdef X\nb\n@else\nc\n@endif\nd";
    // The tail of a condition test; a row puts its own @ifdef line in front. Conditions are worked
    // out from left to right with no rank between the operators: with A and B set, "A || B && C"
    // is (A || B) && C and gives "no", where C++ rules would give "yes".
    const tString kAndOr = "yes\n@else\nno\n@endif\n";
    // With only Y set, the outer @ifdef is false and the skip must pass the inner @else and @endif
    // to reach the outer @else. That gives "nx\n", and the second inner block is taken but empty.
    const tString kNested =
        "@ifdef X\n@ifdef Y\ny\n@else\nny\n@endif\nx\n@else\nnx\n@ifdef Y\n@else\n@endif\n@endif\n";
    // The first true condition wins and the rest is skipped up to @endif: with B and C set the
    // output is "b\n" alone.
    const tString kChain = "@ifdef A\na\n@elseif B\nb\n@elseif C\nc\n@else\nz\n@endif\n";

    // clang-format off
    const ParseCase kCases[] = {
        // Directive lines vanish with their own line break; text lines keep theirs.
        {"ifdef_taken", kIfElse, {{"X", ""}}, true, "ab\nd", ""},
        {"ifdef_else", kIfElse, {}, true, "ac\nd", ""},
        {"define_strips_indent", "x\n  @define N 4\nvalue $N;\n", {}, true, "x\nvalue 4;\n", ""},
        {"reference_eats_line_break", "v = $N\nw", {{"N", "4"}}, true, "v = 4w", ""},
        {"reference_closed_by_dollar", "$Width$px", {{"Width", "800"}}, true, "800px", ""},
        {"reference_eats_blank", "$Width px", {{"Width", "800"}}, true, "800px", ""},
        // Only letters and digits make a name; the rest stays text.
        {"reference_stops_at_underscore", "$sampler_x", {{"sampler", "S"}}, true, "S_x", ""},
        {"stray_directive_word_substituted", "@Foo\nz", {{"Foo", "bar"}}, true, "barz", ""},
        {"dollar_ignored_in_directive", "@ifdef $X\nyes\n@endif\n", {{"X", ""}}, true, "yes\n",
         ""},
        {"and_both", "@ifdef A && B\n" + kAndOr, {{"A", ""}, {"B", ""}}, true, "yes\n", ""},
        {"and_one", "@ifdef A && B\n" + kAndOr, {{"A", ""}}, true, "no\n", ""},
        {"or_one", "@ifdef A || B\n" + kAndOr, {{"B", ""}}, true, "yes\n", ""},
        {"or_none", "@ifdef A || B\n" + kAndOr, {}, true, "no\n", ""},
        {"no_precedence", "@ifdef A || B && C\n" + kAndOr, {{"A", ""}, {"B", ""}}, true, "no\n",
         ""},
        {"and_after_or_true", "@ifdef C || B && A\n" + kAndOr, {{"A", ""}, {"B", ""}}, true,
         "yes\n", ""},
        // The inner block of a skipped branch goes whole, its @else and @endif included.
        {"nested_in_false_branch", kNested, {{"Y", ""}}, true, "nx\n", ""},
        {"nested_taken_inner_else", kNested, {{"X", ""}}, true, "ny\nx\n", ""},
        {"nested_all_taken", kNested, {{"X", ""}, {"Y", ""}}, true, "y\nx\n", ""},
        {"elseif_second", kChain, {{"B", ""}, {"C", ""}}, true, "b\n", ""},
        {"elseif_first_wins", kChain, {{"A", ""}, {"B", ""}}, true, "a\n", ""},
        {"elseif_none", kChain, {}, true, "z\n", ""},
        {"unterminated_block", "@ifdef X\nabc", {{"X", ""}}, true, "abc", ""},
        {"caller_beats_define", "@define N 4\n$N", {{"N", "9"}}, true, "9", ""},

        // Failures that let the parse go on.
        {"empty_input", "", {}, true, "", "ERROR: Parser failed: No symbols to parse!\n"},
        {"missing_variable", "a $Missing b", {}, true, "a b",
         "WARNING: Parser warning: Variable 'Missing' on row 1 was not found!\n"},
        // CR LF counts as two rows.
        {"rows_count_cr_and_lf", "a\r\n\n$M", {}, true, "a\r\n\n",
         "WARNING: Parser warning: Variable 'M' on row 4 was not found!\n"},
        {"operator_outside_condition", "@&&\nx", {}, true, "x",
         "ERROR: Parser failed: Unexpected operator on row 1!\n"},
        // A failure inside a taken branch is logged; the branch and the parse go on.
        {"failure_in_taken_branch", "@ifdef X\nq\n@define N\nr\n@endif\nz", {{"X", ""}}, true,
         "q\nr\nz", "Keyword define at row 3 does not meet syntax"},

        // Failures that end the parse; the output keeps what came before.
        {"define_without_value", "a\n@define N\nb", {}, false, "a\n",
         "ERROR: Parser failed: Keyword define at row 2 does not meet syntax: '@define var "
         "value'!\n"},
        {"define_value_is_keyword", "@define N else\nb", {}, false, "",
         "Keyword define at row 1 does not meet syntax"},
        {"include_without_name", "@include\nb", {}, false, "",
         "ERROR: Parser failed: Keyword include at row 1 does not meet syntax: '@include "
         "file.ext'!\n"},
        {"include_at_end_of_input", "a@include", {}, false, "a",
         "Keyword include at row 1 does not meet syntax"},
        {"endif_without_ifdef", "a\n@endif\nb", {}, false, "a\n",
         "ERROR: Parser failed: Keyword 4 at row 2 is not valid!\n"},
        {"else_without_ifdef", "@else\n", {}, false, "",
         "ERROR: Parser failed: Keyword 2 at row 1 is not valid!\n"},
        {"elseif_without_ifdef", "@elseif X\n", {}, false, "", "Keyword 3 at row 1 is not valid"},
        {"condition_not_a_name", "@ifdef &&\nx\n@endif\n", {}, false, "",
         "ERROR: Parser failed: Invalid symbol type 2 at row 1!\n"},
        {"condition_ends_after_operator", "@ifdef A ||\nx\n@endif\n", {}, false, "",
         "ERROR: Parser failed: Invalid symbol type 0 at row 2!\n"},
        {"condition_at_end_of_input", "@ifdef", {}, false, "", "Parser failed: Condition"},
    };
    // clang-format on

    void PrintTo(const ParseCase& aCase, std::ostream* apOut)
    {
        *apOut << aCase.mpName;
    }

    // Needs no state of its own; it only ties the parameter type to the test below.
    class PreprocessParserCases : public ::testing::TestWithParam<ParseCase>
    {
    };

    TEST_P(PreprocessParserCases, GivesOutputResultAndLog)
    {
        const ParseCase& test = GetParam();
        vyrtest::LogCapture log;
        cPreprocessParser parser;
        cParserVarContainer vars;
        Fill(vars, test.mvVars);

        // Starts empty because Parse appends, so the comparison covers all that the parse wrote.
        tString sOutput;
        // The include folder can stay empty, as the @include rows fail for want of a file name
        // before a file matters.
        EXPECT_EQ(test.mbResult, parser.Parse(&test.msInput, &sOutput, &vars, L""));
        EXPECT_EQ(test.msOutput, sOutput);
        // An empty msLog demands silence. Otherwise a fragment is enough, so further messages
        // beside the expected one do not fail the case.
        if (test.msLog.empty())
            EXPECT_EQ("", log.Text());
        else
            EXPECT_TRUE(log.Contains(test.msLog)) << log.Text();
    }

    // The prefix is left empty, and the lambda names each test after its row instead of its index,
    // so a failing case can be found or filtered by name.
    INSTANTIATE_TEST_SUITE_P(, PreprocessParserCases, ::testing::ValuesIn(kCases),
                             [](const ::testing::TestParamInfo<ParseCase>& info)
                             { return std::string(info.param.mpName); });

    //------------------------------------------------------------------

    TEST(PreprocessParser, VariableSetsRankGlobalThenCallerThenDefine)
    {
        cPreprocessParser parser;
        parser.GetGlobalVarContainer()->Add("N", "global");
        cParserVarContainer vars;
        vars.Add("N", "caller");
        vars.Add("M", "caller");

        // N is in all three sets, M in the caller's and the defines, K in the defines alone, so
        // each reference shows a different winner. The commas end the names and stay in the
        // output.
        const tString sInput = "@define N def\n@define M def\n@define K def\n$N,$M,$K";
        tString sOutput;
        ASSERT_TRUE(parser.Parse(&sInput, &sOutput, &vars, L""));
        EXPECT_EQ("global,caller,def", sOutput);

        // Without a caller's set the define shows through.
        sOutput.clear();
        // The global set still applies when the caller passes none, so N does not change.
        ASSERT_TRUE(parser.Parse(&sInput, &sOutput, nullptr, L""));
        EXPECT_EQ("global,def,def", sOutput);
    }

    TEST(PreprocessParser, OutputIsAppendedAndDefinesLastUntilTheNextParse)
    {
        cPreprocessParser parser;
        // Text already present shows whether Parse appends or overwrites.
        tString sOutput = "head:";
        // A define's name may hold an underscore, although a $ reference stops at one.
        const tString sFirst = "@define sampler_diffuse 0\n@define A 1\nx";
        ASSERT_TRUE(parser.Parse(&sFirst, &sOutput, nullptr, L""));
        EXPECT_EQ("head:x", sOutput);

        // Fetched once and read again after the second parse, so the parser has to refill this
        // same container and not replace it.
        cParserVarContainer* pDefines = parser.GetDefineVarContainer();
        ASSERT_NE(nullptr, pDefines->Get("sampler_diffuse"));
        EXPECT_EQ("0", *pDefines->Get("sampler_diffuse"));

        // A define of the previous text is gone, so the condition is false.
        const tString sSecond = "@ifdef A\nstale\n@endif\n@define B 2\n";
        ASSERT_TRUE(parser.Parse(&sSecond, &sOutput, nullptr, L""));
        // The second text adds nothing: its block is skipped and its define line vanishes.
        EXPECT_EQ("head:x", sOutput);
        EXPECT_EQ(nullptr, pDefines->Get("A"));
        EXPECT_NE(nullptr, pDefines->Get("B"));
    }

    TEST(PreprocessParser, NullTextsFailWithoutCrashing)
    {
        vyrtest::LogCapture log;
        cPreprocessParser parser;
        // Serves as the output of the first call and the input of the second; it must come through
        // both unchanged.
        tString sText = "x";
        EXPECT_FALSE(parser.Parse(nullptr, &sText, nullptr, L""));
        EXPECT_FALSE(parser.Parse(&sText, nullptr, nullptr, L""));
        EXPECT_EQ("x", sText);
        EXPECT_TRUE(log.Contains("Parser failed"));
    }

    // Each taken block recurses once; a text nesting thousands of them must not exhaust the
    // stack but fail with a message.
    TEST(PreprocessParser, DeeplyNestedTakenBlocksFailInsteadOfOverflowing)
    {
        vyrtest::LogCapture log;
        tString sInput;
        const int lDepth = 100000;
        // Together the loops build one block inside another 100000 times, with "core" in the
        // innermost.
        for (int i = 0; i < lDepth; ++i)
            sInput += "@ifdef X\n";
        sInput += "core\n";
        for (int i = 0; i < lDepth; ++i)
            sInput += "@endif\n";

        // One parser runs all three texts, so the later two also show that it stays usable after
        // the failed parse.
        cPreprocessParser parser;
        cParserVarContainer vars;
        vars.Add("X", "");
        tString sOutput;
        // Unlike a bad define inside a taken branch, which is logged and passed over, this failure
        // has to travel up through all the open blocks and make Parse return false.
        EXPECT_FALSE(parser.Parse(&sInput, &sOutput, &vars, L""));
        EXPECT_EQ("", sOutput);
        // Cuts the log to 500 characters so that a failure report stays readable.
        EXPECT_TRUE(log.Contains("nests deeper than")) << log.Text().substr(0, 500);

        // Skipped blocks only count their depth, so the same text with X missing is fine.
        sOutput.clear();
        EXPECT_TRUE(parser.Parse(&sInput, &sOutput, nullptr, L""));
        EXPECT_EQ("", sOutput);

        // A modest depth is evaluated normally.
        tString sShallow;
        // Twenty levels must work and 100000 must not; the test leaves the exact limit between
        // them open.
        for (int i = 0; i < 20; ++i)
            sShallow += "@ifdef X\n";
        sShallow += "core\n";
        for (int i = 0; i < 20; ++i)
            sShallow += "@endif\n";
        sOutput.clear();
        EXPECT_TRUE(parser.Parse(&sShallow, &sOutput, &vars, L""));
        EXPECT_EQ("core\n", sOutput);
    }

    //------------------------------------------------------------------
    // Includes

    class PreprocessParserInclude : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            msFolder = mDir.File("shaders");
            // A fatal failure in SetUp keeps the test body from running, so no test goes on
            // without its folder.
            ASSERT_EQ(0, mkdir(msFolder.c_str(), 0755));
        }

        // Each call builds the same variables anew: X for conditions and Y with a visible value,
        // so a substitution shows up as "why". The folder is converted because Parse takes it as a
        // wide string.
        bool Parse(const tString& asInput, tString& asOutput)
        {
            cParserVarContainer vars;
            vars.Add("X", "");
            vars.Add("Y", "why");
            return mParser.Parse(&asInput, &asOutput, &vars, cString::To16Char(msFolder));
        }

        vyrtest::TempDir mDir;
        tString msFolder;
        // GoogleTest builds a new fixture for each test, so defines do not carry over from one
        // test to the next.
        cPreprocessParser mParser;
    };

    TEST_F(PreprocessParserInclude, PastesTheFileUnprocessed)
    {
        // Holds both a directive and a reference; had the pasted text been parsed, it would come
        // out as "why".
        const tString sCommon = "@ifdef X\n$Y\n@endif\n";
        ASSERT_TRUE(vyrtest::WriteFile(msFolder + "/common.glsl", sCommon));

        tString sOutput;
        // Folders in the include name are replaced by the include folder.
        EXPECT_TRUE(Parse("a\n@include common.glsl\nb $Y\n@include sub/common.glsl\n", sOutput));
        // The reference in the including text is replaced and eats its line break, so the second
        // paste follows "b why" directly. The pasted file keeps its own last line break.
        EXPECT_EQ("a\n" + sCommon + "b why" + sCommon, sOutput);
    }

    // The pasted text is not parsed again, so a file that includes itself is pasted once.
    TEST_F(PreprocessParserInclude, SelfIncludeIsPastedOnce)
    {
        const tString sSelf = "top\n@include self.glsl\n";
        ASSERT_TRUE(vyrtest::WriteFile(msFolder + "/self.glsl", sSelf));

        tString sOutput;
        EXPECT_TRUE(Parse("@include self.glsl\nend", sOutput));
        EXPECT_EQ(sSelf + "end", sOutput);
    }

    TEST_F(PreprocessParserInclude, EmptyFileAddsNothing)
    {
        // A file of zero length must count as found, in contrast to a missing one.
        ASSERT_TRUE(vyrtest::WriteFile(msFolder + "/empty.glsl", ""));
        tString sOutput;
        EXPECT_TRUE(Parse("a@include empty.glsl\nb", sOutput));
        EXPECT_EQ("ab", sOutput);
    }

    TEST_F(PreprocessParserInclude, MissingFileOrFolderFailsWithItsPath)
    {
        // A folder with a file's name shows that existing on disk is not enough for an include.
        ASSERT_EQ(0, mkdir((msFolder + "/dir.glsl").c_str(), 0755));
        // Built inside the test because the first message contains msFolder, which is known only
        // after SetUp.
        const struct
        {
            const char* mpInput;
            tString msLog;
        } kFailures[] = {
            {"a\n\n@include nope.glsl\nb",
             "ERROR: Parser failed: Could not find include file 'nope.glsl' in path: '" + msFolder +
                 "/nope.glsl' at line 3!\n"},
            // A folder exists but has no text to paste.
            {"a\n\n@include dir.glsl\nb", "Could not find include file 'dir.glsl'"},
        };
        for (const auto& failure : kFailures)
        {
            SCOPED_TRACE(failure.mpInput);
            // A new capture and output for each input keep the first failure's message from
            // satisfying the second check.
            vyrtest::LogCapture log;
            tString sOutput;
            EXPECT_FALSE(Parse(failure.mpInput, sOutput));
            EXPECT_EQ("a\n\n", sOutput);
            EXPECT_TRUE(log.Contains(failure.msLog)) << log.Text();
        }
    }

    // Inside a taken branch the failure is logged and the rest of the text still comes out.
    TEST_F(PreprocessParserInclude, MissingFileInTakenBranchKeepsParsing)
    {
        vyrtest::LogCapture log;
        tString sOutput;
        EXPECT_TRUE(Parse("@ifdef X\n@include nope.glsl\nin\n@endif\nout", sOutput));
        // The failed directive's line vanishes with its line break, leaving no gap before "in".
        // The same failure outside a block would return false.
        EXPECT_EQ("in\nout", sOutput);
        EXPECT_TRUE(log.Contains("Could not find include file 'nope.glsl'"));
    }

    //------------------------------------------------------------------

    TEST(ParserVarContainer, StoresTextsAndNumbersInNameOrder)
    {
        cParserVarContainer vars;
        // Numbers are stored as text: a float gets six decimals, while an integer gets none.
        vars.Add("half", 0.5f);
        vars.Add("neg", -3);
        // A literal 0 could also convert to a null pointer; it has to be stored as the number.
        vars.Add("zero", 0);
        vars.Add("name", "first");
        vars.Add("name", "last");
        vars.Add("Upper", "");

        ASSERT_NE(nullptr, vars.Get("half"));
        EXPECT_EQ("0.500000", *vars.Get("half"));
        EXPECT_EQ("-3", *vars.Get("neg"));
        EXPECT_EQ("0", *vars.Get("zero"));
        EXPECT_EQ("last", *vars.Get("name"));
        // An empty value is still a present variable, which is what an @ifdef asks for; a missing
        // name gives a null pointer instead.
        EXPECT_EQ("", *vars.Get("Upper"));
        EXPECT_EQ(nullptr, vars.Get("upper"));

        // Byte-wise order puts upper-case letters first.
        tStringVec vNames;
        for (const auto& var : vars.GetMap())
            vNames.push_back(var.first);
        // The parentheses around the list stop the macro from splitting it at its commas.
        EXPECT_EQ((tStringVec{"Upper", "half", "name", "neg", "zero"}), vNames);

        // The result tells whether the name was there, so removing it a second time gives false.
        EXPECT_TRUE(vars.Remove("neg"));
        EXPECT_FALSE(vars.Remove("neg"));
        EXPECT_EQ(nullptr, vars.Get("neg"));
        vars.Clear();
        EXPECT_TRUE(vars.GetMap().empty());
    }
} // namespace
