/*
 * Loads an XML file into the document's own tree and saves that tree back, with the document
 * itself standing in for the root element. Loading tries the direct reader first and falls back to
 * a TinyXML parse, whose result is then copied over element by element. Both ways use the same
 * depth limit and the same list of elements to leave out. The previous content is cleared only
 * once the new one has been read successfully, so a failed load keeps the old tree and just sets
 * the error position. Saving goes the opposite way, through a temporary TinyXML tree that a safe
 * file writer puts on disk.
 */
#include "impl/XmlDocumentTiny.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "impl/XmlDirectReader.h"
#include "resources/XmlArena.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/SafeFileWriter.h"
#include "system/String.h"
#include "system/XmlFile.h"

namespace vyr
{
    namespace
    {
        // Held while a tree is built, so that a root without children does not leave the
        // arena behind.
        struct sArenaHold
        {
            cXmlArena* mpArena = new cXmlArena();
            sArenaHold() { mpArena->AddUser(); }
            ~sArenaHold() { mpArena->RemoveUser(); }
            // A copy would give up a use of the arena in its destructor that it never added.
            sArenaHold(const sArenaHold&) = delete;
            sArenaHold& operator=(const sArenaHold&) = delete;
        };

        // Declared ahead because the two copy functions call each other, one level of the tree per
        // pair of calls.
        void CopyChildrenFromTiny(TiXmlElement* apSource, cXmlElement* apDest, cXmlArena* apArena);

        // The children and their attributes go into the arena; TinyXML has refused repeated
        // attribute names already. Each child leaves the source once copied, so that the
        // arena reuses its memory and the two trees are never both whole.
        void CopyFromTiny(TiXmlElement* apSource, cXmlElement* apDest, cXmlArena* apArena)
        {
            // Counted in a pass of its own, so that space for all attributes is reserved once
            // before the first is added.
            int lAttributeNum = 0;
            for (const TiXmlAttribute* pAttr = apSource->FirstAttribute(); pAttr != nullptr;
                 pAttr = pAttr->Next())
                ++lAttributeNum;
            apDest->ReserveLoadedAttributes(lAttributeNum);
            for (const TiXmlAttribute* pAttr = apSource->FirstAttribute(); pAttr != nullptr;
                 pAttr = pAttr->Next())
            {
                const std::string& sName = pAttr->NameTStr();
                const std::string& sValue = pAttr->ValueStr();
                // The length is taken up to the first NUL and not from size(), so a string with a
                // NUL inside is cut there.
                apDest->AddLoadedAttribute(sName.c_str(), std::strlen(sName.c_str()),
                                           sValue.c_str(), std::strlen(sValue.c_str()));
            }
            CopyChildrenFromTiny(apSource, apDest, apArena);
        }

        void CopyChildrenFromTiny(TiXmlElement* apSource, cXmlElement* apDest, cXmlArena* apArena)
        {
            TiXmlElement* pChild = apSource->FirstChildElement();
            while (pChild != nullptr)
            {
                const std::string& sName = pChild->ValueStr();
                CopyFromTiny(
                    pChild,
                    apDest->CreateChildElement(sName.c_str(), std::strlen(sName.c_str()), apArena),
                    apArena);
                // The next sibling has to be fetched first, because RemoveChild deletes pChild.
                // sName refers into pChild too and must not be used after that.
                TiXmlElement* pNext = pChild->NextSiblingElement();
                apSource->RemoveChild(pChild);
                pChild = pNext;
            }
        }

        // Only attributes and child elements are carried over; a child node that is not an element
        // is skipped.
        void CopyToTiny(cXmlElement* apSource, TiXmlElement* apDest)
        {
            const tXmlAttributeMap& mapAttributes = apSource->GetAttributeMap();
            for (tXmlAttributeMap::const_iterator it = mapAttributes.begin();
                 it != mapAttributes.end(); ++it)
            {
                apDest->SetAttribute(it->first, it->second);
            }
            for (iXmlNode* pNode : apSource->GetChildList())
            {
                cXmlElement* pChild = pNode->ToElement();
                if (pChild == nullptr)
                    continue;
                TiXmlElement* pTinyChild = new TiXmlElement(pChild->GetValue());
                // Linking hands the new element to its TinyXML parent, which deletes it later.
                // Nothing here has to free it.
                apDest->LinkEndChild(pTinyChild);
                CopyToTiny(pChild, pTinyChild);
            }
        }
    } // namespace

    cXmlDocumentTiny::cXmlDocumentTiny(const tString& asName) : iXmlDocument(asName) {}

    cXmlDocumentTiny::~cXmlDocumentTiny() = default;

