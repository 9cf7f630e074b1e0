#include "system/SerializeClass.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include <tinyxml.h>

#include "system/LowLevelSystem.h"
#include "system/SafeFileWriter.h"
#include "system/String.h"
#include "system/XmlFile.h"

namespace vyr
{
    // The stride of value arrays and the scratch element of value containers are the C++ types
    // themselves; SizeOfType must agree with them.
    static_assert(sizeof(bool) == 1 && sizeof(int32_t) == 4 && sizeof(float) == 4, "");
    static_assert(sizeof(cVector2l) == 8 && sizeof(cVector2f) == 8, "");
    static_assert(sizeof(cVector3l) == 12 && sizeof(cVector3f) == 12, "");
    static_assert(sizeof(cMatrixf) == 64 && sizeof(cColor) == 16, "");
    static_assert(sizeof(cRect2l) == 16 && sizeof(cRect2f) == 16 && sizeof(cPlanef) == 16, "");

    namespace
    {
        const int kMaxSerializeClasses = 1000;

        // Filled by the registration objects during static initialisation: zero-initialised
        // storage, so it is ready before any of them runs.
        cSerializeSavedClass gvSerializeTempClasses[kMaxSerializeClasses];
        int glSerializeTempClassesNum = 0;
        int glSerializeDroppedClasses = 0;

        bool gbLog = false;
        int glTabs = 0;

        tString& TempString()
        {
            static tString sTemp;
            return sTemp;
        }

        tString& TabString()
        {
            static tString sTabs;
            return sTabs;
        }

        // Built on first lookup; a function-level static so that a lookup made while other
        // statics are still being initialised finds a constructed map.
        std::map<tString, const cSerializeSavedClass*>& SavedClassMap()
        {
            static std::map<tString, const cSerializeSavedClass*> mapSavedClasses;
            return mapSavedClasses;
        }
        bool mbDataSetup = false;

        const cSerializeMemberField gEndField("", "", 0, 0, eSerializeType_End, 0, 0);

        const cSerializeMemberField& FieldAt(const cSerializeSavedClass* apClass, int alIdx)
        {
            if (apClass->mpMemberFields == nullptr)
                return gEndField;
            return apClass->mpMemberFields[alIdx];
        }

        bool HasParent(const cSerializeSavedClass* apClass)
        {
            return apClass->msParentName != nullptr && apClass->msParentName[0] != '\0';
        }

        const char* Str(const char* asText)
        {
            return asText ? asText : "";
        }
    } // namespace

    //------------------------------------------------------------------
    // Registry

    cSerializeClass::cSerializeClass(const char* asName, const char* asParentName,
                                     const cSerializeMemberField* apMemberFields, uint32_t alSize,
                                     tCreateSerializeClassFunc apCreateFunc)
    {
        // Runs before main: nothing may be logged yet, so an overflow is reported at set-up.
        if (glSerializeTempClassesNum >= kMaxSerializeClasses)
        {
            ++glSerializeDroppedClasses;
            return;
        }
        cSerializeSavedClass& savedClass = gvSerializeTempClasses[glSerializeTempClassesNum++];
        savedClass.msName = asName;
        savedClass.msParentName = asParentName;
        savedClass.mpMemberFields = apMemberFields;
        savedClass.mlSize = alSize;
        savedClass.mpCreateFunc = apCreateFunc;
    }

    void cSerializeClass::SetUpData()
    {
        if (mbDataSetup)
            return;
        mbDataSetup = true;

        auto& mapClasses = SavedClassMap();
        for (int i = 0; i < glSerializeTempClassesNum; ++i)
        {
            const cSerializeSavedClass& savedClass = gvSerializeTempClasses[i];
            if (savedClass.msName == nullptr)
                continue;
            // emplace keeps the first registration of a name.
            mapClasses.emplace(savedClass.msName, &savedClass);
        }
        if (glSerializeDroppedClasses > 0)
        {
            Error("Serialize class registry holds %d classes; %d more were not registered!\n",
                  kMaxSerializeClasses, glSerializeDroppedClasses);
        }
    }

    const cSerializeSavedClass* cSerializeClass::GetClass(const tString& asName)
    {
        SetUpData();
        auto& mapClasses = SavedClassMap();
        auto it = mapClasses.find(asName);
        if (it == mapClasses.end())
        {
            Warning("Serialize class '%s' not found!\n", asName.c_str());
            return nullptr;
        }
        return it->second;
    }

    cSerializeMemberFieldIterator cSerializeClass::GetMemberFieldIterator(iSerializable* apData)
    {
        return cSerializeMemberFieldIterator(GetClass(apData->Serialize_GetTopClass()));
    }

    const cSerializeMemberField*
    cSerializeClass::GetMemberField(const tString& asName, const cSerializeSavedClass* apClass)
    {
        cSerializeMemberFieldIterator it(apClass);
        while (it.HasNext())
        {
            const cSerializeMemberField* pField = it.GetNext();
            if (asName == Str(pField->msName))
                return pField;
        }
        Warning("Couldn't find member field '%s' in class '%s'\n", asName.c_str(),
                apClass ? Str(apClass->msName) : "");
        return nullptr;
    }

    void cSerializeClass::FillSaveClassMembersList(tSerializeSavedClassList* apList,
                                                   const cSerializeSavedClass* apClass)
    {
        SetUpData();
        int lSteps = 0;
        while (apClass != nullptr && lSteps++ <= glSerializeTempClassesNum)
        {
            apList->push_back(apClass);
            if (HasParent(apClass) == false)
                break;
            apClass = GetClass(apClass->msParentName);
        }
    }

