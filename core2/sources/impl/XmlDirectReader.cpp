/*
 * Reads a plain, ASCII-only form of XML straight from a NUL-terminated text into an element tree,
 * in one forward pass and without building a TinyXML document first. The code never tries to
 * repair or report anything: as soon as it meets a form it doesn't handle, it declines and the
 * caller gets null. One position pointer is shared by all the parsing steps, and each step leaves
 * it just past what it has accepted. Nesting is kept in an explicit stack of open elements, whose
 * size also gives the depth for the nesting limit and for leaving elements out. Elements hang
 * under the caller's holder from the moment their start tag is read, so a declined read has to
 * remove the partly built root again.
 */
#include "impl/XmlDirectReader.h"

#include <cstring>
#include <string>
#include <vector>

namespace vyr
{
    namespace
    {
        // Character classes, one table lookup per byte in the loops that scan most of a file.
        enum : unsigned char
        {
            kSpace = 1,       // TinyXML's white space: isspace in the C locale
            kNameStart = 2,   // ASCII letters and '_'
            kNameChar = 4,    // and digits, '-', '.', ':'
            kEndsDouble = 8,  // what stops a value in double quotes: the quote, '&', NUL, non-ASCII
            kEndsSingle = 16, // the same in single quotes
            kEndsText = 32,   // what stops text: '<', '&', NUL, non-ASCII
        };

        struct sClasses
        {
            // Zeroed here because a constexpr constructor may not leave a member uninitialised
            // before C++20; the loop then sets every entry.
            unsigned char mvClass[256] = {};
            constexpr sClasses()
            {
                for (int c = 0; c < 256; ++c)
                {
                    unsigned char lClass = 0;
                    if (c == ' ' || (c >= '\t' && c <= '\r'))
                        lClass |= kSpace;
                    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')
                        lClass |= kNameStart | kNameChar;
                    if ((c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':')
                        lClass |= kNameChar;
                    // These bytes end all three kinds of scan. NUL keeps a scan inside the text,
                    // while '&' and non-ASCII bytes hand over to the slower code that decodes or
                    // declines.
                    if (c == 0 || c >= 0x80 || c == '&')
                        lClass |= kEndsDouble | kEndsSingle | kEndsText;
                    if (c == '"')
                        lClass |= kEndsDouble;
                    if (c == '\'')
                        lClass |= kEndsSingle;
                    if (c == '<')
                        lClass |= kEndsText;
                    mvClass[c] = lClass;
                }
            }
        };
        // Built at compile time, so no static initialisation order has to be minded before the
        // first read.
        constexpr sClasses kClasses;

        inline bool Is(char c, unsigned char alClass)
        {
            // The cast matters where char is signed: byte 0xE9 would otherwise be index -23
            // instead of 233.
            return (kClasses.mvClass[static_cast<unsigned char>(c)] & alClass) != 0;
        }
        inline bool IsSpace(char c)
        {
            return Is(c, kSpace);
        }
        inline bool IsNameStart(char c)
        {
            return Is(c, kNameStart);
        }
        inline bool IsNameChar(char c)
        {
            return Is(c, kNameChar);
        }
        inline bool IsAscii(char c)
        {
            return static_cast<unsigned char>(c) < 0x80;
        }

        inline const char* SkipSpace(const char* p)
        {
            // NUL is not in the space class, so this stops at the end of the text at the latest.
            while (IsSpace(*p))
                ++p;
            return p;
        }

        // Only the text is folded to lower case, so apPrefix has to be given in lower case. A text
        // shorter than the prefix fails at its NUL, before anything behind it is read.
        bool StartsWithNoCase(const char* p, const char* apPrefix)
        {
            for (; *apPrefix != '\0'; ++p, ++apPrefix)
            {
                char c = *p;
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
                if (c != *apPrefix)
                    return false;
            }
            return true;
        }

