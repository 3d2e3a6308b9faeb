/*
 * Swaps the bitmap by sharing or loading, then runs the owner's callback; a failed load skips it.
 */
#include "TPicture.h"

void TPicture::Assign(const TPicture &source)
{
    m_bitmap = source.m_bitmap;
    changed();
}

bool TPicture::loadFromData(const QByteArray &bmp)
{
    if (!m_bitmap.loadFromData(bmp))
        return false;
    changed();
    return true;
}

void TPicture::changed()
{
    if (m_onChange)
        m_onChange();
}
