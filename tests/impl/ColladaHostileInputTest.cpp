// Hostile input: the generated models, their structure caches and their binary caches, damaged
// in many seeded ways and loaded through the COLLADA loader. Whatever comes back must hold
// together (indices inside the vertices, bone pairs inside the skeleton), and a load that logged
// an error must not leave a binary cache behind. Reads outside buffers are the sanitizers' part.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ColladaLoaderFixtures.h"
#include "LogCapture.h"
#include "Mutation.h"
#include "TestSupport.h"
#include "graphics/Animation.h"
#include "graphics/AnimationTrack.h"
#include "graphics/Mesh.h"
#include "graphics/Skeleton.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "impl/MeshLoaderCollada.h"
#include "impl/MeshLoaderMSH.h"
#include "scene/Node3D.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    //------------------------------------------------------------------
    // A scan of the elements of a well-formed document, good enough for the generated files
    // and the caches: no CDATA, no '>' inside attribute values.

    struct Attribute
    {
        // Kept as an offset record: the positions index the string handed to ScanElements and go
        // stale once that string is edited at or before them.
        std::string msName;
        size_t mlValueStart; // first character of the value, inside the quotes
        // One past the last character, which is the closing quote, so an empty value has both ends
        // equal and mlValueEnd + 1 takes in the quote.
        size_t mlValueEnd;
        size_t mlStart; // the blank before the name
    };

    // Offsets into the scanned text, not a copy of it. An element whose end tag never turned up
    // keeps mlEnd and mlCloseStart at 0, and Mutate relies on that to leave it alone.
    struct Element
    {
        std::string msName;
        size_t mlStart = 0;   // '<'
        size_t mlOpenEnd = 0; // after the start tag's '>'
        size_t mlEnd = 0;     // after the end tag (or the start tag when it closes itself)
        // The end tag's '<'. Stays 0 when the element closes itself or was never closed.
        size_t mlCloseStart = 0;
        bool mbEmpty = false;
        std::vector<Attribute> mvAttributes;

        // True when at least one character, child elements included, lies between the two tags. An
        // unclosed element gives false because its mlCloseStart is 0.
        bool HasText() const { return !mbEmpty && mlCloseStart > mlOpenEnd; }
    };

    std::vector<Element> ScanElements(const std::string& asText)
    {
        // Elements are appended as their start tags appear, so a parent comes before its children
        // and the root has index 0. In "<a><b/></a>", a gets start 0, open end 3, close start 7
        // and end 11, while b gets start 3 and end 7.
        std::vector<Element> vElems;
        // Elements still waiting for their end tag, innermost last. They are held as indices
        // because vElems may reallocate while it grows.
        std::vector<size_t> vOpen;
        size_t lPos = 0;
        while ((lPos = asText.find('<', lPos)) != std::string::npos)
        {
            // Tested before the search for '>', since a comment may itself contain tags. An
            // unterminated comment ends the scan.
            if (asText.compare(lPos, 4, "<!--") == 0)
            {
                size_t lEnd = asText.find("-->", lPos);
                lPos = lEnd == std::string::npos ? asText.size() : lEnd + 3;
                continue;
            }
            const size_t lClose = asText.find('>', lPos);
            // A tag cut off in the middle ends the scan. What was found so far is still returned,
            // which matters when Mutate scans a text that is already damaged.
            if (lClose == std::string::npos)
                break;
            // Declarations such as the XML header are no elements and must not land on the stack,
            // as no end tag would take them off again.
            if (asText[lPos + 1] == '?' || asText[lPos + 1] == '!')
            {
                lPos = lClose + 1;
                continue;
            }
            if (asText[lPos + 1] == '/')
            {
                // A stray end tag with nothing open is skipped. Names are not compared: an end tag
                // closes whatever was opened last, so in unbalanced text an element may receive
                // another one's end.
                if (!vOpen.empty())
                {
                    vElems[vOpen.back()].mlCloseStart = lPos;
                    vElems[vOpen.back()].mlEnd = lClose + 1;
                    vOpen.pop_back();
                }
                lPos = lClose + 1;
                continue;
            }

            Element elem;
            elem.mlStart = lPos;
            elem.mlOpenEnd = lClose + 1;
            elem.mbEmpty = asText[lClose - 1] == '/';
            size_t lName = lPos + 1;
            while (lName < lClose && !isspace(static_cast<unsigned char>(asText[lName])) &&
                   asText[lName] != '/')
                ++lName;
            elem.msName = asText.substr(lPos + 1, lName - lPos - 1);
            // Attributes: name="value"
            size_t lAttr = lName;
            // Goes from one '=' to the next within the start tag. In <node id="a"> the '=' is at
            // 8, the name starts at 6, the value spans 10 to 11 and mlStart is 5.
            while (true)
            {
                size_t lEq = asText.find('=', lAttr);
                if (lEq == std::string::npos || lEq >= lClose)
                    break;
                // Walks back from '=' to the nearest blank to find the name, but never behind the
                // end of the previous attribute.
                size_t lNameStart = lEq;
                while (lNameStart > lAttr &&
                       !isspace(static_cast<unsigned char>(asText[lNameStart - 1])))
                    --lNameStart;
                const size_t lQuote1 = lEq + 1;
                // Looks for the same character that opened the value, so single and double quotes
                // both work. A value not closed before the tag's '>' ends the attribute list.
                const size_t lQuote2 = asText.find(asText[lQuote1], lQuote1 + 1);
                if (lQuote2 == std::string::npos || lQuote2 >= lClose)
                    break;
                elem.mvAttributes.push_back(Attribute{asText.substr(lNameStart, lEq - lNameStart),
                                                      lQuote1 + 1, lQuote2, lNameStart - 1});
                lAttr = lQuote2 + 1;
            }
            if (elem.mbEmpty)
                elem.mlEnd = elem.mlOpenEnd;
            vElems.push_back(elem);
            // An element that closes itself stays off the stack, otherwise the next end tag would
            // be credited to it instead of its parent.
            if (!elem.mbEmpty)
                vOpen.push_back(vElems.size() - 1);
            lPos = lClose + 1;
        }
        return vElems;
    }

    std::string Replace(const std::string& asText, size_t alStart, size_t alEnd,
                        const std::string& asWith)
    {
        // The range is half open, so equal ends insert and an empty asWith deletes:
        // Replace("abcd", 1, 3, "X") gives "aXd". alStart must not lie past the end of the text,
        // because substr throws there.
        return asText.substr(0, alStart) + asWith + asText.substr(alEnd);
    }

    std::vector<std::string> Tokens(const std::string& asText)
    {
        // Splits at any white space, so line breaks in an array's text are gone once Join has put
        // it together again.
        std::vector<std::string> vOut;
        std::istringstream stream(asText);
        std::string sToken;
        while (stream >> sToken)
            vOut.push_back(sToken);
        return vOut;
    }

    std::string Join(const std::vector<std::string>& avTokens)
    {
        // Joins with single blanks. An empty token, which kBadNumbers can supply, adds no more
        // than a blank.
        std::string sOut;
        for (const std::string& sToken : avTokens)
            sOut += (sOut.empty() ? "" : " ") + sToken;
        return sOut;
    }

    // Spans of number-like tokens anywhere in the text (element texts and attribute values).
    std::vector<std::pair<size_t, size_t>> NumberSpans(const std::string& asText)
    {
        // Half-open spans in ascending order that do not overlap. The text ">1 -2.5<" gives (1, 2)
        // and (3, 7).
        std::vector<std::pair<size_t, size_t>> vOut;
        size_t i = 0;
        while (i < asText.size())
        {
            const char c = asText[i];
            // A sign or a dot starts a number only with a digit right behind it, so a lone "-" is
            // passed over, and so is "-.5".
            const bool bStart = isdigit(static_cast<unsigned char>(c)) ||
                                ((c == '-' || c == '.') && i + 1 < asText.size() &&
                                 isdigit(static_cast<unsigned char>(asText[i + 1])));
            // Asks for a blank, '>' or a quote in front, which keeps digits inside names such as
            // "node1" from being taken for numbers.
            const bool bAfterBreak = i == 0 || strchr(" \t\n\r>\"", asText[i - 1]) != nullptr;
            if (bStart && bAfterBreak)
            {
                size_t j = i + 1;
                // Takes the characters greedily without checking the grammar, so "1e-05" is one
                // token, and so is "1-2".
                while (j < asText.size() && (isdigit(static_cast<unsigned char>(asText[j])) ||
                                             strchr(".eE-+", asText[j]) != nullptr))
                    ++j;
                // A token that runs on into other characters, such as "3abc", is dropped. The scan
                // goes on behind the characters read either way.
                if (j >= asText.size() || strchr(" \t\n\r<\"", asText[j]) != nullptr)
                    vOut.emplace_back(i, j);
                i = j;
            }
            else
            {
                ++i;
            }
        }
        return vOut;
    }

    // Values at and beyond the limits of float and of 32-bit integers, values that are not finite,
    // and texts that are no number at all. 1e39, for one, is larger than the largest float.
    const std::vector<std::string> kBadNumbers = {
        "1e39",  "-1e39", "3.4e38", "99999999999", "2147483647", "-2147483648", "4294967295",
        "-1",    "0",     "-0",     "nan",         "-nan",       "inf",         "-inf",
        "1e-45", "",      "x",      "1e999999",    "0.5",        "65536"};
    // The small values are believable counts that simply disagree with the data, while the others
    // are negative, huge or not a count.
    const std::vector<std::string> kBadCounts = {
        "-1",         "0",           "1",           "2",          "3",   "4", "5",  "7",
        "2147483647", "-2147483648", "99999999999", "1000000000", "nan", "",  "16", "536870912"};
    // Compared exactly, upper and lower case included, with the attribute names found by
    // ScanElements.
    const std::vector<std::string> kCountNames = {"count", "stride", "offset",
                                                  "idx",   "set",    "Size"};
    // Lower-case names occur in the documents and capitalised ones in the structure cache, as the
    // two node forms in DeepNest show. One list serves both, since a name that does not occur just
    // never matches.
    const std::vector<std::string> kRefNames = {
        "id",         "url",        "source", "target", "sid",     "texture", "material",
        "symbol",     "name",       "type",   "Id",     "Source",  "Target",  "TimeArray",
        "ValueArray", "TargetNode", "Sid",    "Type",   "Texture", "Image"};

    // msText is the damaged input and msWhat says what was done to it. The tests put msWhat into
    // their failure messages.
    typedef vyrtest::cMutant Mutation;

    // Nodes nested alNum deep as the first child of the first visual scene (or the cache's
    // scene root), joints so the skeleton walk follows them too.
    std::string DeepNest(const std::string& asText, const std::vector<Element>& avElems, int alNum,
                         bool abCache)
    {
        // Stays npos when no element can take the nodes, and then the text goes back unchanged.
        size_t lInsert = std::string::npos;
        for (const Element& elem : avElems)
        {
            // An element that closes itself has no inside to insert into, so the search passes
            // over it.
            if (elem.msName == (abCache ? "Root" : "visual_scene") && !elem.mbEmpty)
            {
                lInsert = elem.mlOpenEnd;
                break;
            }
        }
        if (lInsert == std::string::npos)
            return asText;
        // Start and end tags are collected apart and then put back to back. Each node therefore
        // encloses the next one and the result stays balanced at any depth.
        std::string sOpen, sClose;
        for (int i = 0; i < alNum; ++i)
        {
            const std::string sId = "deep" + std::to_string(i);
            if (abCache)
            {
                sOpen += "<Node Id=\"" + sId + "\" Name=\"" + sId +
                         "\" Type=\"JOINT\" Source=\"\" Sid=\"" + sId + "\">";
                sClose += "</Node>";
            }
            else
            {
                sOpen += "<node id=\"" + sId + "\" name=\"" + sId + "\" sid=\"" + sId +
                         "\" type=\"JOINT\"><translate sid=\"t\">0 0.1 0</translate>";
                sClose += "</node>";
            }
        }
        // Goes in directly behind the start tag, so the nodes already there follow the nest as its
        // siblings.
        return asText.substr(0, lInsert) + sOpen + sClose + asText.substr(lInsert);
    }

    Mutation Mutate(const std::string& asText, uint64_t alSeed, int alKind, bool abCache)
    {
        // All choices below draw from this one generator. Adding, removing or reordering a draw
        // changes what an existing seed produces, and seeds quoted in earlier failure messages
        // then no longer lead to the same damage.
        vyrtest::cSeededRng rng(alSeed);
        const std::vector<Element> vElems = ScanElements(asText);
        auto ElemsWhere = [&](auto aPred)
        {
            std::vector<size_t> vOut;
            for (size_t i = 0; i < vElems.size(); ++i)
                if (aPred(vElems[i]))
                    vOut.push_back(i);
            return vOut;
        };
        // The position refers to the text given to this call. For the second mutation of
        // MutateBySeed that is the text already damaged by the first.
        auto Describe = [&](const Element& aElem)
        { return "<" + aElem.msName + "> at " + std::to_string(aElem.mlStart); };

        // A kind that finds nothing to work on leaves the switch with break, and the text is
        // returned as it came, described as "unchanged".
        switch (alKind)
        {
        case 0: // cut
        {
            // The cut may fall inside a tag, a quoted value or a number, so this exercises the XML
            // parsing as much as the code behind it.
            const size_t lLen = rng.Below(asText.size());
            return {asText.substr(0, lLen), "cut at " + std::to_string(lLen)};
        }
        case 1: // one number replaced
        case 2: // several numbers replaced
        {
            std::vector<std::pair<size_t, size_t>> vSpans = NumberSpans(asText);
            if (vSpans.empty())
                break;
            std::string sText = asText;
            std::string sWhat;
            // Kind 2 takes two numbers plus a random amount below six, so two to seven.
            const size_t lNum = alKind == 1 ? 1 : 2 + rng.Below(6);
            std::vector<size_t> vPicked;
            for (size_t n = 0; n < lNum; ++n)
                vPicked.push_back(rng.Below(vSpans.size()));
            // From the end, so earlier spans stay where they were.
            std::sort(vPicked.rbegin(), vPicked.rend());
            for (size_t lIdx : vPicked)
            {
                const std::string& sValue = rng.Pick(kBadNumbers);
                sWhat += " [" + std::to_string(vSpans[lIdx].first) + "]=\"" + sValue + "\"";
                sText = Replace(sText, vSpans[lIdx].first, vSpans[lIdx].second, sValue);
            }
            return {sText, "numbers" + sWhat};
        }
        case 3: // count, stride, offset... changed
        {
            // Pairs of an element index and an attribute index within that element. Kinds 4 and 7
            // use the same form.
            std::vector<std::pair<size_t, size_t>> vRefs;
            for (size_t e = 0; e < vElems.size(); ++e)
                for (size_t a = 0; a < vElems[e].mvAttributes.size(); ++a)
                    for (const std::string& sName : kCountNames)
                        if (vElems[e].mvAttributes[a].msName == sName)
                            vRefs.emplace_back(e, a);
            if (vRefs.empty())
                break;
            const auto& ref = rng.Pick(vRefs);
            const Attribute& attr = vElems[ref.first].mvAttributes[ref.second];
            const std::string& sValue = rng.Pick(kBadCounts);
            return {Replace(asText, attr.mlValueStart, attr.mlValueEnd, sValue),
                    Describe(vElems[ref.first]) + " " + attr.msName + "=\"" + sValue + "\""};
        }
        case 4: // attribute removed or duplicated
        {
            // No filter by name here: any attribute of any element may be dropped or doubled.
            std::vector<std::pair<size_t, size_t>> vRefs;
            for (size_t e = 0; e < vElems.size(); ++e)
                for (size_t a = 0; a < vElems[e].mvAttributes.size(); ++a)
                    vRefs.emplace_back(e, a);
            if (vRefs.empty())
                break;
            const auto& ref = rng.Pick(vRefs);
            const Attribute& attr = vElems[ref.first].mvAttributes[ref.second];
            // One case in four doubles the attribute, the rest remove it.
            if (rng.Below(4) == 0)
            {
                // The copy runs from the blank before the name to the closing quote. Inserted
                // behind that quote it is still separated from the original, giving id="a" id="a".
                const std::string sCopy =
                    asText.substr(attr.mlStart, attr.mlValueEnd + 1 - attr.mlStart);
                return {Replace(asText, attr.mlValueEnd + 1, attr.mlValueEnd + 1, sCopy),
                        Describe(vElems[ref.first]) + " attribute " + attr.msName + " twice"};
            }
            // The leading blank goes too, so the remaining attributes keep their usual spacing.
            return {Replace(asText, attr.mlStart, attr.mlValueEnd + 1, ""),
                    Describe(vElems[ref.first]) + " without " + attr.msName};
        }
        case 5: // element removed
        case 6: // element duplicated
        {
            // Index 0 is the root, which is never picked, since removing it would leave next to
            // nothing to load. Hence at least two elements are needed.
            if (vElems.size() < 2)
                break;
            const Element& elem = vElems[1 + rng.Below(vElems.size() - 1)];
            // Catches an element without an end tag, whose mlEnd is still 0 and gives no usable
            // range.
            if (elem.mlEnd <= elem.mlStart)
                break;
            if (alKind == 5)
                return {Replace(asText, elem.mlStart, elem.mlEnd, ""), Describe(elem) + " removed"};
            // The copy holds the whole subtree, so all ids inside it occur twice as well.
            const std::string sCopy = asText.substr(elem.mlStart, elem.mlEnd - elem.mlStart);
            return {Replace(asText, elem.mlEnd, elem.mlEnd, sCopy), Describe(elem) + " twice"};
        }
        case 7: // id, url, sid... pointed elsewhere
        {
            std::vector<std::pair<size_t, size_t>> vRefs;
            // Begins with values that are empty, dangling or oddly formed. The loop below adds the
            // values the text itself uses, so a reference can also be turned to something that
            // exists but is of the wrong sort.
            std::vector<std::string> vValues = {
                "",     "#", "#nowhere", "nowhere", "JOINT",
                "NODE", "-", "/",        "a/b.c",   "_collider_box"};
            for (size_t e = 0; e < vElems.size(); ++e)
            {
                for (size_t a = 0; a < vElems[e].mvAttributes.size(); ++a)
                {
                    const Attribute& attr = vElems[e].mvAttributes[a];
                    for (const std::string& sName : kRefNames)
                    {
                        if (attr.msName == sName)
                        {
                            vRefs.emplace_back(e, a);
                            // Added once per matching attribute, so a value that is used often is
                            // also drawn more often.
                            vValues.push_back(asText.substr(attr.mlValueStart,
                                                            attr.mlValueEnd - attr.mlValueStart));
                        }
                    }
                }
            }
            if (vRefs.empty())
                break;
            const auto& ref = rng.Pick(vRefs);
            const Attribute& attr = vElems[ref.first].mvAttributes[ref.second];
            std::string sValue = rng.Pick(vValues);
            // Half of the time a plain name becomes a fragment reference, "nowhere" turning into
            // "#nowhere". The empty value stays empty.
            if (rng.Below(2) == 0 && !sValue.empty() && sValue[0] != '#')
                sValue = "#" + sValue;
            return {Replace(asText, attr.mlValueStart, attr.mlValueEnd, sValue),
                    Describe(vElems[ref.first]) + " " + attr.msName + "=\"" + sValue + "\""};
        }
        case 8: // array text shortened
        case 9: // array text lengthened
        {
            std::vector<size_t> vWithText = ElemsWhere(
                [&](const Element& aElem)
                {
                    // The first '<' behind the start tag must be the element's own end tag, which
                    // leaves elements with pure text and excludes those with children.
                    return aElem.HasText() &&
                           asText.find('<', aElem.mlOpenEnd) == aElem.mlCloseStart &&
                           aElem.mlCloseStart - aElem.mlOpenEnd > 1;
                });
            // Attribute lists of numbers (the cache keeps its arrays there) count too.
            std::vector<std::pair<size_t, size_t>> vAttrLists;
            // A blank inside the value is the sole test for a list, so a name that contains a
            // blank qualifies too.
            for (const Element& elem : vElems)
                for (const Attribute& attr : elem.mvAttributes)
                    if (asText.substr(attr.mlValueStart, attr.mlValueEnd - attr.mlValueStart)
                            .find(' ') != std::string::npos)
                        vAttrLists.emplace_back(attr.mlValueStart, attr.mlValueEnd);
            std::vector<std::pair<size_t, size_t>> vSpans = vAttrLists;
            for (size_t e : vWithText)
                vSpans.emplace_back(vElems[e].mlOpenEnd, vElems[e].mlCloseStart);
            if (vSpans.empty())
                break;
            const auto& span = rng.Pick(vSpans);
            std::vector<std::string> vTokens =
                Tokens(asText.substr(span.first, span.second - span.first));
            std::string sWhat;
            if (alKind == 8)
            {
                // Keeps fewer tokens than there were, possibly none. Text made of blanks alone has
                // no tokens and stays at zero.
                const size_t lKeep = vTokens.empty() ? 0 : rng.Below(vTokens.size());
                vTokens.resize(lKeep);
                sWhat = "text at " + std::to_string(span.first) + " cut to " +
                        std::to_string(lKeep) + " tokens";
            }
            else
            {
                const size_t lOld = vTokens.size();
                // Adds at least one token and at most twice the old number, with four as the
                // smallest upper bound: 6 tokens grow by 1 to 12, a single token by 1 to 4.
                const size_t lAdd = 1 + rng.Below(std::max<size_t>(lOld * 2, 4));
                // Repeats tokens from the same text, so the values stay believable and it is the
                // length that no longer fits. Drawing below lOld keeps the newly added ones out of
                // the choice.
                for (size_t n = 0; n < lAdd; ++n)
                    vTokens.push_back(lOld > 0 ? vTokens[rng.Below(lOld)] : "1");
                // One time in three a bad number goes on the end as well. It is not included in
                // the number of tokens reported.
                if (rng.Below(3) == 0)
                    vTokens.push_back(rng.Pick(kBadNumbers));
                sWhat = "text at " + std::to_string(span.first) + " grown by " +
                        std::to_string(lAdd) + " tokens";
            }
            // Count attributes are left as they are, so the declared size and the data now
            // contradict each other.
            return {Replace(asText, span.first, span.second, Join(vTokens)), sWhat};
        }
        case 10: // deep nesting
        {
            // Two depths, one moderate and one large enough to put a strain on code that recurses
            // once per node.
            const int lDepth = rng.Below(2) == 0 ? 300 : 5000;
            return {DeepNest(asText, vElems, lDepth, abCache),
                    "nodes nested " + std::to_string(lDepth) + " deep"};
        }
        default:
            break;
        }
        return {asText, "unchanged"};
    }
    // Must equal the number of cases in Mutate, 0 to 10. A case added there is not reached until
    // this is raised.
    const int kMutationKinds = 11;

    // One mutation of each kind first; later seeds stack a second one of another kind.
    Mutation MutateBySeed(const std::string& asText, uint64_t alSeed, int alIndex, bool abCache)
    {
        // Index 13 gives kind 2 followed by kind (2 + 1 + 1) % 11 = 4. The distance between the
        // two grows by one every eleven indices, so they differ for any index below 110.
        const int lKind = alIndex % kMutationKinds;
        Mutation mut = Mutate(asText, alSeed, lKind, abCache);
        if (alIndex < kMutationKinds)
            return mut;
        const int lSecond = (lKind + 1 + alIndex / kMutationKinds) % kMutationKinds;
        // Works on the text already damaged, so its offsets come from a fresh scan. The seed is
        // derived from the first one, which keeps the pair repeatable without using the same seed
        // twice.
        const Mutation second = Mutate(mut.msText, alSeed * 31 + 7, lSecond, abCache);
        return {second.msText, mut.msWhat + ", then " + second.msWhat};
    }

    //------------------------------------------------------------------
    // What must hold for anything a load returns.

    void ExpectSoundMesh(cMesh* apMesh, const std::string& asWhat)
    {
        // Adds asWhat to any failure reported in this scope. A failing ASSERT leaves just this
        // function, so callers have to ask HasFailure before they carry on.
        SCOPED_TRACE(asWhat);
        cSkeleton* pSkeleton = apMesh->GetSkeleton();
        // Without a skeleton the count is 0, and then any bone pair at all fails the range check
        // below.
        const int lBoneNum = pSkeleton ? pSkeleton->GetBoneNum() : 0;
        for (int s = 0; s < apMesh->GetSubMeshNum(); ++s)
        {
            cSubMesh* pSub = apMesh->GetSubMesh(s);
            ASSERT_NE(pSub, nullptr);
            iVertexBuffer* pVb = pSub->GetVertexBuffer();
            // A sub mesh without a vertex buffer is accepted as long as it has no bone pairs.
            if (pVb != nullptr)
            {
                const int lVtxNum = pVb->GetVertexNum();
                const int lIdxNum = pVb->GetIndexNum();
                // Checked before the loop over the indices, because the cast to unsigned there
                // would turn a negative vertex count into a huge limit that lets everything pass.
                ASSERT_GE(lVtxNum, 0);
                ASSERT_GE(lIdxNum, 0);
                ASSERT_TRUE(lIdxNum == 0 || pVb->GetIndices() != nullptr);
                for (int i = 0; i < lIdxNum; ++i)
                    ASSERT_LT(pVb->GetIndices()[i], static_cast<unsigned int>(lVtxNum))
                        << "sub mesh " << s << " index " << i;
                // Touch every value the buffer claims to hold.
                float fSum = 0;
                // The sum itself means nothing. It makes the test read as many floats as the
                // counts promise, so an array shorter than that shows up in a sanitizer build.
                for (eVertexBufferElement elem :
                     {eVertexBufferElement_Position, eVertexBufferElement_Normal,
                      eVertexBufferElement_Texture0, eVertexBufferElement_Texture1Tangent})
                {
                    const float* pValues = pVb->GetFloatArray(elem);
                    // A missing array is fine, as a mesh need not carry all of these elements.
                    if (pValues == nullptr)
                        continue;
                    const int lNum = lVtxNum * pVb->GetElementNum(elem);
                    for (int n = 0; n < lNum; ++n)
                        fSum += pValues[n];
                }
                (void)fSum;
            }
            for (int p = 0; p < pSub->GetVertexBonePairNum(); ++p)
            {
                const cVertexBonePair* pPair = pSub->GetVertexBonePair(p);
                // Stands inside the loop, so the buffer is required just when there are pairs that
                // refer to its vertices.
                ASSERT_NE(pVb, nullptr);
                ASSERT_GE(pPair->vtxIdx, 0) << "pair " << p;
                ASSERT_LT(pPair->vtxIdx, pVb->GetVertexNum()) << "pair " << p;
                ASSERT_GE(pPair->boneIdx, 0) << "pair " << p;
                ASSERT_LT(pPair->boneIdx, lBoneNum) << "pair " << p;
            }
            for (int c = 0; c < pSub->GetColliderNum(); ++c)
                ASSERT_NE(pSub->GetCollider(c), nullptr);
        }
        for (int n = 0; n < apMesh->GetNodeNum(); ++n)
            ASSERT_NE(apMesh->GetNode(n), nullptr);
        for (int a = 0; a < apMesh->GetAnimationNum(); ++a)
            ASSERT_NE(apMesh->GetAnimation(a), nullptr);
    }

    void ExpectSoundAnimation(cAnimation* apAnim, const std::string& asWhat)
    {
        // Covers structure alone: tracks and key frames must exist, while their times and values
        // are not judged.
        SCOPED_TRACE(asWhat);
        for (int t = 0; t < apAnim->GetTrackNum(); ++t)
        {
            cAnimationTrack* pTrack = apAnim->GetTrack(t);
            ASSERT_NE(pTrack, nullptr);
            for (int k = 0; k < pTrack->GetKeyFrameNum(); ++k)
                ASSERT_NE(pTrack->GetKeyFrame(k), nullptr);
        }
    }

    //------------------------------------------------------------------

    class ColladaHostileInputTest : public ::testing::Test
    {
    protected:
        // A log of its own for every load, so reading it stays cheap.
        void NewLog()
        {
            // The old capture is destroyed before the new one is made. With the second line alone
            // the new one would be constructed first and the two would overlap.
            mpLog.reset();
            mpLog.reset(new vyrtest::LogCapture());
        }
        std::string LogText() const { return mpLog ? mpLog->Text() : std::string(); }
        static bool HasError(const std::string& asLog)
        {
            // Depends on the prefix the log puts before errors. Warnings do not count, so a load
            // that merely warned may still be cached.
            return asLog.find("ERROR: ") != std::string::npos;
        }
        // The result is ignored on purpose of use: the file often does not exist yet, and that is
        // fine.
        void Remove(const std::string& asPath) { std::remove(asPath.c_str()); }

        // Loads the mesh at asPath (its caches already in place) and checks what comes back.
        // A mesh that went to the binary cache is read back from it and checked too.
        void LoadAndCheck(const std::string& asPath, const std::string& asWhat)
        {
            // Callers must have removed an older file of this name, or it would be taken for one
            // written by this load.
            const std::string sMsh = cString::SetFileExt(asPath, "msh");
            NewLog();
            // No mesh is a valid outcome here, since the loader may refuse damaged input.
            std::unique_ptr<cMesh> pMesh(mLoader.LoadMesh(W(asPath), 0));
            // Copied now, because the NewLog before the second load throws this capture away.
            const std::string sLog = LogText();
            if (pMesh)
                ExpectSoundMesh(pMesh.get(), asWhat);
            if (HasError(sLog))
            {
                EXPECT_FALSE(vyrtest::FileExists(sMsh))
                    << asWhat << ": cached although the load logged\n"
                    << sLog;
            }
            // Without a binary cache there is nothing to read back, and after a failure a second
            // load would only bury the first message.
            if (!vyrtest::FileExists(sMsh) || ::testing::Test::HasFailure())
                return;
            // Puts the document clearly before the cache just written, so the second load does not
            // depend on how fine the file times are.
            SetFileTime(asPath, mlNow - 100);
            NewLog();
            std::unique_ptr<cMesh> pCached(mLoader.LoadMesh(W(asPath), 0));
            // Here a null result is a failure: what the loader wrote itself it must be able to
            // load again.
            ASSERT_NE(pCached, nullptr) << asWhat;
            ExpectSoundMesh(pCached.get(), asWhat + " (from its binary cache)");
        }

        void LoadAnimationAndCheck(const std::string& asPath, const std::string& asWhat)
        {
            const std::string sAnm = cString::SetFileExt(asPath, "anm");
            // Removes the result of the previous round, so that the check below speaks about this
            // load alone.
            Remove(sAnm);
            NewLog();
            std::unique_ptr<cAnimation> pAnim(mLoader.LoadAnimation(W(asPath)));
            const std::string sLog = LogText();
            if (pAnim)
                ExpectSoundAnimation(pAnim.get(), asWhat);
            if (HasError(sLog))
            {
                EXPECT_FALSE(vyrtest::FileExists(sAnm))
                    << asWhat << ": cached although the load logged\n"
                    << sLog;
            }
        }

        // Writes the document's structure cache with the loader's own writer; false when the
        // document gives none.
        bool WriteStructureCache(const std::string& asDoc, const std::string& asCache)
        {
            tColladaImageVec vImages;
            tColladaTextureVec vTextures;
            tColladaMaterialVec vMaterials;
            tColladaLightVec vLights;
            tColladaGeometryVec vGeometries;
            tColladaControllerVec vControllers;
            tColladaAnimationVec vAnims;
            cColladaScene scene;
            cMeshLoaderCollada loader(&mGraphics, nullptr, false);
            // Saving is tried only if the document could be read. The result is held in bOk so
            // that ClearScene runs on either outcome before the scene goes out of scope.
            bool bOk =
                loader.FillStructures(W(asDoc), &vImages, &vTextures, &vMaterials, &vLights,
                                      &vGeometries, &vControllers, &vAnims, &scene, false) &&
                loader.SaveStructures(W(asCache), &vImages, &vTextures, &vMaterials, &vLights,
                                      &vGeometries, &vControllers, &vAnims, &scene);
            cMeshLoaderCollada::ClearScene(scene);
            return bOk;
        }

        vyrtest::TempDir mDir;
        vyrtest::LogCapture mLog;
        std::unique_ptr<vyrtest::LogCapture> mpLog;
        cHeadlessGraphics mGraphics;
        // The order of these members matters: mMsh takes the address of mGraphics and mLoader that
        // of mMsh. They are built in this order and destroyed in reverse, so nothing outlives what
        // it points to.
        cMeshLoaderMSH mMsh{&mGraphics};
        cMeshLoaderCollada mLoader{&mGraphics, &mMsh, true};
        // Taken once per test. The file times set by the tests are offsets back from it, which
        // places the documents before any cache written during the run.
        const time_t mlNow = time(nullptr);
    };

    const char* const kModels[] = {
        "test_cube.dae",      "test_cube_zup.dae", "test_hierarchy.dae",  "test_hierarchy_zup.dae",
        "test_colliders.dae", "test_skinned.dae",  "test_skinned_zup.dae"};
    // Per model: mutations of the document, of its structure cache and of its binary cache.
    const int kDocumentMutations = 26;
    // Twelve covers the eleven kinds singly plus one stacked pair, and the 26 for documents give
    // eleven single and fifteen stacked mutations.
    const int kStructureCacheMutations = 12;
    const int kBinaryCacheMutations = 6;
} // namespace

