// Part of cSerializeClass: writing a class and its members as XML text, to a file replaced
// only when the whole text is written.
#include "system/SerializeClass.h"

#include "SerializeClassShared.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "system/LowLevelSystem.h"
#include "system/SafeFileWriter.h"
#include "system/String.h"

namespace vyr
{
    using namespace serialize_detail;

    //------------------------------------------------------------------
    // Writing

    namespace
    {
        // The bytes written as references, and the end of the text (NUL) with them.
        struct sEscaped
        {
            // Indexed by the byte's value from 0 to 255, so a char has to be cast to unsigned char
            // first; where char is signed, bytes from 128 up would give a negative index.
            bool mvByte[256];
        };
        // Built at compile time, so the scans below cost one table lookup per byte.
        constexpr sEscaped MakeEscaped()
        {
            // Bytes from 128 up stay false, which lets multibyte text through unchanged. Zero
            // falls under the test for less than 32, and that is what stops the scanning loops at
            // the end of a string without a test of their own.
            sEscaped escaped{};
            for (int c = 0; c < 256; ++c)
                escaped.mvByte[c] =
                    c < 32 || c == '&' || c == '<' || c == '>' || c == '"' || c == '\'';
            return escaped;
        }
        constexpr sEscaped kEscaped = MakeEscaped();

        // Appends XML text in order as it is made, laid out and escaped as the saves have
        // always been: four blanks per level, attributes in the order given, an element with
        // no children closed as "<tag ... />", each element on a line of its own. The text
        // goes into the buffer's bytes straight (a save is millions of small pieces), and from
        // there to the file a piece at a time.
        class cXmlTextWriter
        {
        public:
            // The text goes on to apFile in pieces of about kPieceBytes as it is made: the
            // buffer stays small enough to be in the processor's cache when it is copied out.
            cXmlTextWriter(tString& asBuffer, FILE* apFile) : msBuffer(asBuffer), mpFile(apFile) {}

            // Writes what is left to the stream; false when any write failed.
            bool Finish()
            {
                // The last piece sits in the buffer until this call and no destructor writes it,
                // so this must follow the final text. The result covers the earlier pieces as
                // well.
                WritePiece();
                return mbWriteOk;
            }

            // The start tag is left open after its name so that attributes can follow. It is
            // closed when the first child begins, which means that an element's attributes must be
            // written before its children.
            void Begin(const char* asTag)
            {
                if (!mvOpen.empty())
                {
                    // Just the first child closes the parent's start tag; the later ones need
                    // nothing but the new line.
                    if (!mvOpen.back().mbHasChildren)
                    {
                        Put('>');
                        mvOpen.back().mbHasChildren = true;
                    }
                    Put('\n');
                }
                // The depth is the number of elements still open around this one: the root gets no
                // blanks, its child 4 and a grandchild 8.
                Indent(mvOpen.size());
                Put('<');
                Put(asTag);
                mvOpen.push_back({asTag, false});
            }

            // Needs a matching Begin, since it reads the last open element. No line break is
            // written after the element; the next Begin or the parent's End puts one in front of
            // its own text.
            void End()
            {
                const cOpen open = mvOpen.back();
                mvOpen.pop_back();
                if (!open.mbHasChildren)
                {
                    Put(" />", 3);
                    return;
                }
                Put('\n');
                // The element has already been taken off the list, so its closing tag gets the
                // same indentation as its start tag.
                Indent(mvOpen.size());
                Put("</", 2);
                Put(open.msTag);
                Put('>');
            }

            void Put(char acChar)
            {
                Reserve(1);
                msBuffer[mlLength++] = acChar;
            }

