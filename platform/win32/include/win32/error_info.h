// Error information of COM calls: the interfaces a caller walks to explain a
// failure (ISupportErrorInfo, IErrorInfo, IErrorRecords, ISQLErrorInfo), the
// error object of the calling thread, and an error object the layer's
// components build from a list of records.
//
// Per thread: SetErrorInfo keeps a reference for the calling thread only;
// GetErrorInfo hands it to the caller and clears it, answering S_FALSE and
// null when there is none. A thread's object is released when it ends.
#pragma once

#include <string>
#include <vector>

#include <win32/bstr.h>
#include <win32/com.h>

extern const IID IID_ISupportErrorInfo;
extern const IID IID_IErrorInfo;
extern const IID IID_IErrorRecords;
extern const IID IID_ISQLErrorInfo;

class ISupportErrorInfo : public IUnknown {
public:
    // S_OK when errors of `iid` leave error information, else S_FALSE.
    virtual HRESULT InterfaceSupportsErrorInfo(REFIID iid) = 0;
};

// The string getters hand out a new BSTR the caller frees.
class IErrorInfo : public IUnknown {
public:
    virtual HRESULT GetGUID(GUID* id) = 0;
    virtual HRESULT GetSource(BSTR* source) = 0;
    virtual HRESULT GetDescription(BSTR* description) = 0;
};

class IErrorRecords : public IUnknown {
public:
    virtual HRESULT GetRecordCount(ULONG* count) = 0;
    // E_INVALIDARG for an index past the records.
    virtual HRESULT GetErrorInfo(ULONG index, LCID locale, IErrorInfo** info) = 0;
    // S_OK and null when the record has no object of that interface.
    virtual HRESULT GetCustomErrorObject(ULONG index, REFIID iid, IUnknown** object) = 0;
};

class ISQLErrorInfo : public IUnknown {
public:
    virtual HRESULT GetSQLInfo(BSTR* sqlState, LONG* nativeError) = 0;
};

HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info);
HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info);

namespace layer {

// One record of an error object; texts are CP932.
struct ErrorRecord {
    GUID interfaceId{};
    std::string source;
    std::string description;
    bool hasSqlInfo = false;
    std::string sqlState;
    LONG nativeError = 0;
};

// A new error object (reference count 1) answering IErrorInfo, with the first
// record's fields, and IErrorRecords over all records; a record with SQL
// information gives an ISQLErrorInfo custom object.
IErrorInfo* MakeErrorObject(std::vector<ErrorRecord> records);

// Makes the error object of `records` the calling thread's.
void SetThreadErrorRecords(std::vector<ErrorRecord> records);

}  // namespace layer
