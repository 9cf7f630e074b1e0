#pragma once
// Saved games. A class that wants to be saved derives from iSerializable, lists its saved
// members once in a static table and registers that table under its class name; the
// serialiser walks those tables (own class first, then each parent) to write an object with
// everything it holds as XML and to fill an object back from such a file.
//
// Declaring a save-data class:
//
//     class cDoor_SaveData : public cEntity_SaveData    // or : public vyr::iSerializable
//     {
//         VYR_SERIALIZE_CLASS(cDoor_SaveData)         // leaves the class body public
//         int mlState;
//         cContainerList<cEntity_SaveData*> mlstLinks;
//     };
//
// and in exactly one source file:
//
//     VYR_SERIALIZE_BEGIN(cDoor_SaveData, cEntity_SaveData)  // VYR_SERIALIZE_BEGIN_ROOT(...)
//     VYR_SERIALIZE_VAR(mlState, eSerializeType_Int32)
//     VYR_SERIALIZE_CONTAINER(mlstLinks, eSerializeType_ClassPointer)
//     VYR_SERIALIZE_END(cDoor_SaveData)                     // VYR_SERIALIZE_END_ABSTRACT(...)
//
// The macros take the plain class name (use them inside the class's own namespace). They
// check at compile time that every member's C++ type is the one its type code stands for and
// that the class derives from the parent it names, and they fill in the element class of
// class and class-pointer members, which the loader uses to refuse objects of an unrelated
// class. A table written by hand gets none of these checks.
//
// Member offsets. The tables store byte offsets from the start of the object. Save-data
// classes are polymorphic, so they are not standard-layout and offsetof on them is only
// conditionally supported by the language; GCC and Clang support it for classes without
// virtual bases and warn with -Winvalid-offsetof. VYR_SERIALIZE_BEGIN / VYR_SERIALIZE_END
// therefore silence that one warning for the table between them only, and the offsets stay
// compile-time constants (no object is made or touched to find them). What this asks of
// save-data classes:
//   - single, non-virtual inheritance down from iSerializable, so the iSerializable part
//     starts the object and an object's address is the base that offsets are counted from;
//   - saved members are public data members of the class itself or of a public base.
//
// The registration objects are plain statics: a source file whose only content is tables is
// dropped by the linker from a static library unless something else in it is referenced.
#include <cstddef>
#include <cstdint>
#include <list>
#include <type_traits>

#include "graphics/Color.h"
#include "math/MathTypes.h"
#include "system/Container.h"
#include "system/SystemTypes.h"

namespace vyr
{
    //------------------------------------------------------------------

    enum eSerializeType
    {
        eSerializeType_Bool = 1,
        eSerializeType_Int32 = 2,
        eSerializeType_Float32 = 3,
        eSerializeType_String = 4,
        eSerializeType_Vector2l = 5,
        eSerializeType_Vector2f = 6,
        eSerializeType_Vector3l = 7,
        eSerializeType_Vector3f = 8,
        eSerializeType_Matrixf = 9,
        eSerializeType_Color = 10,
        eSerializeType_Rect2l = 11,
        eSerializeType_Rect2f = 12,
        eSerializeType_Planef = 13,
        eSerializeType_WString = 14,
        eSerializeType_Class = 100,
        eSerializeType_ClassPointer = 101,
        // Type of the entry that ends a member-field table.
        eSerializeType_End = 0xFFFF,
    };

    enum eSerializeMainType
    {
        eSerializeMainType_Variable = 1,
        eSerializeMainType_Array = 2,
        eSerializeMainType_Container = 3,
    };

    //------------------------------------------------------------------

    class iSerializable
    {
    public:
        // Registered name of the object's most derived serialisable class.
        virtual tString Serialize_GetTopClass() { return ""; }

        // The loader deletes objects it replaces through this base.
        virtual ~iSerializable() {}

        // Element class of pointer and class members typed by this base itself: any class.
        static constexpr const char* Serialize_ClassName() { return ""; }
    };

    // One saved member. A table is an array of these ended by an entry of type
    // eSerializeType_End.
    class cSerializeMemberField
    {
    public:
        constexpr cSerializeMemberField(const char* asName, const char* asClassName,
                                        uint32_t alOffset, uint32_t alSize, uint32_t alType,
                                        uint32_t alMainType, uint32_t alArraySize)
            : msName(asName), msClassName(asClassName), mlOffset(alOffset), mlSize(alSize),
              mlType(alType), mlMainType(alMainType), mlArraySize(alArraySize)
        {
        }

