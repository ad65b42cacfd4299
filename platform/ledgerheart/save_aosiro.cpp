// The saved blue/white return breakdowns, one caller-owned buffer each.
#include <ledgerheart/result_codes.h>
#include <ledgerheart/save_classes.h>
#include <win32/memory.h>

#include <cstring>

using namespace ledgerheart;

namespace {

// Fixed buffers: the saved bytes, zero-filled up to their minimum size.
// Variable lists (minimum 0): the saved rows, then a row that ends the list;
// a partly saved last row is padded to a whole row.
uint8_t* MakeBuffer(const std::string* saved, size_t minimum, size_t rowSize)
{
    // A missing saved entry is treated as zero stored bytes.
    size_t stored = saved != nullptr ? saved->size() : 0;
    size_t size = std::max(stored, minimum);
    size_t endRow = 0;
    if (minimum == 0) {
        // Rounds the stored length up to whole rows and adds one row for the end marker. For
        // example, 25 bytes with 10-byte rows give endRow 30 and size 40. With nothing stored, the
        // buffer is just the end row.
        endRow = (stored + rowSize - 1) / rowSize * rowSize;
        size = endRow + rowSize;
    }
    // Allocated with CoTaskMemAlloc, so the caller frees each buffer with CoTaskMemFree.
    auto buffer = static_cast<uint8_t*>(CoTaskMemAlloc(size));
    if (buffer == nullptr) return nullptr;
    std::memset(buffer, 0, size);
    if (stored != 0) std::memcpy(buffer, saved->data(), stored);
    if (minimum == 0) {
        const int32_t end = -1;
        // The -1 marker goes at kListEndMarkerOffset inside the row after the last saved row.
        std::memcpy(buffer + endRow + kListEndMarkerOffset, &end, sizeof end);
    }
    return buffer;
}

template <size_t N>
int32_t FillBuffers(int32_t loaded, const std::map<int64_t, std::string>& saved, uint8_t* (&buffers)[N],
                    const size_t (&minimums)[N], size_t rowSize)
{
    // Buffers are nulled first, so a failed load hands back only null pointers.
    for (auto& buffer : buffers) buffer = nullptr;
    if (loaded != kOk) return loaded;
    for (size_t i = 0; i < N; ++i) {
        // Buffer i comes from the saved entry whose sub number is i + 1.
        auto found = saved.find(static_cast<int64_t>(i + 1));
        buffers[i] = MakeBuffer(found != saved.end() ? &found->second : nullptr, minimums[i], rowSize);
        if (buffers[i] == nullptr) {
            // Frees every buffer made so far; CoTaskMemFree ignores the null ones that were not
            // reached.
            for (auto& buffer : buffers) {
                CoTaskMemFree(buffer);
                buffer = nullptr;
            }
            return kNotCreated;
        }
    }
    return kOk;
}

}  // namespace

int32_t ClSaveAoSiro::GetDataIppan(StAOSIROSAVEINFO_IPPAN* info)
{
    if (info == nullptr) return kBadArgument;
    std::map<int64_t, std::string> saved;
    int32_t loaded = LoadSaved("ippan", &saved);
    // With a row size of 1, a variable ippan list is padded by nothing, and its end row is a
    // single byte.
    return FillBuffers(loaded, saved, info->buffers, kIppanBufferSizes, 1);
}

int32_t ClSaveAoSiro::GetDataFudousan(StAOSIROSAVEINFO_FUDOUSAN* info)
{
    if (info == nullptr) return kBadArgument;
    std::map<int64_t, std::string> saved;
    int32_t loaded = LoadSaved("fudousan", &saved);
    return FillBuffers(loaded, saved, info->buffers, kFudousanBufferSizes, kRentalRowSize);
}

int32_t ClSaveAoSiro::GetDataNougyou(StAOSIROSAVEINFO_NOUGYOU* info)
{
    if (info == nullptr) return kBadArgument;
    std::map<int64_t, std::string> saved;
    int32_t loaded = LoadSaved("nougyou", &saved);
    return FillBuffers(loaded, saved, info->buffers, kNougyouBufferSizes, kRaisingCostRowSize);
}
