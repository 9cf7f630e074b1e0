#pragma once
// The XML document: reads a file straight into the engine's tree (cXmlDirectReader), or through
// TinyXML for the forms that reader declines, and prints the tree back through TinyXML.
#include "resources/XmlDocument.h"

namespace vyr
{
    class cXmlDocumentTiny : public iXmlDocument
    {
    public:
        explicit cXmlDocumentTiny(const tString& asName);
        ~cXmlDocumentTiny() override;

        // Keeps elements and attributes only. On failure the tree is left as it was and the
        // error line and column are set (1, 1 when the file could not be opened).
        bool LoadDataFromFile(const tWString& asPath) override;
        // Attributes in name order, four blanks of indentation per level, no declaration. The
        // old file is replaced only once the new one is completely written.
        bool SaveDataToFile(const tWString& asPath) override;
    };
} // namespace vyr