    void cSerializeClass::SetLog(bool abX)
    {
        gbLog = abX;
    }

    bool cSerializeClass::GetLog()
    {
        return gbLog;
    }

    void cSerializeClass::PrintMembers(iSerializable* apData)
    {
        SetUpData();
        tString sTopClass = apData->Serialize_GetTopClass();
        Log("Members of class '%s':\n", sTopClass.c_str());

        cSerializeMemberFieldIterator it(GetClass(sTopClass));
        while (it.HasNext())
        {
            const cSerializeMemberField* pField = it.GetNext();
            // Only single values have a text form; arrays and containers print as empty text.
            const char* sValue = "";
            if (pField->mlMainType == eSerializeMainType_Variable)
                sValue = ValueToString(apData, pField->mlOffset, pField->mlType);
            Log(" '%s':'%s' type: %d offset: %d\n", Str(pField->msName), sValue,
                static_cast<int>(pField->mlType), static_cast<int>(pField->mlOffset));
        }
    }

    const char* GetTabs()
    {
        tString& sTabs = TabString();
        sTabs.clear();
        for (int i = 0; i < glTabs; ++i)
            sTabs += "   ";
        return sTabs.c_str();
    }

    //------------------------------------------------------------------
    // Field walk

    cSerializeMemberFieldIterator::cSerializeMemberFieldIterator(
        const cSerializeSavedClass* apTopClass)
        : mpSavedClass(apTopClass), mlFieldNum(0), mlParentSteps(0)
    {
        MoveToFilledParent();
    }

    bool cSerializeMemberFieldIterator::HasNext()
    {
        return mpSavedClass != nullptr &&
               FieldAt(mpSavedClass, mlFieldNum).mlType != eSerializeType_End;
    }

    const cSerializeMemberField* cSerializeMemberFieldIterator::GetNext()
    {
        const cSerializeMemberField* pField = &FieldAt(mpSavedClass, mlFieldNum);
        ++mlFieldNum;
        MoveToFilledParent();
        return pField;
    }

    void cSerializeMemberFieldIterator::MoveToFilledParent()
    {
        while (mpSavedClass != nullptr &&
               FieldAt(mpSavedClass, mlFieldNum).mlType == eSerializeType_End &&
               HasParent(mpSavedClass))
        {
            // More steps than there are classes means the parents loop.
            if (mlParentSteps++ > glSerializeTempClassesNum)
                return;
            const cSerializeSavedClass* pParent =
                cSerializeClass::GetClass(mpSavedClass->msParentName);
            if (pParent == nullptr)
                return;
            mpSavedClass = pParent;
            mlFieldNum = 0;
        }
    }

    //------------------------------------------------------------------
    // Values

    namespace
    {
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
    } // namespace

    uint32_t cSerializeClass::SizeOfType(uint32_t alType)
    {
        uint32_t lSize = 0;
        ForValueType(alType, [&](auto aTag)
                     { lSize = static_cast<uint32_t>(sizeof(typename decltype(aTag)::tType)); });
        return lSize;
    }

    namespace
    {
        template <class T> T& ValueAt(void* apData, size_t alOffset)
        {
            return *reinterpret_cast<T*>(static_cast<char*>(apData) + alOffset);
        }

        // The components of each compound value type, in their text order.
        template <class V, class T, size_t N> using tParts = T V::*const[N];
        constexpr tParts<cVector2l, int, 2> kVector2lParts = {&cVector2l::x, &cVector2l::y};
        constexpr tParts<cVector2f, float, 2> kVector2fParts = {&cVector2f::x, &cVector2f::y};
        constexpr tParts<cVector3l, int, 3> kVector3lParts = {&cVector3l::x, &cVector3l::y,
                                                              &cVector3l::z};
        constexpr tParts<cVector3f, float, 3> kVector3fParts = {&cVector3f::x, &cVector3f::y,
                                                                &cVector3f::z};
        constexpr tParts<cColor, float, 4> kColorParts = {&cColor::r, &cColor::g, &cColor::b,
                                                          &cColor::a};
        constexpr tParts<cRect2l, int, 4> kRect2lParts = {&cRect2l::x, &cRect2l::y, &cRect2l::w,
                                                          &cRect2l::h};
        constexpr tParts<cRect2f, float, 4> kRect2fParts = {&cRect2f::x, &cRect2f::y, &cRect2f::w,
                                                            &cRect2f::h};
        constexpr tParts<cPlanef, float, 4> kPlanefParts = {&cPlanef::a, &cPlanef::b, &cPlanef::c,
                                                            &cPlanef::d};

        // One number as "%d" or "%f" writes it. Floats are printed exactly rounded to six
        // decimals, as the C library does, without going through its format parser.
        void AppendNumber(tString& asOut, int alValue)
        {
            char vBuffer[16];
            const std::to_chars_result res =
                std::to_chars(vBuffer, vBuffer + sizeof(vBuffer), alValue);
            asOut.append(vBuffer, res.ptr);
        }

