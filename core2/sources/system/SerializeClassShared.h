#pragma once
// What the serializer's registry, writer and reader share: the log switch and depth, the C++
// type behind each value type code, and the typed views of a member at its offset. Private to
// the system module's serializer sources.
#include <cstddef>
#include <cstdint>

#include "system/SerializeClass.h"

namespace vyr
{
    namespace serialize_detail
    {
        extern bool gbLog;
        extern int glTabs;

        inline const char* Str(const char* asText)
        {
            return asText ? asText : "";
        }

        template <class T> struct cTypeTag
        {
            typedef T tType;
        };

        // Calls aFunc with a cTypeTag of the C++ type behind a value type code; does nothing
        // for other codes.
        template <class F> void ForValueType(uint32_t alType, F&& aFunc)
        {
            switch (alType)
            {
            case eSerializeType_Bool:
                return aFunc(cTypeTag<bool>());
            case eSerializeType_Int32:
                return aFunc(cTypeTag<int32_t>());
            case eSerializeType_Float32:
                return aFunc(cTypeTag<float>());
            case eSerializeType_String:
                return aFunc(cTypeTag<tString>());
            case eSerializeType_Vector2l:
                return aFunc(cTypeTag<cVector2l>());
            case eSerializeType_Vector2f:
                return aFunc(cTypeTag<cVector2f>());
            case eSerializeType_Vector3l:
                return aFunc(cTypeTag<cVector3l>());
            case eSerializeType_Vector3f:
                return aFunc(cTypeTag<cVector3f>());
            case eSerializeType_Matrixf:
                return aFunc(cTypeTag<cMatrixf>());
            case eSerializeType_Color:
                return aFunc(cTypeTag<cColor>());
            case eSerializeType_Rect2l:
                return aFunc(cTypeTag<cRect2l>());
            case eSerializeType_Rect2f:
                return aFunc(cTypeTag<cRect2f>());
            case eSerializeType_Planef:
                return aFunc(cTypeTag<cPlanef>());
            case eSerializeType_WString:
                return aFunc(cTypeTag<tWString>());
            default:
                return;
            }
        }

        template <class T> T& ValueAt(void* apData, size_t alOffset)
        {
            return *reinterpret_cast<T*>(static_cast<char*>(apData) + alOffset);
        }

        inline iSerializable* ObjectAt(void* apData, size_t alOffset)
        {
            return reinterpret_cast<iSerializable*>(static_cast<char*>(apData) + alOffset);
        }

        inline iSerializable*& PointerAt(void* apData, size_t alOffset)
        {
            return ValueAt<iSerializable*>(apData, alOffset);
        }

        // Appends the value's text; strings end at their first zero, as their C text does.
        void AppendValueText(tString& asOut, void* apData, size_t alOffset, uint32_t alType);
    } // namespace serialize_detail
} // namespace vyr
