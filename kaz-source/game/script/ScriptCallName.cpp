// The one check for script function names that the game turns into call texts, and the quoting
// of the texts passed to them.
#include "core/KazBase.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

namespace
{
    bool IsLetter(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }
} // namespace

bool KazCheckScriptFuncName(const tString& asName, const tString& asWhere)
{
    bool bValid = asName.empty() || IsLetter(asName[0]);
    for (size_t i = 1; bValid && i < asName.size(); ++i)
        bValid = IsLetter(asName[i]) || (asName[i] >= '0' && asName[i] <= '9');
    if (!bValid)
        Warning("%s: '%s' is not a script function name; ignored\n", asWhere.c_str(),
                asName.c_str());
    return bValid;
}

tString KazScriptStringLiteral(const tString& asText)
{
    tString sOut = "\"";
    for (char c : asText)
    {
        switch (c)
        {
        case '"':
            sOut += "\\\"";
            break;
        case '\\':
            sOut += "\\\\";
            break;
        case '\n':
            sOut += "\\n";
            break;
        case '\r':
            sOut += "\\r";
            break;
        case '\0':
            sOut += "\\x00";
            break;
        default:
            sOut += c;
        }
    }
    sOut += '"';
    return sOut;
}