        // At '&': the character an entity or character reference stands for, and p past it.
        // Only the forms both of TinyXML's encodings read alike, to one ASCII character.
        bool ReadEntity(const char*& p, char& c)
        {
            if (p[1] == '#')
            {
                // Only a small 'x' marks hexadecimal. With "&#X41;" the 'X' is taken for the first
                // decimal digit, isn't one, and the reference is declined for having no digits.
                const bool bHex = p[2] == 'x';
                const char* q = p + (bHex ? 3 : 2);
                const char* pDigits = q;
                unsigned lValue = 0;
                for (;; ++q)
                {
                    unsigned lDigit;
                    if (*q >= '0' && *q <= '9')
                        lDigit = static_cast<unsigned>(*q - '0');
                    else if (bHex && *q >= 'a' && *q <= 'f')
                        lDigit = static_cast<unsigned>(*q - 'a' + 10);
                    else if (bHex && *q >= 'A' && *q <= 'F')
                        lDigit = static_cast<unsigned>(*q - 'A' + 10);
                    else
                        break;
                    lValue = lValue * (bHex ? 16 : 10) + lDigit;
                    // Tested after each digit, which also rules out overflow: the value going in
                    // is at most 127, so the largest result is 127 * 16 + 15 = 2047. "&#x41;" goes
                    // 4, then 65, and gives 'A'; "&#233;" goes 2, 23, 233 and is declined.
                    if (lValue >= 0x80)
                        return false;
                }
                // Declines a missing semicolon, a reference without digits such as "&#;", the NUL
                // character, and more than eight digits, which leading zeros could otherwise reach
                // with a small value.
                if (*q != ';' || q == pDigits || lValue == 0 || q - pDigits > 8)
                    return false;
                c = static_cast<char>(lValue);
                p = q + 1;
                return true;
            }
            static const struct
            {
                const char* mpText;
                size_t mlLength;
                char mcValue;
            } kEntities[] = {{"&amp;", 5, '&'},
                             {"&lt;", 4, '<'},
                             {"&gt;", 4, '>'},
                             {"&quot;", 6, '"'},
                             {"&apos;", 6, '\''}};
            for (const auto& entity : kEntities)
            {
                // The compared length includes the semicolon, so "&amp" without one doesn't match.
                // strncmp stops at the NUL, so a '&' near the end of the text is no problem.
                if (std::strncmp(p, entity.mpText, entity.mlLength) == 0)
                {
                    c = entity.mcValue;
                    p += entity.mlLength;
                    return true;
                }
            }
            // Any other entity name is declined, and p is left at the '&'.
            return false;
        }

        class cReader
        {
        public:
            // The text is not copied. Names of open elements and attributes are kept as pointers
            // into it, so it has to stay unchanged until Read returns.
            cReader(const char* apText, int alMaxDepth, const cXmlLeaveOut* apLeaveOut,
                    cXmlArena* apArena)
                : mp(apText), mlMaxDepth(alMaxDepth), mpLeaveOut(apLeaveOut), mpArena(apArena)
            {
            }

            // False when declined; apHolder's new child is then left for the caller to drop.
            bool Read(cXmlElement* apHolder)
            {
                mp = SkipSpace(mp);
                // The declaration is optional, but once "<?xml" is there it must be read
                // completely. "<?xml-stylesheet" also gets this far and is declined at the '-'.
                if (StartsWithNoCase(mp, "<?xml") && !Declaration())
                    return false;
                if (!Misc())
                    return false;
                // mp[1] is looked at only after mp[0] proved to be '<', so an empty text is
                // declined without reading past its NUL.
                if (mp[0] != '<' || !IsNameStart(mp[1]))
                    return false;
                if (!Elements(apHolder))
                    return false;
                // After the root only white space and comments may follow. A second root element
                // or stray text makes the whole read fail, although the tree is already built by
                // then.
                return Misc() && *mp == '\0';
            }

        private:
            struct sOpen
            {
                cXmlElement* mpElement; // null when left out
                // Points into the text and has no terminator of its own, so it is only usable
                // together with the length.
                const char* mpName;
                size_t mlNameLength;
            };

