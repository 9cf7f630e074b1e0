/*
 * Implements the XML tree: nodes that own their children, elements with an attribute array, and a
 * document that is itself the root element. A header in front of each node tells which arena it
 * came from, so delete works alike for heap and arena nodes. While loading, CreateChildElement,
 * ReserveLoadedAttributes and AddLoadedAttribute place nodes, arrays and texts in the given arena,
 * if there is one. SetAttribute puts its texts on the heap, and flags in each entry tell what must
 * be freed. Lookups go through FindAttribute, while GetAttributeMap builds a copy of the array
 * when asked after a change.
 */
#include "resources/XmlDocument.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "resources/XmlArena.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // A name's bit of an element's name bits: its length and three of its bytes.
        inline uint64_t NameBit(const char* apName, size_t alLength)
        {
            if (alLength == 0)
                return 1;
            const auto Byte = [apName](size_t alAt)
            { return static_cast<unsigned char>(apName[alAt]); };
            // For "id" this is 2 * 5 + 105 * 3 + 100 * 7 + 100 = 1125, and 1125 & 63 = 37, so the
            // name has bit 37. Different names can share a bit, so a set bit only means that the
            // name may be there.
            const size_t lHash =
                alLength * 5 + Byte(0) * 3 + Byte(alLength / 2) * 7 + Byte(alLength - 1);
            return uint64_t(1) << (lHash & 63);
        }

        // Room before every node for where it came from: the arena, or null for the heap.
        constexpr size_t kNodeHeader = alignof(std::max_align_t);
        static_assert(kNodeHeader >= sizeof(cXmlArena*), "the header holds a pointer");

        char* CopyToHeap(const char* apText, size_t alLength)
        {
            char* pCopy = static_cast<char*>(std::malloc(alLength + 1));
            if (pCopy == nullptr)
                throw std::bad_alloc();
            if (alLength > 0)
                std::memcpy(pCopy, apText, alLength);
            pCopy[alLength] = 0;
            return pCopy;
        }
    } // namespace

    // Takes the arena of the thread's current cXmlArenaScope, where the node version is handed
    // one. The arena is written into the header, so FreeXmlLink needs no scope and may run after
    // it has ended.
    [[gnu::noinline]] void* AllocateXmlLink(size_t alSize)
    {
        cXmlArena* pArena = cXmlArena::Current();
        void* pMemory = pArena != nullptr ? pArena->Allocate(kNodeHeader + alSize)
                                          : ::operator new(kNodeHeader + alSize);
        *static_cast<cXmlArena**>(pMemory) = pArena;
        if (pArena != nullptr)
            pArena->AddUser();
        // The header takes a full alignment step, so the address after it is as aligned as the
        // memory itself.
        return static_cast<char*>(pMemory) + kNodeHeader;
    }

    // Arena memory is not reused here: only RemoveUser is called, and the bytes stay taken until
    // the arena frees its blocks.
    [[gnu::noinline]] void FreeXmlLink(void* apLink)
    {
        if (apLink == nullptr)
            return;
        void* pMemory = static_cast<char*>(apLink) - kNodeHeader;
        cXmlArena* pArena = *static_cast<cXmlArena**>(pMemory);
        if (pArena == nullptr)
            ::operator delete(pMemory);
        else
            pArena->RemoveUser();
    }

    //------------------------------------------------------------------
    // iXmlNode

    // Not inlined: where the memory came from is decided at run time, which the compiler's
    // new/delete pairing check cannot follow.
    [[gnu::noinline]] void* iXmlNode::operator new(size_t alSize)
    {
        // Plain new means the heap, even inside a cXmlArenaScope; the null in the header tells
        // operator delete so.
        void* pMemory = ::operator new(kNodeHeader + alSize);
        *static_cast<cXmlArena**>(pMemory) = nullptr;
        return static_cast<char*>(pMemory) + kNodeHeader;
    }

    [[gnu::noinline]] void* iXmlNode::operator new(size_t alSize, cXmlArena* apArena)
    {
        if (apArena == nullptr)
            return operator new(alSize);
        void* pMemory = apArena->Allocate(kNodeHeader + alSize);
        *static_cast<cXmlArena**>(pMemory) = apArena;
        apArena->AddUser();
        return static_cast<char*>(pMemory) + kNodeHeader;
    }

    [[gnu::noinline]] void iXmlNode::operator delete(void* apNode)
    {
        if (apNode == nullptr)
            return;
        void* pMemory = static_cast<char*>(apNode) - kNodeHeader;
        cXmlArena* pArena = *static_cast<cXmlArena**>(pMemory);
        if (pArena == nullptr)
            ::operator delete(pMemory);
        else
            pArena->RemoveUser();
    }

    // The language calls this one when a constructor throws inside new (apArena). The header
    // already names the arena, so the ordinary delete undoes it, user count included.
    void iXmlNode::operator delete(void* apNode, cXmlArena* apArena)
    {
        (void)apArena;
        operator delete(apNode);
    }

    iXmlNode::iXmlNode(eXmlNodeType aType, iXmlNode* apParent, const tString& asValue)
        : mType(aType), msValue(asValue), mpParent(apParent)
    {
    }

    iXmlNode::iXmlNode(eXmlNodeType aType, iXmlNode* apParent, const char* apValue, size_t alLength)
        : mType(aType), msValue(apValue, alLength), mpParent(apParent)
    {
    }

    iXmlNode::~iXmlNode()
    {
        DestroyChildren();
    }

    // The cast relies on eXmlNodeType_Element being given only to cXmlElement objects, as both of
    // its constructors do.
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

    // The child comes from the heap and gets no arena, even under a parent that has one. A tree
    // may mix both, as each node's header settles how it is deleted.
    cXmlElement* iXmlNode::CreateChildElement(const tString& asName)
    {
        cXmlElement* pElement = new cXmlElement(asName, this);
        mlstChildren.push_back(pElement);
        return pElement;
    }

    // Takes ownership: the child is deleted with this node. It is not taken out of a former
    // parent's list, so the caller must pass a node that no list holds yet; one listed twice would
    // be deleted twice.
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
        // Unlinked before it is deleted, so the list is not left with a dead pointer.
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
        : iXmlNode(eXmlNodeType_Element, apParent, asName), mpArena(nullptr), mpAttributes(nullptr),
          mlAttributeNum(0), mlAttributeCapacity(0), mbAttributeArrayOwned(false),
          mbAttributeMapStale(false)
    {
    }

    // apName need not end in a zero byte, as the length is given. apArena is only remembered for
    // the attributes; where the element itself lives was decided by operator new, so
    // CreateChildElement passes the same arena to both.
    cXmlElement::cXmlElement(const char* apName, size_t alNameLength, iXmlNode* apParent,
                             cXmlArena* apArena)
        : iXmlNode(eXmlNodeType_Element, apParent, apName, alNameLength), mpArena(apArena),
          mpAttributes(nullptr), mlAttributeNum(0), mlAttributeCapacity(0),
          mbAttributeArrayOwned(false), mbAttributeMapStale(false)
    {
    }

    cXmlElement::~cXmlElement()
    {
        // The children first: they may be the last users of the arena this element is in.
        DestroyChildren();
        FreeAttributeTexts();
        // An array in the arena is left alone: it goes when the arena frees its blocks.
        if (mbAttributeArrayOwned)
            std::free(mpAttributes);
    }

    cXmlElement* cXmlElement::CreateChildElement(const char* apName, size_t alNameLength,
                                                 cXmlArena* apArena)
    {
        cXmlElement* pElement = new (apArena) cXmlElement(apName, alNameLength, this, apArena);
        mlstChildren.push_back(pElement);
        return pElement;
    }

    // Name and value have a flag each, since SetAttribute can give a loaded name in the arena a
    // value from the heap.
    void cXmlElement::FreeAttributeTexts()
    {
        for (int i = 0; i < mlAttributeNum; ++i)
        {
            if (mpAttributes[i].mbNameOwned)
                std::free(const_cast<char*>(mpAttributes[i].mpName));
            if (mpAttributes[i].mbValueOwned)
                std::free(const_cast<char*>(mpAttributes[i].mpValue));
        }
    }

    // An element with an arena takes its first array from there, whoever asks. With abLoading
    // false the next one is from the heap: an arena array of 4 that grows to 8 is copied to malloc
    // memory, and its old place in the arena stays unused. Once owned, the array stays on the
    // heap, also while loading.
    void cXmlElement::GrowAttributes(int alCapacity, bool abLoading)
    {
        if (alCapacity <= mlAttributeCapacity)
            return;
        // A loaded element's arrays are in its arena while it is read; arrays grown after
        // loading (attributes set on it) are its own, so that changes do not pile up in the
        // arena.
        const bool bFromArena = mpArena != nullptr &&
                                (mpAttributes == nullptr || (abLoading && !mbAttributeArrayOwned));
        sAttribute* pNew = nullptr;
        if (bFromArena)
            pNew = static_cast<sAttribute*>(mpArena->Allocate(sizeof(sAttribute) * alCapacity));
        else
            pNew = static_cast<sAttribute*>(std::malloc(sizeof(sAttribute) * alCapacity));
        if (pNew == nullptr)
            throw std::bad_alloc();
        // Entries hold pointers, lengths and flags, so a byte copy moves the ownership of the
        // texts along with them.
        if (mlAttributeNum > 0)
            std::memcpy(pNew, mpAttributes, sizeof(sAttribute) * mlAttributeNum);
        if (mbAttributeArrayOwned)
            std::free(mpAttributes);
        mbAttributeArrayOwned = !bFromArena;
        mpAttributes = pNew;
        mlAttributeCapacity = alCapacity;
    }

    // Getting one fitting array at the start avoids doublings, whose outgrown arrays would stay in
    // the arena. The count comes on top of the attributes already there: 3 held and 5 asked for
    // make room for 8.
    void cXmlElement::ReserveLoadedAttributes(int alCount)
    {
        if (alCount > 0)
            GrowAttributes(mlAttributeNum + alCount, true);
    }

    // Appends without looking for an equal name, so the caller must keep names unique, which
    // FindAttribute counts on. Neither text needs to end in a zero byte.
    void cXmlElement::AddLoadedAttribute(const char* apName, size_t alNameLength,
                                         const char* apValue, size_t alValueLength)
    {
        if (mlAttributeNum == mlAttributeCapacity)
            GrowAttributes(mlAttributeCapacity > 0 ? mlAttributeCapacity * 2 : 4, true);
        sAttribute& attr = mpAttributes[mlAttributeNum];
        const bool bOwned = mpArena == nullptr;
        attr.mpName =
            bOwned ? CopyToHeap(apName, alNameLength) : mpArena->CopyText(apName, alNameLength);
        attr.mbNameOwned = bOwned;
        // Measured on the copy rather than taken from alNameLength: a name with a zero byte inside
        // counts only up to it, just as FindAttribute measures the name asked for.
        attr.mlNameLength = static_cast<uint32_t>(std::strlen(attr.mpName));
        try
        {
            attr.mpValue = bOwned ? CopyToHeap(apValue, alValueLength)
                                  : mpArena->CopyText(apValue, alValueLength);
        }
        catch (...)
        {
            if (bOwned)
                std::free(const_cast<char*>(attr.mpName));
            throw;
        }
        attr.mbValueOwned = bOwned;
        mlNameBits |= NameBit(attr.mpName, attr.mlNameLength);
        // Raised only once both texts are in place, so a throw above leaves a half-filled entry
        // that is neither read nor freed.
        ++mlAttributeNum;
        mbAttributeMapStale = true;
    }

    // Loaders ask for attributes mostly in the order the files give them: the search starts
    // after the last one found and wraps around. Names are unique within an element, so the
    // place it starts does not change what is found.
    int cXmlElement::FindAttribute(const char* apName) const
    {
        const size_t lLength = std::strlen(apName);
        // A clear bit proves the name absent without comparing any text; after a set bit the loop
        // decides.
        if ((mlNameBits & NameBit(apName, lLength)) == 0)
            return -1;
        // With 3 attributes and index 0 found last, the order is 1, 2, 0. After index 2 mlFindFrom
        // is 3, out of range, and the search starts at 0. The check also covers a position left
        // from before ClearAttributes.
        const int lStart = mlFindFrom < mlAttributeNum ? mlFindFrom : 0;
        for (int lCount = 0, i = lStart; lCount < mlAttributeNum; ++lCount)
        {
            const sAttribute& attr = mpAttributes[i];
            if (attr.mlNameLength == lLength && std::memcmp(attr.mpName, apName, lLength) == 0)
            {
                mlFindFrom = i + 1;
                return i;
            }
            if (++i == mlAttributeNum)
                i = 0;
        }
        return -1;
    }

    // The text is not the caller's to free. Hold the pointer no longer than until the attribute is
    // set again, the attributes are cleared or the element is destroyed.
    const char* cXmlElement::GetAttribute(const tString& asName) const
    {
        const int lIdx = FindAttribute(asName.c_str());
        return lIdx < 0 ? nullptr : mpAttributes[lIdx].mpValue;
    }

    // The map is filled from the array and never read back, so the array is what counts. A
    // reference kept from an earlier call shows later changes only after this is called again.
    const tXmlAttributeMap& cXmlElement::GetAttributeMap() const
    {
        if (mbAttributeMapStale)
        {
            m_mapAttributes.clear();
            for (int i = 0; i < mlAttributeNum; ++i)
                m_mapAttributes[mpAttributes[i].mpName] = mpAttributes[i].mpValue;
            mbAttributeMapStale = false;
        }
        return m_mapAttributes;
    }

    // The array and its capacity stay for reuse. With the name bits at 0, FindAttribute returns at
    // once until an attribute is added.
    void cXmlElement::ClearAttributes()
    {
        FreeAttributeTexts();
        mlAttributeNum = 0;
        mlNameBits = 0;
        m_mapAttributes.clear();
        mbAttributeMapStale = false;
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
        const char* pValue = asValue ? asValue : "";
        // Copied before anything is freed, so asValue may point at this attribute's own present
        // value.
        char* pCopy = CopyToHeap(pValue, std::strlen(pValue));
        const int lIdx = FindAttribute(asName.c_str());
        if (lIdx >= 0)
        {
            sAttribute& attr = mpAttributes[lIdx];
            // A loaded value in the arena is only dropped, not freed; from now on the flag says
            // heap.
            if (attr.mbValueOwned)
                std::free(const_cast<char*>(attr.mpValue));
            attr.mpValue = pCopy;
            attr.mbValueOwned = true;
            mbAttributeMapStale = true;
            return;
        }
        try
        {
            if (mlAttributeNum == mlAttributeCapacity)
                GrowAttributes(mlAttributeCapacity > 0 ? mlAttributeCapacity * 2 : 4);
            sAttribute& attr = mpAttributes[mlAttributeNum];
            const size_t lNameLength = std::strlen(asName.c_str());
            attr.mpName = CopyToHeap(asName.c_str(), lNameLength);
            attr.mbNameOwned = true;
            attr.mlNameLength = static_cast<uint32_t>(lNameLength);
            attr.mpValue = pCopy;
            attr.mbValueOwned = true;
            mlNameBits |= NameBit(attr.mpName, lNameLength);
        }
        catch (...)
        {
            // mlAttributeNum is still the old count, so the unfinished entry stays unseen and only
            // the value copy has to be given back.
            std::free(pCopy);
            throw;
        }
        ++mlAttributeNum;
        mbAttributeMapStale = true;
    }

    void cXmlElement::SetAttributeString(const tString& asName, const tString& asValue)
    {
        SetAttribute(asName, asValue.c_str());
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
        // %g keeps six significant digits, so 0.1234567 is stored as 0.123457 and 1234567 as
        // 1.23457e+06; a value read back may differ slightly.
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
        // Stored even when loading failed, so a later Save writes to this path either way.
        msPath = asPath;
        return bRet;
    }

    // Leaves msPath alone: Save keeps writing to the path given to CreateFromFile.
    bool iXmlDocument::SaveToFile(const tWString& asPath)
    {
        return SaveDataToFile(asPath);
    }

    bool iXmlDocument::Save()
    {
        return SaveToFile(msPath);
    }
} // namespace vyr
