/*
 * Measures how deeply XML text nests its elements, reading it in one pass with a depth counter in
 * place of recursion. The public calls go through Scan, which cuts the text at its first NUL and
 * runs a cScan over it; a position p is passed by reference from step to step, and a step that
 * returns false stops the scan. After a stop the depth is an upper bound rather than exact,
 * counted from the '<' bytes that could still open an element. Given a leave-out, the same pass
 * also records the byte ranges of the named elements.
 */
#include "system/XmlNesting.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "system/Platform.h"
#include "system/XmlFile.h"

namespace vyr
{
    namespace
    {
        // Character classes as TinyXML has them (C locale; every byte from 127 up is a letter).
        constexpr bool IsSpace(unsigned char c)
        {
            return c == ' ' || (c >= '\t' && c <= '\r');
        }
        constexpr bool IsNameStart(unsigned char c)
        {
            return c >= 127 || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        }
        constexpr bool IsNameChar(unsigned char c)
        {
            return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
        }
        unsigned char Lower(unsigned char c)
        {
            return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
        }

        // The same classes as tables, so that the scan's long runs are one lookup a byte.
        // "Plain" bytes stand for themselves in either encoding: ASCII other than NUL and '&'.
        struct sClasses
        {
            bool mvSpace[256];
            bool mvNameChar[256];
            bool mvPlain[256];
            bool mvPlainText[256];
        };

        constexpr sClasses MakeClasses()
        {
            sClasses classes{};
            for (int i = 0; i < 256; ++i)
            {
                const unsigned char c = static_cast<unsigned char>(i);
                classes.mvSpace[i] = IsSpace(c);
                classes.mvNameChar[i] = IsNameChar(c);
                // NUL is left out so that a run over plain bytes halts there, '&' and the bytes
                // from 0x80 up because Char has to decide how far they reach.
                classes.mvPlain[i] = c != 0 && c < 0x80 && c != '&';
                classes.mvPlainText[i] = classes.mvPlain[i] && c != '<';
            }
            return classes;
        }

        constexpr sClasses gClasses = MakeClasses();

        // How far past the byte it fails at TinyXML may look before it gives up: the longest
        // node opening it tells apart ("<![CDATA["), or a UTF-8 sequence's length.
        constexpr size_t kReadPastError = 16;

        enum class eEncoding
        {
            Unknown,
            Utf8,
            Legacy,
        };

        // One pass over the text, mirroring TinyXML's parser with the recursion flattened
        // into a depth count. Every step returns false where TinyXML's would fail.
        class cScan
        {
        public:
            // The text is borrowed, so it must outlive the scan. It is read as unsigned because
            // its bytes index the 256-entry tables: as a signed char, 0xef would become -17.
            cScan(const char* apText, size_t alSize)
                : mpText(reinterpret_cast<const unsigned char*>(apText)), mlSize(alSize)
            {
            }

            // Where the elements of aLeaveOut lie are kept while the scan runs.
            void LeaveOut(const cXmlLeaveOut* apLeaveOut, tXmlTextRanges* apRanges)
            {
                // Both pointers are set together or not at all: Close tests mpLeaveOut and then
                // writes through mpRanges without a test of its own.
                mpLeaveOut = apLeaveOut;
                mpRanges = apRanges;
            }

            cXmlScan Run()
            {
                cXmlScan result;
                result.mlDepth = Scan();
                result.mlReadEnd = mlSize;
                result.mlWholeDepth = result.mlDepth;
                if (mbStopped)
                {
                    // Up to the stop TinyXML reads as the scan did; what it reads past it
                    // might open elements, were the error misjudged.
                    result.mlReadEnd = std::min(mlSize, mlStop + kReadPastError);
                    // This bound covers the prefix that ends at mlReadEnd, which cXmlFile::Parse
                    // hands over before it tries the whole text. With 1000 bytes and a stop at
                    // 100, that prefix is 116 bytes long.
                    result.mlDepth = Bound(mlStop, result.mlReadEnd);
                    // For the whole text the count starts one byte after the beginning of the node
                    // being read, because an element's own '<' there is already in mlDepth.
                    // Starting at mlStop instead would miss tags that a misjudged attribute value
                    // or comment had swallowed.
                    result.mlWholeDepth = Bound(mlNodeStart + 1, mlSize);
                }
                // A text TinyXML refuses is parsed whole, so its error is the one reported.
                if (mbFailed && mpRanges != nullptr)
                    mpRanges->clear();
                return result;
            }