        // A float below 2^43 in size times a million is at most 2^63: the float's exact
        // value, scaled to millionths, is rounded in integers (half to even, as the C library
        // rounds the exact binary value). False for larger sizes, infinities and NaN.
        bool AppendMillionths(tString& asOut, float afValue)
        {
            uint32_t lBits;
            std::memcpy(&lBits, &afValue, sizeof(lBits));
            const int lExponentBits = static_cast<int>((lBits >> 23) & 0xFF);
            if (lExponentBits >= 127 + 43)
                return false;
            // value = lMantissa * 2^lExponent
            uint64_t lMantissa = lBits & 0x7FFFFF;
            int lExponent = -149;
            if (lExponentBits != 0)
            {
                lMantissa |= 0x800000;
                lExponent = lExponentBits - 150;
            }
            const uint64_t lScaled = lMantissa * 1000000u;
            uint64_t lMillionths = 0;
            if (lExponent >= 0)
                lMillionths = lScaled << lExponent;
            else if (lExponent > -64)
            {
                const int lShift = -lExponent;
                lMillionths = lScaled >> lShift;
                const uint64_t lRest = lScaled & ((uint64_t(1) << lShift) - 1);
                const uint64_t lHalf = uint64_t(1) << (lShift - 1);
                if (lRest > lHalf || (lRest == lHalf && (lMillionths & 1) != 0))
                    ++lMillionths;
            }
            // Else the value is below 2^-20, far under half a millionth.

            static const char kPairs[] = "00010203040506070809101112131415161718192021222324"
                                         "25262728293031323334353637383940414243444546474849"
                                         "50515253545556575859606162636465666768697071727374"
                                         "75767778798081828384858687888990919293949596979899";
            char vBuffer[32];
            char* pEnd = vBuffer + sizeof(vBuffer);
            char* pOut = pEnd;
            uint32_t lFraction = static_cast<uint32_t>(lMillionths % 1000000u);
            for (int i = 0; i < 3; ++i)
            {
                const uint32_t lPair = lFraction % 100;
                lFraction /= 100;
                pOut -= 2;
                pOut[0] = kPairs[2 * lPair];
                pOut[1] = kPairs[2 * lPair + 1];
            }
            *--pOut = '.';
            uint64_t lWhole = lMillionths / 1000000u;
            while (lWhole >= 10)
            {
                const uint64_t lPair = lWhole % 100;
                lWhole /= 100;
                pOut -= 2;
                pOut[0] = kPairs[2 * lPair];
                pOut[1] = kPairs[2 * lPair + 1];
            }
            if (lWhole != 0 || pOut[0] == '.')
                *--pOut = static_cast<char>('0' + lWhole);
            // A negative value that rounds to zero keeps its sign, as "%f" writes it.
            if ((lBits >> 31) != 0)
                *--pOut = '-';
            asOut.append(pOut, pEnd);
            return true;
        }

        void AppendNumber(tString& asOut, float afValue)
        {
            if (AppendMillionths(asOut, afValue))
                return;
            // The largest float has 39 digits before the point.
            char vBuffer[64];
            const double fValue = static_cast<double>(afValue);
            if (std::isfinite(fValue))
            {
                const std::to_chars_result res = std::to_chars(vBuffer, vBuffer + sizeof(vBuffer),
                                                               fValue, std::chars_format::fixed, 6);
                if (res.ec == std::errc())
                {
                    asOut.append(vBuffer, res.ptr);
                    return;
                }
            }
            const int lWritten = snprintf(vBuffer, sizeof(vBuffer), "%f", fValue);
            if (lWritten > 0)
                asOut.append(vBuffer, std::min(static_cast<size_t>(lWritten), sizeof(vBuffer) - 1));
        }

        // The numbers separated by single blanks.
        template <class T> void AppendNumbers(tString& asOut, const T* apValues, size_t alCount)
        {
            for (size_t i = 0; i < alCount; ++i)
            {
                if (i > 0)
                    asOut += ' ';
                AppendNumber(asOut, apValues[i]);
            }
        }

        // Overwrites the first numbers of apValues with those the text gives.
        template <class T> void ReadNumbers(const char* asVal, T* apValues, size_t alCount)
        {
            if (asVal == nullptr)
                return;
            std::vector<T> vNumbers;
            vNumbers.reserve(alCount);
            if constexpr (std::is_same<T, int>::value)
                cString::GetIntVec(asVal, vNumbers, nullptr);
            else
                cString::GetFloatVec(asVal, vNumbers, nullptr);
            for (size_t i = 0; i < alCount && i < vNumbers.size(); ++i)
                apValues[i] = vNumbers[i];
        }

        template <class V, class T, size_t N>
        void AppendParts(tString& asOut, const V& aValue, const tParts<V, T, N>& aParts)
        {
            T vValues[N];
            for (size_t i = 0; i < N; ++i)
                vValues[i] = aValue.*aParts[i];
            AppendNumbers(asOut, vValues, N);
        }

        template <class V, class T, size_t N>
        void ReadParts(const char* asVal, V& aValue, const tParts<V, T, N>& aParts)
        {
            T vValues[N];
            for (size_t i = 0; i < N; ++i)
                vValues[i] = aValue.*aParts[i];
            ReadNumbers(asVal, vValues, N);
            for (size_t i = 0; i < N; ++i)
                aValue.*aParts[i] = vValues[i];
        }
    } // namespace