        // Name in the save file: the member variable's own name.
        const char* msName;
        // Registered element class of class (100) and class-pointer (101) members; "" when
        // any class will do or the member holds values.
        const char* msClassName;
        uint32_t mlOffset;
        // Byte size of the whole member (for arrays: of all elements).
        uint32_t mlSize;
        // eSerializeType; for arrays and containers the type of one element.
        uint32_t mlType;
        // eSerializeMainType.
        uint32_t mlMainType;
        uint32_t mlArraySize;
    };

    typedef iSerializable* (*tCreateSerializeClassFunc)();

    // One registration. No constructor, so the registry array is ready (zeroed) before any
    // registration object runs.
    class cSerializeSavedClass
    {
    public:
        const char* msName;
        // "" when the class has no serialisable parent.
        const char* msParentName;
        const cSerializeMemberField* mpMemberFields;
        // sizeof the class: the stride of arrays of embedded objects.
        uint32_t mlSize;
        // Null for abstract classes.
        tCreateSerializeClassFunc mpCreateFunc;
    };

    typedef std::list<const cSerializeSavedClass*> tSerializeSavedClassList;

    // Walks a class's fields, then those of each parent; tables that are empty are passed over.
    class cSerializeMemberFieldIterator
    {
    public:
        explicit cSerializeMemberFieldIterator(const cSerializeSavedClass* apTopClass);

        bool HasNext();
        // Only after HasNext returned true.
        const cSerializeMemberField* GetNext();

    private:
        void MoveToFilledParent();

        const cSerializeSavedClass* mpSavedClass;
        int mlFieldNum;
        // Bounds the walk up the parents, so a broken registry with a parent loop ends.
        int mlParentSteps;
    };

    //------------------------------------------------------------------

    class cSerializeClass
    {
    public:
        // Records one registration; called by the static registration objects.
        cSerializeClass(const char* asName, const char* asParentName,
                        const cSerializeMemberField* apMemberFields, uint32_t alSize,
                        tCreateSerializeClassFunc apCreateFunc);

        static void SetLog(bool abX);
        static bool GetLog();

        // Logs every field of the object with its value (value members only).
        static void PrintMembers(iSerializable* apData);

        // Writes the object as an XML document under the root element asRoot. The file is
        // replaced only once the new content is complete on disk. Null pointers leave no
        // element, except in fixed arrays, where a null slot is written as a "class_ptr"
        // marked null="true" so that the later slots load back into their own places.
        static bool SaveToFile(iSerializable* apData, const tWString& asFile,
                               const tString& asRoot);
        // Fills an existing object of the file's class from the file. Members the file does
        // not mention keep their values. False when the file cannot be read or parsed, has no
        // saved object, or held anything that had to be skipped as unusable (wrong type
        // codes, indices past an array, unknown, abstract or unrelated classes); what could be
        // used is loaded all the same. Unknown member names are only warned about.
        static bool LoadFromFile(iSerializable* apData, const tWString& asFile);

        // Builds the name lookup on first use; every lookup calls it.
        static void SetUpData();

        // Null (with a warning) when no class of that name is registered.
        static const cSerializeSavedClass* GetClass(const tString& asName);
        static cSerializeMemberFieldIterator GetMemberFieldIterator(iSerializable* apData);
        // Searches the whole field walk for the exact name; null with a warning otherwise.
        static const cSerializeMemberField* GetMemberField(const tString& asName,
                                                           const cSerializeSavedClass* apClass);
        // The class, then its parent, grandparent and so on.
        static void FillSaveClassMembersList(tSerializeSavedClassList* apList,
                                             const cSerializeSavedClass* apClass);

        static uint32_t SizeOfType(uint32_t alType);
        // Text form of the value at apData + alOffset; valid until the next call.
        static const char* ValueToString(void* apData, size_t alOffset, uint32_t alType);
        // Parses asVal (may be null) into the value at apData + alOffset. Vector, matrix,
        // colour, rectangle and plane texts with too few numbers change only the components
        // they give.
        static void StringToValue(void* apData, size_t alOffset, uint32_t alType,
                                  const char* asVal);
    };

    // The trace indentation: three blanks per level.
    const char* GetTabs();

    //------------------------------------------------------------------
    // Compile-time support for the registration macros.