        private:
            int Scan()
            {
                // The nodes at document level are read one after another. The result is mlMax,
                // which Close does not lower, so it is the deepest point reached and not the depth
                // at the end.
                if (mlSize == 0)
                    return 0;
                if (mlSize >= 3 && At(0) == 0xef && At(1) == 0xbb && At(2) == 0xbf)
                    mEncoding = eEncoding::Utf8;
                size_t p = SkipSpace(0);
                while (At(p) != 0)
                {
                    mlNodeStart = p;
                    // This is a normal end, not a stop: for <a/>rest the depth is 1 and mlReadEnd
                    // stays at the full size.
                    if (At(p) != '<')
                        return mlMax; // the document ends at anything that is no node
                    std::string sEncoding;
                    const bool bDeclaration = StartsWith(p, "<?xml", true);
                    if (!ParseNode(p, &sEncoding))
                    {
                        mbFailed = true;
                        mbStopped = true;
                        mlStop = p;
                        return mlMax;
                    }
                    // The encoding is settled once, by a byte order mark or by the first
                    // declaration. Without either it stays Unknown, which the other steps treat
                    // like Legacy.
                    if (bDeclaration && mEncoding == eEncoding::Unknown)
                        mEncoding = EncodingNamed(sEncoding);
                    p = SkipSpace(p);
                }
                return mlMax;
            }

            // Looking ahead needs no bounds check of its own: past the end the answer is 0, and
            // since the text was cut at its first NUL, 0 means the end and nothing else.
            unsigned char At(size_t i) const { return i < mlSize ? mpText[i] : 0; }

            // The first c at or after p, or the end.
            size_t Find(size_t p, unsigned char c) const
            {
                if (p >= mlSize)
                    return mlSize;
                const void* pFound = std::memchr(mpText + p, c, mlSize - p);
                return pFound == nullptr ? mlSize
                                         : static_cast<size_t>(
                                               static_cast<const unsigned char*>(pFound) - mpText);
            }

            bool StartsWith(size_t p, const char* apTag, bool abIgnoreCase) const
            {
                for (size_t i = 0; apTag[i] != 0; ++i)
                {
                    const unsigned char c = At(p + i);
                    const unsigned char t = static_cast<unsigned char>(apTag[i]);
                    if (c == 0 || (abIgnoreCase ? Lower(c) != Lower(t) : c != t))
                        return false;
                }
                return true;
            }

            size_t SkipSpace(size_t p) const
            {
                for (;;)
                {
                    // In UTF-8 the byte order mark (EF BB BF) and the sequences EF BF BE and EF BF
                    // BF count as space. They have to be skipped before a name is looked for,
                    // where 0xef would pass as a letter. Marks and spaces may alternate, hence the
                    // loop.
                    if (mEncoding == eEncoding::Utf8 && At(p) == 0xef &&
                        ((At(p + 1) == 0xbb && At(p + 2) == 0xbf) ||
                         (At(p + 1) == 0xbf && (At(p + 2) == 0xbe || At(p + 2) == 0xbf))))
                    {
                        p += 3;
                        continue;
                    }
                    if (p < mlSize && gClasses.mvSpace[mpText[p]])
                    {
                        ++p;
                        while (p < mlSize && gClasses.mvSpace[mpText[p]])
                            ++p;
                        continue;
                    }
                    return p;
                }
            }

