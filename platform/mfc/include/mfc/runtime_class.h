// CRuntimeClass: the class record by which objects are made from a table
// (the task tables name window and command classes by it).
//
// Records: each class that takes part has one record, reached through its
// static GetThisClass() (what RUNTIME_CLASS names) and its virtual
// GetRuntimeClass(). A record names its class and base; a creatable class
// also has a creation function. Records are registered by name when first
// reached, so FromName finds every record the program has touched.
// No macros: a class states its record with the templates below,
//     static CRuntimeClass* GetThisClass()
//     { return layer::CreatableClass<ClFooWnd, CMDIChildWnd>("ClFooWnd"); }
//     CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }
#pragma once

#include <string_view>

#include <win32/types.h>

class CObject;

struct CRuntimeClass {
    LPCSTR m_lpszClassName = nullptr;
    int m_nObjectSize = 0;
    // Makes an object of the class; null for a class that cannot be made.
    CObject* (*m_pfnCreateObject)(const CRuntimeClass* record) = nullptr;
    CRuntimeClass* m_pBaseClass = nullptr;
    // What the creation function needs besides the record (classes made
    // from one template, such as the stubs of the screen libraries).
    const void* m_pContext = nullptr;

    // A new object, or null when the class cannot be made (or making failed).
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
    // A registered record by class name, null when none.
    static CRuntimeClass* FromName(LPCSTR name);
};

namespace layer {

// Registers a record for FromName (a later record of the same name wins).
void RegisterRuntimeClass(CRuntimeClass* record);

template <class T>
CObject* CreateObjectOf(const CRuntimeClass*)
{
    return new T;
}

// The record of class T (base Base), registered by name; `creatable`
// gives it a creation function that makes a T by its default constructor.
template <class T, class Base, bool creatable>
CRuntimeClass* ClassRecord(LPCSTR name)
{
    static CRuntimeClass record = [name] {
        CRuntimeClass r;
        r.m_lpszClassName = name;
        r.m_nObjectSize = static_cast<int>(sizeof(T));
        if constexpr (creatable) r.m_pfnCreateObject = &CreateObjectOf<T>;
        r.m_pBaseClass = Base::GetThisClass();
        return r;
    }();
    static const bool registered = (RegisterRuntimeClass(&record), true);
    (void)registered;
    return &record;
}

// A class that is not made from a table, and one that is.
template <class T, class Base>
CRuntimeClass* RuntimeClassOf(LPCSTR name)
{
    return ClassRecord<T, Base, false>(name);
}

template <class T, class Base>
CRuntimeClass* CreatableClass(LPCSTR name)
{
    return ClassRecord<T, Base, true>(name);
}

}  // namespace layer
