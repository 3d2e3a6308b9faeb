#pragma once

#include "TBitmap.h"

#include <functional>

// The picture of a picture box: here always a bitmap, or nothing.
class TPicture
{
public:
    explicit TPicture(std::function<void()> onChange = {}) : m_onChange(std::move(onChange)) {}
    TPicture(const TPicture &) = delete;
    TPicture &operator=(const TPicture &) = delete;

    // Takes the source's bitmap: the pixel data are shared, not copied, and the source keeps
    // its own picture.
    void Assign(const TPicture &source);
    bool loadFromData(const QByteArray &bmp);

    const TBitmap &Bitmap() const { return m_bitmap; }

private:
    void changed();

    TBitmap m_bitmap;
    std::function<void()> m_onChange;
};
