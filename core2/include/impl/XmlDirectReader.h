#pragma once
// Builds the engine's XML tree straight from a text, in one pass and without an intermediate
// TinyXML tree, for the plain form the content files are written in: ASCII, elements with
// quoted attributes, comments, text and a leading declaration. Any text outside that form is
// declined untouched, and the caller parses it with TinyXML, which reports the errors and reads
// the rarer forms (CDATA, DTDs, UTF-8, unquoted values, unusual entities). Whatever this reader
// accepts, TinyXML parses without an error to the same elements and attributes.
#include "resources/XmlDocument.h"

namespace vyr
{
    class cXmlDirectReader
    {
    public:
        // apText is zero-terminated and has its line ends as cXmlFile::Normalize leaves them.
        // Returns the root element, a new last child of apHolder whose subtree lives in
        // apArena, or null when the text is declined (apHolder is then as it was). A text
        // nesting deeper than alMaxDepth is declined; the elements apLeaveOut names are
        // read but not built.
        static cXmlElement* Read(const char* apText, int alMaxDepth, const cXmlLeaveOut* apLeaveOut,
                                 cXmlElement* apHolder, cXmlArena* apArena);
    };
} // namespace vyr
