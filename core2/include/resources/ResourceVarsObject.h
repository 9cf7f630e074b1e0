#pragma once
// Named user variables stored as text, read and written through typed operations. Content
// files list them as child elements with "Name" and "Value" attributes.
#include <map>

#include "graphics/Color.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cXmlElement;

    typedef std::map<tString, tString> tResourceVarMap;
    typedef tResourceVarMap::iterator tResourceVarMapIt;

    class cResourceVarsObject
    {
    public:
        // Replaces every variable with the children of apElement, in document order; the first
        // child of a name wins.
        void LoadVariables(cXmlElement* apElement);

        void SetUserVariable(const tString& asName, const tString& asValue);
        // Null when the name is absent.
        const tString* GetUserVariable(const tString& asName) const;

        void AddVarString(const tString& asName, const tString& asValue);
        void AddVarBool(const tString& asName, bool abValue);
        void AddVarInt(const tString& asName, int alValue);
        void AddVarFloat(const tString& asName, float afValue);
        // Components with six decimals separated by three blanks; the readers split at blanks.
        void AddVarVector2f(const tString& asName, const cVector2f& avValue);
        void AddVarVector3f(const tString& asName, const cVector3f& avValue);
        void AddVarColor(const tString& asName, const cColor& aValue);

        // The default only when the variable is absent; a present text that is not a number
        // gives 0, and vectors and colours need exactly 2, 3 or 4 numbers.
        tString GetVarString(const tString& asName, const tString& asDefault) const;
        bool GetVarBool(const tString& asName, bool abDefault) const;
        int GetVarInt(const tString& asName, int alDefault) const;
        float GetVarFloat(const tString& asName, float afDefault) const;
        cVector2f GetVarVector2f(const tString& asName, const cVector2f& avDefault) const;
        cVector3f GetVarVector3f(const tString& asName, const cVector3f& avDefault) const;
        cColor GetVarColor(const tString& asName, const cColor& aDefault) const;

        const tResourceVarMap& GetVarMap() const { return m_mapVars; }

    private:
        const char* GetText(const tString& asName) const;

        tResourceVarMap m_mapVars;
    };
} // namespace vyr