    bool cXmlDocumentTiny::LoadDataFromFile(const tWString& asPath)
    {
        std::string sText;
        FILE* pFile = cPlatform::OpenFile(asPath, L"rb");
        const bool bRead = pFile != nullptr && cXmlFile::ReadText(pFile, sText);
        if (pFile != nullptr)
            std::fclose(pFile);
        if (!bRead)
        {
            mlErrorLine = 1;
            mlErrorColumn = 1;
            return false;
        }

        // The plain form the content files are written in is read straight into the tree;
        // anything else, errors included, goes through TinyXML. A declined attempt gives its
        // arena back whole.
        {
            // The order of these three matters, since they are destroyed in reverse: first the
            // holder with whatever is still under it, then the scope, and the hold on the arena
            // last.
            const sArenaHold hold;
            const cXmlArenaScope scope(hold.mpArena);
            cXmlElement holder("", nullptr);
            cXmlElement* pRoot = cXmlDirectReader::Read(sText.c_str(), cXmlNesting::kMaxDepth,
                                                        mpLeaveOut, &holder, hold.mpArena);
            if (pRoot != nullptr)
            {
                // From here on the load can't fail any more, so the old content may go.
                DestroyChildren();
                ClearAttributes();
                // The document takes over the root's name, attributes and children; the root
                // element itself stays behind with the holder.
                SetValue(pRoot->GetValue());
                // The document's own attributes are its own: it is not in the arena.
                for (const auto& attribute : pRoot->GetAttributeMap())
                    SetAttribute(attribute.first, attribute.second.c_str());
                tXmlNodeList& lstChildren = pRoot->GetChildList();
                // The parents are changed before the splice, because lstChildren is empty
                // afterwards. The splice moves the nodes without copying them and so also keeps
                // them from being destroyed along with the old root.
                for (iXmlNode* pChild : lstChildren)
                    pChild->SetParent(this);
                mlstChildren.splice(mlstChildren.end(), lstChildren);
                return true;
            }
        }

        TiXmlDocument tinyDoc;
        // The text is moved into the parser and must not be used after this, which is why the
        // direct reader had to have its turn first.
        const eXmlFileResult result =
            cXmlFile::Parse(std::move(sText), cString::To8Char(asPath), tinyDoc, nullptr,
                            cXmlNesting::kMaxDepth, mpLeaveOut);
        if (result == eXmlFileResult::TooDeep)
        {
            mlErrorLine = 1;
            mlErrorColumn = 1;
            Log("XML error in %s: elements nest deeper than %d\n", cString::To8Char(asPath).c_str(),
                cXmlNesting::kMaxDepth);
            return false;
        }

        if (result != eXmlFileResult::Loaded)
        {
            // TinyXML's row and column already count from 1.
            mlErrorLine = tinyDoc.ErrorRow() > 0 ? tinyDoc.ErrorRow() : 1;
            mlErrorColumn = tinyDoc.ErrorCol() > 0 ? tinyDoc.ErrorCol() : 1;
            Log("XML error in %s: %s\n", cString::To8Char(asPath).c_str(), tinyDoc.ErrorDesc());
            return false;
        }

        // A text without any element, for example one holding only comments, can parse without an
        // error and still have no root.
        TiXmlElement* pRoot = tinyDoc.RootElement();
        if (pRoot == nullptr)
        {
            mlErrorLine = 1;
            mlErrorColumn = 1;
            Log("XML document %s holds no element\n", cString::To8Char(asPath).c_str());
            return false;
        }

        DestroyChildren();
        ClearAttributes();
        SetValue(pRoot->Value());
        // The root is copied by hand because the document takes its place. Only what lies below it
        // goes through the recursive copy.
        for (const TiXmlAttribute* pAttr = pRoot->FirstAttribute(); pAttr != nullptr;
             pAttr = pAttr->Next())
            SetAttribute(pAttr->Name(), pAttr->Value());
        const sArenaHold hold;
        const cXmlArenaScope scope(hold.mpArena);
        // Empties the TinyXML root of its child elements as it goes, so pRoot is no longer a
        // complete tree after this call.
        CopyChildrenFromTiny(pRoot, this, hold.mpArena);
        return true;
    }

    bool cXmlDocumentTiny::SaveDataToFile(const tWString& asPath)
    {
        if (asPath.empty())
        {
            Error("Could not save XML document: no file given\n");
            return false;
        }

        TiXmlDocument tinyDoc;
        TiXmlElement* pRoot = new TiXmlElement(GetValue());
        tinyDoc.LinkEndChild(pRoot);
        // The whole tree is converted before the file is opened, so nothing is opened for writing
        // until the content is ready.
        CopyToTiny(this, pRoot);

        cSafeFileWriter writer(asPath);
        FILE* pFile = writer.Open();
        if (pFile == nullptr)
        {
            Error("Could not open XML document '%s' for writing\n",
                  cString::To8Char(asPath).c_str());
            return false;
        }
        tinyDoc.Print(pFile);
        // Success is decided here and not after printing. The file belongs to the writer, so pFile
        // is not closed in this function.
        if (writer.Commit() == false)
        {
            Error("Could not write XML document '%s'\n", cString::To8Char(asPath).c_str());
            return false;
        }
        return true;
    }
} // namespace vyr
