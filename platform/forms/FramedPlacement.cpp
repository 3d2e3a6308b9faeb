/*
 * A window hidden and shown again keeps its place, since only the first Show event centres it.
 */
#include "FramedPlacement.h"

#include <QEvent>

void FramedPlacement::handle(const QEvent *event)
{
    if (event->type() != QEvent::Show || m_shown)
        return;
    m_shown = true;
    centre(m_window);
}