            // Values holding a double quote are quoted with single ones. The names are the
            // writer's own, none with a byte to escape.
            void Attribute(const char* asName, const char* asValue)
            {
                // Most values need no reference at all: one scan, then their bytes at once.
                size_t lPlain = 0;
                // No length test is needed, because the table marks the terminating zero too. The
                // loop ends either there or at the first byte that needs a reference.
                while (!kEscaped.mvByte[static_cast<unsigned char>(asValue[lPlain])])
                    ++lPlain;
                if (asValue[lPlain] == '\0')
                {
                    PlainAttribute(asName, asValue, lPlain);
                    return;
                }
                // Searching from lPlain is enough, as the bytes before it need no escape and so
                // hold no quote. For the value a"b, lPlain is 1 and single quotes go around it;
                // the inner double quote is still written as an entity, since Encode replaces both
                // kinds.
                const char cQuote = strchr(asValue + lPlain, '"') != nullptr ? '\'' : '"';
                Put(' ');
                Put(asName);
                Put('=');
                Put(cQuote);
                Put(asValue, lPlain);
                Encode(asValue + lPlain);
                Put(cQuote);
            }

            void Attribute(const char* asName, int alValue)
            {
                // A 32-bit int needs at most 11 characters, as in -2147483648. std::to_chars adds
                // no terminating zero, so the length has to come from the returned pointer.
                char vBuffer[16];
                const std::to_chars_result res =
                    std::to_chars(vBuffer, vBuffer + sizeof(vBuffer), alValue);
                PlainAttribute(asName, vBuffer, static_cast<size_t>(res.ptr - vBuffer));
            }

            // The value's text as it comes, for values made of digits, signs and letters only.
            void NumberAttribute(const char* asName, void* apData, size_t alOffset, uint32_t alType)
            {
                // AppendValueText adds to what is there, so the last number must be cleared first.
                // Keeping one string for them saves making a new one for each value.
                msNumber.clear();
                AppendValueText(msNumber, apData, alOffset, alType);
                PlainAttribute(asName, msNumber.data(), msNumber.size());
            }

            void ValueAttribute(const char* asName, void* apData, size_t alOffset, uint32_t alType)
            {
                if (alType == eSerializeType_String)
                    Attribute(asName, ValueAt<tString>(apData, alOffset).c_str());
                else
                    NumberAttribute(asName, apData, alOffset, alType);
            }

        private:
            struct cOpen
            {
                // Borrowed, not copied: the text must live until the matching End. The tags here
                // are literals, apart from the root name, which SaveToFile's caller keeps alive.
                const char* msTag;
                bool mbHasChildren;
            };

            static constexpr size_t kPieceBytes = 256 * 1024;

            void WritePiece()
            {
                if (mlLength == 0)
                    return;
                // After one failed write the short circuit skips the later ones, but the length is
                // still reset. The remaining text is made and dropped, and Finish reports the
                // failure.
                mbWriteOk = mbWriteOk && fwrite(msBuffer.data(), 1, mlLength, mpFile) == mlLength;
                mlLength = 0;
            }

            // Makes room for alMore bytes at mlLength, first by writing out a full buffer and then
            // by growing it. It can reset mlLength and move the bytes, so the address to write to
            // must be taken after this call.
            void Reserve(size_t alMore)
            {
                if (mlLength + alMore > kPieceBytes)
                    WritePiece();
                // A single text may be larger than a piece: 300000 bytes first empty the buffer
                // and then grow it to hold them. Doubling keeps regrowth rare; from an empty
                // buffer, a request for 1 byte gives 4097.
                if (mlLength + alMore > msBuffer.size())
                    msBuffer.resize(std::max(2 * msBuffer.size(), mlLength + alMore + 4096));
            }

            void Put(const char* apText, size_t alLength)
            {
                Reserve(alLength);
                std::memcpy(&msBuffer[mlLength], apText, alLength);
                mlLength += alLength;
            }

            void Put(const char* asText) { Put(asText, strlen(asText)); }

            void PlainAttribute(const char* asName, const char* apValue, size_t alLength)
            {
                const size_t lName = strlen(asName);
                // Room for the whole attribute is made at once, so the writes below need no checks
                // in between. The 4 stands for the blank, the equals sign and two quotes: name
                // "val" with value "12" takes 3 + 2 + 4 = 9 bytes.
                Reserve(lName + alLength + 4);
                char* pOut = &msBuffer[mlLength];
                *pOut++ = ' ';
                std::memcpy(pOut, asName, lName);
                pOut += lName;
                *pOut++ = '=';
                *pOut++ = '"';
                std::memcpy(pOut, apValue, alLength);
                pOut += alLength;
                *pOut++ = '"';
                mlLength += lName + alLength + 4;
            }