            // White space and comments between elements.
            bool Misc()
            {
                for (;;)
                {
                    mp = SkipSpace(mp);
                    if (std::strncmp(mp, "<!--", 4) != 0)
                        return true;
                    // The search begins behind the opening mark, so the dashes of "<!-->" can't
                    // also serve as the closing ones.
                    const char* pEnd = std::strstr(mp + 4, "-->");
                    if (pEnd == nullptr)
                        return false;
                    mp = pEnd + 3;
                }
            }

            // After a name: blanks, '=', blanks and the value's opening quote; mp past it.
            bool ValueStart(char& acQuote)
            {
                mp = SkipSpace(mp);
                if (*mp != '=')
                    return false;
                mp = SkipSpace(mp + 1);
                acQuote = *mp;
                if (acQuote != '"' && acQuote != '\'')
                    return false;
                ++mp;
                return true;
            }

            // "<?xml" and its version, encoding and standalone values up to "?>".
            bool Declaration()
            {
                // Steps over the five characters of "<?xml", which the caller has already
                // compared.
                mp += 5;
                for (;;)
                {
                    mp = SkipSpace(mp);
                    if (*mp == '>' || (mp[0] == '?' && mp[1] == '>'))
                    {
                        mp += *mp == '>' ? 1 : 2;
                        return true;
                    }
                    if (!StartsWithNoCase(mp, "version") && !StartsWithNoCase(mp, "encoding") &&
                        !StartsWithNoCase(mp, "standalone"))
                        return false;
                    while (IsNameChar(*mp))
                        ++mp;
                    char cQuote;
                    if (!ValueStart(cQuote))
                        return false;
                    // The values are walked over and checked but not kept, the encoding included.
                    // A '>' inside a value is declined, as is a value that is still open at the
                    // end of the text.
                    for (; *mp != cQuote; ++mp)
                    {
                        if (*mp == '\0' || *mp == '&' || *mp == '>' || !IsAscii(*mp))
                            return false;
                    }
                    ++mp;
                }
            }

            // Names count at one depth only. With mlDepth 2, a listed name is left out as a direct
            // child of the root but kept when it appears further down.
            bool LeftOut(const char* apName, size_t alLength, int alDepth) const
            {
                if (mpLeaveOut == nullptr || alDepth != mpLeaveOut->mlDepth)
                    return false;
                for (const tString& sName : mpLeaveOut->mvNames)
                {
                    if (sName.size() == alLength &&
                        std::memcmp(sName.data(), apName, alLength) == 0)
                        return true;
                }
                return false;
            }