//------------------------------------------------------------------

TEST_F(ColladaHostileInputTest, DamagedDocumentsNeverBreakTheLoaderNorReachTheCache)
{
    for (size_t m = 0; m < sizeof(kModels) / sizeof(kModels[0]); ++m)
    {
        const std::string sOriginal =
            vyrtest::ReadFile(std::string(VYR_CONTENT_DIR) + "/test/models/" + kModels[m]);
        // A model that cannot be read must fail here, otherwise the loop would run on empty text
        // and prove nothing.
        ASSERT_FALSE(sOriginal.empty()) << kModels[m];
        // Decided on the undamaged text, so the animation load is also tried when the mutation has
        // removed the animations.
        const bool bAnimated = sOriginal.find("<library_animations") != std::string::npos;
        const std::string sDoc = mDir.File("m.dae");
        const std::string sAnimDoc = mDir.File("m.dae_anim");

        for (int lSeed = 0; lSeed < kDocumentMutations; ++lSeed)
        {
            // Model 2 with seed 5 gives 2005. The other two tests start at 50000 and 90000, so no
            // seed is used twice and the number in a message points to one case.
            const uint64_t lFullSeed = m * 1000 + static_cast<uint64_t>(lSeed);
            const Mutation mut = MutateBySeed(sOriginal, lFullSeed, lSeed, false);
            const std::string sWhat =
                std::string(kModels[m]) + " seed " + std::to_string(lFullSeed) + ": " + mut.msWhat;
            // Both caches of the previous round have to go, or the load could take one of them and
            // never look at the damaged document.
            Remove(cString::SetFileExt(sDoc, "msh"));
            Remove(cString::SetFileExt(sDoc, "dae_cache"));
            ASSERT_TRUE(vyrtest::WriteFile(sDoc, mut.msText));
            LoadAndCheck(sDoc, sWhat);
            if (bAnimated)
            {
                ASSERT_TRUE(vyrtest::WriteFile(sAnimDoc, mut.msText));
                LoadAnimationAndCheck(sAnimDoc, sWhat + " (as animation)");
            }
            // The helpers' ASSERTs do not end the test by themselves. Stopping here keeps the
            // report to the first seed that failed.
            if (HasFailure())
                return;
        }
    }
}

