// Class records: creation, derivation and the registry by name.
#include <mfc/runtime_class.h>
#include <mfc/wnd.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

// Maps a class name to its record. A later registration under the same name replaces the earlier
// record.
struct Registry {
    std::mutex lock;
    std::map<std::string, CRuntimeClass*> records;
};

Registry& TheRegistry()
{
    // Allocated and never deleted, so FromName and registrations still work during static
    // destruction.
    static auto* registry = new Registry();
    return *registry;
}

}  // namespace

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject(this) : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // The walk starts at this record itself, so a class counts as derived from itself. A null base
    // never matches, because the loop stops before reaching a null link.
    for (const CRuntimeClass* at = this; at; at = at->m_pBaseClass)
        if (at == base) return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR name)
{
    if (!name) return nullptr;
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    auto found = r.records.find(name);
    return found == r.records.end() ? nullptr : found->second;
}

namespace layer {

void RegisterRuntimeClass(CRuntimeClass* record)
{
    // Records without a name are ignored, because the name is the key.
    if (!record || !record->m_lpszClassName) return;
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    r.records[record->m_lpszClassName] = record;
}

}  // namespace layer

CRuntimeClass* CObject::GetThisClass()
{
    static CRuntimeClass record = [] {
        CRuntimeClass r;
        r.m_lpszClassName = "CObject";
        r.m_nObjectSize = static_cast<int>(sizeof(CObject));
        return r;
    }();
    // The initializer runs once, on the first call, and registers the record. FromName("CObject")
    // finds it only after GetThisClass has been called.
    static const bool registered = (layer::RegisterRuntimeClass(&record), true);
    (void)registered;
    return &record;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return GetThisClass();
}

CRuntimeClass* CCmdTarget::GetThisClass()
{
    return layer::RuntimeClassOf<CCmdTarget, CObject>("CCmdTarget");
}

CRuntimeClass* CCmdTarget::GetRuntimeClass() const
{
    return GetThisClass();
}

CRuntimeClass* CWnd::GetThisClass()
{
    return layer::CreatableClass<CWnd, CCmdTarget>("CWnd");
}

CRuntimeClass* CWnd::GetRuntimeClass() const
{
    return GetThisClass();
}