    namespace
    {
        // Appends the value's text; strings end at their first zero, as their C text does.
        void AppendValueText(tString& asOut, void* apData, size_t alOffset, uint32_t alType)
        {
            switch (alType)
            {
            case eSerializeType_Bool:
                asOut += ValueAt<bool>(apData, alOffset) ? "true" : "false";
                break;
            case eSerializeType_Int32:
                AppendNumber(asOut, static_cast<int>(ValueAt<int32_t>(apData, alOffset)));
                break;
            case eSerializeType_Float32:
                AppendNumber(asOut, ValueAt<float>(apData, alOffset));
                break;
            case eSerializeType_String:
                asOut += ValueAt<tString>(apData, alOffset).c_str();
                break;
            case eSerializeType_Vector2l:
                AppendParts(asOut, ValueAt<cVector2l>(apData, alOffset), kVector2lParts);
                break;
            case eSerializeType_Vector2f:
                AppendParts(asOut, ValueAt<cVector2f>(apData, alOffset), kVector2fParts);
                break;
            case eSerializeType_Vector3l:
                AppendParts(asOut, ValueAt<cVector3l>(apData, alOffset), kVector3lParts);
                break;
            case eSerializeType_Vector3f:
                AppendParts(asOut, ValueAt<cVector3f>(apData, alOffset), kVector3fParts);
                break;
            case eSerializeType_Matrixf:
            {
                const cMatrixf& mtx = ValueAt<cMatrixf>(apData, alOffset);
                float vValues[16];
                for (int i = 0; i < 16; ++i)
                    vValues[i] = mtx.m[i / 4][i % 4];
                AppendNumbers(asOut, vValues, 16);
                break;
            }
            case eSerializeType_Color:
                AppendParts(asOut, ValueAt<cColor>(apData, alOffset), kColorParts);
                break;
            case eSerializeType_Rect2l:
                AppendParts(asOut, ValueAt<cRect2l>(apData, alOffset), kRect2lParts);
                break;
            case eSerializeType_Rect2f:
                AppendParts(asOut, ValueAt<cRect2f>(apData, alOffset), kRect2fParts);
                break;
            case eSerializeType_Planef:
                AppendParts(asOut, ValueAt<cPlanef>(apData, alOffset), kPlanefParts);
                break;
            case eSerializeType_WString:
                // Each character's code and a blank after it.
                for (wchar_t wc : ValueAt<tWString>(apData, alOffset))
                {
                    AppendNumber(asOut, static_cast<int>(wc));
                    asOut += ' ';
                }
                break;
            default:
                break;
            }
        }
    } // namespace

    const char* cSerializeClass::ValueToString(void* apData, size_t alOffset, uint32_t alType)
    {
        if (alType == eSerializeType_String)
            return ValueAt<tString>(apData, alOffset).c_str();
        tString& sTemp = TempString();
        sTemp.clear();
        AppendValueText(sTemp, apData, alOffset, alType);
        return sTemp.c_str();
    }

    void cSerializeClass::StringToValue(void* apData, size_t alOffset, uint32_t alType,
                                        const char* asVal)
    {
        switch (alType)
        {
        case eSerializeType_Bool:
            ValueAt<bool>(apData, alOffset) = cString::ToBool(asVal, false);
            break;
        case eSerializeType_Int32:
            ValueAt<int32_t>(apData, alOffset) = cString::ToInt(asVal, 0);
            break;
        case eSerializeType_Float32:
            ValueAt<float>(apData, alOffset) = cString::ToFloat(asVal, 0);
            break;
        case eSerializeType_String:
            ValueAt<tString>(apData, alOffset) = cString::ToString(asVal, "");
            break;
        case eSerializeType_Vector2l:
            ReadParts(asVal, ValueAt<cVector2l>(apData, alOffset), kVector2lParts);
            break;
        case eSerializeType_Vector2f:
            ReadParts(asVal, ValueAt<cVector2f>(apData, alOffset), kVector2fParts);
            break;
        case eSerializeType_Vector3l:
            ReadParts(asVal, ValueAt<cVector3l>(apData, alOffset), kVector3lParts);
            break;
        case eSerializeType_Vector3f:
            ReadParts(asVal, ValueAt<cVector3f>(apData, alOffset), kVector3fParts);
            break;
        case eSerializeType_Matrixf:
        {
            cMatrixf& mtx = ValueAt<cMatrixf>(apData, alOffset);
            float vValues[16];
            for (int i = 0; i < 16; ++i)
                vValues[i] = mtx.m[i / 4][i % 4];
            ReadNumbers(asVal, vValues, 16);
            for (int i = 0; i < 16; ++i)
                mtx.m[i / 4][i % 4] = vValues[i];
            break;
        }
        case eSerializeType_Color:
        {
            cColor& col = ValueAt<cColor>(apData, alOffset);
            float vValues[4] = {col.r, col.g, col.b, col.a};
            ReadNumbers(asVal, vValues, 4);
            col.FromVec(vValues);
            break;
        }
        case eSerializeType_Rect2l:
            ReadParts(asVal, ValueAt<cRect2l>(apData, alOffset), kRect2lParts);
            break;
        case eSerializeType_Rect2f:
            ReadParts(asVal, ValueAt<cRect2f>(apData, alOffset), kRect2fParts);
            break;
        case eSerializeType_Planef:
            ReadParts(asVal, ValueAt<cPlanef>(apData, alOffset), kPlanefParts);
            break;
        case eSerializeType_WString:
            ValueAt<tWString>(apData, alOffset) = cString::Get16BitFromArray(Str(asVal));
            break;
        default:
            break;
        }
    }

    //------------------------------------------------------------------
    // Writing

