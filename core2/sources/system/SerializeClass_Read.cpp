// Part of cSerializeClass: reading a saved class file back into its objects, checking every
// class, member and value it names.
#include "system/SerializeClass.h"

#include "SerializeClassShared.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include <tinyxml.h>

#include "system/LowLevelSystem.h"
#include "system/String.h"
#include "system/XmlFile.h"
#include "system/XmlNesting.h"

namespace vyr
{
    using namespace serialize_detail;

    //------------------------------------------------------------------
    // Reading

    namespace
    {
        // One load: whether everything the file held could be used.
        class cLoadContext
        {
        public:
            // Starts true and goes false when a check refuses something. Nothing sets it back, and
            // loading carries on with the next member, so one bad element costs its own data but
            // not the rest of the file. LoadFromFile returns the final value.
            bool mbOk = true;
        };

        // Raises the trace indentation for its lifetime.
        class cTabScope
        {
        public:
            // Pairing the increment with the destructor restores the depth on each way out of a
            // block, early returns included.
            cTabScope() { ++glTabs; }
            ~cTabScope() { --glTabs; }
        };

        // TinyXML returns null for a missing attribute. Going through Str turns that into an empty
        // string, so the callers can compare, copy and print the result without a test of their
        // own.
        const char* AttrOrEmpty(const TiXmlElement* apElem, const char* asName)
        {
            return Str(apElem->Attribute(asName));
        }

        // The callers pass eSerializeType_End as the default, and the number they get back goes on
        // to the type comparison in CheckMember like one read from the file.
        int AttrInt(const TiXmlElement* apElem, const char* asName, int alDefault)
        {
            return cString::ToInt(apElem->Attribute(asName), alDefault);
        }

        // Declared ahead because loading is recursive: the loaders for embedded objects, pointers,
        // arrays and containers below call back into it for the objects they hold.
        void LoadFromElement(iSerializable* apData, const TiXmlElement* apElem, cLoadContext& aCtx);

        // A type counts as a value when SizeOfType gives it a size, which means a single "val"
        // text can fill it.
        bool IsValueType(uint32_t alType)
        {
            return cSerializeClass::SizeOfType(alType) > 0;
        }

        // Array and container members may hold values, objects or pointers to objects. Since this
        // is checked before their elements are loaded, the final else branch in LoadArrayElements
        // and LoadContainerElements sees value types alone, and an array of values has a stride
        // above zero.
        bool IsKnownType(uint32_t alType)
        {
            return IsValueType(alType) || alType == eSerializeType_Class ||
                   alType == eSerializeType_ClassPointer;
        }

        // The element's tag and file type must be what the member is registered as: the
        // file never decides how member memory is read or written.
        bool CheckMember(const cSerializeMemberField* apField, const cSerializeSavedClass* apClass,
                         const char* asTag, bool abKindFits, int alFileType, cLoadContext& aCtx)
        {
            // The kind is tested first because the type code alone can't tell members apart: a
            // plain int32 and an array of int32 both carry eSerializeType_Int32, but their memory
            // is laid out and filled differently.
            if (abKindFits == false)
            {
                Warning("Member '%s' of class '%s' is registered as kind %d type %d and cannot "
                        "be loaded from a '%s' element; skipped\n",
                        Str(apField->msName), Str(apClass->msName),
                        static_cast<int>(apField->mlMainType), static_cast<int>(apField->mlType),
                        asTag);
                aCtx.mbOk = false;
                return false;
            }
            // This matters for "var", "array" and "container" elements, whose type number comes
            // from the file. The loaders for "class" and "class_ptr" pass the constant that their
            // kind test has already matched, so they get through here.
            if (alFileType != static_cast<int>(apField->mlType))
            {
                Warning("Member '%s' of class '%s' is registered as type %d but saved as type "
                        "%d; skipped\n",
                        Str(apField->msName), Str(apClass->msName),
                        static_cast<int>(apField->mlType), alFileType);
                aCtx.mbOk = false;
                return false;
            }
            return true;
        }