            size_t SkipName(size_t p) const
            {
                while (p < mlSize && gClasses.mvNameChar[mpText[p]])
                    ++p;
                return p;
            }

            // After a stop: the depth so far, and every '<' from alFrom to alEnd that could
            // still open an element.
            int Bound(size_t alFrom, size_t alEnd) const
            {
                // Each candidate adds one, as if none of them ever closed, and the count halts at
                // INT32_MAX instead of overflowing. With mlDepth 2, mlMax 5 and the text <b><3<c,
                // two '<' count and give 4, so 5 is returned. alEnd must not exceed mlSize,
                // because mpText is indexed directly.
                int lBound = mlDepth;
                for (size_t i = alFrom; i < alEnd; ++i)
                {
                    if (mpText[i] == '<' && IsNameStart(At(i + 1)) && lBound < INT32_MAX)
                        ++lBound;
                }
                return lBound > mlMax ? lBound : mlMax;
            }

            // An element whose '<' is at p opens; its name follows.
            void Open(size_t p)
            {
                // The root is at depth 1. The count is raised before the leave-out is looked at,
                // so left-out elements add to the depth like the rest.
                ++mlDepth;
                if (mlDepth > mlMax)
                    mlMax = mlDepth;
                if (mpLeaveOut == nullptr)
                    return;
                const size_t lNameEnd = SkipName(p + 1);
                mvOpenNames.emplace_back(p + 1, lNameEnd - p - 1);
                // Only elements at exactly this depth are candidates. What lies inside a matched
                // one is deeper, so mlLeaveStart is not overwritten before Close uses it. The
                // ranges therefore come out in ascending order without overlap, which
                // cXmlFile::Parse needs to copy the gaps between them.
                if (mlDepth != mpLeaveOut->mlDepth)
                    return;
                for (const tString& sName : mpLeaveOut->mvNames)
                {
                    if (sName.size() == lNameEnd - p - 1 &&
                        std::memcmp(sName.data(), mpText + p + 1, sName.size()) == 0)
                    {
                        mlLeaveStart = p;
                        return;
                    }
                }
            }

            // An element ends just before p; the depth of what holds it.
            int Close(size_t p)
            {
                --mlDepth;
                if (!mvOpenNames.empty())
                    mvOpenNames.pop_back();
                // Back at one less than the leave-out depth, the matched element itself has ended
                // and not one of its children. With depth 2 and the name a, <r><a>x</a></r> gives
                // the range 3 to 11, its end exclusive, and <r></r> is what remains.
                if (mlLeaveStart != kNone && mpLeaveOut != nullptr &&
                    mlDepth == mpLeaveOut->mlDepth - 1)
                {
                    mpRanges->emplace_back(mlLeaveStart, p);
                    mlLeaveStart = kNone;
                }
                return mlDepth;
            }

            // One character of text or attribute value: an entity, a UTF-8 sequence (its
            // length read from the lead byte alone, whatever follows) or a byte. Appends what
            // it stands for to apValue when given. False where TinyXML gives up.
            bool Char(size_t& p, std::string* apValue) const
            {
                const unsigned char c = At(p);
                const int lLength = mEncoding == eEncoding::Utf8 ? TiXmlBase::utf8ByteTable[c] : 1;
                if (lLength == 0)
                    return false;
                if (lLength > 1)
                {
                    // Copying stops at the end of the text, yet p still moves by the full length
                    // and may land beyond it. At gives 0 there, so the scan sees the end as usual.
                    for (int i = 0; i < lLength && At(p + i) != 0 && apValue != nullptr; ++i)
                        apValue->push_back(static_cast<char>(At(p + i)));
                    p += static_cast<size_t>(lLength);
                    return true;
                }
                if (c == '&')
                    return Entity(p, apValue);
                if (apValue != nullptr)
                    apValue->push_back(static_cast<char>(c));
                ++p;
                return true;
            }