    namespace
    {
        // The bytes written as references, and the end of the text (NUL) with them.
        struct sEscaped
        {
            bool mvByte[256];
        };
        constexpr sEscaped MakeEscaped()
        {
            sEscaped escaped{};
            for (int c = 0; c < 256; ++c)
                escaped.mvByte[c] =
                    c < 32 || c == '&' || c == '<' || c == '>' || c == '"' || c == '\'';
            return escaped;
        }
        constexpr sEscaped kEscaped = MakeEscaped();

        // Appends XML text in order as it is made, laid out and escaped as the saves have
        // always been: four blanks per level, attributes in the order given, an element with
        // no children closed as "<tag ... />", each element on a line of its own. The text
        // goes into the buffer's bytes straight (a save is millions of small pieces), and from
        // there to the file a piece at a time.
        class cXmlTextWriter
        {
        public:
            // The text goes on to apFile in pieces of about kPieceBytes as it is made: the
            // buffer stays small enough to be in the processor's cache when it is copied out.
            cXmlTextWriter(tString& asBuffer, FILE* apFile) : msBuffer(asBuffer), mpFile(apFile) {}

            // Writes what is left to the stream; false when any write failed.
            bool Finish()
            {
                WritePiece();
                return mbWriteOk;
            }

            void Begin(const char* asTag)
            {
                if (!mvOpen.empty())
                {
                    if (!mvOpen.back().mbHasChildren)
                    {
                        Put('>');
                        mvOpen.back().mbHasChildren = true;
                    }
                    Put('\n');
                }
                Indent(mvOpen.size());
                Put('<');
                Put(asTag);
                mvOpen.push_back({asTag, false});
            }

            void End()
            {
                const cOpen open = mvOpen.back();
                mvOpen.pop_back();
                if (!open.mbHasChildren)
                {
                    Put(" />", 3);
                    return;
                }
                Put('\n');
                Indent(mvOpen.size());
                Put("</", 2);
                Put(open.msTag);
                Put('>');
            }

            void Put(char acChar)
            {
                Reserve(1);
                msBuffer[mlLength++] = acChar;
            }

            // Values holding a double quote are quoted with single ones. The names are the
            // writer's own, none with a byte to escape.
            void Attribute(const char* asName, const char* asValue)
            {
                // Most values need no reference at all: one scan, then their bytes at once.
                size_t lPlain = 0;
                while (!kEscaped.mvByte[static_cast<unsigned char>(asValue[lPlain])])
                    ++lPlain;
                if (asValue[lPlain] == '\0')
                {
                    PlainAttribute(asName, asValue, lPlain);
                    return;
                }
                const char cQuote = strchr(asValue + lPlain, '"') != nullptr ? '\'' : '"';
                Put(' ');
                Put(asName);
                Put('=');
                Put(cQuote);
                Put(asValue, lPlain);
                Encode(asValue + lPlain);
                Put(cQuote);
            }

            void Attribute(const char* asName, int alValue)
            {
                char vBuffer[16];
                const std::to_chars_result res =
                    std::to_chars(vBuffer, vBuffer + sizeof(vBuffer), alValue);
                PlainAttribute(asName, vBuffer, static_cast<size_t>(res.ptr - vBuffer));
            }

            // The value's text as it comes, for values made of digits, signs and letters only.
            void NumberAttribute(const char* asName, void* apData, size_t alOffset, uint32_t alType)
            {
                msNumber.clear();
                AppendValueText(msNumber, apData, alOffset, alType);
                PlainAttribute(asName, msNumber.data(), msNumber.size());
            }

            void ValueAttribute(const char* asName, void* apData, size_t alOffset, uint32_t alType)
            {
                if (alType == eSerializeType_String)
                    Attribute(asName, ValueAt<tString>(apData, alOffset).c_str());
                else
                    NumberAttribute(asName, apData, alOffset, alType);
            }

        private:
            struct cOpen
            {
                const char* msTag;
                bool mbHasChildren;
            };

            static constexpr size_t kPieceBytes = 256 * 1024;

            void WritePiece()
            {
                if (mlLength == 0)
                    return;
                mbWriteOk = mbWriteOk && fwrite(msBuffer.data(), 1, mlLength, mpFile) == mlLength;
                mlLength = 0;
            }

            void Reserve(size_t alMore)
            {
                if (mlLength + alMore > kPieceBytes)
                    WritePiece();
                if (mlLength + alMore > msBuffer.size())
                    msBuffer.resize(std::max(2 * msBuffer.size(), mlLength + alMore + 4096));
            }

            void Put(const char* apText, size_t alLength)
            {
                Reserve(alLength);
                std::memcpy(&msBuffer[mlLength], apText, alLength);
                mlLength += alLength;
            }

            void Put(const char* asText) { Put(asText, strlen(asText)); }

            void PlainAttribute(const char* asName, const char* apValue, size_t alLength)
            {
                const size_t lName = strlen(asName);
                Reserve(lName + alLength + 4);
                char* pOut = &msBuffer[mlLength];
                *pOut++ = ' ';
                std::memcpy(pOut, asName, lName);
                pOut += lName;
                *pOut++ = '=';
                *pOut++ = '"';
                std::memcpy(pOut, apValue, alLength);
                pOut += alLength;
                *pOut++ = '"';
                mlLength += lName + alLength + 4;
            }

            void Indent(size_t alDepth)
            {
                Reserve(4 * alDepth);
                std::memset(&msBuffer[mlLength], ' ', 4 * alDepth);
                mlLength += 4 * alDepth;
            }