        // The class to create for a pointer named asType in a member whose registered
        // element class is asBaseClass: null (and a failed load) unless it is a registered,
        // creatable class that is or derives from the element class.
        const cSerializeSavedClass* ClassToCreate(const tString& asType, const char* asBaseClass,
                                                  const char* asMember, cLoadContext& aCtx)
        {
            // The name comes from the file, so it has to pass three tests before it leads to an
            // object: the class is registered, it has a create function, and it belongs to the
            // element class of the member.
            const cSerializeSavedClass* pClass = cSerializeClass::GetClass(asType);
            if (pClass == nullptr)
            {
                Warning("Member '%s' names unknown class '%s'; skipped\n", asMember,
                        asType.c_str());
                aCtx.mbOk = false;
                return nullptr;
            }
            if (pClass->mpCreateFunc == nullptr)
            {
                Warning("Member '%s' names abstract class '%s', which cannot be created; "
                        "skipped\n",
                        asMember, asType.c_str());
                aCtx.mbOk = false;
                return nullptr;
            }
            // A member registered without an element class name skips this test, and then a file
            // may name whichever creatable class it likes.
            if (asBaseClass != nullptr && asBaseClass[0] != '\0')
            {
                tSerializeSavedClassList lstChain;
                // The list holds the class and the classes it derives from, and a match on one
                // name is enough. If the member holds A and the file names B, whose chain is B and
                // A, the second link matches. A class C with no A in its chain is refused.
                cSerializeClass::FillSaveClassMembersList(&lstChain, pClass);
                bool bRelated = false;
                for (const cSerializeSavedClass* pLink : lstChain)
                    bRelated = bRelated || strcmp(Str(pLink->msName), asBaseClass) == 0;
                if (bRelated == false)
                {
                    Warning("Member '%s' holds '%s' objects; class '%s' is not one; skipped\n",
                            asMember, asBaseClass, asType.c_str());
                    aCtx.mbOk = false;
                    return nullptr;
                }
            }
            return pClass;
        }

        // On false the caller goes on to the next child. In an array the index still advances, so
        // a child with a wrong tag uses up its position and the later ones land in their own
        // slots.
        bool ChildTagIs(const TiXmlElement* apChild, const char* asTag,
                        const cSerializeMemberField* apField, cLoadContext& aCtx)
        {
            if (strcmp(apChild->Value(), asTag) == 0)
                return true;
            Warning("Element '%s' in '%s' should be '%s'; skipped\n", apChild->Value(),
                    Str(apField->msName), asTag);
            aCtx.mbOk = false;
            return false;
        }

        // Members are found by name, so the order of elements in the file doesn't matter. A name
        // that GetMemberField does not find is passed over without marking the load as failed, and
        // a member the file leaves out keeps the value it had.
        void LoadVariable(const TiXmlElement* apElem, iSerializable* apData,
                          const cSerializeSavedClass* apClass, cLoadContext& aCtx)
        {
            const char* sName = AttrOrEmpty(apElem, "name");
            // This stays null when the attribute is missing, and StringToValue receives it that
            // way. Just the log line needs the empty string from Str.
            const char* sVal = apElem->Attribute("val");
            int lType = AttrInt(apElem, "type", eSerializeType_End);
            if (gbLog)
                Log("%s Saving variable: %s val: %s type: %d\n", GetTabs(), sName, Str(sVal),
                    lType);

            const cSerializeMemberField* pField = cSerializeClass::GetMemberField(sName, apClass);
            if (pField == nullptr)
                return;
            // Objects and pointers are registered as variables too, so the kind alone isn't
            // enough. The value test keeps a "var" element from writing text over them.
            bool bFits =
                pField->mlMainType == eSerializeMainType_Variable && IsValueType(pField->mlType);
            if (CheckMember(pField, apClass, "var", bFits, lType, aCtx) == false)
                return;
            cSerializeClass::StringToValue(apData, pField->mlOffset, pField->mlType, sVal);
        }

