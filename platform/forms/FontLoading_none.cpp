#include "FontLoading.h"

// Qt reads the system's fonts through the system itself, when it first needs them.
FontLoading::FontLoading() = default;

FontLoading::~FontLoading() = default;

void FontLoading::wait() {}