            // The five entities, and control characters as hexadecimal references.
            void Encode(const char* asText)
            {
                size_t i = 0;
                for (;;)
                {
                    // The run of characters that need no escape goes in at once.
                    size_t lRun = i;
                    while (!kEscaped.mvByte[static_cast<unsigned char>(asText[lRun])])
                        ++lRun;
                    Put(asText + i, lRun - i);
                    i = lRun;
                    if (asText[i] == '\0')
                        break;

                    const unsigned char c = static_cast<unsigned char>(asText[i]);
                    switch (c)
                    {
                    case '&':
                        Put("&amp;", 5);
                        break;
                    case '<':
                        Put("&lt;", 4);
                        break;
                    case '>':
                        Put("&gt;", 4);
                        break;
                    case '"':
                        Put("&quot;", 6);
                        break;
                    case '\'':
                        Put("&apos;", 6);
                        break;
                    default:
                    {
                        static const char kHex[] = "0123456789ABCDEF";
                        const char vReference[5] = {'&', '#', 'x', kHex[c >> 4], kHex[c & 15]};
                        Put(vReference, 5);
                        Put(';');
                        break;
                    }
                    }
                    ++i;
                }
            }

            tString& msBuffer;
            FILE* mpFile;
            bool mbWriteOk = true;
            size_t mlLength = 0;
            tString msNumber;
            std::vector<cOpen> mvOpen;
        };

        iSerializable* ObjectAt(void* apData, size_t alOffset)
        {
            return reinterpret_cast<iSerializable*>(static_cast<char*>(apData) + alOffset);
        }

        iSerializable*& PointerAt(void* apData, size_t alOffset)
        {
            return ValueAt<iSerializable*>(apData, alOffset);
        }

        void SaveToElement(iSerializable* apData, const char* asName, cXmlTextWriter& aXml,
                           bool abIsPointer);

        void SaveVariable(cXmlTextWriter& aXml, const cSerializeMemberField* apField,
                          iSerializable* apData)
        {
            if (apField->mlType == eSerializeType_Class)
            {
                SaveToElement(ObjectAt(apData, apField->mlOffset), apField->msName, aXml, false);
            }
            else if (apField->mlType == eSerializeType_ClassPointer)
            {
                SaveToElement(PointerAt(apData, apField->mlOffset), apField->msName, aXml, true);
            }
            else
            {
                aXml.Begin("var");
                aXml.Attribute("type", static_cast<int>(apField->mlType));
                aXml.Attribute("name", Str(apField->msName));
                aXml.ValueAttribute("val", apData, apField->mlOffset, apField->mlType);
                aXml.End();
            }
        }

        // A null slot of a pointer array keeps its place in the file, so that the slots after
        // it load into their own positions.
        void SaveNullPointerSlot(cXmlTextWriter& aXml)
        {
            aXml.Begin("class_ptr");
            aXml.Attribute("type", "");
            aXml.Attribute("name", "");
            aXml.Attribute("null", "true");
            aXml.End();
        }

        void SaveValueElement(cXmlTextWriter& aXml, void* apData, size_t alOffset, uint32_t alType)
        {
            aXml.Begin("var");
            aXml.ValueAttribute("val", apData, alOffset, alType);
            aXml.End();
        }

        void SaveArray(cXmlTextWriter& aXml, const cSerializeMemberField* apField,
                       iSerializable* apData)
        {
            aXml.Begin("array");
            aXml.Attribute("type", static_cast<int>(apField->mlType));
            aXml.Attribute("name", Str(apField->msName));
            aXml.Attribute("size", static_cast<int>(apField->mlArraySize));

            char* pBase = reinterpret_cast<char*>(apData) + apField->mlOffset;
            const uint32_t lLength = apField->mlArraySize;

            if (apField->mlType == eSerializeType_Class)
            {
                const cSerializeSavedClass* pClass =
                    lLength == 0
                        ? nullptr
                        : cSerializeClass::GetClass(
                              reinterpret_cast<iSerializable*>(pBase)->Serialize_GetTopClass());
                if (pClass != nullptr &&
                    static_cast<uint64_t>(pClass->mlSize) * lLength > apField->mlSize)
                {
                    Error("Array %s of class '%s' does not fit its member; not saved!\n",
                          Str(apField->msName), Str(pClass->msName));
                    pClass = nullptr;
                }
                for (uint32_t i = 0; pClass != nullptr && i < lLength; ++i)
                {
                    SaveToElement(reinterpret_cast<iSerializable*>(pBase + pClass->mlSize * i), "",
                                  aXml, false);
                }
            }
            else if (apField->mlType == eSerializeType_ClassPointer)
            {
                iSerializable** vSlots = reinterpret_cast<iSerializable**>(pBase);
                iSerializable* pFirst = nullptr;
                for (uint32_t i = 0; i < lLength && pFirst == nullptr; ++i)
                    pFirst = vSlots[i];
                if (pFirst == nullptr)
                    Warning("Array %s is NULL!\n", Str(apField->msName));
                else
                    aXml.Attribute("class_type", pFirst->Serialize_GetTopClass().c_str());

                for (uint32_t i = 0; i < lLength; ++i)
                {
                    if (vSlots[i] != nullptr)
                        SaveToElement(vSlots[i], "", aXml, true);
                    else
                        SaveNullPointerSlot(aXml);
                }
            }
            else
            {
                const uint32_t lStride = cSerializeClass::SizeOfType(apField->mlType);
                for (uint32_t i = 0; i < lLength; ++i)
                    SaveValueElement(aXml, pBase, lStride * i, apField->mlType);
            }
            aXml.End();
        }