TEST_F(ColladaHostileInputTest, DamagedStructureCachesNeverBreakTheLoaderNorReachTheCache)
{
    for (size_t m = 0; m < sizeof(kModels) / sizeof(kModels[0]); ++m)
    {
        const std::string sDoc = CopyModel(mDir, kModels[m], "c.dae");
        const std::string sCache = mDir.File("c.dae_cache");
        Remove(sCache);
        // The cache is made from the undamaged document, so whatever goes wrong later comes from
        // the mutation of the cache.
        ASSERT_TRUE(WriteStructureCache(sDoc, sCache)) << kModels[m];
        const std::string sOriginal = vyrtest::ReadFile(sCache);
        ASSERT_FALSE(sOriginal.empty());

        for (int lSeed = 0; lSeed < kStructureCacheMutations; ++lSeed)
        {
            const uint64_t lFullSeed = 50000 + m * 1000 + static_cast<uint64_t>(lSeed);
            const Mutation mut = MutateBySeed(sOriginal, lFullSeed, lSeed, true);
            const std::string sWhat = std::string(kModels[m]) + " structure cache seed " +
                                      std::to_string(lFullSeed) + ": " + mut.msWhat;
            // A binary cache left from the last round could be loaded in place of the structure
            // cache and would also spoil the check for a newly written one.
            Remove(cString::SetFileExt(sDoc, "msh"));
            // Written anew from sOriginal in each round, so damage does not pile up from seed to
            // seed.
            ASSERT_TRUE(vyrtest::WriteFile(sCache, mut.msText));
            // The cache is read only when newer than the document.
            SetFileTime(sDoc, mlNow - 200);
            LoadAndCheck(sDoc, sWhat);
            if (HasFailure())
                return;
        }
    }
}

