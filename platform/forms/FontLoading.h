#pragma once

#include <latch>
#include <thread>

// Reads the system's font configuration and its list of the machine's fonts beside the caller,
// where the system has such a thing for Qt to read (fontconfig, on Linux): made before the Qt
// application object, which connects to the display meanwhile and needs no font, and waited for
// once it is made, so that Qt's first font lookup finds the work done. It reads on another
// processor than the caller's, where there is one. The category horoscope.fonts says at its end
// where it was read. Elsewhere it does nothing.
class FontLoading
{
public:
    FontLoading();
    ~FontLoading();
    FontLoading(const FontLoading &) = delete;
    FontLoading &operator=(const FontLoading &) = delete;

    // Returns once the fonts are read.
    void wait();

private:
    // Opened once the reading thread has been moved to its processors.
    std::latch m_placed{1};
    std::thread m_thread;
    // Whether it was made before the application object, as it must be to read beside it.
    bool m_besideApplication = false;
    // The processors the caller ran on and the reading ended on; -1 where not known.
    int m_callerProcessor = -1;
    int m_readerProcessor = -1;
};
