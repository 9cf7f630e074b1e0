// The direct XML reader against TinyXML: every text it accepts must be one TinyXML parses
// without an error, to the same elements and attributes. Odd inputs also leave out the map
// loader's static sections, as beside a current map cache.
#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "impl/XmlDirectReader.h"
#include "resources/XmlArena.h"
#include "system/XmlFile.h"

namespace
{
    // Reads a normalized text with the direct reader and, if that accepts it, with TinyXML, then
    // compares the two trees as text dumps. The check runs one way: a text the direct reader
    // declines ends the run without asking TinyXML. The dumps are compared as whole strings, so
    // both dump functions must keep the same line format, element order and attribute order.
    // Depths count the root as 1, in the dumps as in the leave-out test.
    const vyr::cXmlLeaveOut kStaticSections{4, {"StaticObjects", "Primitives", "Decals"}};

    // The depth must match exactly: with kStaticSections a "Decals" element at depth 4 is left
    // out, while one at depth 3 or 5 stays. A null apLeaveOut leaves nothing out.
    bool LeftOut(const vyr::cXmlLeaveOut* apLeaveOut, int alDepth, const std::string& asName)
    {
        return apLeaveOut != nullptr && alDepth == apLeaveOut->mlDepth &&
               std::find(apLeaveOut->mvNames.begin(), apLeaveOut->mvNames.end(), asName) !=
                   apLeaveOut->mvNames.end();
    }

    // Depth, name and attributes by name, one element a line, without recursion.
    std::string DumpTiny(const TiXmlElement* apRoot, const vyr::cXmlLeaveOut* apLeaveOut)
    {
        std::string sOut;
        std::vector<std::pair<const TiXmlElement*, int>> vStack{{apRoot, 1}};
        while (!vStack.empty())
        {
            const auto [pElement, lDepth] = vStack.back();
            vStack.pop_back();
            // Skipping before the children are pushed drops the whole subtree, not just this
            // element.
            if (LeftOut(apLeaveOut, lDepth, pElement->ValueStr()))
                continue;
            std::vector<std::pair<std::string, std::string>> vAttributes;
            // Passing the value through c_str() cuts it at its first null character.
            for (const TiXmlAttribute* pAttr = pElement->FirstAttribute(); pAttr != nullptr;
                 pAttr = pAttr->Next())
                vAttributes.emplace_back(pAttr->NameTStr(), pAttr->ValueStr().c_str());
            // Sorting by name removes the file's attribute order, so the result can line up with
            // the attribute map that DumpEngine walks.
            std::sort(vAttributes.begin(), vAttributes.end());
            sOut += std::to_string(lDepth) + " " + pElement->ValueStr();
            for (const auto& attribute : vAttributes)
                sOut += " [" + attribute.first + "]=[" + attribute.second + "]";
            sOut += "\n";
            std::vector<const TiXmlElement*> vChildren;
            for (const TiXmlElement* pChild = pElement->FirstChildElement(); pChild != nullptr;
                 pChild = pChild->NextSiblingElement())
                vChildren.push_back(pChild);
            // Pushed last to first because the stack pops the newest entry: children a, b go on as
            // b, a and come out as a, then everything below a, then b.
            for (auto it = vChildren.rbegin(); it != vChildren.rend(); ++it)
                vStack.push_back({*it, lDepth + 1});
        }
        return sOut;
    }

    // Does no leave-out test of its own: the reader was already given the list, so a section it
    // wrongly kept shows up as a difference.
    std::string DumpEngine(vyr::cXmlElement* apRoot)
    {
        std::string sOut;
        std::vector<std::pair<vyr::cXmlElement*, int>> vStack{{apRoot, 1}};
        while (!vStack.empty())
        {
            const auto [pElement, lDepth] = vStack.back();
            vStack.pop_back();
            sOut += std::to_string(lDepth) + " " + pElement->GetValue();
            for (const auto& attribute : pElement->GetAttributeMap())
                sOut += " [" + attribute.first + "]=[" + attribute.second + "]";
            sOut += "\n";
            const vyr::tXmlNodeList& lstChildren = pElement->GetChildList();
            for (auto it = lstChildren.rbegin(); it != lstChildren.rend(); ++it)
                vStack.push_back({(*it)->ToElement(), lDepth + 1});
        }
        return sOut;
    }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = (vyrfuzz::QuietLog(), true);
    (void)bInit;
    std::string sText(reinterpret_cast<const char*>(apData), alSize);
    vyr::cXmlFile::Normalize(sText);
    // The choice follows the raw input size, not the normalized text: 101 bytes leave the static
    // sections out, 100 bytes read everything.
    const vyr::cXmlLeaveOut* pLeaveOut = (alSize % 2) == 1 ? &kStaticSections : nullptr;

    std::string sDirect;
    bool bAccepted = false;
    vyr::cXmlArena* pArena = new vyr::cXmlArena();
    pArena->AddUser();
    {
        const vyr::cXmlArenaScope scope(pArena);
        vyr::cXmlElement holder("", nullptr);
        vyr::cXmlElement* pRoot = vyr::cXmlDirectReader::Read(
            sText.c_str(), vyr::cXmlNesting::kMaxDepth, pLeaveOut, &holder, pArena);
        bAccepted = pRoot != nullptr;
        if (!bAccepted && !holder.GetChildList().empty())
        {
            std::fprintf(stderr, "a declined text left an element behind\n");
            std::abort();
        }
        // The tree is copied into a plain string while the holder, the scope and the arena's user
        // still exist; the comparison further down needs only that string.
        if (bAccepted)
            sDirect = DumpEngine(pRoot);
    }
    pArena->RemoveUser();
    if (!bAccepted)
        return 0;

    TiXmlDocument doc;
    const vyr::eXmlFileResult result =
        vyr::cXmlFile::Parse(sText, "input", doc, nullptr, vyr::cXmlNesting::kMaxDepth, pLeaveOut);
    if (result != vyr::eXmlFileResult::Loaded || doc.RootElement() == nullptr)
    {
        std::fprintf(stderr, "accepted a text TinyXML refuses (%s)\n",
                     doc.Error() ? doc.ErrorDesc() : "no root");
        std::abort();
    }
    const std::string sTiny = DumpTiny(doc.RootElement(), pLeaveOut);
    if (sTiny != sDirect)
    {
        std::fprintf(stderr, "trees differ:\n--- direct\n%s--- TinyXML\n%s", sDirect.c_str(),
                     sTiny.c_str());
        std::abort();
    }
    return 0;
}