            void Indent(size_t alDepth)
            {
                Reserve(4 * alDepth);
                std::memset(&msBuffer[mlLength], ' ', 4 * alDepth);
                mlLength += 4 * alDepth;
            }

            // The five entities, and control characters as hexadecimal references.
            void Encode(const char* asText)
            {
                size_t i = 0;
                for (;;)
                {
                    // The run of characters that need no escape goes in at once.
                    size_t lRun = i;
                    // Starting the scan at i lets two escaped bytes stand side by side: the run
                    // between them is then empty and nothing is copied.
                    while (!kEscaped.mvByte[static_cast<unsigned char>(asText[lRun])])
                        ++lRun;
                    Put(asText + i, lRun - i);
                    i = lRun;
                    // Has to come before the switch, since the table marks the end of the text as
                    // well and it would otherwise be written as a reference.
                    if (asText[i] == '\0')
                        break;

                    const unsigned char c = static_cast<unsigned char>(asText[i]);
                    switch (c)
                    {
                    case '&':
                        Put("&amp;", 5);
                        break;
                    case '<':
                        Put("&lt;", 4);
                        break;
                    case '>':
                        Put("&gt;", 4);
                        break;
                    case '"':
                        Put("&quot;", 6);
                        break;
                    case '\'':
                        Put("&apos;", 6);
                        break;
                    default:
                    {
                        static const char kHex[] = "0123456789ABCDEF";
                        // Just the control characters 1 to 31 get here. The high and low four bits
                        // each pick a digit: a line feed, 10, gives 0 and A. As a reference it
                        // survives in an attribute, where an XML parser turns a plain line break
                        // into a blank.
                        const char vReference[5] = {'&', '#', 'x', kHex[c >> 4], kHex[c & 15]};
                        Put(vReference, 5);
                        Put(';');
                        break;
                    }
                    }
                    ++i;
                }
            }

            // The caller's string, used as raw storage: its size is the room available, not the
            // length of the text.
            tString& msBuffer;
            FILE* mpFile;
            bool mbWriteOk = true;
            // Bytes of text waiting in the buffer. What lies beyond them is left over from earlier
            // pieces or saves and is not written.
            size_t mlLength = 0;
            tString msNumber;
            // The elements begun and not yet ended, outermost first; the size of the list is the
            // current depth.
            std::vector<cOpen> mvOpen;
        };

        // Declared ahead because members, array slots and container elements can be objects
        // themselves and are written by calling back into it.
        void SaveToElement(iSerializable* apData, const char* asName, cXmlTextWriter& aXml,
                           bool abIsPointer);

        void SaveVariable(cXmlTextWriter& aXml, const cSerializeMemberField* apField,
                          iSerializable* apData)
        {
            if (apField->mlType == eSerializeType_Class)
            {
                SaveToElement(ObjectAt(apData, apField->mlOffset), apField->msName, aXml, false);
            }
            else if (apField->mlType == eSerializeType_ClassPointer)
            {
                SaveToElement(PointerAt(apData, apField->mlOffset), apField->msName, aXml, true);
            }
            else
            {
                aXml.Begin("var");
                // The loader compares this number with the registered type and finds the member by
                // the name, so both must be there for the value to be read back.
                aXml.Attribute("type", static_cast<int>(apField->mlType));
                aXml.Attribute("name", Str(apField->msName));
                aXml.ValueAttribute("val", apData, apField->mlOffset, apField->mlType);
                aXml.End();
            }
        }

        // A null slot of a pointer array keeps its place in the file, so that the slots after
        // it load into their own positions.
        void SaveNullPointerSlot(cXmlTextWriter& aXml)
        {
            aXml.Begin("class_ptr");
            aXml.Attribute("type", "");
            aXml.Attribute("name", "");
            aXml.Attribute("null", "true");
            aXml.End();
        }

