// The save classes of the bookkeeping core: values the accounting screens
// saved for a data set (statement texts, the consumption-tax return, the
// blue/white return breakdowns), handed back as they were stored.
//
// Protocol: new -> AttachSetMgr -> SetCurDataID -> [AttachOptLink] ->
// [RefreshCache] -> Get... -> delete. Used before it has a data id an
// object answers -1004, with an id the management database does not know
// -1003, when the store cannot be read -1000. Buffers handed out come from
// CoTaskMemAlloc and belong to the caller, also when they come back with a
// failure code; out pointers are null whenever nothing was handed out.
#pragma once

#include <ledgerheart/statement_records.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class ClSetMgr;
class ClOptLink;

class ClSaveBase {
public:
    ClSaveBase();
    virtual ~ClSaveBase();
    ClSaveBase(const ClSaveBase&) = delete;
    ClSaveBase& operator=(const ClSaveBase&) = delete;

    int32_t AttachSetMgr(ClSetMgr* setMgr);
    // 16-byte binary id from the head of StDATAINFO.
    int32_t SetCurDataID(const void* dataId);
    // Opaque; null accepted.
    int32_t AttachOptLink(ClOptLink* optLink);
    // Values are read afresh by every call, so there is nothing to refresh.
    int32_t RefreshCache();

protected:
    // kOk and every value saved under `kind`, by sub number; otherwise the
    // failure code of the data id or the store.
    int32_t LoadSaved(std::string_view kind, std::map<int64_t, std::string>* values) const;

private:
    std::string dataId_;
};

// Saved statement texts: kind 0 the notes settings ("Note=<n>"), 100 the
// notes input settings ("InputMode=<n>", "[Note_NN]" sections with
// "Disp=<n>"), 1000 the notes body. CP932, CR LF lines.
class ClSaveKessansho : public ClSaveBase {
public:
    // 0 and a NUL-terminated copy of the text (length without the NUL);
    // 5000 and null when no text of that kind is saved.
    int32_t GetDataType02(int16_t kind, char** text, int32_t* length);
};

// The saved consumption-tax return (a 24,576-byte record).
class ClSaveTaxShiryo : public ClSaveBase {
public:
    // 0 and the saved record copied into the buffer; a zero buffer when
    // nothing is saved (its saved period then reads 0).
    int32_t GetTaxSaveInfo(void* buffer);
};

// The blue/white return breakdowns of the three income kinds. 0 for every
// business form: a buffer that nothing was saved for is zero-filled, every
// buffer is at least its minimum size, and the two variable lists (real
// estate buffer 2, farm buffer 8) end with a row whose i32 at +4 is -1.
class ClSaveAoSiro : public ClSaveBase {
public:
    int32_t GetDataIppan(StAOSIROSAVEINFO_IPPAN* info);
    int32_t GetDataFudousan(StAOSIROSAVEINFO_FUDOUSAN* info);
    int32_t GetDataNougyou(StAOSIROSAVEINFO_NOUGYOU* info);
};
