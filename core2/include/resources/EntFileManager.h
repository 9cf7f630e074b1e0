#pragma once
// Parsed entity files ("ent"), shared between every entity made from one file: each file is
// read once and its document handed to the entity loaders for as long as it has users.
#include "resources/ResourceBase.h"
#include "resources/ResourceManager.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cResources;
    class iLowLevelResources;
    class iXmlDocument;

    class cEntFile : public iResourceBase
    {
    public:
        // The document is made empty here, named by asName, and owned.
        cEntFile(const tString& asName, const tWString& asFullPath,
                 iLowLevelResources* apLowLevelResources);
        ~cEntFile() override;

        // Parses the file at the full path; false after the document's own error line.
        bool CreateFromFile();

        // The file's root element is the document itself. Read only: it is shared.
        iXmlDocument* GetXmlDoc() const { return mpXmlDoc; }

        // A parsed file never changes while it is held.
        bool Reload() override { return false; }
        void Unload() override {}
        void Destroy() override {}

    private:
        iXmlDocument* mpXmlDoc;
    };

    class cEntFileManager : public iResourceManager
    {
    public:
        // Built over the resources module's file searcher, low-level resources and low-level
        // system. No pointer is owned.
        cEntFileManager(cResources* apResources);
        // Destroys every entity file still held, whatever its users.
        ~cEntFileManager() override;

        // The entity file with one more user, or null with an error line. The name is taken
        // in lower case with the extension "ent" (any other extension is replaced).
        cEntFile* CreateEntFile(const tString& asName);

        // Releases one user; the entity file is deleted when none is left.
        void Destroy(iResourceBase* apResource) override;
        void Unload(iResourceBase* apResource) override { (void)apResource; }

    private:
        cResources* mpResources;
    };
} // namespace vyr
