// The nesting guard against TinyXML itself: on every text it lets through, the guard must
// never measure less depth than the tree TinyXML builds from it (a failed parse keeps what it
// built, so the tree is as deep as the parser's recursion went). And cXmlFile, which hands
// TinyXML a text it stops in only as far as it reads, must end as TinyXML ends on the whole
// text: the same tree, or the same error at the same row and column.
#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "system/XmlFile.h"
#include "system/XmlNesting.h"

namespace
{
    int TreeDepth(const TiXmlNode* apRoot)
    {
        int lMax = 0;
        std::vector<std::pair<const TiXmlNode*, int>> vStack{{apRoot, 0}};
        while (!vStack.empty())
        {
            const auto [pNode, lDepth] = vStack.back();
            vStack.pop_back();
            const int lHere = lDepth + (pNode->ToElement() != nullptr ? 1 : 0);
            if (lHere > lMax)
                lMax = lHere;
            for (const TiXmlNode* pChild = pNode->FirstChild(); pChild != nullptr;
                 pChild = pChild->NextSibling())
                vStack.push_back({pChild, lHere});
        }
        return lMax;
    }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    std::string sText(reinterpret_cast<const char*>(apData), alSize);
    vyr::cXmlFile::Normalize(sText);
    const int lGuard = vyr::cXmlNesting::MaxDepth(sText.data(), sText.size());

    // A text the guard refuses never reaches TinyXML in the engine (and would overflow the
    // stack here): the guard only has to be right about what it lets through.
    if (lGuard > vyr::cXmlNesting::kMaxDepth)
        return 0;
    TiXmlDocument handed;
    const vyr::eXmlFileResult result = vyr::cXmlFile::Parse(sText, "input", handed);
    std::string sWhole = sText;
    sWhole.append(4, '\0');
    TiXmlDocument doc;
    doc.Parse(sWhole.c_str());
    const int lTiny = TreeDepth(&doc);
    if (lGuard < lTiny)
    {
        std::fprintf(stderr, "guard measured %d, TinyXML built %d levels (%s)\n", lGuard, lTiny,
                     doc.Error() ? doc.ErrorDesc() : "parsed");
        std::abort();
    }
    if (result == vyr::eXmlFileResult::TooDeep)
        return 0;
    if (doc.Error() != handed.Error() || doc.ErrorId() != handed.ErrorId() ||
        doc.ErrorRow() != handed.ErrorRow() || doc.ErrorCol() != handed.ErrorCol() ||
        lTiny != TreeDepth(&handed))
    {
        std::fprintf(stderr,
                     "the whole text: %s at %d:%d, %d levels; what cXmlFile handed over: "
                     "%s at %d:%d, %d levels\n",
                     doc.ErrorDesc(), doc.ErrorRow(), doc.ErrorCol(), lTiny, handed.ErrorDesc(),
                     handed.ErrorRow(), handed.ErrorCol(), TreeDepth(&handed));
        std::abort();
    }
    return 0;
}
