// The counted COM initialisation.
#include <win32/com_init.h>

namespace {

thread_local int initializations = 0;

}  // namespace

HRESULT CoInitialize(LPVOID)
{
    return initializations++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (initializations > 0) --initializations;
}

namespace layer {

int ComInitializations()
{
    return initializations;
}

}  // namespace layer
