/*
 * Expands a small directive language inside a text and appends the result to the caller's string.
 * Parse first has GetNextString cut the input into tokens, which ParseStringToSymbol turns into a
 * symbol list; the Parse methods then walk that list with one shared cursor, mCurrentSymbolIt.
 * Each of them must move the cursor past its first symbol even when it fails, or the loops calling
 * them would not end. Conditional blocks recurse through ParseSymbol, and branches not taken are
 * skipped without being evaluated.
 */
#include "system/PreprocessParser.h"

#include <cstdio>
#include <vector>

#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Real shaders nest a handful of blocks; this leaves plenty of room and little stack.
        const int kMaxBlockDepth = 128;

        // These end a branch: ParseIfdefBlock evaluates up to one of them, and SkipToStopKeyword
        // halts on one.
        const eParserKeyword kStopKeywords[] = {eParserKeyword_Endif, eParserKeyword_Else,
                                                eParserKeyword_Elseif};
        const int kStopKeywordCount = 3;

        // The index is the enum value, which StringToKeyword casts directly, so the order has to
        // match eParserKeyword.
        const char* const kKeywordNames[eParserKeyword_LastEnum] = {"define", "ifdef", "else",
                                                                    "elseif", "endif", "include"};

        eParserKeyword StringToKeyword(const tString& asWord)
        {
            for (int i = 0; i < eParserKeyword_LastEnum; ++i)
            {
                if (asWord == kKeywordNames[i])
                    return static_cast<eParserKeyword>(i);
            }
            return eParserKeyword_LastEnum;
        }

        eParserOperator StringToOperator(const tString& asWord)
        {
            // The whole token must match, and directive lines are split at blanks only, so "A &&
            // B" is three tokens while "A&&B" is one name.
            if (asWord == "&&")
                return eParserOperator_And;
            if (asWord == "||")
                return eParserOperator_Or;
            return eParserOperator_LastEnum;
        }

        bool CharIsVariableValid(char c)
        {
            // The underscore is not included, so "$My_Var" is read as the reference My followed by
            // the text "_Var".
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        }

        bool IsBlank(char c)
        {
            return c == ' ' || c == '\t';
        }
        bool IsLineBreak(char c)
        {
            return c == '\n' || c == '\r';
        }

        bool IsKeyword(iParserSymbol* apSymbol, eParserKeyword aKeyword)
        {
            return KeyWordIsOfType(apSymbol, &aKeyword, 1);
        }
    } // namespace

    //------------------------------------------------------------------
    // cParserVarContainer

    void cParserVarContainer::Add(const tString& asName, const tString& asValue)
    {
        // A name already present gets the new value, so the last Add wins.
        m_mapVars[asName] = asValue;
    }

    void cParserVarContainer::Add(const tString& asName, float afValue)
    {
        char vBuffer[64];
        // 0.5 is stored as "0.500000". The largest float has 39 digits before the point, so with
        // sign and decimals it still fits in 64 characters.
        std::snprintf(vBuffer, sizeof(vBuffer), "%f", static_cast<double>(afValue));
        vBuffer[sizeof(vBuffer) - 1] = 0;
        Add(asName, tString(vBuffer));
    }

    void cParserVarContainer::Add(const tString& asName, int alValue)
    {
        Add(asName, cString::ToString(alValue, 0));
    }

    bool cParserVarContainer::Remove(const tString& asName)
    {
        return m_mapVars.erase(asName) > 0;
    }

    void cParserVarContainer::Clear()
    {
        m_mapVars.clear();
    }

    const tString* cParserVarContainer::Get(const tString& asName) const
    {
        tParserVarMap::const_iterator it = m_mapVars.find(asName);
        // Null means missing, while an empty value still gives a pointer. It points into the map,
        // so it must not be used after the entry is removed or Clear is called.
        return it == m_mapVars.end() ? nullptr : &it->second;
    }

    //------------------------------------------------------------------
    // Symbols

    cParserSymbolText* iParserSymbol::ToText()
    {
        // A plain downcast with no check, as in the three conversions below: the caller must have
        // tested GetType first, since a wrong type would read the object as something it is not.
        return static_cast<cParserSymbolText*>(this);
    }

    cParserSymbolKeyword* iParserSymbol::ToKeyword()
    {
        return static_cast<cParserSymbolKeyword*>(this);
    }

    cParserSymbolOperator* iParserSymbol::ToOperator()
    {
        return static_cast<cParserSymbolOperator*>(this);
    }

    cParserSymbolVariable* iParserSymbol::ToVariable()
    {
        return static_cast<cParserSymbolVariable*>(this);
    }

    bool KeyWordIsOfType(iParserSymbol* apSymbol, const eParserKeyword* apKeywords, int alCount)
    {
        // Null is accepted, so callers can pass the result of CurrentSymbol at the end of the
        // list. The type has to be tested before ToKeyword casts.
        if (apSymbol == nullptr || apSymbol->GetType() != eParserSymbolType_Keyword)
            return false;
        eParserKeyword keyword = apSymbol->ToKeyword()->mKeyword;
        for (int i = 0; i < alCount; ++i)
        {
            if (apKeywords[i] == keyword)
                return true;
        }
        return false;
    }

    //------------------------------------------------------------------
    // cPreprocessParser

    cPreprocessParser::cPreprocessParser()
        : mpVars(nullptr), mpInput(nullptr), mpOutput(nullptr), mlPos(0),
          mSymbolProcess(eSymbolProcess_Text), mlTokenRow(1), mlCurrentRow(1),
          mCurrentSymbolIt(mlstSymbols.end()), mlBlockDepth(0), mbAborted(false)
    {
    }

    cPreprocessParser::~cPreprocessParser()
    {
        DeleteSymbols();
    }

    bool cPreprocessParser::Parse(const tString* apInput, tString* apOutput,
                                  cParserVarContainer* apVars, const tWString& asFolder)
    {
        if (apInput == nullptr || apOutput == nullptr)
        {
            Error("Parser failed: No input or output text given!\n");
            return false;
        }

        mpInput = apInput;
        // Output is only appended to, so text already in it stays in front, and after a failure it
        // keeps what was written so far.
        mpOutput = apOutput;
        // May be null; GetVar then looks only in the other two sets. Defines from an earlier run
        // are dropped here, while mGlobalVars is kept.
        mpVars = apVars;
        mDefineVars.Clear();
        msFolder = asFolder;

        msCurrentToken.clear();
        mlPos = 0;
        mSymbolProcess = eSymbolProcess_Text;
        mlTokenRow = 1;
        mlCurrentRow = 1;
        mlBlockDepth = 0;
        mbAborted = false;
        DeleteSymbols();

        const int lSize = static_cast<int>(mpInput->size());
        while (mlPos < lSize)
        {
            // GetNextString switches mSymbolProcess to the mode of the following token, so the
            // mode of this one has to be read before the call.
            eSymbolProcess mode = mSymbolProcess;
            GetNextString();
            ParseStringToSymbol(mode, msCurrentToken);
        }

        if (mlstSymbols.empty())
        {
            Error("Parser failed: No symbols to parse!\n");
            return true;
        }

        mCurrentSymbolIt = mlstSymbols.begin();
        while (iParserSymbol* pSymbol = CurrentSymbol())
        {
            // At this level a false result stops the run; inside a taken branch only mbAborted
            // does.
            if (!ParseSymbol(pSymbol) || mbAborted)
                return false;
        }
        return true;
    }

    //------------------------------------------------------------------
    // Tokenizer

    void cPreprocessParser::GetNextString()
    {
        msCurrentToken.clear();
        mlTokenRow = mlCurrentRow;

        const tString& sInput = *mpInput;
        const int lSize = static_cast<int>(sInput.size());
        // For "a\n  @ifdef X\nb" the tokens are the text "a\n", then "ifdef", "X" and the text
        // "b": neither the indentation nor the line break after X reaches the output.
        while (mlPos < lSize)
        {
            const char c = sInput[mlPos];

            if (mSymbolProcess == eSymbolProcess_Text)
            {
                if (c == '@')
                {
                    // The indentation before a directive goes with the directive line.
                    size_t lEnd = msCurrentToken.find_last_not_of(" \t");
                    msCurrentToken.erase(lEnd == tString::npos ? 0 : lEnd + 1);
                    ++mlPos;
                    mSymbolProcess = eSymbolProcess_Directive;
                    return;
                }
                if (c == '$')
                {
                    ++mlPos;
                    mSymbolProcess = eSymbolProcess_Variable;
                    return;
                }
                ++mlPos;
                if (IsLineBreak(c))
                    ++mlCurrentRow;
                msCurrentToken += c;
            }
            else if (mSymbolProcess == eSymbolProcess_Directive)
            {
                ++mlPos;
                if (IsLineBreak(c))
                {
                    ++mlCurrentRow;
                    mSymbolProcess = eSymbolProcess_Text;
                    return;
                }
                // Repeated blanks give empty tokens here, which ParseStringToSymbol drops.
                if (IsBlank(c))
                    return;
                // The '$' is left out, so "@ifdef $Foo" and "@ifdef Foo" test the same name.
                if (c != '$')
                    msCurrentToken += c;
            }
            else
            {
                // The closing character is consumed: "$Foo bar" and "$Foo$bar" both give the value
                // directly followed by "bar".
                if (IsLineBreak(c) || IsBlank(c) || c == '$')
                {
                    ++mlPos;
                    if (IsLineBreak(c))
                        ++mlCurrentRow;
                    mSymbolProcess = eSymbolProcess_Text;
                    return;
                }
                if (!CharIsVariableValid(c))
                {
                    // Left for the text that follows the reference.
                    mSymbolProcess = eSymbolProcess_Text;
                    // Returns without advancing. The loop in Parse still ends, because text mode
                    // moves past whatever character it meets.
                    return;
                }
                ++mlPos;
                msCurrentToken += c;
            }
        }
    }

    void cPreprocessParser::ParseStringToSymbol(eSymbolProcess aMode, const tString& asToken)
    {
        if (aMode == eSymbolProcess_Text)
        {
            // Empty text is pushed too, and it matters as a separator: after "@ifdef A" it is the
            // symbol that ends the condition even when the next line starts with '@'.
            mlstSymbols.push_back(new cParserSymbolText(asToken, mlTokenRow));
            return;
        }

        if (asToken.empty() || IsBlank(asToken[0]))
            return;

        if (aMode == eSymbolProcess_Variable)
        {
            mlstSymbols.push_back(new cParserSymbolVariable(asToken, mlTokenRow));
            return;
        }

        eParserKeyword keyword = StringToKeyword(asToken);
        if (keyword != eParserKeyword_LastEnum)
        {
            mlstSymbols.push_back(new cParserSymbolKeyword(keyword, mlTokenRow));
            return;
        }
        eParserOperator op = StringToOperator(asToken);
        if (op != eParserOperator_LastEnum)
        {
            mlstSymbols.push_back(new cParserSymbolOperator(op, mlTokenRow));
            return;
        }
        // Any other word is a name: an operand of a condition, the name or value of a define, or
        // the file of an include. Outside those it is expanded like a '$' reference.
        mlstSymbols.push_back(new cParserSymbolVariable(asToken, mlTokenRow));
    }

    //------------------------------------------------------------------
    // Evaluation

    bool cPreprocessParser::ParseSymbol(iParserSymbol* apSymbol)
    {
        switch (apSymbol->GetType())
        {
        case eParserSymbolType_Text:
            return ParseText(apSymbol->ToText());
        case eParserSymbolType_Variable:
            return ParseVariable(apSymbol->ToVariable());
        case eParserSymbolType_Operator:
            return ParseOperator(apSymbol->ToOperator());
        case eParserSymbolType_Keyword:
            return ParseKeyword(apSymbol->ToKeyword());
        default:
            StepSymbol();
            return true;
        }
    }

    bool cPreprocessParser::ParseText(cParserSymbolText* apText)
    {
        mpOutput->append(apText->msText);
        StepSymbol();
        return true;
    }

    bool cPreprocessParser::ParseVariable(cParserSymbolVariable* apVar)
    {
        const tString* pValue = GetVar(apVar->msName);
        // A missing variable adds nothing to the output and the run goes on.
        if (pValue != nullptr)
            mpOutput->append(*pValue);
        else
            Warning("Parser warning: Variable '%s' on row %d was not found!\n",
                    apVar->msName.c_str(), apVar->GetRow());
        StepSymbol();
        return true;
    }

    bool cPreprocessParser::ParseOperator(cParserSymbolOperator* apOp)
    {
        Error("Parser failed: Unexpected operator on row %d!\n", apOp->GetRow());
        StepSymbol();
        return true;
    }

    bool cPreprocessParser::ParseKeyword(cParserSymbolKeyword* apKeyword)
    {
        switch (apKeyword->mKeyword)
        {
        case eParserKeyword_Define:
            return ParseDefine(apKeyword);
        case eParserKeyword_Include:
            return ParseInclude(apKeyword);
        case eParserKeyword_Ifdef:
            return ParseIfdefBlock(apKeyword);
        default:
            // @else, @elseif and @endif get here only when no block is open, since an open block
            // stops on them itself.
            Error("Parser failed: Keyword %d at row %d is not valid!\n",
                  static_cast<int>(apKeyword->mKeyword), apKeyword->GetRow());
            StepSymbol();
            return false;
        }
    }

    bool cPreprocessParser::ParseDefine(cParserSymbolKeyword* apKeyword)
    {
        StepSymbol();
        iParserSymbol* pName = CurrentSymbol();
        iParserSymbol* pValue = PeekNextSymbol();
        // Both must be plain names on the directive's own line. "@define A" alone is refused,
        // because what follows is the text of the next line or the end of the list. A keyword or
        // operator in either place is refused as well.
        if (pName == nullptr || pName->GetType() != eParserSymbolType_Variable ||
            pValue == nullptr || pValue->GetType() != eParserSymbolType_Variable)
        {
            Error("Parser failed: Keyword define at row %d does not meet syntax: '@define var "
                  "value'!\n",
                  apKeyword->GetRow());
            return false;
        }

        // The value is the raw token and is not looked up: "@define A $B" stores "B", as the
        // tokenizer left out the '$'.
        mDefineVars.Add(pName->ToVariable()->msName, pValue->ToVariable()->msName);
        StepSymbol();
        StepSymbol();
        return true;
    }

    bool cPreprocessParser::ParseInclude(cParserSymbolKeyword* apKeyword)
    {
        StepSymbol();
        iParserSymbol* pFile = CurrentSymbol();
        if (pFile == nullptr || pFile->GetType() != eParserSymbolType_Variable)
        {
            Error("Parser failed: Keyword include at row %d does not meet syntax: '@include "
                  "file.ext'!\n",
                  apKeyword->GetRow());
            return false;
        }

        const tString& sFile = pFile->ToVariable()->msName;
        tWString sPath = cString::To16Char(sFile);
        // Without a folder the name is used as written in the directive.
        if (!msFolder.empty())
            sPath = cString::SetFilePathW(sPath, msFolder);

        // A folder "exists" too, but has no text to paste.
        if (!cPlatform::FileExists(sPath) || cPlatform::FolderExists(sPath))
        {
            Error("Parser failed: Could not find include file '%s' in path: '%s' at line %d!\n",
                  sFile.c_str(), cString::To8Char(sPath).c_str(), pFile->GetRow());
            return false;
        }

        int32_t lSize = cPlatform::GetFileSize(sPath);
        // An empty file adds nothing and still succeeds. The test also keeps a negative size from
        // turning into a huge size_t.
        if (lSize > 0)
        {
            std::vector<char> vData(static_cast<size_t>(lSize));
            if (!cPlatform::CopyFileToBuffer(sPath, vData.data(), vData.size()))
            {
                Error("Parser failed: Could not read include file '%s' in path: '%s' at line "
                      "%d!\n",
                      sFile.c_str(), cString::To8Char(sPath).c_str(), pFile->GetRow());
                return false;
            }
            // Appended by length, so zero bytes are kept. The text bypasses the tokenizer, so any
            // '@' or '$' in it comes out unchanged.
            mpOutput->append(vData.data(), vData.size());
        }
        StepSymbol();
        return true;
    }

    bool cPreprocessParser::ParseIfdefBlock(cParserSymbolKeyword* apKeyword)
    {
        // Each open level is one more recursion through ParseSymbol, and the 129th is refused.
        // Blocks inside skipped branches don't count, because SkipToStopKeyword steps over them
        // without recursing.
        if (mlBlockDepth >= kMaxBlockDepth)
        {
            Error("Parser failed: Keyword ifdef at row %d nests deeper than %d blocks!\n",
                  apKeyword->GetRow(), kMaxBlockDepth);
            // The branch loop of an enclosing block ignores a false result, so this flag is what
            // makes every open level return.
            mbAborted = true;
            SkipWholeBlock();
            return false;
        }

        ++mlBlockDepth;
        bool bResult = false;
        bool bBranchTaken = false;
        eParserKeyword keyword = eParserKeyword_Ifdef;

        // One pass per branch. With only B defined, "@ifdef A", "@elseif B", "@else" runs like
        // this: A is false and its text is skipped, B is true and its text is evaluated, @else is
        // skipped because a branch was taken, and @endif ends the loop.
        while (iParserSymbol* pKeyword = CurrentSymbol())
        {
            const int lRow = pKeyword->GetRow();
            StepSymbol();
            // The condition of an @elseif is read even after a branch was taken, so a malformed
            // one still fails the block.
            if (keyword != eParserKeyword_Else && !ParseBooleanDefineStatement(bResult, lRow))
            {
                --mlBlockDepth;
                return false;
            }

            if (bBranchTaken || (!bResult && keyword != eParserKeyword_Else))
            {
                SkipToStopKeyword();
            }
            else
            {
                iParserSymbol* pSymbol = CurrentSymbol();
                // A nested block that succeeds is consumed through its own @endif, so the stop
                // keyword met after it belongs to this block.
                while (pSymbol != nullptr &&
                       !KeyWordIsOfType(pSymbol, kStopKeywords, kStopKeywordCount) && !mbAborted)
                {
                    // A failure inside a taken branch is logged and the branch goes on.
                    ParseSymbol(pSymbol);
                    pSymbol = CurrentSymbol();
                }
                bBranchTaken = true;
                if (mbAborted)
                {
                    --mlBlockDepth;
                    return false;
                }
            }

            // Both paths above halt on a stop keyword or at the end of the list, so past this test
            // the ToKeyword cast is valid.
            if (CurrentSymbol() == nullptr)
                break;
            keyword = CurrentSymbol()->ToKeyword()->mKeyword;
            if (keyword == eParserKeyword_Endif)
                break;
        }

        // Moves past the @endif, or does nothing if the list ran out first.
        StepSymbol();
        --mlBlockDepth;
        return true;
    }

    bool cPreprocessParser::ParseBooleanDefineStatement(bool& abResult, int alRow)
    {
        abResult = false;
        // No operator has been seen yet, so the first name is handled as if it followed "||" and
        // sets the result alone.
        eParserOperator pending = eParserOperator_LastEnum;
        while (true)
        {
            iParserSymbol* pSymbol = CurrentSymbol();
            if (pSymbol == nullptr)
            {
                Error("Parser failed: Condition at row %d ends without a name!\n", alRow);
                return false;
            }
            if (pSymbol->GetType() != eParserSymbolType_Variable)
            {
                Error("Parser failed: Invalid symbol type %d at row %d!\n",
                      static_cast<int>(pSymbol->GetType()), pSymbol->GetRow());
                return false;
            }

            // Left to right, no precedence: "A || B && C" is "(A || B) && C".
            if (VariableExists(pSymbol->ToVariable()->msName))
            {
                // After "&&" an existing name leaves the result as it was, and a missing one
                // clears it. With only A defined, "A || B && C" goes true, true, false.
                if (pending != eParserOperator_And)
                    abResult = true;
            }
            else if (pending == eParserOperator_And)
            {
                abResult = false;
            }
            StepSymbol();

            iParserSymbol* pNext = CurrentSymbol();
            // The condition ends at the first symbol that is not an operator; the cursor stays on
            // it for the caller.
            if (pNext == nullptr || pNext->GetType() != eParserSymbolType_Operator)
                return true;
            pending = pNext->ToOperator()->mOperator;
            alRow = pNext->GetRow();
            StepSymbol();
        }
    }

    void cPreprocessParser::SkipToStopKeyword()
    {
        // Number of blocks opened while skipping. Above 0, an @else or @elseif belongs to one of
        // those and is passed over. At 0 the cursor is left on the stop keyword, which
        // ParseIfdefBlock reads next.
        int lDepth = 0;
        while (iParserSymbol* pSymbol = CurrentSymbol())
        {
            if (IsKeyword(pSymbol, eParserKeyword_Ifdef))
            {
                ++lDepth;
            }
            else if (KeyWordIsOfType(pSymbol, kStopKeywords, kStopKeywordCount))
            {
                if (lDepth == 0)
                    return;
                if (IsKeyword(pSymbol, eParserKeyword_Endif))
                    --lDepth;
            }
            StepSymbol();
        }
    }

    void cPreprocessParser::SkipWholeBlock()
    {
        // Starts on the block's "@ifdef"; ends past its own "@endif".
        StepSymbol();
        // The block's own @ifdef is already behind the cursor, so an @endif met at depth 0 is the
        // one that closes it.
        int lDepth = 0;
        while (iParserSymbol* pSymbol = CurrentSymbol())
        {
            StepSymbol();
            if (IsKeyword(pSymbol, eParserKeyword_Ifdef))
            {
                ++lDepth;
            }
            else if (IsKeyword(pSymbol, eParserKeyword_Endif))
            {
                if (lDepth == 0)
                    return;
                --lDepth;
            }
        }
    }

    //------------------------------------------------------------------
    // Variables and the symbol list

    const tString* cPreprocessParser::GetVar(const tString& asName) const
    {
        // The first hit wins: globals, then the caller's set, then defines. A @define therefore
        // can't change a name that either of the other two holds.
        if (const tString* pValue = mGlobalVars.Get(asName))
            return pValue;
        if (mpVars != nullptr)
        {
            if (const tString* pValue = mpVars->Get(asName))
                return pValue;
        }
        return mDefineVars.Get(asName);
    }

    iParserSymbol* cPreprocessParser::CurrentSymbol()
    {
        // Null marks the end of the list, and the loops over symbols use it as their stop.
        return mCurrentSymbolIt == mlstSymbols.end() ? nullptr : *mCurrentSymbolIt;
    }

    iParserSymbol* cPreprocessParser::PeekNextSymbol()
    {
        if (mCurrentSymbolIt == mlstSymbols.end())
            return nullptr;
        tParserSymbolListIt it = mCurrentSymbolIt;
        ++it;
        return it == mlstSymbols.end() ? nullptr : *it;
    }

    void cPreprocessParser::StepSymbol()
    {
        // At the end the cursor stays put, so callers may step without testing first.
        if (mCurrentSymbolIt != mlstSymbols.end())
            ++mCurrentSymbolIt;
    }

    void cPreprocessParser::DeleteSymbols()
    {
        STLDeleteAll(mlstSymbols);
        // The cursor must not keep pointing at a deleted symbol. Parse sets it to the start once
        // the new list is built.
        mCurrentSymbolIt = mlstSymbols.end();
    }
} // namespace vyr
