#pragma once
// The engine's XML tree: nodes that own their children, elements with named text attributes
// and typed getters/setters, and documents bound to a file path. The parser behind a
// document is hidden in a subclass (impl/XmlDocumentTiny.h); nothing here sees its types.
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>

#include "graphics/Color.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"
#include "system/XmlNesting.h"

namespace vyr
{
    // Only elements are ever created; text, comments and declarations are dropped on load.
    enum eXmlNodeType
    {
        eXmlNodeType_Element = 0,
        eXmlNodeType_LastEnum
    };

    class iXmlNode;
    class cXmlElement;
    class cXmlArena;

    // The links of the child lists: from the arena of the tree being loaded on this thread
    // (cXmlArenaScope), else from the heap; each is freed to where it came from.
    void* AllocateXmlLink(size_t alSize);
    void FreeXmlLink(void* apLink);

    template <class T> class cXmlLinkAllocator
    {
    public:
        typedef T value_type;

        cXmlLinkAllocator() = default;
        template <class U> cXmlLinkAllocator(const cXmlLinkAllocator<U>&) {}

        T* allocate(size_t alCount)
        {
            return static_cast<T*>(AllocateXmlLink(alCount * sizeof(T)));
        }
        void deallocate(T* apLink, size_t) { FreeXmlLink(apLink); }

        template <class U> bool operator==(const cXmlLinkAllocator<U>&) const { return true; }
        template <class U> bool operator!=(const cXmlLinkAllocator<U>&) const { return false; }
    };

    typedef std::list<iXmlNode*, cXmlLinkAllocator<iXmlNode*>> tXmlNodeList;
    typedef tXmlNodeList::iterator tXmlNodeListIt;
    typedef cSTLIterator<iXmlNode*, tXmlNodeList, tXmlNodeListIt> cXmlNodeListIterator;

    typedef std::map<tString, tString> tXmlAttributeMap;
    typedef tXmlAttributeMap::iterator tXmlAttributeMapIt;

    //------------------------------------------------------------------

    class iXmlNode
    {
    public:
        iXmlNode(eXmlNodeType aType, iXmlNode* apParent, const tString& asValue);
        // Deletes the whole subtree.
        virtual ~iXmlNode();

        iXmlNode(const iXmlNode&) = delete;
        iXmlNode& operator=(const iXmlNode&) = delete;

        // A node comes from the heap or, in a loaded tree, from the tree's arena; delete
        // returns it to where it came from.
        static void* operator new(size_t alSize);
        static void* operator new(size_t alSize, cXmlArena* apArena);
        static void operator delete(void* apNode);
        static void operator delete(void* apNode, cXmlArena* apArena);

        // The node itself when it is an element, else null.
        cXmlElement* ToElement();

        // First child element (with exactly that tag name), or null.
        cXmlElement* GetFirstElement();
        cXmlElement* GetFirstElement(const tString& asName);

        iXmlNode* GetFirstOfType(eXmlNodeType aType);
        iXmlNode* GetFirstOfType(eXmlNodeType aType, const tString& asName);

        // Yields the children in document order; call ToElement() on each.
        cXmlNodeListIterator GetChildIterator();
        tXmlNodeList& GetChildList() { return mlstChildren; }

        // A new element appended as the last child.
        cXmlElement* CreateChildElement(const tString& asName);
        // Appends apNode as the last child and takes ownership of it.
        void AddChild(iXmlNode* apNode);
        // Removes apNode from the children when it is one, and deletes it in any case.
        void DestroyChild(iXmlNode* apNode);
        void DestroyChildren();

        eXmlNodeType GetType() const { return mType; }
        const tString& GetValue() const { return msValue; }
        void SetValue(const tString& asValue) { msValue = asValue; }
        iXmlNode* GetParent() const { return mpParent; }
        void SetParent(iXmlNode* apParent) { mpParent = apParent; }

    protected:
        iXmlNode(eXmlNodeType aType, iXmlNode* apParent, const char* apValue, size_t alLength);

        eXmlNodeType mType;
        tString msValue;
        iXmlNode* mpParent;
        tXmlNodeList mlstChildren;
    };

    //------------------------------------------------------------------

    class cXmlElement : public iXmlNode
    {
    public:
        cXmlElement(const tString& asName, iXmlNode* apParent);
        ~cXmlElement() override;

        // For readers building a new tree: a child whose memory, and the texts of the
        // attributes added to it with AddLoadedAttribute, come from apArena.
        cXmlElement* CreateChildElement(const char* apName, size_t alNameLength,
                                        cXmlArena* apArena);
        using iXmlNode::CreateChildElement;
        // Room for alCount more attributes.
        void ReserveLoadedAttributes(int alCount);
        // Appends without looking for the name first: the reader has refused repeated names.
        void AddLoadedAttribute(const char* apName, size_t alNameLength, const char* apValue,
                                size_t alValueLength);