            // The start tag at mp (a '<' and a name start) and its attributes; false when
            // declined. abEmpty tells whether it closed itself.
            bool StartTag(cXmlElement* apParent, bool abLeftOut, sOpen& aOpen, bool& abEmpty)
            {
                const char* pName = ++mp;
                while (IsNameChar(*mp))
                    ++mp;
                const size_t lNameLength = static_cast<size_t>(mp - pName);
                // The new element is not on the stack yet, hence the 1: the root finds it empty
                // and gets depth 1, and an element with two open ancestors gets depth 3.
                const int lDepth = static_cast<int>(mvOpen.size()) + 1;
                // A root that should be left out is declined here, as there would be no element to
                // hand back.
                if (lDepth > mlMaxDepth || (lDepth == 1 && LeftOut(pName, lNameLength, 1)))
                    return false;
                // Being left out passes down from the parent, so a whole subtree is skipped even
                // though its deeper names are not listed. It is still parsed, because its end has
                // to be found and its form still counts.
                abLeftOut = abLeftOut || LeftOut(pName, lNameLength, lDepth);
                cXmlElement* pElement =
                    abLeftOut ? nullptr : apParent->CreateChildElement(pName, lNameLength, mpArena);
                aOpen = sOpen{pElement, pName, lNameLength};

                // The list belongs to one tag; clearing it keeps its memory for the next one.
                mvNames.clear();
                for (;;)
                {
                    mp = SkipSpace(mp);
                    if (*mp == '/')
                    {
                        if (mp[1] != '>')
                            return false;
                        mp += 2;
                        abEmpty = true;
                        return true;
                    }
                    if (*mp == '>')
                    {
                        ++mp;
                        abEmpty = false;
                        return true;
                    }
                    if (!IsNameStart(*mp))
                        return false;
                    const char* pAttrName = mp;
                    while (IsNameChar(*mp))
                        ++mp;
                    const size_t lAttrNameLength = static_cast<size_t>(mp - pAttrName);
                    // A repeated name declines the text, also in an element that is left out. The
                    // linear search compares lengths first and is case sensitive, so "id" and "ID"
                    // are two names.
                    for (const auto& name : mvNames)
                    {
                        if (name.second == lAttrNameLength &&
                            std::memcmp(name.first, pAttrName, lAttrNameLength) == 0)
                            return false;
                    }
                    mvNames.emplace_back(pAttrName, lAttrNameLength);
                    char cQuote;
                    if (!ValueStart(cQuote))
                        return false;
                    const char* pValue = mp;
                    // The usual value is crossed by this one loop and used where it lies. The
                    // class depends on the quote, so that an apostrophe doesn't stop a value in
                    // double quotes.
                    const unsigned char lEnds = cQuote == '"' ? kEndsDouble : kEndsSingle;
                    while (!Is(*mp, lEnds))
                        ++mp;
                    // Stopping at anything but the closing quote means an '&', a NUL or a
                    // non-ASCII byte. The part read so far is copied and the rest is added
                    // character by character: "a&lt;b" starts as "a" and grows to "a<b", three
                    // characters out of six.
                    const bool bDecoded = *mp != cQuote;
                    if (bDecoded)
                    {
                        msValue.assign(pValue, static_cast<size_t>(mp - pValue));
                        for (;;)
                        {
                            const char c = *mp;
                            if (c == cQuote)
                                break;
                            if (c == '\0' || !IsAscii(c))
                                return false;
                            if (c == '&')
                            {
                                char cDecoded;
                                if (!ReadEntity(mp, cDecoded))
                                    return false;
                                msValue += cDecoded;
                                // ReadEntity has already moved mp past the semicolon, so the step
                                // at the end of the loop must not run as well.
                                continue;
                            }
                            msValue += c;
                            ++mp;
                        }
                    }
                    // The length as written in the text, with entities still unexpanded. It fits
                    // only a value used in place; a decoded one has the length of msValue.
                    const size_t lValueLength = static_cast<size_t>(mp - pValue);
                    ++mp;
                    if (*mp == '\0')
                        return false;
                    // The attributes of a left-out element go through the same checks as any
                    // others and are dropped only here.
                    if (pElement == nullptr)
                        continue;
                    if (bDecoded)
                        pElement->AddLoadedAttribute(pAttrName, lAttrNameLength, msValue.data(),
                                                     msValue.size());
                    else
                        pElement->AddLoadedAttribute(pAttrName, lAttrNameLength, pValue,
                                                     lValueLength);
                }
            }

            // Text up to the next '<'; it is not kept, but it must read as TinyXML reads it.
            bool Text()
            {
                for (;;)
                {
                    while (!Is(*mp, kEndsText))
                        ++mp;
                    if (*mp == '<')
                        return true;
                    char cDecoded;
                    // The character is decoded just to learn whether the reference is acceptable,
                    // and to get past it. A NUL or a non-ASCII byte declines before ReadEntity is
                    // called, which expects to be at an '&'.
                    if (*mp != '&' || !ReadEntity(mp, cDecoded))
                        return false;
                }
            }

