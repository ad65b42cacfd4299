// The page request another program sends the main frame (WM_COPYDATA 15):
// the number of a page of the online-accounting service travels in cbData,
// with no data; the page opens once the user is logged in to the service.
#pragma once

#include <win32/message.h>
#include <win32/types.h>

// Handles a request from `sender` (null when the request names no window of
// the sending program). A request with cbData 0 is left as it is; any other
// leaves with cbData and lpData 0, so the default processing sees no data.
// Without a sender nothing else happens; otherwise the service login runs
// under the sender's window unless the user is logged in already, a failed
// login is recorded as the last error and opens nothing, and then the page
// opens. The data bytes are never read.
void OpenServicePage(HWND sender, COPYDATASTRUCT& request);
