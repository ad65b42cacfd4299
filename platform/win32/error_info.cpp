// The calling thread's error object and the error objects the layer's
// components build from their records.
#include <win32/error_info.h>

#include <memory>
#include <utility>

// The layer's own ids for its error interfaces.
const IID IID_ISupportErrorInfo = {
    0xfaf5b2ca, 0x5436, 0x46e4, {0xb8, 0x02, 0xac, 0x1b, 0xae, 0xdd, 0x65, 0x2e}};
const IID IID_IErrorInfo = {0xe5703fe8, 0x3243, 0x4754, {0x8a, 0xca, 0x32, 0x64, 0x0b, 0xe4, 0xed, 0x61}};
const IID IID_IErrorRecords = {0x790daaf7, 0x6d9b, 0x41ec, {0xa7, 0x7b, 0x80, 0x5e, 0x92, 0x75, 0xdb, 0x86}};
const IID IID_ISQLErrorInfo = {0x5261d4f6, 0x4d60, 0x4546, {0xbe, 0x02, 0x69, 0xe6, 0xf0, 0x2e, 0x8a, 0x14}};

namespace {

using layer::ErrorRecord;

// A string getter's answer: a new BSTR, or E_OUTOFMEMORY/the conversion's
// status when the text cannot be handed out.
HRESULT HandOut(const std::string& text, BSTR* out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    try {
        *out = layer::BstrFromCp932(text);
        return S_OK;
    } catch (const ComError& error) {
        return error.Error();
    }
}

// Shares the record with the error object that made it, so it stays valid after that object is
// released.
class SqlInfo final : public layer::ComObject<ISQLErrorInfo, IID_ISQLErrorInfo> {
public:
    explicit SqlInfo(std::shared_ptr<const ErrorRecord> record) : record_(std::move(record)) {}

    HRESULT GetSQLInfo(BSTR* sqlState, LONG* nativeError) override
    {
        // Both pointers are checked before either one is written.
        if (!sqlState || !nativeError) return E_POINTER;
        *nativeError = record_->nativeError;
        return HandOut(record_->sqlState, sqlState);
    }

private:
    std::shared_ptr<const ErrorRecord> record_;
};

// One record as IErrorInfo.
class RecordInfo final : public layer::ComObject<IErrorInfo, IID_IErrorInfo> {
public:
    explicit RecordInfo(std::shared_ptr<const ErrorRecord> record) : record_(std::move(record)) {}

    HRESULT GetGUID(GUID* id) override
    {
        if (!id) return E_POINTER;
        *id = record_->interfaceId;
        return S_OK;
    }
    HRESULT GetSource(BSTR* source) override { return HandOut(record_->source, source); }
    HRESULT GetDescription(BSTR* description) override { return HandOut(record_->description, description); }

private:
    std::shared_ptr<const ErrorRecord> record_;
};

// The whole error object: the first record's fields, and every record.
class ErrorObject final : public IErrorInfo, public IErrorRecords {
public:
    explicit ErrorObject(std::vector<ErrorRecord> records)
    {
        // Each record is moved once into a shared holder, so the per-record objects handed out
        // share it instead of copying.
        for (auto& record : records)
            records_.push_back(std::make_shared<const ErrorRecord>(std::move(record)));
    }

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object) return E_POINTER;
        *object = nullptr;
        // IUnknown is answered with the IErrorInfo base, so both queries give the same pointer.
        if (iid == IID_IUnknown || iid == IID_IErrorInfo)
            *object = static_cast<IErrorInfo*>(this);
        else if (iid == IID_IErrorRecords)
            *object = static_cast<IErrorRecords*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return count_.add(); }
    ULONG Release() override
    {
        ULONG left = count_.drop();
        // The object deletes itself when its count reaches zero; the records live on in any
        // per-record objects still held.
        if (left == 0) delete this;
        return left;
    }

    HRESULT GetGUID(GUID* id) override
    {
        if (!id) return E_POINTER;
        *id = records_.empty() ? GUID{} : records_.front()->interfaceId;
        return S_OK;
    }
    HRESULT GetSource(BSTR* source) override
    {
        return HandOut(records_.empty() ? std::string() : records_.front()->source, source);
    }
    HRESULT GetDescription(BSTR* description) override
    {
        return HandOut(records_.empty() ? std::string() : records_.front()->description, description);
    }

    HRESULT GetRecordCount(ULONG* count) override
    {
        if (!count) return E_POINTER;
        *count = static_cast<ULONG>(records_.size());
        return S_OK;
    }
    HRESULT GetErrorInfo(ULONG index, LCID, IErrorInfo** info) override
    {
        if (!info) return E_POINTER;
        *info = nullptr;
        if (index >= records_.size()) return E_INVALIDARG;
        *info = new RecordInfo(records_[index]);
        return S_OK;
    }
    HRESULT GetCustomErrorObject(ULONG index, REFIID iid, IUnknown** object) override
    {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (index >= records_.size()) return E_INVALIDARG;
        // A record without SQL information, or a request for another interface, gives S_OK with a
        // null object rather than an error.
        if (!records_[index]->hasSqlInfo || !(iid == IID_ISQLErrorInfo)) return S_OK;
        *object = new SqlInfo(records_[index]);
        return S_OK;
    }

private:
    std::vector<std::shared_ptr<const ErrorRecord>> records_;
    layer::RefCount count_;
};

// Holds a thread's error object and releases it when the thread ends.
struct ThreadError {
    layer::ComPtr<IErrorInfo> info;
};

thread_local ThreadError threadError;

}  // namespace

HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info)
{
    if (reserved != 0) return E_INVALIDARG;
    // The thread keeps a reference of its own; passing null clears the thread's error object.
    if (info) info->AddRef();
    threadError.info.reset(info);
    return S_OK;
}

HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info)
{
    if (!info) return E_POINTER;
    *info = nullptr;
    // The out pointer is cleared before the reserved check, so it is null on every failure.
    if (reserved != 0) return E_INVALIDARG;
    if (!threadError.info) return S_FALSE;
    *info = threadError.info.detach();
    return S_OK;
}

namespace layer {

IErrorInfo* MakeErrorObject(std::vector<ErrorRecord> records)
{
    // The caller receives the new object.
    return new ErrorObject(std::move(records));
}

void SetThreadErrorRecords(std::vector<ErrorRecord> records)
{
    ComPtr<IErrorInfo> object(MakeErrorObject(std::move(records)));
    // SetErrorInfo takes its own reference, so the thread's object outlives the local pointer.
    SetErrorInfo(0, object.get());
}

}  // namespace layer
