/*
 * Stores named variables as text and converts them to and from typed values. LoadVariables fills
 * the map from the children of an XML element, and the AddVar methods format a value and pass it
 * to SetUserVariable. The GetVar methods all read through GetText and hand the text, or null for
 * an unknown name, to a cString conversion together with the caller's default.
 */
#include "resources/ResourceVarsObject.h"

#include <cstdio>

#include "resources/XmlDocument.h"
#include "system/String.h"

namespace vyr
{
    void cResourceVarsObject::LoadVariables(cXmlElement* apElement)
    {
        // Cleared before the null check, so a null element leaves the set empty instead of keeping
        // the old variables.
        m_mapVars.clear();
        if (apElement == nullptr)
            return;

        cXmlNodeListIterator it = apElement->GetChildIterator();
        while (it.HasNext())
        {
            cXmlElement* pVar = it.Next()->ToElement();
            if (pVar == nullptr)
                continue;
            // insert() keeps an existing value: the first definition wins.
            m_mapVars.insert(tResourceVarMap::value_type(pVar->GetAttributeString("Name", ""),
                                                         pVar->GetAttributeString("Value", "")));
        }
    }

    // Replaces an existing value, unlike LoadVariables, so a variable set after loading overrides
    // the one from the XML.
    void cResourceVarsObject::SetUserVariable(const tString& asName, const tString& asValue)
    {
        m_mapVars[asName] = asValue;
    }

    // The pointer leads into the map. It is valid only until LoadVariables clears the map, and a
    // later SetUserVariable changes the text behind it.
    const tString* cResourceVarsObject::GetUserVariable(const tString& asName) const
    {
        tResourceVarMap::const_iterator it = m_mapVars.find(asName);
        if (it == m_mapVars.end())
            return nullptr;
        return &it->second;
    }

    // Null means the name is unknown, while a variable stored with no text gives an empty string,
    // so the two cases stay distinct.
    const char* cResourceVarsObject::GetText(const tString& asName) const
    {
        const tString* pValue = GetUserVariable(asName);
        return pValue ? pValue->c_str() : nullptr;
    }

    //------------------------------------------------------------------

    void cResourceVarsObject::AddVarString(const tString& asName, const tString& asValue)
    {
        SetUserVariable(asName, asValue);
    }

    void cResourceVarsObject::AddVarBool(const tString& asName, bool abValue)
    {
        SetUserVariable(asName, abValue ? "true" : "false");
    }

    void cResourceVarsObject::AddVarInt(const tString& asName, int alValue)
    {
        SetUserVariable(asName, cString::ToString(alValue, 0));
    }

    void cResourceVarsObject::AddVarFloat(const tString& asName, float afValue)
    {
        SetUserVariable(asName, cString::ToString(afValue, -1, true));
    }

    void cResourceVarsObject::AddVarVector2f(const tString& asName, const cVector2f& avValue)
    {
        // The largest float prints as 39 digits, a point and 6 decimals, 47 characters with its
        // sign. Two of them, the separator and the terminator need 98, so 128 is enough.
        char sBuffer[128];
        snprintf(sBuffer, sizeof(sBuffer), "%f : %f", avValue.x, avValue.y);
        // The colon is swapped for a space, leaving only blanks between the numbers: 1 and 2.5 are
        // stored as "1.000000   2.500000".
        SetUserVariable(asName, cString::ReplaceCharTo(sBuffer, ":", " "));
    }

    void cResourceVarsObject::AddVarVector3f(const tString& asName, const cVector3f& avValue)
    {
        // Three numbers of up to 47 characters, two separators and the terminator need 148.
        char sBuffer[192];
        snprintf(sBuffer, sizeof(sBuffer), "%f : %f : %f", avValue.x, avValue.y, avValue.z);
        SetUserVariable(asName, cString::ReplaceCharTo(sBuffer, ":", " "));
    }

    void cResourceVarsObject::AddVarColor(const tString& asName, const cColor& aValue)
    {
        SetUserVariable(asName, cString::ReplaceCharTo(aValue.ToString(), ":", " "));
    }

    //------------------------------------------------------------------

    tString cResourceVarsObject::GetVarString(const tString& asName, const tString& asDefault) const
    {
        return cString::ToString(GetText(asName), asDefault);
    }

    bool cResourceVarsObject::GetVarBool(const tString& asName, bool abDefault) const
    {
        return cString::ToBool(GetText(asName), abDefault);
    }

    int cResourceVarsObject::GetVarInt(const tString& asName, int alDefault) const
    {
        return cString::ToInt(GetText(asName), alDefault);
    }

    float cResourceVarsObject::GetVarFloat(const tString& asName, float afDefault) const
    {
        return cString::ToFloat(GetText(asName), afDefault);
    }

    cVector2f cResourceVarsObject::GetVarVector2f(const tString& asName,
                                                  const cVector2f& avDefault) const
    {
        return cString::ToVector2f(GetText(asName), avDefault);
    }

    cVector3f cResourceVarsObject::GetVarVector3f(const tString& asName,
                                                  const cVector3f& avDefault) const
    {
        return cString::ToVector3f(GetText(asName), avDefault);
    }

    cColor cResourceVarsObject::GetVarColor(const tString& asName, const cColor& aDefault) const
    {
        return cString::ToColor(GetText(asName), aDefault);
    }
} // namespace vyr