        void LoadClass(const TiXmlElement* apElem, iSerializable* apData,
                       const cSerializeSavedClass* apClass, cLoadContext& aCtx)
        {
            const char* sName = AttrOrEmpty(apElem, "name");
            const cSerializeMemberField* pField = cSerializeClass::GetMemberField(sName, apClass);
            if (pField == nullptr)
                return;
            bool bFits = pField->mlMainType == eSerializeMainType_Variable &&
                         pField->mlType == eSerializeType_Class;
            if (CheckMember(pField, apClass, "class", bFits, eSerializeType_Class, aCtx) == false)
                return;

            // The object is part of its parent's memory, so nothing is created or freed here. The
            // address is plain offset arithmetic with no base class adjustment, which means that
            // the iSerializable part must start exactly at the registered offset.
            iSerializable* pObject = ObjectAt(apData, pField->mlOffset);
            if (gbLog)
            {
                Log("%s Saving class name: '%s' top class: '%s'\n", GetTabs(), sName,
                    pObject->Serialize_GetTopClass().c_str());
            }
            LoadFromElement(pObject, apElem, aCtx);
        }

        // There are three outcomes for a member that passes the checks: a "null" flag clears the
        // pointer, an empty pointer gets a new object of the class the file names, and a pointer
        // already set keeps its object, whose members are then loaded.
        void LoadClassPointer(const TiXmlElement* apElem, iSerializable* apData,
                              const cSerializeSavedClass* apClass, cLoadContext& aCtx)
        {
            const char* sName = AttrOrEmpty(apElem, "name");
            tString sType = AttrOrEmpty(apElem, "type");
            bool bNull = cString::ToBool(apElem->Attribute("null"), false);
            if (gbLog)
            {
                Log("%s Saving classpointer name: '%s' type: '%s' null: %d\n", GetTabs(), sName,
                    sType.c_str(), bNull ? 1 : 0);
            }

            const cSerializeMemberField* pField = cSerializeClass::GetMemberField(sName, apClass);
            if (pField == nullptr)
                return;
            bool bFits = pField->mlMainType == eSerializeMainType_Variable &&
                         pField->mlType == eSerializeType_ClassPointer;
            if (CheckMember(pField, apClass, "class_ptr", bFits, eSerializeType_ClassPointer,
                            aCtx) == false)
                return;

            // A reference to the member itself, so the assignments below change the parent object
            // and not a local copy.
            iSerializable*& pPointer = PointerAt(apData, pField->mlOffset);
            if (bNull)
            {
                // Whoever owns the object keeps it.
                pPointer = nullptr;
                return;
            }
            if (pPointer == nullptr)
            {
                // Class checks run just when an object has to be made. If the class is refused,
                // the pointer stays null and the children of the element are not read.
                const cSerializeSavedClass* pClass =
                    ClassToCreate(sType, pField->msClassName, sName, aCtx);
                if (pClass == nullptr)
                    return;
                // The new object belongs to the member from here on; nothing in this function
                // frees it.
                pPointer = pClass->mpCreateFunc();
            }
            // An object already held is filled in place, whatever class the file names.
            LoadFromElement(pPointer, apElem, aCtx);
        }

