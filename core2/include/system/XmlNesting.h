#pragma once
// How deeply the elements of an XML text nest, found by a scan that parses nothing. The XML
// reader recurses once per level, so a hostile file of a few hundred kilobytes of open tags
// would overflow the stack: loaders check a file with this before they parse it.
#include <cstddef>
#include <cstdio>

#include "system/SystemTypes.h"

namespace vyr
{
    class cXmlNesting
    {
    public:
        // Deeper than any content file, far from what the stack can take.
        static constexpr int kMaxDepth = 1000;

        // The deepest level of open elements in the text; an element never closed counts as
        // open to the end. Comments, declarations, CDATA sections and quoted attribute values
        // are skipped.
        static int MaxDepth(const char* apText, size_t alSize);

        // Whether the file's elements nest no deeper than alMaxDepth. Reads the open file
        // from its start and leaves it at its start again; false when it cannot be read.
        static bool FileWithin(FILE* apFile, int alMaxDepth = kMaxDepth);
        static bool FileWithin(const tWString& asPath, int alMaxDepth = kMaxDepth);

        // The deepest level of the file's elements; -1 when it cannot be read.
        static int FileMaxDepth(FILE* apFile);
        static int FileMaxDepth(const tWString& asPath);
    };
} // namespace vyr
