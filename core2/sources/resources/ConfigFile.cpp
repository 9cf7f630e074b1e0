/*
 * Keeps settings as an XML document in memory, where a level is a top-level element and a name is
 * one of its attributes. Typed setters turn their value into text and go through SetString; typed
 * getters fetch the text through GetCharArray and convert it, passing the caller's default along.
 * Changes stay in memory until Save writes them, and Load replaces the whole document.
 */
#include "resources/ConfigFile.h"

#include <cstdio>
#include <tinyxml.h>

#include "system/LowLevelSystem.h"
#include "system/SafeFileWriter.h"
#include "system/String.h"
#include "system/XmlFile.h"

namespace vyr
{
    // Starts with an empty document, so settings can be read and written without a Load.
    cConfigFile::cConfigFile(const tWString& asFile) : msFile(asFile), mpXmlDoc(new TiXmlDocument())
    {
    }

    cConfigFile::~cConfigFile()
    {
        delete mpXmlDoc;
    }

    //------------------------------------------------------------------

    bool cConfigFile::Load()
    {
        tString sPath = cString::To8Char(msFile);
        // An empty path never reaches fopen and is reported like a file that cannot be opened.
        FILE* pFile = sPath.empty() ? nullptr : fopen(sPath.c_str(), "rb");
        if (pFile == nullptr)
        {
            Error("Unable to open config file '%s'! Invalid filepointer returned!\n",
                  sPath.c_str());
            return false;
        }

        // Parse into a fresh document so that a broken file leaves the held settings intact.
        TiXmlDocument* pNewDoc = new TiXmlDocument();
        const eXmlFileResult result = cXmlFile::Load(pFile, sPath, *pNewDoc);
        // Closed before the result is looked at, so none of the returns below has to do it.
        fclose(pFile);
        // Too deep nesting has a message of its own that names the limit instead of a row and
        // column.
        if (result == eXmlFileResult::TooDeep)
        {
            Error("Unable to parse config file '%s': elements nest deeper than %d\n", sPath.c_str(),
                  cXmlNesting::kMaxDepth);
            delete pNewDoc;
            return false;
        }
        if (result != eXmlFileResult::Loaded)
        {
            // The error details live in the new document, so they are printed before it is
            // deleted.
            Error("Unable to parse config file '%s' (line %d, column %d): %s\n", sPath.c_str(),
                  pNewDoc->ErrorRow(), pNewDoc->ErrorCol(), pNewDoc->ErrorDesc());
            delete pNewDoc;
            return false;
        }

        // Reached only after a full parse. The swap drops settings made since the last Save, and
        // text pointers obtained from the old document become invalid.
        delete mpXmlDoc;
        mpXmlDoc = pNewDoc;
        return true;
    }

    // Writes through a safe writer instead of opening the target directly. Success is reported
    // only once Commit has gone through, so a true result means more than that printing finished.
    bool cConfigFile::Save()
    {
        tString sPath = cString::To8Char(msFile);
        cSafeFileWriter writer(msFile);
        FILE* pFile = writer.Open();
        if (pFile == nullptr)
        {
            Error("Unable to save config file '%s'! Invalid filepointer returned!\n",
                  sPath.c_str());
            return false;
        }
        mpXmlDoc->Print(pFile);
        if (writer.Commit() == false)
        {
            Error("Unable to write config file '%s'; the old file is kept\n", sPath.c_str());
            return false;
        }
        return true;
    }

    tString cConfigFile::GetText() const
    {
        TiXmlPrinter printer;
        mpXmlDoc->Accept(&printer);
        // The text belongs to the local printer; returning a tString copies it before the printer
        // goes away.
        return printer.CStr();
    }

    //------------------------------------------------------------------

    void cConfigFile::SetString(const tString& asLevel, const tString& asName, const tString& asVal)
    {
        // A missing level is created on first use, so callers need not prepare the document. If
        // several elements share the name, the first one is used, as in GetCharArray.
        TiXmlElement* pLevel = mpXmlDoc->FirstChildElement(asLevel);
        if (pLevel == nullptr)
        {
            pLevel = new TiXmlElement(asLevel);
            // The document takes ownership of the linked element and deletes it with itself.
            mpXmlDoc->LinkEndChild(pLevel);
        }
        // Replaces the value if the attribute exists, so a name holds one value per level.
        pLevel->SetAttribute(asName, asVal);
    }

    void cConfigFile::SetInt(const tString& asLevel, const tString& asName, int alVal)
    {
        // Ample room: a 32-bit int needs at most 11 characters and the terminator.
        char sBuffer[32];
        snprintf(sBuffer, sizeof(sBuffer), "%d", alVal);
        SetString(asLevel, asName, sBuffer);
    }

