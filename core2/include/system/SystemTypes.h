#pragma once
// Basic string and container types shared by the whole engine, and the container helpers.
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vyr
{
    typedef std::string tString;
    typedef std::wstring tWString;

    typedef std::vector<tString> tStringVec;
    typedef tStringVec::iterator tStringVecIt;
    typedef std::list<tString> tStringList;
    typedef tStringList::iterator tStringListIt;
    typedef std::set<tString> tStringSet;
    typedef tStringSet::iterator tStringSetIt;

    typedef std::vector<tWString> tWStringVec;
    typedef tWStringVec::iterator tWStringVecIt;
    typedef std::list<tWString> tWStringList;
    typedef tWStringList::iterator tWStringListIt;
    typedef std::set<tWString> tWStringSet;
    typedef tWStringSet::iterator tWStringSetIt;

    typedef std::vector<int> tIntVec;
    typedef tIntVec::iterator tIntVecIt;
    typedef std::vector<unsigned int> tUIntVec;
    typedef tUIntVec::iterator tUIntVecIt;
    typedef std::vector<float> tFloatVec;
    typedef tFloatVec::iterator tFloatVecIt;
    typedef std::list<int> tIntList;
    typedef tIntList::iterator tIntListIt;
    typedef std::list<float> tFloatList;
    typedef tFloatList::iterator tFloatListIt;

    typedef unsigned int tFlag;

    //------------------------------------------------------------------
    // Container helpers

    // Deletes every non-null element of a list or vector of pointers and empties it.
    template <class CONT> void STLDeleteAll(CONT& aCont)
    {
        for (typename CONT::iterator it = aCont.begin(); it != aCont.end(); ++it)
            delete *it;
        aCont.clear();
    }

    // Deletes every value of a map of pointers and empties it.
    template <class CONT> void STLMapDeleteAll(CONT& aCont)
    {
        for (typename CONT::iterator it = aCont.begin(); it != aCont.end(); ++it)
            delete it->second;
        aCont.clear();
    }

    // Removes the first element equal to apObject, then deletes apObject when it is not null.
    template <class CONT, class T> void STLFindAndDelete(CONT& aCont, T* apObject)
    {
        for (typename CONT::iterator it = aCont.begin(); it != aCont.end(); ++it)
        {
            if (*it == apObject)
            {
                aCont.erase(it);
                break;
            }
        }
        delete apObject;
    }

    // First element whose GetName() equals asName exactly, or null.
    template <class CONT>
    typename CONT::value_type STLFindByName(CONT& aCont, const tString& asName)
    {
        for (typename CONT::iterator it = aCont.begin(); it != aCont.end(); ++it)
        {
            if (*it != nullptr && (*it)->GetName() == asName)
                return *it;
        }
        return nullptr;
    }

    //------------------------------------------------------------------
    // Iterators handed out by XML elements and resource managers.

    // Over a list or vector of pointers.
    template <class T, class CONT = std::list<T>, class IT = typename CONT::iterator>
    class cSTLIterator
    {
    public:
        explicit cSTLIterator(CONT* apCont) : mpCont(apCont), mIt(apCont->begin()) {}
        virtual ~cSTLIterator() = default;

        virtual bool HasNext() { return mIt != mpCont->end(); }
        // The next element itself, or a default-constructed value at the end.
        virtual T Next()
        {
            if (mIt == mpCont->end())
                return T();
            return *mIt++;
        }
        // Pointer to the next element, or null at the end.
        virtual T* NextPtr()
        {
            if (mIt == mpCont->end())
                return nullptr;
            T* pValue = &(*mIt);
            ++mIt;
            return pValue;
        }

    private:
        CONT* mpCont;
        IT mIt;
    };

    // Over the values of a map, in key order.
    template <class T, class CONT, class IT = typename CONT::iterator> class cSTLMapIterator
    {
    public:
        explicit cSTLMapIterator(CONT* apCont) : mpCont(apCont), mIt(apCont->begin()) {}
        virtual ~cSTLMapIterator() = default;

        virtual bool HasNext() { return mIt != mpCont->end(); }
        virtual T Next()
        {
            if (mIt == mpCont->end())
                return T();
            T value = mIt->second;
            ++mIt;
            return value;
        }
        virtual T* NextPtr()
        {
            if (mIt == mpCont->end())
                return nullptr;
            T* pValue = &mIt->second;
            ++mIt;
            return pValue;
        }

    private:
        CONT* mpCont;
        IT mIt;
    };
} // namespace vyr
