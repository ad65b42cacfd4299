// ClBackGround: takes over the main frame's MDI client window, the area
// behind the task windows. It paints nothing of its own yet: the client
// keeps its default handling.
#pragma once

#include <mfc/wnd.h>

class ClBackGround : public CWnd {
public:
    // Gives the client window back (when it still exists).
    void Unsubclass();
};