        // Elements are matched by position: the first child fills slot 0, the second slot 1. The
        // length is fixed by the registration, so slots beyond the last child keep what they held.
        void LoadArrayElements(const TiXmlElement* apElem, iSerializable* apData,
                               const cSerializeMemberField* apField, cLoadContext& aCtx)
        {
            char* pBase = reinterpret_cast<char*>(apData) + apField->mlOffset;
            const uint32_t lLength = apField->mlArraySize;

            // Bytes from one element to the next. It stays 0 for pointer arrays, which are indexed
            // as an array of pointers instead.
            uint32_t lStride = 0;
            if (apField->mlType == eSerializeType_Class)
            {
                // With no elements there is no first object to ask for its class below, and
                // calling a method on that memory would be undefined.
                if (lLength == 0)
                    return;
                // The class comes from the object living in the first slot, not from the file. The
                // elements of a C++ array share one class, so its size is the stride for them all.
                const cSerializeSavedClass* pClass = cSerializeClass::GetClass(
                    reinterpret_cast<iSerializable*>(pBase)->Serialize_GetTopClass());
                // The product is made in 64 bits because a 32-bit one could wrap and pass the
                // test. For example, 70000 times 70000 is 4900000000, which would wrap to
                // 605032704. In a normal case, a class of 24 bytes and a length of 10 need 240
                // bytes, so a member of 200 is refused.
                if (pClass == nullptr ||
                    static_cast<uint64_t>(pClass->mlSize) * lLength > apField->mlSize)
                {
                    Warning("Array %s has no usable element class; skipped\n",
                            Str(apField->msName));
                    aCtx.mbOk = false;
                    return;
                }
                lStride = pClass->mlSize;
            }
            else if (apField->mlType != eSerializeType_ClassPointer)
            {
                lStride = cSerializeClass::SizeOfType(apField->mlType);
                // The same bound for plain values: a stride of 4 and a length of 8 need a member
                // of at least 32 bytes.
                if (static_cast<uint64_t>(lStride) * lLength > apField->mlSize)
                {
                    Warning("Array %s does not fit its member; skipped\n", Str(apField->msName));
                    aCtx.mbOk = false;
                    return;
                }
            }

            uint32_t lIdx = 0;
            // The index advances in the loop header, so a skipped child still counts and
            // "continue" can't shift the elements behind it.
            for (const TiXmlElement* pChild = apElem->FirstChildElement(); pChild != nullptr;
                 pChild = pChild->NextSiblingElement(), ++lIdx)
            {
                // With a length of 10, the eleventh child arrives with index 10 and ends the
                // loading. The ten slots already handled keep their new contents, but the load is
                // reported as failed.
                if (lIdx >= lLength)
                {
                    Warning("Array %s holds %d elements; the rest of the file's elements are "
                            "skipped\n",
                            Str(apField->msName), static_cast<int>(lLength));
                    aCtx.mbOk = false;
                    return;
                }

                if (apField->mlType == eSerializeType_Class)
                {
                    if (ChildTagIs(pChild, "class", apField, aCtx))
                    {
                        // The size test above covers the whole length, and the index is below the
                        // length here, so this address stays inside the member.
                        LoadFromElement(reinterpret_cast<iSerializable*>(pBase + lStride * lIdx),
                                        pChild, aCtx);
                    }
                }
                else if (apField->mlType == eSerializeType_ClassPointer)
                {
                    if (ChildTagIs(pChild, "class_ptr", apField, aCtx) == false)
                        continue;
                    iSerializable*& pSlot = reinterpret_cast<iSerializable**>(pBase)[lIdx];
                    tString sType = AttrOrEmpty(pChild, "type");
                    if (gbLog)
                        Log("%s Element Class pointer: %s\n", GetTabs(), sType.c_str());
                    // This is tested before the class name, because the writer marks a null slot
                    // with an empty type that would otherwise be looked up as a class.
                    if (cString::ToBool(pChild->Attribute("null"), false))
                    {
                        // The array owns its objects, unlike a single pointer member, which is
                        // just set to null. Deleting an empty slot does nothing.
                        delete pSlot;
                        pSlot = nullptr;
                        continue;
                    }
                    // The class is settled before the old object is deleted, so a refused name
                    // leaves the slot with the object it already had.
                    const cSerializeSavedClass* pClass =
                        ClassToCreate(sType, apField->msClassName, Str(apField->msName), aCtx);
                    if (pClass == nullptr)
                        continue;
                    // A slot gets a new object even when it held one, because the file may name a
                    // different class from the one in memory. Members missing from the file
                    // therefore have the values of a newly created object.
                    delete pSlot;
                    pSlot = pClass->mpCreateFunc();
                    LoadFromElement(pSlot, pChild, aCtx);
                }
                else
                {
                    if (ChildTagIs(pChild, "var", apField, aCtx) == false)
                        continue;
                    const char* sVal = pChild->Attribute("val");
                    if (gbLog)
                        Log("%s Element variable val '%s'\n", GetTabs(), Str(sVal));
                    cSerializeClass::StringToValue(pBase, lStride * lIdx, apField->mlType, sVal);
                }
            }
        }

