#pragma once
// A settings file held in memory: XML whose top-level elements are sections and whose
// attributes are the keys. Names match with letter case; getters take a default for a missing
// section or key, setters create what is missing and keep the existing order.
#include "graphics/Color.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

class TiXmlDocument;

namespace vyr
{
    class cConfigFile
    {
    public:
        explicit cConfigFile(const tWString& asFile);
        // Unsaved changes are lost.
        ~cConfigFile();

        cConfigFile(const cConfigFile&) = delete;
        cConfigFile& operator=(const cConfigFile&) = delete;

        // Replaces the content with the file's. A missing or malformed file logs an error,
        // returns false and keeps the content held before.
        bool Load();
        // Writes the content; the old file is replaced only once the new one is complete.
        bool Save();
        // The document as Save would write it.
        tString GetText() const;

        const tWString& GetFileName() const { return msFile; }
        // Where the next Save writes; the content is kept.
        void SetFileName(const tWString& asFile) { msFile = asFile; }

        void SetString(const tString& asLevel, const tString& asName, const tString& asVal);
        // "%d"
        void SetInt(const tString& asLevel, const tString& asName, int alVal);
        // "%f"
        void SetFloat(const tString& asLevel, const tString& asName, float afVal);
        void SetBool(const tString& asLevel, const tString& asName, bool abVal);
        // Components with 20 decimals, one blank between them.
        void SetVector2f(const tString& asLevel, const tString& asName, const cVector2f& avVal);
        void SetVector3f(const tString& asLevel, const tString& asName, const cVector3f& avVal);
        void SetVector2l(const tString& asLevel, const tString& asName, const cVector2l& avVal);
        void SetVector3l(const tString& asLevel, const tString& asName, const cVector3l& avVal);

        tString GetString(const tString& asLevel, const tString& asName, const tString& asDefault);
        // The text taken byte by byte as character codes 0-255.
        tWString GetStringW(const tString& asLevel, const tString& asName,
                            const tWString& asDefault);
        int GetInt(const tString& asLevel, const tString& asName, int alDefault);
        float GetFloat(const tString& asLevel, const tString& asName, float afDefault);
        bool GetBool(const tString& asLevel, const tString& asName, bool abDefault);
        cVector2f GetVector2f(const tString& asLevel, const tString& asName,
                              const cVector2f& avDefault);
        cVector3f GetVector3f(const tString& asLevel, const tString& asName,
                              const cVector3f& avDefault);
        cVector2l GetVector2l(const tString& asLevel, const tString& asName,
                              const cVector2l& avDefault);
        cVector3l GetVector3l(const tString& asLevel, const tString& asName,
                              const cVector3l& avDefault);
        cColor GetColor(const tString& asLevel, const tString& asName, const cColor& aDefault);

        // The key's text inside the document, or null when the section or key is missing.
        // Valid until the key is set again or the file is loaded.
        const char* GetCharArray(tString asLevel, tString asName);

    private:
        tWString msFile;
        TiXmlDocument* mpXmlDoc;
    };
} // namespace vyr