    namespace serialize_detail
    {
        template <class T> struct cValueCode : std::integral_constant<uint32_t, 0>
        {
        };
#define VYR_SERIALIZE_VALUE_CODE_(aType, aCode)                                                    \
    template <> struct cValueCode<aType> : std::integral_constant<uint32_t, aCode>                 \
    {                                                                                              \
    };
        VYR_SERIALIZE_VALUE_CODE_(bool, eSerializeType_Bool)
        VYR_SERIALIZE_VALUE_CODE_(int32_t, eSerializeType_Int32)
        VYR_SERIALIZE_VALUE_CODE_(float, eSerializeType_Float32)
        VYR_SERIALIZE_VALUE_CODE_(tString, eSerializeType_String)
        VYR_SERIALIZE_VALUE_CODE_(cVector2l, eSerializeType_Vector2l)
        VYR_SERIALIZE_VALUE_CODE_(cVector2f, eSerializeType_Vector2f)
        VYR_SERIALIZE_VALUE_CODE_(cVector3l, eSerializeType_Vector3l)
        VYR_SERIALIZE_VALUE_CODE_(cVector3f, eSerializeType_Vector3f)
        VYR_SERIALIZE_VALUE_CODE_(cMatrixf, eSerializeType_Matrixf)
        VYR_SERIALIZE_VALUE_CODE_(cColor, eSerializeType_Color)
        VYR_SERIALIZE_VALUE_CODE_(cRect2l, eSerializeType_Rect2l)
        VYR_SERIALIZE_VALUE_CODE_(cRect2f, eSerializeType_Rect2f)
        VYR_SERIALIZE_VALUE_CODE_(cPlanef, eSerializeType_Planef)
        VYR_SERIALIZE_VALUE_CODE_(tWString, eSerializeType_WString)
#undef VYR_SERIALIZE_VALUE_CODE_

        // The type code that a member of C++ type T must be registered with; 0 for none.
        template <class T> constexpr uint32_t TypeCodeOf()
        {
            if constexpr (std::is_pointer<T>::value)
            {
                typedef std::remove_cv_t<std::remove_pointer_t<T>> tPointee;
                return std::is_base_of<iSerializable, tPointee>::value
                           ? static_cast<uint32_t>(eSerializeType_ClassPointer)
                           : 0u;
            }
            else if constexpr (std::is_base_of<iSerializable, T>::value)
            {
                return eSerializeType_Class;
            }
            else
            {
                return cValueCode<T>::value;
            }
        }

        template <class T> constexpr const char* ClassNameOf()
        {
            if constexpr (std::is_pointer<T>::value &&
                          std::is_base_of<iSerializable, std::remove_pointer_t<T>>::value)
                return std::remove_cv_t<std::remove_pointer_t<T>>::Serialize_ClassName();
            else if constexpr (std::is_base_of<iSerializable, T>::value)
                return T::Serialize_ClassName();
            else
                return "";
        }

        template <class tMember, uint32_t tType>
        constexpr cSerializeMemberField VarField(const char* asName, size_t alOffset)
        {
            static_assert(TypeCodeOf<tMember>() != 0, "member type cannot be serialised");
            static_assert(TypeCodeOf<tMember>() == tType,
                          "member type does not match its serialize type code");
            return cSerializeMemberField(
                asName, ClassNameOf<tMember>(), static_cast<uint32_t>(alOffset),
                static_cast<uint32_t>(sizeof(tMember)), tType, eSerializeMainType_Variable, 0);
        }

        template <class tMember, uint32_t tType>
        constexpr cSerializeMemberField ArrayField(const char* asName, size_t alOffset)
        {
            static_assert(std::rank<tMember>::value == 1, "member is not a one-level array");
            typedef std::remove_extent_t<tMember> tElement;
            static_assert(TypeCodeOf<tElement>() == tType,
                          "array element type does not match its serialize type code");
            return cSerializeMemberField(
                asName, ClassNameOf<tElement>(), static_cast<uint32_t>(alOffset),
                static_cast<uint32_t>(sizeof(tMember)), tType, eSerializeMainType_Array,
                static_cast<uint32_t>(std::extent<tMember>::value));
        }

        template <class tMember, uint32_t tType>
        constexpr cSerializeMemberField ContainerField(const char* asName, size_t alOffset)
        {
            static_assert(std::is_base_of<iContainer, tMember>::value,
                          "member is not a cContainerVec or cContainerList");
            typedef typename tMember::tElement tElement;
            static_assert(TypeCodeOf<tElement>() == tType,
                          "container element type does not match its serialize type code");
            return cSerializeMemberField(
                asName, ClassNameOf<tElement>(), static_cast<uint32_t>(alOffset),
                static_cast<uint32_t>(sizeof(tMember)), tType, eSerializeMainType_Container, 0);
        }
    } // namespace serialize_detail
} // namespace vyr

//----------------------------------------------------------------------
// Registration macros (see the top of this file).
// clang-format off

