#pragma once
// The one way the engine opens and parses an XML file with TinyXML: read, nesting check, parse,
// close. The reader keeps its own log line for each way it fails; a file that nests too deeply
// is an error in every reader (an outside file that would have crashed the parser).
#include <cstdio>
#include <string>

#include "system/SystemTypes.h"
#include "system/XmlNesting.h"

class TiXmlDocument;

namespace vyr
{
    enum class eXmlFileResult
    {
        Loaded,
        NotOpened, // missing or unreadable
        TooDeep,   // refused before parsing: its elements nest deeper than the limit
        NotParsed, // TinyXML's error is in the document
    };

    class cXmlFile
    {
    public:
        // Parses the file into aDoc (emptied first). apDepth, when given, gets the depth the
        // nesting check measured (-1 when the file could not be read).
        static eXmlFileResult Load(const tWString& asPath, TiXmlDocument& aDoc,
                                   int* apDepth = nullptr, int alMaxDepth = cXmlNesting::kMaxDepth);
        static eXmlFileResult Load(FILE* apFile, TiXmlDocument& aDoc, int* apDepth = nullptr,
                                   int alMaxDepth = cXmlNesting::kMaxDepth);

        // Parses a text already in memory the same way.
        static eXmlFileResult Parse(std::string asText, TiXmlDocument& aDoc, int* apDepth = nullptr,
                                    int alMaxDepth = cXmlNesting::kMaxDepth);

        // The file's text as TinyXML reads it: up to the first NUL, CR and CR LF made LF.
        // Reads the open file from its start and leaves it at its start again.
        static bool ReadText(FILE* apFile, std::string& asText);
        // The same on a text in memory, in place.
        static void Normalize(std::string& asText);
    };
} // namespace vyr