TEST_F(ColladaHostileInputTest, DamagedBinaryCachesFallBackToTheDocument)
{
    for (size_t m = 0; m < sizeof(kModels) / sizeof(kModels[0]); ++m)
    {
        const std::string sDoc = CopyModel(mDir, kModels[m], "b.dae");
        const std::string sMsh = mDir.File("b.msh");
        // All models share the name b.dae, so the binary cache of the previous model has to go
        // before this one's is made.
        Remove(sMsh);
        {
            // This load is done for its side effect, the .msh file read below. The block releases
            // the mesh before the damaged rounds begin.
            std::unique_ptr<cMesh> pMesh(mLoader.LoadMesh(W(sDoc), 0));
            ASSERT_NE(pMesh, nullptr) << kModels[m];
        }
        const std::string sOriginal = vyrtest::ReadFile(sMsh);
        ASSERT_FALSE(sOriginal.empty()) << kModels[m];

        for (int lSeed = 0; lSeed < kBinaryCacheMutations; ++lSeed)
        {
            const uint64_t lFullSeed = 90000 + m * 1000 + static_cast<uint64_t>(lSeed);
            // The binary cache is not markup, so the damage is done on bytes and the scan of
            // elements is not involved.
            const vyrtest::cMutant mut = vyrtest::MutateBytes(sOriginal, lFullSeed, lSeed);
            const std::string sWhat = std::string(kModels[m]) + " binary cache seed " +
                                      std::to_string(lFullSeed) + ": " + mut.msWhat;
            ASSERT_TRUE(vyrtest::WriteFile(sMsh, mut.msText));
            // Dates the document before the damaged cache, so that the loader has reason to try
            // the cache first.
            SetFileTime(sDoc, mlNow - 200);
            NewLog();
            std::unique_ptr<cMesh> pMesh(mLoader.LoadMesh(W(sDoc), 0));
            // The document is sound, so a cache that cannot be read still gives its mesh.
            ASSERT_NE(pMesh, nullptr) << sWhat;
            // The mesh may come from the document or from a cache whose damage went unnoticed. The
            // same conditions must hold for both.
            ExpectSoundMesh(pMesh.get(), sWhat);
            if (HasFailure())
                return;
        }
    }
}
