// Cursors and the working data set shared by every set class.
#include <ledgerheart/set_classes.h>

#include <cstring>

#include "ledgerheart_private.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;

// Hands out numbered cursors over records that a set class supplies through LoadRecords, each
// record being the raw bytes of one output struct. Ready resets a cursor and either loads every
// record at once or, when LoadsAtFirstWalk says so, only fixes the working data id so that
// WalkInto loads through LoadRecordsAfter on first use. WalkInto then copies one record per call
// into the caller's buffer until kEndOfData. The working data set is the id given to SetCurDataID,
// checked against the management store, or else the selected data set.
ClSetBase::ClSetBase() = default;
ClSetBase::~ClSetBase() = default;

int32_t ClSetBase::AttachSetMgr(ClSetMgr*)
{
    return kOk;
}

int32_t ClSetBase::SetCurDataID(const void* dataId)
{
    if (dataId == nullptr) return kBadArgument;
    dataId_.assign(static_cast<const char*>(dataId), 16);
    return kOk;
}

int32_t ClSetBase::GetCursor(uint32_t* cursor)
{
    if (cursor == nullptr) return kBadArgument;
    // Reuses the lowest free slot. Handles are the index plus one, so 0 is never valid; for
    // example, slots [A, empty, C] give handle 2.
    for (size_t i = 0; i < cursors_.size(); ++i) {
        if (!cursors_[i]) {
            cursors_[i] = std::make_unique<Cursor>();
            *cursor = static_cast<uint32_t>(i + 1);
            return kOk;
        }
    }
    cursors_.push_back(std::make_unique<Cursor>());
    *cursor = static_cast<uint32_t>(cursors_.size());
    return kOk;
}

int32_t ClSetBase::Ready(uint32_t cursor)
{
    if (cursor == 0 || cursor > cursors_.size() || !cursors_[cursor - 1]) return kBadArgument;
    Cursor& state = *cursors_[cursor - 1];
    // Resetting drops any earlier records and walk position before reloading.
    state = Cursor{};
    if (LoadsAtFirstWalk()) {
        if (int32_t result = WorkingDataId(&state.dataId); result != kOk) return result;
        state.ready = true;
        return kOk;
    }
    std::vector<std::string> records;
    int32_t result = LoadRecords(records);
    if (result != kOk) return result;
    state.records = std::move(records);
    state.loaded = true;
    state.ready = true;
    return kOk;
}

// By default the data id and resume point are ignored and every record is loaded.
int32_t ClSetBase::LoadRecordsAfter(const std::string&, std::optional<int64_t>,
                                    std::vector<std::string>& records)
{
    return LoadRecords(records);
}

ClSetBase::Cursor* ClSetBase::ReadiedCursor(uint32_t cursor, int32_t* result)
{
    if (cursor == 0 || cursor > cursors_.size() || !cursors_[cursor - 1]) {
        *result = kBadArgument;
        return nullptr;
    }
    Cursor& state = *cursors_[cursor - 1];
    if (!state.ready) {
        *result = kNotReady;
        return nullptr;
    }
    *result = kOk;
    return &state;
}

int32_t ClSetBase::ReadyCursor(uint32_t cursor)
{
    return Ready(cursor);
}

int32_t ClSetBase::ReleaseCursor(uint32_t cursor)
{
    if (cursor == 0 || cursor > cursors_.size() || !cursors_[cursor - 1]) return kBadArgument;
    // The slot is freed for reuse by GetCursor, and the vector never shrinks.
    cursors_[cursor - 1].reset();
    return kOk;
}

int32_t ClSetBase::WalkInto(void* out, size_t size, uint32_t cursor,
                            bool (*filter)(const std::string&, const void*), const void* context)
{
    int32_t result = kOk;
    Cursor* readied = ReadiedCursor(cursor, &result);
    if (readied == nullptr) return result;
    Cursor& state = *readied;
    // The cursor is checked before out, so a bad handle is reported first.
    if (out == nullptr) return kBadArgument;
    if (!state.loaded) {
        std::vector<std::string> records;
        // If this load fails, loaded stays false and the next walk tries again.
        if (result = LoadRecordsAfter(state.dataId, state.resumeAfter, records); result != kOk) return result;
        state.records = std::move(records);
        state.next = 0;
        state.loaded = true;
    }
    while (state.next < state.records.size()) {
        const std::string& record = state.records[state.next++];
        // A record the filter rejects is still consumed.
        if (filter != nullptr && !filter(record, context)) continue;
        // At most size bytes are copied; a shorter record leaves the rest of out untouched.
        std::memcpy(out, record.data(), std::min(size, record.size()));
        return kOk;
    }
    return kEndOfData;
}

int32_t ClSetBase::WorkingDataId(std::string* dataId) const
{
    try {
        // An empty id means the walk follows the selected data set.
        if (dataId_.empty()) {
            auto selected = SelectedDataSet();
            if (!selected) return kNotReady;
            *dataId = selected->dataId;
            return kOk;
        }
        auto management = ManagementStore();
        // A set id unknown to the management store gives kBadArgument.
        if (!FindDataSet(*management, dataId_)) return kBadArgument;
        *dataId = dataId_;
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}