        // The attribute's text, or null when there is no such attribute. The pointer stays
        // valid until the attribute is set again or the element is deleted.
        const char* GetAttribute(const tString& asName) const;

        // The default when the attribute is absent. A present attribute that is not a number
        // gives 0 from the int and float getters; vectors and colours need exactly 2, 3 or 4
        // numbers, else the default.
        tString GetAttributeString(const tString& asName, const tString& asDefault) const;
        bool GetAttributeBool(const tString& asName, bool abDefault) const;
        int GetAttributeInt(const tString& asName, int alDefault) const;
        float GetAttributeFloat(const tString& asName, float afDefault) const;
        cVector2f GetAttributeVector2f(const tString& asName, const cVector2f& avDefault) const;
        cVector3f GetAttributeVector3f(const tString& asName, const cVector3f& avDefault) const;
        cColor GetAttributeColor(const tString& asName, const cColor& aDefault) const;

        // Each replaces an existing attribute's text or adds the attribute. The text forms
        // are the ones the getters above read back.
        void SetAttribute(const tString& asName, const char* asValue);
        void SetAttributeString(const tString& asName, const tString& asValue);
        void SetAttributeBool(const tString& asName, bool abValue);
        void SetAttributeInt(const tString& asName, int alValue);
        void SetAttributeFloat(const tString& asName, float afValue);
        void SetAttributeVector2f(const tString& asName, const cVector2f& avValue);
        void SetAttributeVector3f(const tString& asName, const cVector3f& avValue);
        void SetAttributeColor(const tString& asName, const cColor& aValue);

        // Ordered by name: this is also the order in which attributes are saved. Made on
        // demand; valid until an attribute is set or cleared.
        const tXmlAttributeMap& GetAttributeMap() const;
        void ClearAttributes();

    private:
        // Attributes are kept flat, in the order they were added. A text either lives in the
        // element's arena or was allocated for it alone ("owned").
        struct sAttribute
        {
            const char* mpName;
            const char* mpValue;
            bool mbNameOwned;
            bool mbValueOwned;
            // The name's length: most names a loader asks for are absent, and a length
            // tells them apart before a compare.
            uint32_t mlNameLength;
        };

        cXmlElement(const char* apName, size_t alNameLength, iXmlNode* apParent,
                    cXmlArena* apArena);

        int FindAttribute(const char* apName) const;
        // With abLoading, while the element is read in, an array in the arena grows in the
        // arena too.
        void GrowAttributes(int alCapacity, bool abLoading = false);
        void FreeAttributeTexts();

        cXmlArena* mpArena; // where this element's memory came from; null for the heap
        sAttribute* mpAttributes;
        int mlAttributeNum;
        int mlAttributeCapacity;
        bool mbAttributeArrayOwned;
        mutable bool mbAttributeMapStale;
        mutable tXmlAttributeMap m_mapAttributes;
        mutable int mlFindFrom = 0; // where the next attribute search starts
        // One bit per name held (NameBit): a name whose bit is clear is not there, which most
        // names a loader asks for are not, and is told so without a search.
        uint64_t mlNameBits = 0;
    };

    //------------------------------------------------------------------

    // The document is its own root element: its tag name, attributes and children are those
    // of the file's root element.
    class iXmlDocument : public cXmlElement
    {
    public:
        explicit iXmlDocument(const tString& asName);
        ~iXmlDocument() override;

        // Loads the file; on failure logs the path with the error line and column. The path
        // is stored either way.
        bool CreateFromFile(const tWString& asPath);
        // Writes to asPath; the stored path is not changed.
        bool SaveToFile(const tWString& asPath);
        // Writes to the stored path.
        bool Save();

        const tWString& GetPath() const { return msPath; }
        // Where the last load failed, both counted from 1.
        int GetErrorLine() const { return mlErrorLine; }
        int GetErrorColumn() const { return mlErrorColumn; }

        virtual bool LoadDataFromFile(const tWString& asPath) = 0;
        virtual bool SaveDataToFile(const tWString& asPath) = 0;

        // Elements the next loads need not parse (a reader that cannot skip parses them);
        // null for all. The caller keeps it alive.
        void SetLeaveOut(const cXmlLeaveOut* apLeaveOut) { mpLeaveOut = apLeaveOut; }

    protected:
        tWString msPath;
        int mlErrorLine;
        int mlErrorColumn;
        const cXmlLeaveOut* mpLeaveOut = nullptr;
    };
} // namespace vyr