        void SaveContainer(cXmlTextWriter& aXml, const cSerializeMemberField* apField,
                           iSerializable* apData)
        {
            iContainer* pContainer =
                reinterpret_cast<iContainer*>(reinterpret_cast<char*>(apData) + apField->mlOffset);
            std::unique_ptr<iContainerIterator> pIt(pContainer->CreateIteratorPtr());

            aXml.Begin("container");
            aXml.Attribute("type", static_cast<int>(apField->mlType));
            aXml.Attribute("name", Str(apField->msName));

            if (apField->mlType == eSerializeType_Class)
            {
                aXml.Attribute("class_type", Str(apField->msClassName));
                while (pIt->HasNext())
                    SaveToElement(static_cast<iSerializable*>(pIt->NextPtr()), "", aXml, false);
            }
            else if (apField->mlType == eSerializeType_ClassPointer)
            {
                while (pIt->HasNext())
                {
                    iSerializable* pObject = *static_cast<iSerializable**>(pIt->NextPtr());
                    SaveToElement(pObject, "", aXml, true);
                }
            }
            else
            {
                while (pIt->HasNext())
                    SaveValueElement(aXml, pIt->NextPtr(), 0, apField->mlType);
            }
            aXml.End();
        }

        void SaveToElement(iSerializable* apData, const char* asName, cXmlTextWriter& aXml,
                           bool abIsPointer)
        {
            if (apData == nullptr)
                return;

            const tString sTopClass = apData->Serialize_GetTopClass();
            aXml.Begin(abIsPointer ? "class_ptr" : "class");
            aXml.Attribute("type", sTopClass.c_str());
            aXml.Attribute("name", Str(asName));

            if (gbLog)
                Log("---Saving class '%s' Begin---\n", sTopClass.c_str());

            cSerializeMemberFieldIterator it(cSerializeClass::GetClass(sTopClass));
            while (it.HasNext())
            {
                const cSerializeMemberField* pField = it.GetNext();
                if (gbLog)
                {
                    Log(" Field : '%s', MainType: %d Type: %d\n", Str(pField->msName),
                        static_cast<int>(pField->mlMainType), static_cast<int>(pField->mlType));
                }
                switch (pField->mlMainType)
                {
                case eSerializeMainType_Variable:
                    SaveVariable(aXml, pField, apData);
                    break;
                case eSerializeMainType_Array:
                    SaveArray(aXml, pField, apData);
                    break;
                case eSerializeMainType_Container:
                    SaveContainer(aXml, pField, apData);
                    break;
                default:
                    break;
                }
            }
            aXml.End();

            if (gbLog)
                Log("---Done saving class '%s' ---\n", sTopClass.c_str());
        }
    } // namespace

    bool cSerializeClass::SaveToFile(iSerializable* apData, const tWString& asFile,
                                     const tString& asRoot)
    {
        SetUpData();
        glTabs = 0;

        const tString sFile = cString::To8Char(asFile);
        cSafeFileWriter writer(asFile);
        FILE* pFile = writer.Open();
        if (pFile == nullptr)
        {
            Error("Unable to open serialized file '%s' as w+! Invalid filepointer returned!\n",
                  sFile.c_str());
            return false;
        }

        // The document goes to the temporary file as it is made and replaces the old file
        // only when complete. The buffer keeps its size from the last save of this thread: a
        // fresh one would fault in its pages again.
        thread_local tString sBuffer;
        cXmlTextWriter xml(sBuffer, pFile);
        xml.Begin(asRoot.c_str());
        SaveToElement(apData, "", xml, false);
        xml.End();
        xml.Put('\n');

        bool bOk = xml.Finish();
        if (bOk)
            bOk = writer.Commit();
        else
            writer.Abort();
        if (bOk == false)
            Error("Couldn't save class to '%s'\n", sFile.c_str());
        return bOk;
    }

    //------------------------------------------------------------------
    // Reading

    namespace
    {
        // One load: whether everything the file held could be used.
        class cLoadContext
        {
        public:
            bool mbOk = true;
        };

        // Raises the trace indentation for its lifetime.
        class cTabScope
        {
        public:
            cTabScope() { ++glTabs; }
            ~cTabScope() { --glTabs; }
        };

        const char* AttrOrEmpty(const TiXmlElement* apElem, const char* asName)
        {
            return Str(apElem->Attribute(asName));
        }

        int AttrInt(const TiXmlElement* apElem, const char* asName, int alDefault)
        {
            return cString::ToInt(apElem->Attribute(asName), alDefault);
        }

        void LoadFromElement(iSerializable* apData, const TiXmlElement* apElem, cLoadContext& aCtx);

