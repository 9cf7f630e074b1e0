// The serializer's class registry, the walk over a class's member fields (its parents'
// included) and the text of single values; writing and reading a whole class are its parts
// SerializeClass_Write.cpp and SerializeClass_Read.cpp.
#include "system/SerializeClass.h"

#include "SerializeClassShared.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    using namespace serialize_detail;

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
        // Number of filled entries. It also bounds the steps to parents in
        // FillSaveClassMembersList and MoveToFilledParent, so that a loop of parent names ends.
        int glSerializeTempClassesNum = 0;
        int glSerializeDroppedClasses = 0;

        // The one buffer behind ValueToString's results for types other than strings; each such
        // call overwrites the text of the one before.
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
        // Looked up for every object a save writes or a load reads, and for each of its
        // parents: hashed, not ordered.
        std::unordered_map<tString, const cSerializeSavedClass*>& SavedClassMap()
        {
            static std::unordered_map<tString, const cSerializeSavedClass*> mapSavedClasses;
            return mapSavedClasses;
        }
        // Set by the first SetUpData. A class registered after that still gets an array entry but
        // is no longer put in the map.
        bool mbDataSetup = false;

        // What FieldAt returns for a class without a field table, so the walk sees an ordinary
        // empty list and needs no null checks of its own.
        const cSerializeMemberField gEndField("", "", 0, 0, eSerializeType_End, 0, 0);

        // The index is not checked against a length: each field table must close with an
        // eSerializeType_End entry, and callers must not step beyond it.
        const cSerializeMemberField& FieldAt(const cSerializeSavedClass* apClass, int alIdx)
        {
            if (apClass->mpMemberFields == nullptr)
                return gEndField;
            return apClass->mpMemberFields[alIdx];
        }

        // A null and an empty parent name both mean that the class is a root.
        bool HasParent(const cSerializeSavedClass* apClass)
        {
            return apClass->msParentName != nullptr && apClass->msParentName[0] != '\0';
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
        // Only the pointers are stored, so the names and the field table must live as long as the
        // registry, as literals and static arrays do.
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

        // The map's keys are copies of the names, while its values point into
        // gvSerializeTempClasses, whose entries never move.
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

    // Finds a class by name, building the map if this is the first use. An unknown name gives a
    // warning and null, which callers must expect; the field iterator treats null as a class
    // without fields.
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

    // Searches linearly in walk order, the class's own fields before its parents', so a field
    // hides one of the same name further up. A null class is allowed and ends in the warning and
    // null.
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

    // Appends the class and then its ancestors, nearest first, without clearing the list. An
    // unknown parent makes GetClass return null, which ends the chain. With looping parents the
    // step count ends it: for 3 registered classes lSteps passes as 0, 1, 2 and 3, so at most 4
    // entries are added.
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
            // The result points at the object's own string or at the shared buffer, so it has to
            // be logged before the next ValueToString call.
            if (pField->mlMainType == eSerializeMainType_Variable)
                sValue = ValueToString(apData, pField->mlOffset, pField->mlType);
            Log(" '%s':'%s' type: %d offset: %d\n", Str(pField->msName), sValue,
                static_cast<int>(pField->mlType), static_cast<int>(pField->mlOffset));
        }
    }

    // Gives three blanks for each level in glTabs, so level 2 yields six. The pointer refers to a
    // shared string that the next call rewrites.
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
        // A class with no fields of its own must start at its first ancestor that has some, or
        // HasNext would report the end at once.
        MoveToFilledParent();
    }

    // The constructor and GetNext leave the iterator on a real field whenever one remains, so
    // standing on an end entry here means the whole walk is over.
    bool cSerializeMemberFieldIterator::HasNext()
    {
        return mpSavedClass != nullptr &&
               FieldAt(mpSavedClass, mlFieldNum).mlType != eSerializeType_End;
    }

    // Call it only after HasNext returned true: it reads through mpSavedClass without a null
    // check. The field is fetched before moving on, because the move may switch to a parent's
    // table.
    const cSerializeMemberField* cSerializeMemberFieldIterator::GetNext()
    {
        const cSerializeMemberField* pField = &FieldAt(mpSavedClass, mlFieldNum);
        ++mlFieldNum;
        MoveToFilledParent();
        return pField;
    }

    // Climbs from an exhausted field table to the parent's, repeating while the parents are empty
    // too. When it has to give up, on an unknown parent or a loop, it stays on the end entry, so
    // HasNext turns false and the walk stops there. mlParentSteps counts over the whole walk and
    // is not reset for each class.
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

    uint32_t cSerializeClass::SizeOfType(uint32_t alType)
    {
        // Remains 0 unless ForValueType calls the lambda, whose tag argument carries the C++ type
        // to measure.
        uint32_t lSize = 0;
        ForValueType(alType, [&](auto aTag)
                     { lSize = static_cast<uint32_t>(sizeof(typename decltype(aTag)::tType)); });
        return lSize;
    }

    namespace
    {
        // The components of each compound value type, in their text order.
        template <class V, class T, size_t N> using tParts = T V::*const[N];
        // These tables drive both AppendParts and ReadParts, so writing and reading agree on the
        // order. Reordering one would make text saved earlier load into the wrong components.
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
            // The longest int, "-2147483648", takes 11 characters, so to_chars cannot run out of
            // room and its error code needs no check.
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
            // The biased exponent: 127 stands for 2^0. From 127 + 43 = 170 the size is 2^43 or
            // more, and infinities and NaN carry 255, so the one comparison below rejects them
            // all.
            const int lExponentBits = static_cast<int>((lBits >> 23) & 0xFF);
            if (lExponentBits >= 127 + 43)
                return false;
            // value = lMantissa * 2^lExponent
            uint64_t lMantissa = lBits & 0x7FFFFF;
            // Zero and subnormal floats have no implied leading bit and share this fixed exponent.
            int lExponent = -149;
            if (lExponentBits != 0)
            {
                // Normal floats get their implied leading bit back. For 1.5 the exponent bits are
                // 127 and lMantissa becomes 12582912, with lExponent -23; 12582912 / 2^23 is 1.5
                // again.
                lMantissa |= 0x800000;
                lExponent = lExponentBits - 150;
            }
            // The mantissa is below 2^24 and a million below 2^20, so the product stays below
            // 2^44. The largest exponent let through is 169 - 150 = 19, so the left shift below
            // stays under 2^63.
            const uint64_t lScaled = lMantissa * 1000000u;
            uint64_t lMillionths = 0;
            if (lExponent >= 0)
                lMillionths = lScaled << lExponent;
            else if (lExponent > -64)
            {
                // Between 1 and 63 here, which keeps the 64-bit shifts below defined, lShift - 1
                // included.
                const int lShift = -lExponent;
                lMillionths = lScaled >> lShift;
                const uint64_t lRest = lScaled & ((uint64_t(1) << lShift) - 1);
                const uint64_t lHalf = uint64_t(1) << (lShift - 1);
                // Rounds up above half, and at exactly half only if the result is odd. 0.0078125
                // is 7812.5 millionths and stays at 7812, while 0.0234375 is 23437.5 and becomes
                // 23438.
                if (lRest > lHalf || (lRest == lHalf && (lMillionths & 1) != 0))
                    ++lMillionths;
            }
            // Else the value is below 2^-20, far under half a millionth.

            static const char kPairs[] = "00010203040506070809101112131415161718192021222324"
                                         "25262728293031323334353637383940414243444546474849"
                                         "50515253545556575859606162636465666768697071727374"
                                         "75767778798081828384858687888990919293949596979899";
            // Sizes up to 2^43 have at most 13 digits before the point; with the point, six
            // decimals and a sign that makes 21 characters.
            char vBuffer[32];
            char* pEnd = vBuffer + sizeof(vBuffer);
            // The text is built backwards from the end of the buffer, since digits come out of the
            // divisions lowest first.
            char* pOut = pEnd;
            uint32_t lFraction = static_cast<uint32_t>(lMillionths % 1000000u);
            // Always three pairs, so the fraction keeps its leading zeros: 7812 gives "12", "78"
            // and "00", which read "007812" in the buffer.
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
            // Takes two digits at a time and leaves at most one. 123 writes "23" and leaves 1; 10
            // writes "10" and leaves 0.
            while (lWhole >= 10)
            {
                const uint64_t lPair = lWhole % 100;
                lWhole /= 100;
                pOut -= 2;
                pOut[0] = kPairs[2 * lPair];
                pOut[1] = kPairs[2 * lPair + 1];
            }
            // Writes the digit left over. A remaining 0 is written only if nothing stands before
            // the point yet, so 0.5 gets its "0" while 10 gets no extra one in front.
            if (lWhole != 0 || pOut[0] == '.')
                *--pOut = static_cast<char>('0' + lWhole);
            // A negative value that rounds to zero keeps its sign, as "%f" writes it.
            if ((lBits >> 31) != 0)
                *--pOut = '-';
            asOut.append(pOut, pEnd);
            return true;
        }

        // AppendMillionths handles the common sizes. Larger finite values go through to_chars, and
        // infinities and NaN end up at snprintf, which supplies their "%f" spelling.
        void AppendNumber(tString& asOut, float afValue)
        {
            if (AppendMillionths(asOut, afValue))
                return;
            // The largest float has 39 digits before the point.
            char vBuffer[64];
            // Widening to double is exact, so the digits are still those of the float itself.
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
            // snprintf returns the length the full text would have had, so the count is capped at
            // the characters the buffer can hold.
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
                // The element type picks the int or the float overload, and with it the number
                // format.
                AppendNumber(asOut, apValues[i]);
            }
        }

        // Overwrites the first numbers of apValues with those the text gives.
        template <class T> void ReadNumbers(const char* asVal, T* apValues, size_t alCount)
        {
            if (asVal == nullptr)
                return;
            // Parsing goes into a separate vector because the text may hold any count of numbers.
            // Surplus ones are dropped and missing ones leave their targets alone: two numbers for
            // a cVector3f replace x and y and keep z.
            std::vector<T> vNumbers;
            vNumbers.reserve(alCount);
            if constexpr (std::is_same<T, int>::value)
                cString::GetIntVec(asVal, vNumbers, nullptr);
            else
                cString::GetFloatVec(asVal, vNumbers, nullptr);
            for (size_t i = 0; i < alCount && i < vNumbers.size(); ++i)
                apValues[i] = vNumbers[i];
        }

        // Gathers the components into an array first, so the text follows the table's order and
        // not the type's memory layout.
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
            // Preloaded with the current components because all N are stored back afterwards.
            // Without this, text with too few numbers would store uninitialised values.
            T vValues[N];
            for (size_t i = 0; i < N; ++i)
                vValues[i] = aValue.*aParts[i];
            ReadNumbers(asVal, vValues, N);
            for (size_t i = 0; i < N; ++i)
                aValue.*aParts[i] = vValues[i];
        }
    } // namespace

    namespace serialize_detail
    {
        bool gbLog = false;
        int glTabs = 0;

        // Appends to asOut without clearing it, so a caller can build up longer text. alType must
        // be the real type of what lies at the offset, since it alone decides how those bytes are
        // read. Types not listed, among them the end marker, append nothing.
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
                // Appending through c_str() ends the text at the first zero character, just as the
                // pointer ValueToString returns for strings.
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
                // The values were taken with the second index running fastest, so position 6 is
                // m[1][2]. StringToValue uses the same mapping.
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
                    // "Hi" becomes "72 105 ", with the blank kept after the last code; an empty
                    // string gives empty text.
                    AppendNumber(asOut, static_cast<int>(wc));
                    asOut += ' ';
                }
                break;
            default:
                break;
            }
        }
    } // namespace serialize_detail

    // For a string the pointer leads straight into the object, without a copy, and holds until
    // that string changes. Every other type is written into the shared buffer, so the result must
    // be used or copied before the next call, and two such results cannot be held at once.
    const char* cSerializeClass::ValueToString(void* apData, size_t alOffset, uint32_t alType)
    {
        if (alType == eSerializeType_String)
            return ValueAt<tString>(apData, alOffset).c_str();
        tString& sTemp = TempString();
        sTemp.clear();
        AppendValueText(sTemp, apData, alOffset, alType);
        return sTemp.c_str();
    }

    // The counterpart of AppendValueText. The single values pass a default to cString and are
    // always assigned, whereas vectors, rectangles, planes, colours and matrices keep the
    // components for which the text gives no number. Types not listed leave the object untouched.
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
            // Starts from the present matrix, so short text changes only its leading elements, row
            // by row as they are written.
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
            // The array has to follow the r, g, b, a order of kColorParts, in which the text was
            // written. The present colour fills it first, so short text keeps the remaining
            // channels, and FromVec then takes all four values.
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
            // The whole string is replaced, unlike the number lists above, where old components
            // can remain.
            ValueAt<tWString>(apData, alOffset) = cString::Get16BitFromArray(Str(asVal));
            break;
        default:
            break;
        }
    }
} // namespace vyr
