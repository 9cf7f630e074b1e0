#include "resources/XmlDocument.h"

#include <cstdio>

#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    //------------------------------------------------------------------
    // iXmlNode

    iXmlNode::iXmlNode(eXmlNodeType aType, iXmlNode* apParent, const tString& asValue)
        : mType(aType), msValue(asValue), mpParent(apParent)
    {
    }

    iXmlNode::~iXmlNode()
    {
        DestroyChildren();
    }

    cXmlElement* iXmlNode::ToElement()
    {
        if (mType != eXmlNodeType_Element)
            return nullptr;
        return static_cast<cXmlElement*>(this);
    }

    cXmlElement* iXmlNode::GetFirstElement()
    {
        iXmlNode* pNode = GetFirstOfType(eXmlNodeType_Element);
        return pNode ? pNode->ToElement() : nullptr;
    }

    cXmlElement* iXmlNode::GetFirstElement(const tString& asName)
    {
        iXmlNode* pNode = GetFirstOfType(eXmlNodeType_Element, asName);
        return pNode ? pNode->ToElement() : nullptr;
    }

    iXmlNode* iXmlNode::GetFirstOfType(eXmlNodeType aType)
    {
        for (iXmlNode* pNode : mlstChildren)
        {
            if (pNode->GetType() == aType)
                return pNode;
        }
        return nullptr;
    }

    iXmlNode* iXmlNode::GetFirstOfType(eXmlNodeType aType, const tString& asName)
    {
        for (iXmlNode* pNode : mlstChildren)
        {
            if (pNode->GetType() == aType && pNode->GetValue() == asName)
                return pNode;
        }
        return nullptr;
    }

    cXmlNodeListIterator iXmlNode::GetChildIterator()
    {
        return cXmlNodeListIterator(&mlstChildren);
    }

    cXmlElement* iXmlNode::CreateChildElement(const tString& asName)
    {
        cXmlElement* pElement = new cXmlElement(asName, this);
        mlstChildren.push_back(pElement);
        return pElement;
    }

    void iXmlNode::AddChild(iXmlNode* apNode)
    {
        if (apNode == nullptr || apNode == this)
            return;
        apNode->mpParent = this;
        mlstChildren.push_back(apNode);
    }

    void iXmlNode::DestroyChild(iXmlNode* apNode)
    {
        if (apNode == nullptr)
            return;
        mlstChildren.remove(apNode);
        delete apNode;
    }

    void iXmlNode::DestroyChildren()
    {
        STLDeleteAll(mlstChildren);
    }

    //------------------------------------------------------------------
    // cXmlElement

    cXmlElement::cXmlElement(const tString& asName, iXmlNode* apParent)
        : iXmlNode(eXmlNodeType_Element, apParent, asName)
    {
    }

    cXmlElement::~cXmlElement() = default;

    const char* cXmlElement::GetAttribute(const tString& asName) const
    {
        tXmlAttributeMap::const_iterator it = m_mapAttributes.find(asName);
        if (it == m_mapAttributes.end())
            return nullptr;
        return it->second.c_str();
    }

    tString cXmlElement::GetAttributeString(const tString& asName, const tString& asDefault) const
    {
        return cString::ToString(GetAttribute(asName), asDefault);
    }

    bool cXmlElement::GetAttributeBool(const tString& asName, bool abDefault) const
    {
        return cString::ToBool(GetAttribute(asName), abDefault);
    }

    int cXmlElement::GetAttributeInt(const tString& asName, int alDefault) const
    {
        return cString::ToInt(GetAttribute(asName), alDefault);
    }

    float cXmlElement::GetAttributeFloat(const tString& asName, float afDefault) const
    {
        return cString::ToFloat(GetAttribute(asName), afDefault);
    }

    cVector2f cXmlElement::GetAttributeVector2f(const tString& asName,
                                                const cVector2f& avDefault) const
    {
        return cString::ToVector2f(GetAttribute(asName), avDefault);
    }

    cVector3f cXmlElement::GetAttributeVector3f(const tString& asName,
                                                const cVector3f& avDefault) const
    {
        return cString::ToVector3f(GetAttribute(asName), avDefault);
    }

    cColor cXmlElement::GetAttributeColor(const tString& asName, const cColor& aDefault) const
    {
        return cString::ToColor(GetAttribute(asName), aDefault);
    }

    void cXmlElement::SetAttribute(const tString& asName, const char* asValue)
    {
        m_mapAttributes[asName] = asValue ? asValue : "";
    }

    void cXmlElement::SetAttributeString(const tString& asName, const tString& asValue)
    {
        m_mapAttributes[asName] = asValue;
    }

    void cXmlElement::SetAttributeBool(const tString& asName, bool abValue)
    {
        SetAttribute(asName, abValue ? "true" : "false");
    }

    void cXmlElement::SetAttributeInt(const tString& asName, int alValue)
    {
        char sBuffer[32];
        snprintf(sBuffer, sizeof(sBuffer), "%d", alValue);
        SetAttribute(asName, sBuffer);
    }

    void cXmlElement::SetAttributeFloat(const tString& asName, float afValue)
    {
        char sBuffer[64];
        snprintf(sBuffer, sizeof(sBuffer), "%g", afValue);
        SetAttribute(asName, sBuffer);
    }

    void cXmlElement::SetAttributeVector2f(const tString& asName, const cVector2f& avValue)
    {
        char sBuffer[128];
        snprintf(sBuffer, sizeof(sBuffer), "%g %g", avValue.x, avValue.y);
        SetAttribute(asName, sBuffer);
    }

    void cXmlElement::SetAttributeVector3f(const tString& asName, const cVector3f& avValue)
    {
        char sBuffer[192];
        snprintf(sBuffer, sizeof(sBuffer), "%g %g %g", avValue.x, avValue.y, avValue.z);
        SetAttribute(asName, sBuffer);
    }

    void cXmlElement::SetAttributeColor(const tString& asName, const cColor& aValue)
    {
        SetAttributeString(asName, aValue.ToFileString());
    }

    //------------------------------------------------------------------
    // iXmlDocument

    iXmlDocument::iXmlDocument(const tString& asName)
        : cXmlElement(asName, nullptr), mlErrorLine(0), mlErrorColumn(0)
    {
    }

    iXmlDocument::~iXmlDocument() = default;

    bool iXmlDocument::CreateFromFile(const tWString& asPath)
    {
        bool bRet = LoadDataFromFile(asPath);
        if (bRet == false)
        {
            Log("Failed parsing of XML document %s in line %d, column %d\n",
                cString::To8Char(asPath).c_str(), mlErrorLine, mlErrorColumn);
        }
        msPath = asPath;
        return bRet;
    }

    bool iXmlDocument::SaveToFile(const tWString& asPath)
    {
        return SaveDataToFile(asPath);
    }

    bool iXmlDocument::Save()
    {
        return SaveToFile(msPath);
    }
} // namespace vyr