        void LoadArray(const TiXmlElement* apElem, iSerializable* apData,
                       const cSerializeSavedClass* apClass, cLoadContext& aCtx)
        {
            const char* sName = AttrOrEmpty(apElem, "name");
            int lType = AttrInt(apElem, "type", eSerializeType_End);
            if (gbLog)
            {
                Log("%s Begin Saving array: '%s' classtype: %s type %d\n", GetTabs(), sName,
                    AttrOrEmpty(apElem, "class_type"), lType);
            }
            {
                // The block ends this scope before the closing log line, so that line is printed
                // at the same depth as the opening one.
                cTabScope tabs;
                const cSerializeMemberField* pField =
                    cSerializeClass::GetMemberField(sName, apClass);
                // The null test has to come first: the arguments of CheckMember read the field,
                // and the short circuit keeps them from being evaluated without one.
                if (pField != nullptr &&
                    CheckMember(pField, apClass, "array",
                                pField->mlMainType == eSerializeMainType_Array &&
                                    IsKnownType(pField->mlType),
                                lType, aCtx))
                {
                    LoadArrayElements(apElem, apData, pField, aCtx);
                }
            }
            if (gbLog)
                Log("%s End Saving array: %s\n", GetTabs(), sName);
        }

        // Builds a properly constructed element of the registered type, so that string
        // elements work the same as numbers.
        void AddValueElement(iContainer* apContainer, uint32_t alType, const char* asVal)
        {
            // The lambda is compiled once for each C++ type in ForValueType, and the switch there
            // picks the one for this code. A code with no case adds nothing.
            ForValueType(alType,
                         [&](auto aTag)
                         {
                             // The braces give numbers a zero start, so the element has a defined
                             // value before the text is parsed. For an int32 container and the
                             // text "7", an int32_t starts at 0, becomes 7 and is handed to the
                             // container by address.
                             typename decltype(aTag)::tType value{};
                             cSerializeClass::StringToValue(&value, 0, alType, asVal);
                             apContainer->AddVoidClass(&value);
                         });
        }

        // A container is emptied and refilled, so its size afterwards follows the file. A refused
        // child adds nothing and the later ones move up: A, a bad element and C give a container
        // of two, A and C.
        void LoadContainerElements(const TiXmlElement* apElem, iContainer* apContainer,
                                   const cSerializeMemberField* apField, cLoadContext& aCtx)
        {
            if (apField->mlType == eSerializeType_Class)
            {
                tString sClassType = AttrOrEmpty(apElem, "class_type");
                // Cleared before the class is checked, so a refused class leaves an empty
                // container and not the old elements.
                apContainer->Clear();
                // The container copies each element as its own element class, so the file
                // may only name exactly that class.
                if (sClassType != Str(apField->msClassName))
                {
                    Warning("Container %s holds '%s' elements, not '%s'; left empty\n",
                            Str(apField->msName), Str(apField->msClassName), sClassType.c_str());
                    aCtx.mbOk = false;
                    return;
                }
                const cSerializeSavedClass* pClass = cSerializeClass::GetClass(sClassType);
                if (pClass == nullptr || pClass->mpCreateFunc == nullptr)
                {
                    if (pClass != nullptr)
                        Warning("Container %s holds abstract class '%s'; left empty\n",
                                Str(apField->msName), sClassType.c_str());
                    aCtx.mbOk = false;
                    return;
                }
                for (const TiXmlElement* pChild = apElem->FirstChildElement(); pChild != nullptr;
                     pChild = pChild->NextSiblingElement())
                {
                    if (gbLog)
                        Log("%sCreating element class %s\n", GetTabs(), sClassType.c_str());
                    if (ChildTagIs(pChild, "class", apField, aCtx) == false)
                        continue;
                    // The temporary must be filled before it is added, since the container takes
                    // its copy at that moment. The unique_ptr then frees it at the end of the
                    // pass.
                    std::unique_ptr<iSerializable> pTemp(pClass->mpCreateFunc());
                    LoadFromElement(pTemp.get(), pChild, aCtx);
                    apContainer->AddVoidClass(pTemp.get());
                }
            }
            else if (apField->mlType == eSerializeType_ClassPointer)
            {
                if (gbLog)
                    Log("%sClearing container and deleting elements\n", GetTabs());
                {
                    // The objects are deleted first, while their pointers can still be reached
                    // through the container. NextPtr gives the address of the stored pointer,
                    // hence the extra dereference. The inner block destroys the iterator before
                    // Clear changes what it walks over.
                    std::unique_ptr<iContainerIterator> pIt(apContainer->CreateIteratorPtr());
                    while (pIt->HasNext())
                        delete *static_cast<iSerializable**>(pIt->NextPtr());
                }
                apContainer->Clear();

                for (const TiXmlElement* pChild = apElem->FirstChildElement(); pChild != nullptr;
                     pChild = pChild->NextSiblingElement())
                {
                    tString sType = AttrOrEmpty(pChild, "type");
                    if (gbLog)
                        Log("%s Container member class pointer '%s'\n", GetTabs(), sType.c_str());
                    if (ChildTagIs(pChild, "class_ptr", apField, aCtx) == false)
                        continue;
                    const cSerializeSavedClass* pClass =
                        ClassToCreate(sType, apField->msClassName, Str(apField->msName), aCtx);
                    if (pClass == nullptr)
                        continue;
                    // AddVoidPtr takes the address of the pointer, not the object. Once added, the
                    // object belongs to the container, which is why the clearing step above
                    // deletes what it finds.
                    iSerializable* pObject = pClass->mpCreateFunc();
                    LoadFromElement(pObject, pChild, aCtx);
                    apContainer->AddVoidPtr(reinterpret_cast<void**>(&pObject));
                }
            }
            else
            {
                apContainer->Clear();
                for (const TiXmlElement* pChild = apElem->FirstChildElement(); pChild != nullptr;
                     pChild = pChild->NextSiblingElement())
                {
                    const char* sVal = pChild->Attribute("val");
                    if (gbLog)
                    {
                        Log("%s Element var val '%s' type: %d\n", GetTabs(), Str(sVal),
                            static_cast<int>(apField->mlType));
                    }
                    if (ChildTagIs(pChild, "var", apField, aCtx) == false)
                        continue;
                    // The text is parsed into a value of the registered type first, because a
                    // container has no slot to write into until the element has been added.
                    AddValueElement(apContainer, apField->mlType, sVal);
                }
            }
        }

