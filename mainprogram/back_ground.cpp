// The MDI background.
#include "back_ground.h"

void ClBackGround::Unsubclass()
{
    if (m_hWnd && ::IsWindow(m_hWnd)) Detach();
}