    void cConfigFile::SetFloat(const tString& asLevel, const tString& asName, float afVal)
    {
        // Large floats print many digits in "%f": size the buffer for FLT_MAX.
        char sBuffer[64];
        // The largest float has 39 digits before the point; with a sign, the point and six
        // decimals that makes 47 characters plus the terminator. Values smaller than the six
        // decimals can show, such as 0.0000001, are stored as zero.
        snprintf(sBuffer, sizeof(sBuffer), "%f", afVal);
        SetString(asLevel, asName, sBuffer);
    }

    void cConfigFile::SetBool(const tString& asLevel, const tString& asName, bool abVal)
    {
        SetString(asLevel, asName, abVal ? "true" : "false");
    }

    void cConfigFile::SetVector2f(const tString& asLevel, const tString& asName,
                                  const cVector2f& avVal)
    {
        // Both components share one attribute, x first, with a space between them. The other
        // vector setters use the same layout.
        SetString(asLevel, asName,
                  cString::ToString(avVal.x, 20, false) + " " +
                      cString::ToString(avVal.y, 20, false));
    }

    void cConfigFile::SetVector3f(const tString& asLevel, const tString& asName,
                                  const cVector3f& avVal)
    {
        SetString(asLevel, asName,
                  cString::ToString(avVal.x, 20, false) + " " +
                      cString::ToString(avVal.y, 20, false) + " " +
                      cString::ToString(avVal.z, 20, false));
    }

    void cConfigFile::SetVector2l(const tString& asLevel, const tString& asName,
                                  const cVector2l& avVal)
    {
        SetString(asLevel, asName,
                  cString::ToString(avVal.x, 0) + " " + cString::ToString(avVal.y, 0));
    }

    void cConfigFile::SetVector3l(const tString& asLevel, const tString& asName,
                                  const cVector3l& avVal)
    {
        SetString(asLevel, asName,
                  cString::ToString(avVal.x, 0) + " " + cString::ToString(avVal.y, 0) + " " +
                      cString::ToString(avVal.z, 0));
    }

    //------------------------------------------------------------------

    tString cConfigFile::GetString(const tString& asLevel, const tString& asName,
                                   const tString& asDefault)
    {
        // A missing level or attribute arrives here as null and goes to the converter together
        // with the default. The typed getters below work the same way.
        return cString::ToString(GetCharArray(asLevel, asName), asDefault);
    }

    tWString cConfigFile::GetStringW(const tString& asLevel, const tString& asName,
                                     const tWString& asDefault)
    {
        // Found text and default take the same route: the default is narrowed to 8-bit text and
        // widened again, so it is not returned untouched.
        return cString::To16Char(GetString(asLevel, asName, cString::To8Char(asDefault)));
    }

    int cConfigFile::GetInt(const tString& asLevel, const tString& asName, int alDefault)
    {
        return cString::ToInt(GetCharArray(asLevel, asName), alDefault);
    }

    float cConfigFile::GetFloat(const tString& asLevel, const tString& asName, float afDefault)
    {
        return cString::ToFloat(GetCharArray(asLevel, asName), afDefault);
    }

    bool cConfigFile::GetBool(const tString& asLevel, const tString& asName, bool abDefault)
    {
        return cString::ToBool(GetCharArray(asLevel, asName), abDefault);
    }

    cVector2f cConfigFile::GetVector2f(const tString& asLevel, const tString& asName,
                                       const cVector2f& avDefault)
    {
        return cString::ToVector2f(GetCharArray(asLevel, asName), avDefault);
    }

    cVector3f cConfigFile::GetVector3f(const tString& asLevel, const tString& asName,
                                       const cVector3f& avDefault)
    {
        return cString::ToVector3f(GetCharArray(asLevel, asName), avDefault);
    }

    cVector2l cConfigFile::GetVector2l(const tString& asLevel, const tString& asName,
                                       const cVector2l& avDefault)
    {
        return cString::ToVector2l(GetCharArray(asLevel, asName), avDefault);
    }

    cVector3l cConfigFile::GetVector3l(const tString& asLevel, const tString& asName,
                                       const cVector3l& avDefault)
    {
        return cString::ToVector3l(GetCharArray(asLevel, asName), avDefault);
    }

    cColor cConfigFile::GetColor(const tString& asLevel, const tString& asName,
                                 const cColor& aDefault)
    {
        return cString::ToColor(GetCharArray(asLevel, asName), aDefault);
    }

    // Returns null both when the level is missing and when it lacks the attribute. The text
    // belongs to the document, so the pointer must not be freed or kept across a Load or a change
    // to that attribute.
    const char* cConfigFile::GetCharArray(tString asLevel, tString asName)
    {
        TiXmlElement* pLevel = mpXmlDoc->FirstChildElement(asLevel);
        if (pLevel == nullptr)
            return nullptr;
        return pLevel->Attribute(asName.c_str());
    }
} // namespace vyr