        void LoadContainer(const TiXmlElement* apElem, iSerializable* apData,
                           const cSerializeSavedClass* apClass, cLoadContext& aCtx)
        {
            const char* sName = AttrOrEmpty(apElem, "name");
            int lType = AttrInt(apElem, "type", eSerializeType_End);
            if (gbLog)
                Log("%s Begin save container name: '%s' type %d\n", GetTabs(), sName, lType);
            {
                cTabScope tabs;
                const cSerializeMemberField* pField =
                    cSerializeClass::GetMemberField(sName, apClass);
                if (pField != nullptr &&
                    CheckMember(pField, apClass, "container",
                                pField->mlMainType == eSerializeMainType_Container &&
                                    IsKnownType(pField->mlType),
                                lType, aCtx))
                {
                    // As with embedded objects, the cast adjusts nothing, so the iContainer part
                    // must start at the registered offset.
                    iContainer* pContainer = reinterpret_cast<iContainer*>(
                        reinterpret_cast<char*>(apData) + pField->mlOffset);
                    LoadContainerElements(apElem, pContainer, pField, aCtx);
                }
            }
            if (gbLog)
                Log("%s End save container name: '%s'\n", GetTabs(), sName);
        }

        // Fills one object and, through the loaders it calls, what that object holds. The depth of
        // recursion follows the nesting of the elements in the file.
        void LoadFromElement(iSerializable* apData, const TiXmlElement* apElem, cLoadContext& aCtx)
        {
            cSerializeClass::SetUpData();
            // The object being filled decides the class, not the element's "type".
            tString sTopClass = apData->Serialize_GetTopClass();
            const cSerializeSavedClass* pClass = cSerializeClass::GetClass(sTopClass);
            // Without a registered class there are no offsets to load into, so the whole element
            // is skipped and the load counts as failed.
            if (pClass == nullptr)
            {
                aCtx.mbOk = false;
                return;
            }

            if (gbLog)
                Log("%sBegin class %s\n", GetTabs(), sTopClass.c_str());
            {
                cTabScope tabs;
                for (const TiXmlElement* pChild = apElem->FirstChildElement(); pChild != nullptr;
                     pChild = pChild->NextSiblingElement())
                {
                    const char* sTag = pChild->Value();
                    if (gbLog)
                        Log("%sMember field type %s\n", GetTabs(), sTag);

                    // The tag picks the loader, and the loader then checks that the registered
                    // member is of that kind. An element with another tag is ignored and doesn't
                    // count as a failure.
                    if (strcmp(sTag, "var") == 0)
                        LoadVariable(pChild, apData, pClass, aCtx);
                    else if (strcmp(sTag, "array") == 0)
                        LoadArray(pChild, apData, pClass, aCtx);
                    else if (strcmp(sTag, "class") == 0)
                        LoadClass(pChild, apData, pClass, aCtx);
                    else if (strcmp(sTag, "class_ptr") == 0)
                        LoadClassPointer(pChild, apData, pClass, aCtx);
                    else if (strcmp(sTag, "container") == 0)
                        LoadContainer(pChild, apData, pClass, aCtx);
                }
            }
            if (gbLog)
                Log("%sEnd class %s\n", GetTabs(), sTopClass.c_str());
        }
    } // namespace