        bool IsValueType(uint32_t alType)
        {
            return cSerializeClass::SizeOfType(alType) > 0;
        }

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
            if (asBaseClass != nullptr && asBaseClass[0] != '\0')
            {
                tSerializeSavedClassList lstChain;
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

        void LoadVariable(const TiXmlElement* apElem, iSerializable* apData,
                          const cSerializeSavedClass* apClass, cLoadContext& aCtx)
        {
            const char* sName = AttrOrEmpty(apElem, "name");
            const char* sVal = apElem->Attribute("val");
            int lType = AttrInt(apElem, "type", eSerializeType_End);
            if (gbLog)
                Log("%s Saving variable: %s val: %s type: %d\n", GetTabs(), sName, Str(sVal),
                    lType);

            const cSerializeMemberField* pField = cSerializeClass::GetMemberField(sName, apClass);
            if (pField == nullptr)
                return;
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

            iSerializable* pObject = ObjectAt(apData, pField->mlOffset);
            if (gbLog)
            {
                Log("%s Saving class name: '%s' top class: '%s'\n", GetTabs(), sName,
                    pObject->Serialize_GetTopClass().c_str());
            }
            LoadFromElement(pObject, apElem, aCtx);
        }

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

            iSerializable*& pPointer = PointerAt(apData, pField->mlOffset);
            if (bNull)
            {
                // Whoever owns the object keeps it.
                pPointer = nullptr;
                return;
            }
            if (pPointer == nullptr)
            {
                const cSerializeSavedClass* pClass =
                    ClassToCreate(sType, pField->msClassName, sName, aCtx);
                if (pClass == nullptr)
                    return;
                pPointer = pClass->mpCreateFunc();
            }
            // An object already held is filled in place, whatever class the file names.
            LoadFromElement(pPointer, apElem, aCtx);
        }

        void LoadArrayElements(const TiXmlElement* apElem, iSerializable* apData,
                               const cSerializeMemberField* apField, cLoadContext& aCtx)
        {
            char* pBase = reinterpret_cast<char*>(apData) + apField->mlOffset;
            const uint32_t lLength = apField->mlArraySize;

            uint32_t lStride = 0;
            if (apField->mlType == eSerializeType_Class)
            {
                if (lLength == 0)
                    return;
                const cSerializeSavedClass* pClass = cSerializeClass::GetClass(
                    reinterpret_cast<iSerializable*>(pBase)->Serialize_GetTopClass());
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
                if (static_cast<uint64_t>(lStride) * lLength > apField->mlSize)
                {
                    Warning("Array %s does not fit its member; skipped\n", Str(apField->msName));
                    aCtx.mbOk = false;
                    return;
                }
            }

            uint32_t lIdx = 0;
            for (const TiXmlElement* pChild = apElem->FirstChildElement(); pChild != nullptr;
                 pChild = pChild->NextSiblingElement(), ++lIdx)
            {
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
                    if (cString::ToBool(pChild->Attribute("null"), false))
                    {
                        delete pSlot;
                        pSlot = nullptr;
                        continue;
                    }
                    const cSerializeSavedClass* pClass =
                        ClassToCreate(sType, apField->msClassName, Str(apField->msName), aCtx);
                    if (pClass == nullptr)
                        continue;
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
                cTabScope tabs;
                const cSerializeMemberField* pField =
                    cSerializeClass::GetMemberField(sName, apClass);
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
            ForValueType(alType,
                         [&](auto aTag)
                         {
                             typename decltype(aTag)::tType value{};
                             cSerializeClass::StringToValue(&value, 0, alType, asVal);
                             apContainer->AddVoidClass(&value);
                         });
        }

        void LoadContainerElements(const TiXmlElement* apElem, iContainer* apContainer,
                                   const cSerializeMemberField* apField, cLoadContext& aCtx)
        {
            if (apField->mlType == eSerializeType_Class)
            {
                tString sClassType = AttrOrEmpty(apElem, "class_type");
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
                    iContainer* pContainer = reinterpret_cast<iContainer*>(
                        reinterpret_cast<char*>(apData) + pField->mlOffset);
                    LoadContainerElements(apElem, pContainer, pField, aCtx);
                }
            }
            if (gbLog)
                Log("%s End save container name: '%s'\n", GetTabs(), sName);
        }

        void LoadFromElement(iSerializable* apData, const TiXmlElement* apElem, cLoadContext& aCtx)
        {
            cSerializeClass::SetUpData();
            // The object being filled decides the class, not the element's "type".
            tString sTopClass = apData->Serialize_GetTopClass();
            const cSerializeSavedClass* pClass = cSerializeClass::GetClass(sTopClass);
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

    bool cSerializeClass::LoadFromFile(iSerializable* apData, const tWString& asFile)
    {
        SetUpData();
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
        fclose(pFile);
        if (result == eXmlFileResult::TooDeep)
        {
            Error("Couldn't load saved class file '%s': elements nest deeper than %d!\n",
                  sFile.c_str(), cXmlNesting::kMaxDepth);
            return false;
        }
        if (result != eXmlFileResult::Loaded)
        {
            Error("Couldn't load saved class file '%s' from %s!\n", sFile.c_str(),
                  xmlDoc.ErrorDesc());
            return false;
        }

        const TiXmlElement* pRoot = xmlDoc.FirstChildElement();
        const TiXmlElement* pClassElem = pRoot ? pRoot->FirstChildElement("class") : nullptr;
        if (pClassElem == nullptr)
        {
            Error("Saved class file '%s' holds no saved class!\n", sFile.c_str());
            return false;
        }

        cLoadContext ctx;
        if (apData != nullptr)
            LoadFromElement(apData, pClassElem, ctx);
        else
            ctx.mbOk = false;
        if (ctx.mbOk == false)
            Error("Saved class file '%s' held data that could not be loaded!\n", sFile.c_str());
        return ctx.mbOk;
    }
} // namespace vyr
