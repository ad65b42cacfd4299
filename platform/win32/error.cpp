// The per-thread last-error value and its mapping from errno.
#include <win32/error.h>

#include <cerrno>
#include <cstring>

namespace {
// Each thread has its own value, starting at ERROR_SUCCESS.
thread_local DWORD lastError = ERROR_SUCCESS;
}

DWORD GetLastError()
{
    return lastError;
}

void SetLastError(DWORD error)
{
    lastError = error;
}

namespace layer {

DWORD Win32ErrorFromErrno(int error)
{
    // Several errno values fold into one error; for example EPERM, EROFS and EISDIR all become
    // ERROR_ACCESS_DENIED.
    switch (error) {
        case 0:
            return ERROR_SUCCESS;
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return ERROR_ACCESS_DENIED;
        case EEXIST:
            return ERROR_ALREADY_EXISTS;
        case ENOTEMPTY:
            return ERROR_DIR_NOT_EMPTY;
        case ENOSPC:
        case EDQUOT:
            return ERROR_DISK_FULL;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case EBADF:
            return ERROR_INVALID_HANDLE;
        case EINVAL:
            return ERROR_INVALID_PARAMETER;
        case EBUSY:
        case ETXTBSY:
            return ERROR_SHARING_VIOLATION;
        default:
            // Any errno not listed becomes ERROR_WRITE_FAULT.
            return ERROR_WRITE_FAULT;
    }
}

std::string SystemErrorText(DWORD error)
{
    // The errno each error of the layer is made from (the first, where
    // several map to one).
    static constexpr struct {
        DWORD error;
        int errnoValue;
    } kOrigins[] = {
        {ERROR_FILE_NOT_FOUND, ENOENT},
        {ERROR_PATH_NOT_FOUND, ENOTDIR},
        {ERROR_ACCESS_DENIED, EACCES},
        {ERROR_ALREADY_EXISTS, EEXIST},
        {ERROR_FILE_EXISTS, EEXIST},
        {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},
        {ERROR_DISK_FULL, ENOSPC},
        {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
        {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
        {ERROR_INVALID_HANDLE, EBADF},
        {ERROR_INVALID_PARAMETER, EINVAL},
        {ERROR_SHARING_VIOLATION, EBUSY},
        {ERROR_WRITE_FAULT, EIO},
        {ERROR_READ_FAULT, EIO},
        {ERROR_OPERATION_ABORTED, ECANCELED},
    };
    // The text is the C library's message for the errno mapped back, so ERROR_FILE_EXISTS and
    // ERROR_ALREADY_EXISTS read the same.
    for (const auto& origin : kOrigins)
        if (origin.error == error) return std::strerror(origin.errnoValue);
    // Errors not in the table are shown by number, as "error 5".
    return "error " + std::to_string(error);
}

}  // namespace layer