// Inside the class body; what follows it stays public.
#define VYR_SERIALIZE_CLASS(aClass)                                                           \
public:                                                                                       \
    static vyr::tString msSerialize_Name;                                                     \
    static vyr::tString msSerialize_ParentName;                                               \
    static const vyr::cSerializeMemberField* mpSerialize_MemberFields;                        \
    static constexpr const char* Serialize_ClassName() { return #aClass; }                    \
    vyr::tString Serialize_GetTopClass() override { return #aClass; }

#define VYR_SERIALIZE_BEGIN_TABLE_(aClass, asParentName)                                      \
    vyr::tString aClass::msSerialize_Name = #aClass;                                          \
    vyr::tString aClass::msSerialize_ParentName = asParentName;                               \
    _Pragma("GCC diagnostic push")                                                            \
    _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")                                  \
    namespace SerializeNamespace_##aClass                                                     \
    {                                                                                         \
        typedef aClass tSerializeOwner;                                                       \
        constexpr const char* gsSerializeParentName = asParentName;                           \
        constexpr vyr::cSerializeMemberField mvTempMemberFields[] = {

// A class whose parent is a registered class.
#define VYR_SERIALIZE_BEGIN(aClass, aParent)                                                  \
    static_assert(std::is_base_of<aParent, aClass>::value &&                                  \
                      !std::is_same<aParent, aClass>::value,                                  \
                  #aClass " does not derive from " #aParent);                                 \
    VYR_SERIALIZE_BEGIN_TABLE_(aClass, #aParent)

// A class with no serialisable parent.
#define VYR_SERIALIZE_BEGIN_ROOT(aClass)                                                      \
    static_assert(std::is_base_of<vyr::iSerializable, aClass>::value,                         \
                  #aClass " does not derive from iSerializable");                             \
    VYR_SERIALIZE_BEGIN_TABLE_(aClass, "")

#define VYR_SERIALIZE_OFFSET_(aMember) offsetof(tSerializeOwner, aMember)

// One value, embedded object or pointer member.
#define VYR_SERIALIZE_VAR(aMember, aType)                                                     \
    vyr::serialize_detail::VarField<decltype(tSerializeOwner::aMember), aType>(               \
        #aMember, VYR_SERIALIZE_OFFSET_(aMember)),

// A fixed-length array member; the length comes from its declaration.
#define VYR_SERIALIZE_ARRAY(aMember, aType)                                                   \
    vyr::serialize_detail::ArrayField<decltype(tSerializeOwner::aMember), aType>(             \
        #aMember, VYR_SERIALIZE_OFFSET_(aMember)),

// A cContainerVec / cContainerList member; aType is the type of one element.
#define VYR_SERIALIZE_CONTAINER(aMember, aType)                                               \
    vyr::serialize_detail::ContainerField<decltype(tSerializeOwner::aMember), aType>(         \
        #aMember, VYR_SERIALIZE_OFFSET_(aMember)),

#define VYR_SERIALIZE_END_TABLE_(aClass)                                                      \
            vyr::cSerializeMemberField("", "", 0, 0, vyr::eSerializeType_End, 0, 0)           \
        };                                                                                    \
    }                                                                                         \
    _Pragma("GCC diagnostic pop")                                                             \
    [[maybe_unused]] const vyr::cSerializeMemberField* aClass::mpSerialize_MemberFields =     \
        SerializeNamespace_##aClass::mvTempMemberFields;

// Ends the table of a class that the loader may create.
#define VYR_SERIALIZE_END(aClass)                                                             \
    VYR_SERIALIZE_END_TABLE_(aClass)                                                          \
    namespace SerializeNamespace_##aClass                                                     \
    {                                                                                         \
        vyr::iSerializable* Create() { return new aClass(); }                                 \
    }                                                                                         \
    static vyr::cSerializeClass gSerializedClass_##aClass(                                    \
        #aClass, SerializeNamespace_##aClass::gsSerializeParentName,                          \
        SerializeNamespace_##aClass::mvTempMemberFields,                                      \
        static_cast<uint32_t>(sizeof(aClass)), SerializeNamespace_##aClass::Create);

// Ends the table of a class that is never created on its own (no create function).
#define VYR_SERIALIZE_END_ABSTRACT(aClass)                                                    \
    VYR_SERIALIZE_END_TABLE_(aClass)                                                          \
    static vyr::cSerializeClass gSerializedClass_##aClass(                                    \
        #aClass, SerializeNamespace_##aClass::gsSerializeParentName,                          \
        SerializeNamespace_##aClass::mvTempMemberFields,                                      \
        static_cast<uint32_t>(sizeof(aClass)), nullptr);

// clang-format on