    // When the file can't be opened or parsed, or holds no class, the object is left untouched.
    // When some of the contents are refused, the result is also false, but the parts that could be
    // used have already been loaded into the object.
    bool cSerializeClass::LoadFromFile(iSerializable* apData, const tWString& asFile)
    {
        SetUpData();
        // The depth is a global shared with the writer, so it is reset before a new trace.
        glTabs = 0;

        const tString sFile = cString::To8Char(asFile);
        FILE* pFile = sFile.empty() ? nullptr : fopen(sFile.c_str(), "rb");
        if (pFile == nullptr)
        {
            Error("Unable to open serialized file '%s' as rb! Invalid filepointer returned!\n",
                  sFile.c_str());
            return false;
        }

        TiXmlDocument xmlDoc;
        const eXmlFileResult result = cXmlFile::Load(pFile, sFile, xmlDoc);
        // The parsed document is in memory by now, so the file is closed once here, ahead of the
        // branches that return early.
        fclose(pFile);
        // The loaders recurse along with the elements, so this limit on the XML also bounds how
        // deep the calls below can go.
        if (result == eXmlFileResult::TooDeep)
        {
            Error("Couldn't load saved class file '%s': elements nest deeper than %d!\n",
                  sFile.c_str(), cXmlNesting::kMaxDepth);
            return false;
        }
        if (result != eXmlFileResult::Loaded)
        {
            // A few of TinyXML's errors come without a place.
            if (xmlDoc.ErrorRow() > 0)
                Error("Couldn't load saved class file '%s' from its XML (line %d, column %d): "
                      "%s\n",
                      sFile.c_str(), xmlDoc.ErrorRow(), xmlDoc.ErrorCol(), xmlDoc.ErrorDesc());
            else
                Error("Couldn't load saved class file '%s' from its XML: %s\n", sFile.c_str(),
                      xmlDoc.ErrorDesc());
            return false;
        }

        const TiXmlElement* pRoot = xmlDoc.FirstChildElement();
        // The root may have any name, since the saving side lets its caller choose it. The first
        // "class" child is the one loaded.
        const TiXmlElement* pClassElem = pRoot ? pRoot->FirstChildElement("class") : nullptr;
        if (pClassElem == nullptr)
        {
            Error("Saved class file '%s' holds no saved class!\n", sFile.c_str());
            return false;
        }

        cLoadContext ctx;
        // With no object to fill, the file has still been read and parsed, but the result is a
        // failure.
        if (apData != nullptr)
            LoadFromElement(apData, pClassElem, ctx);
        else
            ctx.mbOk = false;
        if (ctx.mbOk == false)
            Error("Saved class file '%s' held data that could not be loaded!\n", sFile.c_str());
        return ctx.mbOk;
    }
} // namespace vyr