        // No name or type is written, since the enclosing array or container gives the type and
        // the order of the elements gives the position.
        void SaveValueElement(cXmlTextWriter& aXml, void* apData, size_t alOffset, uint32_t alType)
        {
            aXml.Begin("var");
            aXml.ValueAttribute("val", apData, alOffset, alType);
            aXml.End();
        }

        void SaveArray(cXmlTextWriter& aXml, const cSerializeMemberField* apField,
                       iSerializable* apData)
        {
            aXml.Begin("array");
            aXml.Attribute("type", static_cast<int>(apField->mlType));
            aXml.Attribute("name", Str(apField->msName));
            // For people reading the file: the loader takes the length from the registered member
            // and not from here.
            aXml.Attribute("size", static_cast<int>(apField->mlArraySize));

            char* pBase = reinterpret_cast<char*>(apData) + apField->mlOffset;
            const uint32_t lLength = apField->mlArraySize;

            if (apField->mlType == eSerializeType_Class)
            {
                // The first element tells the class and so the stride; an array of length 0 has no
                // object to ask.
                const cSerializeSavedClass* pClass =
                    lLength == 0
                        ? nullptr
                        : cSerializeClass::GetClass(
                              reinterpret_cast<iSerializable*>(pBase)->Serialize_GetTopClass());
                // The same 64-bit bound as in loading, so that the loop below can't read past the
                // member.
                if (pClass != nullptr &&
                    static_cast<uint64_t>(pClass->mlSize) * lLength > apField->mlSize)
                {
                    Error("Array %s of class '%s' does not fit its member; not saved!\n",
                          Str(apField->msName), Str(pClass->msName));
                    // A null class stops the loop below before its first pass. The array element
                    // is still written, without children.
                    pClass = nullptr;
                }
                for (uint32_t i = 0; pClass != nullptr && i < lLength; ++i)
                {
                    SaveToElement(reinterpret_cast<iSerializable*>(pBase + pClass->mlSize * i), "",
                                  aXml, false);
                }
            }
            else if (apField->mlType == eSerializeType_ClassPointer)
            {
                iSerializable** vSlots = reinterpret_cast<iSerializable**>(pBase);
                iSerializable* pFirst = nullptr;
                // Slots may be null, so the search goes on to the first one that holds an object.
                // Its class must be written before the loop below, because the first child closes
                // the start tag. Loading goes by the type on each slot instead.
                for (uint32_t i = 0; i < lLength && pFirst == nullptr; ++i)
                    pFirst = vSlots[i];
                if (pFirst == nullptr)
                    Warning("Array %s is NULL!\n", Str(apField->msName));
                else
                    aXml.Attribute("class_type", pFirst->Serialize_GetTopClass().c_str());

                for (uint32_t i = 0; i < lLength; ++i)
                {
                    if (vSlots[i] != nullptr)
                        SaveToElement(vSlots[i], "", aXml, true);
                    else
                        SaveNullPointerSlot(aXml);
                }
            }
            else
            {
                const uint32_t lStride = cSerializeClass::SizeOfType(apField->mlType);
                for (uint32_t i = 0; i < lLength; ++i)
                    SaveValueElement(aXml, pBase, lStride * i, apField->mlType);
            }
            aXml.End();
        }

