#include "impl/XmlDocumentTiny.h"

#include <tinyxml.h>

#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/SafeFileWriter.h"
#include "system/String.h"
#include "system/XmlFile.h"

namespace vyr
{
    namespace
    {
        void CopyFromTiny(const TiXmlElement* apSource, cXmlElement* apDest)
        {
            for (const TiXmlAttribute* pAttr = apSource->FirstAttribute(); pAttr != nullptr;
                 pAttr = pAttr->Next())
            {
                apDest->SetAttribute(pAttr->Name(), pAttr->Value());
            }
            for (const TiXmlElement* pChild = apSource->FirstChildElement(); pChild != nullptr;
                 pChild = pChild->NextSiblingElement())
            {
                CopyFromTiny(pChild, apDest->CreateChildElement(pChild->Value()));
            }
        }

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
                apDest->LinkEndChild(pTinyChild);
                CopyToTiny(pChild, pTinyChild);
            }
        }
    } // namespace

    cXmlDocumentTiny::cXmlDocumentTiny(const tString& asName) : iXmlDocument(asName) {}

    cXmlDocumentTiny::~cXmlDocumentTiny() = default;

    bool cXmlDocumentTiny::LoadDataFromFile(const tWString& asPath)
    {
        TiXmlDocument tinyDoc;
        const eXmlFileResult result = cXmlFile::Load(asPath, tinyDoc);
        if (result == eXmlFileResult::NotOpened)
        {
            mlErrorLine = 1;
            mlErrorColumn = 1;
            return false;
        }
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

        const TiXmlElement* pRoot = tinyDoc.RootElement();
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
        CopyFromTiny(pRoot, this);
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
        if (writer.Commit() == false)
        {
            Error("Could not write XML document '%s'\n", cString::To8Char(asPath).c_str());
            return false;
        }
        return true;
    }
} // namespace vyr
