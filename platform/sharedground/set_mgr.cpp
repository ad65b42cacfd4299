// The set manager: one set object per kind, made on first use.
#include <sharedground/data_mgr.h>

#include <set>

namespace {

// Kinds whose next GetSetObject call answers null; filled by layer::FailNextSetObject.
std::set<int32_t>& FailingKinds()
{
    static std::set<int32_t> kinds;
    return kinds;
}

// Unknown kinds give null and are not cached, so each later call tries again.
std::unique_ptr<ClSetBase> MakeSet(int32_t kind)
{
    switch (kind) {
        case kSetKindAccounts:
            return std::make_unique<ClSetKamoku>();
        case kSetKindDepartments:
            return std::make_unique<ClSetBumon>();
        case kSetKindTaxSettings:
            return std::make_unique<ClSetShohizei>();
        case kSetKindDataSets:
            return std::make_unique<ClSetData>();
        case kSetKindEras:
            return std::make_unique<ClSetGengo>();
        default:
            return nullptr;
    }
}

}  // namespace

ClSetMgr::ClSetMgr() = default;
ClSetMgr::~ClSetMgr() = default;

ClSetBase* ClSetMgr::GetSetObject(int32_t kind, int32_t)
{
    // A pending failure is used up by one call and wins even over an existing object. The
    // following call for that kind returns the cached or new object.
    if (FailingKinds().erase(kind) != 0) return nullptr;
    auto found = sets_.find(kind);
    if (found != sets_.end()) return found->second.get();
    std::unique_ptr<ClSetBase> made = MakeSet(kind);
    if (!made) return nullptr;
    // Cached per kind in sets_, so later calls return the same object; the second argument is
    // ignored.
    return sets_.emplace(kind, std::move(made)).first->second.get();
}

namespace layer {

void FailNextSetObject(int32_t kind)
{
    // Marking a kind twice before a call still fails only one call, since the set holds each kind
    // once.
    FailingKinds().insert(kind);
}

}  // namespace layer
