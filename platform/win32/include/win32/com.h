// The COM core the main program's in-house components are reached through:
// class and interface ids, IUnknown, and CoCreateInstance over a registry of
// class factories that lives in the process.
//
// Interfaces are C++ abstract classes with named virtual functions; where the
// system reaches an operation by its position in the interface, the position
// is written beside the name. Nothing crosses a process, so the layer's own
// interfaces carry ids of their own.
//
// Creation: a class is found only when a component registered it (the stand-in
// of an installed component). An unregistered class, or one that a test made
// fail, answers REGDB_E_CLASSNOTREG with the out pointer null.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>

#include <win32/hresult.h>
#include <win32/types.h>

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
static_assert(sizeof(GUID) == 16);

bool operator==(const GUID& a, const GUID& b);

using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;

inline constexpr HRESULT HRESULT_FROM_WIN32(DWORD error)
{
    return error == 0 ? S_OK : static_cast<HRESULT>((error & 0xFFFFu) | 0x80070000u);
}

extern const IID IID_IUnknown;

// Reference counts start at 1 for the creator; Release deletes at 0.
class IUnknown {
public:
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;  // position 0
    virtual ULONG AddRef() = 0;                                     // position 1
    virtual ULONG Release() = 0;                                    // position 2

protected:
    virtual ~IUnknown() = default;
};

// Creates an object of `clsid` and answers its interface `iid`. `context`
// must include CLSCTX_INPROC_SERVER or CLSCTX_INPROC_HANDLER (the components
// are in-process); aggregation is not offered.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

namespace layer {

// Makes a new object and answers `iid` of it in `object` (reference count 1
// for the caller), or an error and null.
using ComFactory = std::function<HRESULT(REFIID iid, void** object)>;

// Registers (or replaces) the factory of a class; safe from any thread.
void RegisterComClass(REFCLSID clsid, ComFactory factory);
void UnregisterComClass(REFCLSID clsid);

// Test hook: while set, creating `clsid` fails with REGDB_E_CLASSNOTREG as if
// the component were not installed.
void FailComCreation(REFCLSID clsid, bool fail);

// An owning interface pointer: releases on reset and destruction.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    explicit ComPtr(T* adopted) : pointer_(adopted) {}
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        if (this != &other) reset(std::exchange(other.pointer_, nullptr));
        return *this;
    }
    ~ComPtr() { reset(); }

    T* get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    void reset(T* adopted = nullptr)
    {
        if (pointer_) pointer_->Release();
        pointer_ = adopted;
    }
    // Releases what is held and answers the slot for an out parameter.
    T** put()
    {
        reset();
        return &pointer_;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }
    T* detach() { return std::exchange(pointer_, nullptr); }

private:
    T* pointer_ = nullptr;
};

// Reference counting shared by the layer's objects.
class RefCount {
public:
    ULONG add();
    // The count after the release; 0 means the owner deletes itself.
    ULONG drop();

private:
    std::atomic<ULONG> count_{1};
};

// An object offering one interface besides IUnknown: reference counted,
// deleted by its last Release.
template <class Interface, const IID& InterfaceId>
class ComObject : public Interface {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (!(iid == IID_IUnknown || iid == InterfaceId)) return E_NOINTERFACE;
        *object = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return count_.add(); }
    ULONG Release() override
    {
        ULONG left = count_.drop();
        if (left == 0) delete this;
        return left;
    }

private:
    RefCount count_;
};

}  // namespace layer
