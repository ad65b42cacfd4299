// The row accessor component: one open statement of a database object at a
// time, fetched row by row into the caller's record.
#include <tablewarden/row_accessor_component.h>

#include <cstring>

#include <win32/error_info.h>

const CLSID CLSID_LgrRowAccessor = {
    0x133BF8B4, 0xE649, 0x4717, {0xA2, 0x77, 0xA6, 0xBC, 0x02, 0xA9, 0xC8, 0x7A}};
const IID IID_ILgrRowAccessor = {
    0xA22A5DC6, 0x02D6, 0x4DE8, {0xAC, 0x15, 0x07, 0x20, 0xF0, 0x81, 0xAD, 0xD5}};

namespace {

class RowAccessor final : public layer::ComObject<ILgrRowAccessor, IID_ILgrRowAccessor> {
public:
    HRESULT FetchNext(void* row, ULONG rowSize) override
    {
        if (!rows_) return E_UNEXPECTED;
        return rows_->Fetch(row, rowSize);
    }

    HRESULT OpenStatement(ILgrDatabase* database, BSTR statement, LONG, LONG, const ColumnBinding* bindings,
                          ULONG bindingCount, ULONG bindingBytes) override
    {
        if (rows_) return E_UNEXPECTED;
        if (!database) return E_POINTER;
        // The count and the size must describe one table.
        if (uint64_t{bindingCount} * sizeof(ColumnBinding) != bindingBytes) return E_INVALIDARG;
        return database->Execute(statement, bindings, bindingBytes, rows_.put());
    }

    HRESULT CloseStatement() override
    {
        if (rows_) rows_->Close();
        rows_.reset();
        return S_OK;
    }

private:
    layer::ComPtr<ILgrRowSet> rows_;
};

HRESULT MakeRowAccessor(REFIID iid, void** object)
{
    layer::ComPtr<RowAccessor> made(new RowAccessor);
    return made->QueryInterface(iid, object);
}

}  // namespace

namespace layer {

void RegisterRowAccessorComponent()
{
    RegisterComClass(CLSID_LgrRowAccessor, MakeRowAccessor);
}

}  // namespace layer
