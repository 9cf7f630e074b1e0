#pragma once
// The shader-text preprocessor: "@define", "@ifdef"/"@elseif"/"@else"/"@endif", "@include" and
// "$name" references, evaluated against three variable sets (global, caller's, defines).
#include <list>
#include <map>

#include "system/SystemTypes.h"

namespace vyr
{
    //------------------------------------------------------------------

    typedef std::map<tString, tString> tParserVarMap;
    typedef tParserVarMap::iterator tParserVarMapIt;

    // Named text values, kept in byte-wise name order. Conditions only test whether a name
    // exists, so an empty value is a real variable.
    class cParserVarContainer
    {
    public:
        // Adding an existing name replaces its value.
        void Add(const tString& asName, const tString& asValue);
        // "%f": 0.5 is stored as "0.500000".
        void Add(const tString& asName, float afValue);
        void Add(const tString& asName, int alValue);
        // False when the name was not there.
        bool Remove(const tString& asName);
        void Clear();
        // Null when the name is not there.
        const tString* Get(const tString& asName) const;

        const tParserVarMap& GetMap() const { return m_mapVars; }

    private:
        tParserVarMap m_mapVars;
    };

    //------------------------------------------------------------------

    enum eParserSymbolType
    {
        eParserSymbolType_Text,
        eParserSymbolType_Keyword,
        eParserSymbolType_Operator,
        eParserSymbolType_Variable,
        eParserSymbolType_LastEnum
    };

    // LastEnum marks a word that is no keyword.
    enum eParserKeyword
    {
        eParserKeyword_Define,
        eParserKeyword_Ifdef,
        eParserKeyword_Else,
        eParserKeyword_Elseif,
        eParserKeyword_Endif,
        eParserKeyword_Include,
        eParserKeyword_LastEnum
    };

    // LastEnum marks a word that is no operator.
    enum eParserOperator
    {
        eParserOperator_And,
        eParserOperator_Or,
        eParserOperator_LastEnum
    };

    // Tokenizer mode: plain text, a directive line after "@", a reference after "$".
    enum eSymbolProcess
    {
        eSymbolProcess_Text,
        eSymbolProcess_Directive,
        eSymbolProcess_Variable,
        eSymbolProcess_LastEnum
    };

    class cParserSymbolText;
    class cParserSymbolKeyword;
    class cParserSymbolOperator;
    class cParserSymbolVariable;

    class iParserSymbol
    {
    public:
        explicit iParserSymbol(int alRow) : mlRow(alRow) {}
        virtual ~iParserSymbol() {}

        virtual eParserSymbolType GetType() = 0;

        // Rows count from 1.
        int GetRow() const { return mlRow; }

        // Only valid for a symbol of the matching type.
        cParserSymbolText* ToText();
        cParserSymbolKeyword* ToKeyword();
        cParserSymbolOperator* ToOperator();
        cParserSymbolVariable* ToVariable();

    private:
        int mlRow;
    };

    class cParserSymbolText : public iParserSymbol
    {
    public:
        cParserSymbolText(const tString& asText, int alRow) : iParserSymbol(alRow), msText(asText)
        {
        }
        eParserSymbolType GetType() override { return eParserSymbolType_Text; }

        tString msText;
    };

    class cParserSymbolKeyword : public iParserSymbol
    {
    public:
        cParserSymbolKeyword(eParserKeyword aKeyword, int alRow)
            : iParserSymbol(alRow), mKeyword(aKeyword)
        {
        }
        eParserSymbolType GetType() override { return eParserSymbolType_Keyword; }

        eParserKeyword mKeyword;
    };

    class cParserSymbolOperator : public iParserSymbol
    {
    public:
        cParserSymbolOperator(eParserOperator aOperator, int alRow)
            : iParserSymbol(alRow), mOperator(aOperator)
        {
        }
        eParserSymbolType GetType() override { return eParserSymbolType_Operator; }

        eParserOperator mOperator;
    };

    class cParserSymbolVariable : public iParserSymbol
    {
    public:
        cParserSymbolVariable(const tString& asName, int alRow)
            : iParserSymbol(alRow), msName(asName)
        {
        }
        eParserSymbolType GetType() override { return eParserSymbolType_Variable; }

        tString msName;
    };

    typedef std::list<iParserSymbol*> tParserSymbolList;
    typedef tParserSymbolList::iterator tParserSymbolListIt;

    // True when apSymbol is a keyword symbol holding one of the first alCount keywords.
    bool KeyWordIsOfType(iParserSymbol* apSymbol, const eParserKeyword* apKeywords, int alCount);

    //------------------------------------------------------------------

    class cPreprocessParser
    {
    public:
        cPreprocessParser();
        ~cPreprocessParser();

        cPreprocessParser(const cPreprocessParser&) = delete;
        cPreprocessParser& operator=(const cPreprocessParser&) = delete;

        // Appends the preprocessed input to apOutput, which is not cleared first. apVars may be
        // null. "@include" files are looked for in asFolder (relative to the working folder
        // when empty) and pasted unchanged. False when a directive outside any taken
        // "@ifdef" branch fails; the output keeps what was appended until then.
        bool Parse(const tString* apInput, tString* apOutput, cParserVarContainer* apVars,
                   const tWString& asFolder);

        // Kept between parses; filled by the owner.
        cParserVarContainer* GetGlobalVarContainer() { return &mGlobalVars; }
        // The "@define"s of the last parse.
        cParserVarContainer* GetDefineVarContainer() { return &mDefineVars; }

    private:
        // Tokenizer
        void GetNextString();
        void ParseStringToSymbol(eSymbolProcess aMode, const tString& asToken);

        // Evaluation
        bool ParseSymbol(iParserSymbol* apSymbol);
        bool ParseText(cParserSymbolText* apText);
        bool ParseVariable(cParserSymbolVariable* apVar);
        bool ParseOperator(cParserSymbolOperator* apOp);
        bool ParseKeyword(cParserSymbolKeyword* apKeyword);
        bool ParseDefine(cParserSymbolKeyword* apKeyword);
        bool ParseInclude(cParserSymbolKeyword* apKeyword);
        bool ParseIfdefBlock(cParserSymbolKeyword* apKeyword);
        bool ParseBooleanDefineStatement(bool& abResult, int alRow);
        void SkipToStopKeyword();
        void SkipWholeBlock();

        const tString* GetVar(const tString& asName) const;
        bool VariableExists(const tString& asName) const { return GetVar(asName) != nullptr; }

        iParserSymbol* CurrentSymbol();
        iParserSymbol* PeekNextSymbol();
        void StepSymbol();
        void DeleteSymbols();

        cParserVarContainer* mpVars;
        cParserVarContainer mGlobalVars;
        cParserVarContainer mDefineVars;

        tWString msFolder;

        const tString* mpInput;
        tString* mpOutput;

        tString msCurrentToken;
        int mlPos;
        eSymbolProcess mSymbolProcess;
        int mlTokenRow;
        int mlCurrentRow;

        tParserSymbolList mlstSymbols;
        tParserSymbolListIt mCurrentSymbolIt;

        // Evaluated "@ifdef" blocks recurse; the depth is bounded so that a text nesting
        // thousands of them cannot exhaust the stack. Reaching the bound aborts the parse.
        int mlBlockDepth;
        bool mbAborted;
    };
} // namespace vyr
