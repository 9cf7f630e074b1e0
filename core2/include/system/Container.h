#pragma once
// Vector and list wrappers that the class serialiser can walk and refill without knowing the
// element type. Save-data classes hold their lists in these; everything else they do with the
// list goes through the held std::vector / std::list directly.
//
// Elements are int (or another value type the serialiser knows), a save-data class, or a
// pointer to one. For the last two the serialiser hands over iSerializable addresses, which
// the templates turn back into the element type with a proper cast.
#include <list>
#include <type_traits>
#include <vector>

namespace vyr
{
    class iSerializable;

    class iContainerIterator
    {
    public:
        virtual bool HasNext() = 0;
        // Address of the current element inside the container; steps to the next one.
        virtual void* NextPtr() = 0;

        // Iterators are made with new by CreateIteratorPtr and deleted by the caller.
        virtual ~iContainerIterator() {}
    };

    class iContainer
    {
    public:
        virtual int Size() = 0;
        virtual void Clear() = 0;
        // apElement is the address of an element-typed pointer variable (for pointer elements
        // to save-data classes: of an iSerializable* variable). A copy of it is appended.
        virtual void AddVoidPtr(void** apElement) = 0;
        // apElement is the address of an element (for save-data elements: of its
        // iSerializable base). A copy of it is appended.
        virtual void AddVoidClass(void* apElement) = 0;
        // A new iterator at the first element; the caller deletes it.
        virtual iContainerIterator* CreateIteratorPtr() = 0;

    protected:
        // Containers live inside their owners and are never deleted through this interface.
        ~iContainer() {}
    };

    namespace container_detail
    {
        template <class T> using tSerializablePointee = std::remove_cv_t<std::remove_pointer_t<T>>;

        // Copies the element behind apElement, converting from iSerializable where the element
        // is, or points to, a save-data class.
        template <class T> T ElementFromPtr(void** apElement)
        {
            if constexpr (std::is_pointer<T>::value &&
                          std::is_base_of<iSerializable, tSerializablePointee<T>>::value)
            {
                iSerializable* pObject = *reinterpret_cast<iSerializable**>(apElement);
                return static_cast<T>(pObject);
            }
            else
            {
                return *reinterpret_cast<T*>(apElement);
            }
        }

        template <class T> const T& ElementFromClass(void* apElement)
        {
            if constexpr (std::is_base_of<iSerializable, T>::value)
                return static_cast<const T&>(*static_cast<iSerializable*>(apElement));
            else
                return *static_cast<const T*>(apElement);
        }
    } // namespace container_detail

    //------------------------------------------------------------------

    template <class T> class cContainerVecIterator : public iContainerIterator
    {
    public:
        explicit cContainerVecIterator(std::vector<T>* apVec) : mpVec(apVec), mIt(apVec->begin()) {}

        bool HasNext() override { return mIt != mpVec->end(); }
        void* NextPtr() override
        {
            T* pElement = &(*mIt);
            ++mIt;
            return pElement;
        }

    private:
        std::vector<T>* mpVec;
        typename std::vector<T>::iterator mIt;
    };

    template <class T> class cContainerVec : public iContainer
    {
        // std::vector<bool> has no element addresses for the iterator to hand out.
        static_assert(!std::is_same<T, bool>::value, "use cContainerList<bool> for bools");

    public:
        typedef T tElement;

        int Size() override { return static_cast<int>(mvVector.size()); }
        void Clear() override { mvVector.clear(); }
        void AddVoidPtr(void** apElement) override
        {
            mvVector.push_back(container_detail::ElementFromPtr<T>(apElement));
        }
        void AddVoidClass(void* apElement) override
        {
            mvVector.push_back(container_detail::ElementFromClass<T>(apElement));
        }
        iContainerIterator* CreateIteratorPtr() override
        {
            return new cContainerVecIterator<T>(&mvVector);
        }

        std::vector<T> mvVector;
    };

    //------------------------------------------------------------------

    template <class T> class cContainerListIterator : public iContainerIterator
    {
    public:
        explicit cContainerListIterator(std::list<T>* apList) : mpList(apList), mIt(apList->begin())
        {
        }

        bool HasNext() override { return mIt != mpList->end(); }
        void* NextPtr() override
        {
            T* pElement = &(*mIt);
            ++mIt;
            return pElement;
        }

    private:
        std::list<T>* mpList;
        typename std::list<T>::iterator mIt;
    };

    template <class T> class cContainerList : public iContainer
    {
    public:
        typedef T tElement;

        int Size() override { return static_cast<int>(mlstList.size()); }
        void Clear() override { mlstList.clear(); }
        void AddVoidPtr(void** apElement) override
        {
            mlstList.push_back(container_detail::ElementFromPtr<T>(apElement));
        }
        void AddVoidClass(void* apElement) override
        {
            mlstList.push_back(container_detail::ElementFromClass<T>(apElement));
        }
        iContainerIterator* CreateIteratorPtr() override
        {
            return new cContainerListIterator<T>(&mlstList);
        }

        std::list<T> mlstList;
    };
} // namespace vyr
