#pragma once
// How deeply the XML reader will recurse into a text, found without building anything. TinyXML
// recurses once per element level (and again when the tree is freed), so a hostile file of a
// few hundred kilobytes of open tags overflows the stack: loaders check a file with this before
// they parse it (cXmlFile does both).
//
// The scan follows TinyXML's own reading of the text step by step (which '<' opens an element,
// where quotes count, what its entities and UTF-8 sequences swallow, the encoding its
// declaration picks), so no text can hide levels from it. Where TinyXML would stop with an
// error the scan stops too and says where: cXmlFile hands TinyXML the text only up to a few
// bytes past that point, so what follows an error is never parsed and a damaged file is
// refused with TinyXML's own error. The depth adds every '<' in those few bytes that could open
// an element, so a misjudged error can only over-count.
#include <cstddef>
#include <cstdio>
#include <utility>
#include <vector>

#include "system/SystemTypes.h"

namespace vyr
{
    // Elements a reader does not need, named at one level of nesting (the root is level 1).
    struct cXmlLeaveOut
    {
        int mlDepth = 0;
        std::vector<tString> mvNames;
    };

    // Byte ranges of a text, each from an element's '<' to just past its end.
    typedef std::vector<std::pair<size_t, size_t>> tXmlTextRanges;

    // What one scan tells of a text.
    struct cXmlScan
    {
        // At least the deepest level of elements TinyXML opens in the text up to mlReadEnd.
        int mlDepth = 0;
        // How much of the text TinyXML reads: all of it, or when it stops at an error, a few
        // bytes past the point where it does. The text cut there gives the same error at the
        // same row and column.
        size_t mlReadEnd = 0;
        // At least the depth TinyXML could reach in the whole text were the error misjudged:
        // every '<' after the failing node's own that could open an element counts. cXmlFile
        // turns to it only when the text cut at mlReadEnd parses without an error.
        int mlWholeDepth = 0;
    };

    class cXmlNesting
    {
    public:
        // Deeper than any content file, far from what the stack can take.
        static constexpr int kMaxDepth = 1000;

        // The text as cXmlFile hands it over (up to its first NUL, line ends as LF). With
        // apLeaveOut, apRanges (emptied first) gets where each element it names lies, in text
        // order; none at all when TinyXML would stop at an error anywhere in the text.
        static cXmlScan Scan(const char* apText, size_t alSize,
                             const cXmlLeaveOut* apLeaveOut = nullptr,
                             tXmlTextRanges* apRanges = nullptr);

        // Scan's depth: at least the deepest level of elements TinyXML opens when it parses
        // the text as cXmlFile hands it over; an element never closed counts as open to the
        // end. Equal to it for any text TinyXML parses without an error.
        static int MaxDepth(const char* apText, size_t alSize);
        // The same, and in avRanges (emptied first) where each element aLeaveOut names lies,
        // in text order; none at all when TinyXML would stop at an error anywhere in the text.
        static int MaxDepth(const char* apText, size_t alSize, const cXmlLeaveOut& aLeaveOut,
                            tXmlTextRanges& avRanges);

        // Whether the file's elements nest no deeper than alMaxDepth. Reads the open file
        // from its start and leaves it at its start again; false when it cannot be read.
        static bool FileWithin(FILE* apFile, int alMaxDepth = kMaxDepth);
        static bool FileWithin(const tWString& asPath, int alMaxDepth = kMaxDepth);

        // The deepest level of the file's elements; -1 when it cannot be read.
        static int FileMaxDepth(FILE* apFile);
        static int FileMaxDepth(const tWString& asPath);
    };
} // namespace vyr
