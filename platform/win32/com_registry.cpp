// The class registry behind CoCreateInstance, and the ids and reference
// counting shared by the layer's COM objects.
#include <win32/com.h>

#include <cstring>
#include <map>
#include <mutex>
#include <set>

// The layer's own id for IUnknown: no object outside the process sees it.
const IID IID_IUnknown = {0x47c0ff4c, 0x2687, 0x4376, {0xac, 0x60, 0x36, 0xa6, 0xec, 0xf0, 0x49, 0x27}};

bool operator==(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

namespace {

struct GuidLess {
    bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
};

struct Registry {
    std::mutex lock;
    std::map<CLSID, layer::ComFactory, GuidLess> factories;
    std::set<CLSID, GuidLess> failing;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

}  // namespace

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    if ((context & (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)) == 0) return REGDB_E_CLASSNOTREG;
    layer::ComFactory factory;
    {
        Registry& classes = registry();
        std::lock_guard guard(classes.lock);
        if (classes.failing.count(clsid)) return REGDB_E_CLASSNOTREG;
        auto found = classes.factories.find(clsid);
        if (found == classes.factories.end()) return REGDB_E_CLASSNOTREG;
        factory = found->second;
    }
    // The factory runs outside the lock: a component may create others.
    HRESULT result = factory(iid, object);
    if (FAILED(result)) *object = nullptr;
    return result;
}

namespace layer {

void RegisterComClass(REFCLSID clsid, ComFactory factory)
{
    Registry& classes = registry();
    std::lock_guard guard(classes.lock);
    classes.factories[clsid] = std::move(factory);
}

void UnregisterComClass(REFCLSID clsid)
{
    Registry& classes = registry();
    std::lock_guard guard(classes.lock);
    classes.factories.erase(clsid);
}

void FailComCreation(REFCLSID clsid, bool fail)
{
    Registry& classes = registry();
    std::lock_guard guard(classes.lock);
    if (fail)
        classes.failing.insert(clsid);
    else
        classes.failing.erase(clsid);
}

ULONG RefCount::add()
{
    return ++count_;
}

ULONG RefCount::drop()
{
    return --count_;
}

}  // namespace layer