            bool Entity(size_t& p, std::string* apValue) const
            {
                if (At(p + 1) == '#' && At(p + 2) != 0)
                {
                    // A character number runs to the next ';' anywhere after it; read back
                    // from there, digits up to the 'x' (or '#') nearest it.
                    const bool bHex = At(p + 2) == 'x';
                    // Only a small x marks a hexadecimal number: &#X41; is read as decimal and
                    // fails at the X. Refusing an x with nothing after it also keeps the search
                    // below inside the text.
                    if (bHex && At(p + 3) == 0)
                        return false;
                    const void* pSemi = std::memchr(mpText + p + (bHex ? 3 : 2), ';',
                                                    mlSize - (p + (bHex ? 3 : 2)));
                    if (pSemi == nullptr)
                        return false;
                    const size_t lSemi =
                        static_cast<size_t>(static_cast<const unsigned char*>(pSemi) - mpText);
                    uint64_t lUcs = 0;
                    uint32_t lMult = 1;
                    // Digits are taken from the right with a growing weight: &#65; gives 5 + 6 *
                    // 10 = 65, and &#x41; gives 1 + 4 * 16 = 65. The walk cannot run past the
                    // entity's start, because the '#' or 'x' there ends it and a byte that is no
                    // digit fails.
                    size_t q = lSemi - 1;
                    const unsigned char cStop = bHex ? 'x' : '#';
                    while (At(q) != cStop)
                    {
                        const unsigned char d = At(q);
                        uint32_t lDigit = 0;
                        if (d >= '0' && d <= '9')
                            lDigit = d - '0';
                        else if (bHex && d >= 'a' && d <= 'f')
                            lDigit = d - 'a' + 10;
                        else if (bHex && d >= 'A' && d <= 'F')
                            lDigit = d - 'A' + 10;
                        else
                            return false;
                        lUcs += static_cast<uint32_t>(lMult * lDigit);
                        lMult *= bHex ? 16u : 10u;
                        --q;
                    }
                    if (apValue != nullptr)
                        AppendCode(lUcs, *apValue);
                    p = lSemi + 1;
                    return true;
                }
                static const char* const vNamed[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
                static const char vChars[] = {'&', '<', '>', '"', '\''};
                for (size_t i = 0; i < 5; ++i)
                {
                    if (StartsWith(p, vNamed[i], false))
                    {
                        if (apValue != nullptr)
                            apValue->push_back(vChars[i]);
                        p += std::strlen(vNamed[i]);
                        return true;
                    }
                }
                ++p; // a lone '&' stands for nothing
                return true;
            }

            void AppendCode(uint64_t alUcs, std::string& asValue) const
            {
                // Outside UTF-8 just the low byte is kept: 321 (0x141) becomes 0x41, the letter A.
                // The first declaration of a text without a byte order mark takes this path, as
                // its encoding is not yet known.
                if (mEncoding != eEncoding::Utf8)
                {
                    asValue.push_back(static_cast<char>(alUcs));
                    return;
                }
                if (alUcs < 0x80)
                    asValue.push_back(static_cast<char>(alUcs));
                else
                    asValue.push_back(static_cast<char>(0x80)); // not ASCII: names no encoding
            }

            // A quoted or bare attribute value, from its name on; p ends after it.
            bool Attribute(size_t& p, std::string* apValue) const
            {
                p = SkipSpace(p);
                if (At(p) == 0 || !IsNameStart(At(p)))
                    return false;
                p = SkipSpace(SkipName(p));
                if (At(p) != '=')
                    return false;
                p = SkipSpace(p + 1);
                const unsigned char cQuote = At(p);
                if (cQuote == 0)
                    return false;
                if (cQuote == '"' || cQuote == '\'')
                {
                    ++p;
                    for (;;)
                    {
                        if (apValue == nullptr)
                        {
                            while (p < mlSize && gClasses.mvPlain[mpText[p]] && mpText[p] != cQuote)
                                ++p;
                        }
                        const unsigned char c = At(p);
                        if (c == 0 || c == cQuote)
                            break;
                        // ASCII other than an entity's start is one byte standing for itself
                        // in either encoding: what Char would do, without its checks.
                        if (c < 0x80 && c != '&')
                        {
                            if (apValue != nullptr)
                                apValue->push_back(static_cast<char>(c));
                            ++p;
                            continue;
                        }
                        if (!Char(p, apValue))
                            return false;
                    }
                    if (At(p) == 0)
                        return false;
                    ++p;
                    // A byte must follow the closing quote, so a quoted value cannot be the last
                    // thing in the text.
                    return At(p) != 0;
                }
                // A bare value ends before a space, '/' or '>': a=b/> gives b and leaves the end
                // of the tag unread, and a= directly before '>' gives an empty value. Entities and
                // UTF-8 sequences are not decoded here, the bytes are taken as they are.
                while (At(p) != 0 && !IsSpace(At(p)) && At(p) != '/' && At(p) != '>')
                {
                    if (At(p) == '"' || At(p) == '\'')
                        return false;
                    if (apValue != nullptr)
                        apValue->push_back(static_cast<char>(At(p)));
                    ++p;
                }
                return true;
            }

            // Text up to the next '<', which stays unread.
            bool Text(size_t& p) const
            {
                p = SkipSpace(p);
                while (At(p) != 0 && At(p) != '<')
                {
                    // Plain bytes (spaces among them) are one byte each in either encoding.
                    while (p < mlSize && gClasses.mvPlainText[mpText[p]])
                        ++p;
                    if (At(p) == 0 || At(p) == '<')
                        break;
                    if (IsSpace(At(p)))
                        ++p;
                    else if (!Char(p, nullptr))
                        return false;
                }
                // The '<' needs a byte after it, so abc< at the very end of the text fails here.
                return At(p) == '<' && At(p + 1) != 0;
            }

            bool Declaration(size_t& p, std::string* apEncoding) const
            {
                p += 5;
                while (At(p) != 0)
                {
                    if (At(p) == '>')
                    {
                        ++p;
                        return true;
                    }
                    p = SkipSpace(p);
                    if (At(p) == 0)
                        return false;
                    if (StartsWith(p, "version", true) || StartsWith(p, "standalone", true))
                    {
                        if (!Attribute(p, nullptr))
                            return false;
                    }
                    else if (StartsWith(p, "encoding", true))
                    {
                        // Cleared first, so of several encoding attributes the last one counts.
                        apEncoding->clear();
                        if (!Attribute(p, apEncoding))
                            return false;
                    }
                    else
                    {
                        while (At(p) != 0 && At(p) != '>' && !IsSpace(At(p)))
                            ++p;
                    }
                }
                return false;
            }

            static eEncoding EncodingNamed(std::string asName)
            {
                // A character number such as &#0; can put a NUL into the name. The name is cut
                // there, as a C string would end.
                asName.resize(std::strlen(asName.c_str()));
                if (asName.empty())
                    return eEncoding::Utf8;
                for (const char* pName : {"utf-8", "utf8"})
                {
                    const size_t lLen = std::strlen(pName);
                    // Only the beginning has to match, in either case: UTF-8 and utf-8x both count
                    // as UTF-8, while ISO-8859-1 ends up as Legacy.
                    bool bSame = asName.size() >= lLen;
                    for (size_t i = 0; bSame && i < lLen; ++i)
                        bSame = Lower(static_cast<unsigned char>(asName[i])) ==
                                static_cast<unsigned char>(pName[i]);
                    if (bSame)
                        return eEncoding::Utf8;
                }
                return eEncoding::Legacy;
            }

            // Any node at p (which is '<'), an element with everything inside it.
            bool ParseNode(size_t& p, std::string* apEncoding)
            {
                if (StartsWith(p, "<?xml", true))
                    return Declaration(p, apEncoding);
                if (StartsWith(p, "<!--", false))
                {
                    p += 4;
                    // The search begins after the four opening bytes, so <!--> does not close
                    // itself.
                    p = Find(p, '-');
                    while (At(p) != 0 && !StartsWith(p, "-->", false))
                        p = Find(p + 1, '-');
                    // An unclosed comment takes up the rest of the text and is no failure by
                    // itself. At document level the scan then ends normally; inside an element the
                    // missing end tag makes it fail.
                    if (At(p) != 0)
                        p += 3;
                    return true;
                }
                if (StartsWith(p, "<![CDATA[", false))
                {
                    p += 9;
                    p = Find(p, ']');
                    while (At(p) != 0 && !StartsWith(p, "]]>", false))
                        p = Find(p + 1, ']');
                    // Unlike a comment, an unclosed CDATA section fails, and so does one whose ]]>
                    // is the last thing in the text.
                    if (At(p) == 0)
                        return false;
                    p += 3;
                    return At(p) != 0;
                }
                if (!StartsWith(p, "<!", false) && IsNameStart(At(p + 1)))
                    return Element(p);
                // So <!DOCTYPE x [<!ELEMENT a>]> ends right after the a>, and the ]> left over
                // then ends the scan at document level.
                p = Find(p + 1, '>'); // anything else runs to the next '>', quotes or not
                if (At(p) == '>')
                    ++p;
                return true;
            }

            // An element and its content, the nested ones in the same loop.
            bool Element(size_t& p)
            {
                // The depth to come back to. One loop handles all the levels, so deep text costs
                // no call stack. For <a><b/></a>, Open raises the depth to 1 and then 2, the />
                // brings it back to 1, and </a> brings it to 0, which equals lOuter and ends the
                // call.
                const int lOuter = mlDepth;
                bool bInTag = true;
                Open(p);
                p = SkipName(p + 1);
                if (At(p) == 0)
                    return false;
                for (;;)
                {
                    if (bInTag)
                    {
                        p = SkipSpace(p);
                        if (At(p) == 0)
                            return false;
                        if (At(p) == '/')
                        {
                            if (At(p + 1) != '>')
                                return false;
                            p += 2;
                            if (Close(p) == lOuter)
                                return true;
                            bInTag = false;
                        }
                        else if (At(p) == '>')
                        {
                            ++p;
                            bInTag = false;
                        }
                        else
                        {
                            // Attribute returns true for a bare value that runs to the end of the
                            // text, hence the second test.
                            if (!Attribute(p, nullptr) || At(p) == 0)
                                return false;
                        }
                        continue;
                    }

                    // A text that ends here fails after its last node, not inside it.
                    p = SkipSpace(p);
                    // Noted before the node is read, so that Run can count again from here if a
                    // step inside it fails.
                    mlNodeStart = p;
                    if (At(p) == 0)
                        return false;
                    if (At(p) != '<')
                    {
                        if (!Text(p))
                            return false;
                    }
                    else if (StartsWith(p, "</", false))
                    {
                        // An end tag that is not this element's is an error, so whatever
                        // name it holds can be taken as the right one.
                        if (!IsNameStart(At(p + 2)))
                            return false;
                        const size_t lNameEnd = SkipName(p + 2);
                        // Text with a left-out part has TinyXML's check of the name too: the
                        // wrong name must not be hidden in what is left out.
                        if (mpLeaveOut != nullptr && !mvOpenNames.empty() &&
                            (mvOpenNames.back().second != lNameEnd - p - 2 ||
                             std::memcmp(mpText + mvOpenNames.back().first, mpText + p + 2,
                                         lNameEnd - p - 2) != 0))
                            mbFailed = true;
                        p = SkipSpace(lNameEnd);
                        if (At(p) != '>')
                            return false;
                        ++p;
                        if (Close(p) == lOuter)
                            return true;
                    }
                    else if (!StartsWith(p, "<?xml", true) && !StartsWith(p, "<!", false) &&
                             IsNameStart(At(p + 1)))
                    {
                        // Nested elements are opened here because ParseNode would call Element
                        // again and bring the recursion back. What is left for ParseNode is
                        // comments, CDATA, declarations and other markup.
                        Open(p);
                        p = SkipName(p + 1);
                        if (At(p) == 0)
                            return false;
                        bInTag = true;
                    }
                    else
                    {
                        // Declaration writes through its pointer, so it needs a target. The value
                        // is dropped, because only a declaration at document level may settle the
                        // encoding.
                        std::string sIgnored;
                        if (!ParseNode(p, &sIgnored))
                            return false;
                    }
                }
            }

            const unsigned char* mpText;
            size_t mlSize;
            eEncoding mEncoding = eEncoding::Unknown;
            int mlDepth = 0;
            int mlMax = 0;
            size_t mlNodeStart = 0;
            // Where a step failed, once one has.
            bool mbStopped = false;
            size_t mlStop = 0;

            static constexpr size_t kNone = static_cast<size_t>(-1);
            const cXmlLeaveOut* mpLeaveOut = nullptr;
            tXmlTextRanges* mpRanges = nullptr;
            // Where the matched element that is still open starts. Offset 0 could not stand for
            // "none", since the root may start there.
            size_t mlLeaveStart = kNone;
            // Also set without a stop, when a leave-out is given and an end tag has the wrong
            // name: the scan runs on, but its ranges are dropped.
            bool mbFailed = false;
            // With a leave-out: where the name of each open element is.
            std::vector<std::pair<size_t, size_t>> mvOpenNames;
        };
    } // namespace