            // The root element at mp and everything in it, without recursion.
            bool Elements(cXmlElement* apHolder)
            {
                mvOpen.clear();
                bool bOpenNext = true; // mp is at a start tag
                for (;;)
                {
                    if (bOpenNext)
                    {
                        cXmlElement* pParent = mvOpen.empty() ? apHolder : mvOpen.back().mpElement;
                        // A null parent means "inside a left-out element" only while something is
                        // open. For the root the stack is empty and the parent is the holder.
                        const bool bLeftOut = !mvOpen.empty() && pParent == nullptr;
                        sOpen open;
                        bool bEmpty = false;
                        if (!StartTag(pParent, bLeftOut, open, bEmpty))
                            return false;
                        if (bEmpty)
                        {
                            // A root that closes itself is the whole tree. Any other self-closing
                            // element is not pushed, so its parent stays the innermost one and
                            // reading goes on with that parent's content.
                            if (mvOpen.empty())
                                return true;
                        }
                        else
                        {
                            mvOpen.push_back(open);
                        }
                    }
                    // The content of the innermost open element, up to its next child or end.
                    bOpenNext = false;
                    while (!bOpenNext)
                    {
                        mp = SkipSpace(mp);
                        if (*mp != '<')
                        {
                            if (!Text())
                                return false;
                            continue;
                        }
                        // The stack can't be empty here: the function returns as soon as the root
                        // is popped, and content is read only while something is open.
                        if (mp[1] == '/')
                        {
                            const sOpen& open = mvOpen.back();
                            // Comparing only the length of the open name is enough, because a '>'
                            // has to follow. For an open "a", the end tag "</ab>" passes the
                            // comparison but is then declined at the 'b'.
                            if (std::strncmp(mp + 2, open.mpName, open.mlNameLength) != 0)
                                return false;
                            mp = SkipSpace(mp + 2 + open.mlNameLength);
                            if (*mp != '>')
                                return false;
                            ++mp;
                            // The reference named open points into mvOpen and is invalid after
                            // this, so the name length has to be used before.
                            mvOpen.pop_back();
                            if (mvOpen.empty())
                                return true;
                            continue;
                        }
                        if (std::strncmp(mp, "<!--", 4) == 0)
                        {
                            const char* pEnd = std::strstr(mp + 4, "-->");
                            if (pEnd == nullptr)
                                return false;
                            mp = pEnd + 3;
                            continue;
                        }
                        // CDATA sections, processing instructions and a '<' at the end of the text
                        // all end up here and are declined.
                        if (!IsNameStart(mp[1]))
                            return false;
                        bOpenNext = true;
                    }
                }
            }

            // The read position. It only moves forward and never passes the terminating NUL.
            const char* mp;
            int mlMaxDepth;
            const cXmlLeaveOut* mpLeaveOut;
            cXmlArena* mpArena;
            // The path from the root to the innermost open element, left-out ones included, so
            // that its size is the true depth.
            std::vector<sOpen> mvOpen;
            std::vector<std::pair<const char*, size_t>> mvNames; // of the tag being read
            std::string msValue;                                 // a value with entities
        };
    } // namespace

    cXmlElement* cXmlDirectReader::Read(const char* apText, int alMaxDepth,
                                        const cXmlLeaveOut* apLeaveOut, cXmlElement* apHolder,
                                        cXmlArena* apArena)
    {
        // The child count tells whether a root was created at all. A read that fails before its
        // first start tag adds nothing, and the holder's last child would then be one it had
        // before.
        const size_t lChildrenBefore = apHolder->GetChildList().size();
        cReader reader(apText, alMaxDepth, apLeaveOut, apArena);
        const bool bRead = reader.Read(apHolder);
        if (apHolder->GetChildList().size() == lChildrenBefore)
            return nullptr;
        cXmlElement* pRoot = apHolder->GetChildList().back()->ToElement();
        if (!bRead)
        {
            // Takes away the unfinished root with what was built under it, so a declined read
            // leaves the holder with the children it came with.
            apHolder->DestroyChild(pRoot);
            return nullptr;
        }
        return pRoot;
    }
} // namespace vyr
