#pragma once
// The one way the engine opens and parses an XML file with TinyXML: read, nesting check, parse,
// close. A file that nests too deeply is logged here, as a warning, the same in every reader;
// the reader adds its own line for each way it fails, at the level that failure has for it.
// A text with an error TinyXML stops at is parsed only as far as TinyXML reads it, so what the
// reader is told is TinyXML's own error, with its row and column.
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
        // nesting check measured (-1 when the file could not be read). The elements apLeaveOut
        // names are not parsed, unless the text has an error (then all of it is, to report it).
        static eXmlFileResult Load(const tWString& asPath, TiXmlDocument& aDoc,
                                   int* apDepth = nullptr, int alMaxDepth = cXmlNesting::kMaxDepth,
                                   const cXmlLeaveOut* apLeaveOut = nullptr);
        // An open file, named asName in the log; it stays open.
        static eXmlFileResult Load(FILE* apFile, const tString& asName, TiXmlDocument& aDoc,
                                   int* apDepth = nullptr, int alMaxDepth = cXmlNesting::kMaxDepth,
                                   const cXmlLeaveOut* apLeaveOut = nullptr);

        // Parses a text already in memory the same way.
        static eXmlFileResult Parse(std::string asText, const tString& asName, TiXmlDocument& aDoc,
                                    int* apDepth = nullptr, int alMaxDepth = cXmlNesting::kMaxDepth,
                                    const cXmlLeaveOut* apLeaveOut = nullptr);

        // The nesting check alone, for readers that parse through another way (iXmlDocument):
        // false, with the same warning, when the file nests too deeply or cannot be read.
        static bool NestsWithin(const tWString& asPath, int alMaxDepth = cXmlNesting::kMaxDepth);

        // The file's text as TinyXML reads it: up to the first NUL, CR and CR LF made LF.
        // Reads the open file from its start and leaves it at its start again.
        static bool ReadText(FILE* apFile, std::string& asText);
        // The same on a text in memory, in place.
        static void Normalize(std::string& asText);
    };
} // namespace vyr