        void SaveContainer(cXmlTextWriter& aXml, const cSerializeMemberField* apField,
                           iSerializable* apData)
        {
            iContainer* pContainer =
                reinterpret_cast<iContainer*>(reinterpret_cast<char*>(apData) + apField->mlOffset);
            // The iterator is handed over to the caller, and the unique_ptr frees it when the
            // container has been written.
            std::unique_ptr<iContainerIterator> pIt(pContainer->CreateIteratorPtr());

            aXml.Begin("container");
            aXml.Attribute("type", static_cast<int>(apField->mlType));
            aXml.Attribute("name", Str(apField->msName));

            if (apField->mlType == eSerializeType_Class)
            {
                // The registered name and not that of an actual element: the loader leaves the
                // container empty unless this matches its own registration exactly.
                aXml.Attribute("class_type", Str(apField->msClassName));
                while (pIt->HasNext())
                    SaveToElement(static_cast<iSerializable*>(pIt->NextPtr()), "", aXml, false);
            }
            else if (apField->mlType == eSerializeType_ClassPointer)
            {
                while (pIt->HasNext())
                {
                    // For a container of pointers, NextPtr gives the address of the stored
                    // pointer, so it takes one more step to reach the object. A null pointer
                    // writes no element here, unlike a null array slot.
                    iSerializable* pObject = *static_cast<iSerializable**>(pIt->NextPtr());
                    SaveToElement(pObject, "", aXml, true);
                }
            }
            else
            {
                while (pIt->HasNext())
                    SaveValueElement(aXml, pIt->NextPtr(), 0, apField->mlType);
            }
            aXml.End();
        }

        void SaveToElement(iSerializable* apData, const char* asName, cXmlTextWriter& aXml,
                           bool abIsPointer)
        {
            // Returns before Begin, so the elements stay balanced. A null object leaves no trace
            // in the file, which is why arrays write their empty slots themselves.
            if (apData == nullptr)
                return;

            // The class is asked of the object, not taken from the member's registration, so a
            // pointer to a derived object is saved with its derived class and its own members. The
            // loader creates that class again from "type".
            const tString sTopClass = apData->Serialize_GetTopClass();
            aXml.Begin(abIsPointer ? "class_ptr" : "class");
            aXml.Attribute("type", sTopClass.c_str());
            aXml.Attribute("name", Str(asName));

            if (gbLog)
                Log("---Saving class '%s' Begin---\n", sTopClass.c_str());

            cSerializeMemberFieldIterator it(cSerializeClass::GetClass(sTopClass));
            while (it.HasNext())
            {
                const cSerializeMemberField* pField = it.GetNext();
                if (gbLog)
                {
                    Log(" Field : '%s', MainType: %d Type: %d\n", Str(pField->msName),
                        static_cast<int>(pField->mlMainType), static_cast<int>(pField->mlType));
                }
                switch (pField->mlMainType)
                {
                case eSerializeMainType_Variable:
                    SaveVariable(aXml, pField, apData);
                    break;
                case eSerializeMainType_Array:
                    SaveArray(aXml, pField, apData);
                    break;
                case eSerializeMainType_Container:
                    SaveContainer(aXml, pField, apData);
                    break;
                default:
                    break;
                }
            }
            aXml.End();

            if (gbLog)
                Log("---Done saving class '%s' ---\n", sTopClass.c_str());
        }
    } // namespace

    // A null object still gives a file, holding a root without children. LoadFromFile then finds
    // no "class" element in it and reports a failure.
    bool cSerializeClass::SaveToFile(iSerializable* apData, const tWString& asFile,
                                     const tString& asRoot)
    {
        SetUpData();
        glTabs = 0;

        const tString sFile = cString::To8Char(asFile);
        cSafeFileWriter writer(asFile);
        FILE* pFile = writer.Open();
        if (pFile == nullptr)
        {
            Error("Unable to open serialized file '%s' as w+! Invalid filepointer returned!\n",
                  sFile.c_str());
            return false;
        }

        // The document goes to the temporary file as it is made and replaces the old file
        // only when complete. The buffer keeps its size from the last save of this thread: a
        // fresh one would fault in its pages again.
        thread_local tString sBuffer;
        cXmlTextWriter xml(sBuffer, pFile);
        xml.Begin(asRoot.c_str());
        SaveToElement(apData, "", xml, false);
        xml.End();
        // End writes no line break after itself, so the one at the end of the file is added here.
        xml.Put('\n');

        // Must come before Commit: up to 256 KB of text may still be in the buffer, and the file
        // would replace the old one without it.
        bool bOk = xml.Finish();
        if (bOk)
            bOk = writer.Commit();
        else
            writer.Abort();
        if (bOk == false)
            Error("Couldn't save class to '%s'\n", sFile.c_str());
        return bOk;
    }
} // namespace vyr