    cXmlScan cXmlNesting::Scan(const char* apText, size_t alSize, const cXmlLeaveOut* apLeaveOut,
                               tXmlTextRanges* apRanges)
    {
        if (apRanges != nullptr)
            apRanges->clear();
        if (apText == nullptr)
            return cXmlScan();
        // Cutting at the first NUL is what lets the scan take a 0 byte for the end of the text.
        const void* pNul = std::memchr(apText, 0, alSize);
        if (pNul != nullptr)
            alSize = static_cast<size_t>(static_cast<const char*>(pNul) - apText);
        cScan scan(apText, alSize);
        if (apLeaveOut != nullptr && apRanges != nullptr)
            scan.LeaveOut(apLeaveOut, apRanges);
        return scan.Run();
    }

    int cXmlNesting::MaxDepth(const char* apText, size_t alSize)
    {
        // If the scan stopped early, this is the bound for the text up to mlReadEnd, not the one
        // for the whole text.
        return Scan(apText, alSize).mlDepth;
    }

    int cXmlNesting::MaxDepth(const char* apText, size_t alSize, const cXmlLeaveOut& aLeaveOut,
                              tXmlTextRanges& avRanges)
    {
        return Scan(apText, alSize, &aLeaveOut, &avRanges).mlDepth;
    }

    int cXmlNesting::FileMaxDepth(FILE* apFile)
    {
        std::string sText;
        // A failed read gives -1, which keeps it apart from the 0 of a file without elements. The
        // stream stays open and is the caller's to close.
        if (!cXmlFile::ReadText(apFile, sText))
            return -1;
        return MaxDepth(sText.data(), sText.size());
    }

    int cXmlNesting::FileMaxDepth(const tWString& asPath)
    {
        FILE* pFile = cPlatform::OpenFile(asPath, L"rb");
        if (pFile == nullptr)
            return -1;
        const int lDepth = FileMaxDepth(pFile);
        std::fclose(pFile);
        return lDepth;
    }

    bool cXmlNesting::FileWithin(FILE* apFile, int alMaxDepth)
    {
        const int lDepth = FileMaxDepth(apFile);
        // The upper test alone would let -1 pass, and a file that could not be read would count as
        // shallow enough.
        return lDepth >= 0 && lDepth <= alMaxDepth;
    }

    bool cXmlNesting::FileWithin(const tWString& asPath, int alMaxDepth)
    {
        const int lDepth = FileMaxDepth(asPath);
        return lDepth >= 0 && lDepth <= alMaxDepth;
    }
} // namespace vyr
